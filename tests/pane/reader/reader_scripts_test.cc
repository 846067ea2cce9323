// Mail in any script draws with real glyphs, and right-to-left paragraphs run from
// the right edge of the reading column.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/font_coverage.h"
#include "platform/ui/text_direction.h"
#include "reader_harness.h"

namespace mail::pane {
namespace {

using orvo::ui::TextDirection;

// Gives these tests the suite-wide GuiSession.
class ReaderScriptsTest : public WithGuiSession {};

struct Sample {
  const char* script;
  std::string_view text;
  TextDirection direction;
};

// Three left-to-right and two right-to-left samples, each one paragraph, so each is drawn as a
// single text.
constexpr Sample samples[] = {
    {"Chinese", "东京的会议改到星期三。", TextDirection::LeftToRight},
    {"Japanese", "東京で会いましょう、カタカナも。", TextDirection::LeftToRight},
    {"Korean", "서울에서 만나요.", TextDirection::LeftToRight},
    {"Arabic", "مرحبا، نلتقي يوم الأربعاء.", TextDirection::RightToLeft},
    {"Hebrew", "שלום, ניפגש ביום רביעי.", TextDirection::RightToLeft},
};

TEST_F(ReaderScriptsTest, EverySampleHasGlyphsAndItsOwnDirection) {
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.script);
    EXPECT_TRUE(orvo::ui::characters_without_glyphs(sample.text).empty());
    EXPECT_EQ(orvo::ui::paragraph_direction(sample.text), sample.direction);
  }
}

// A plain TEST with no session. Digits, punctuation and guillemets carry no direction, so the
// first letter decides; a text with no letter counts as left to right.
TEST(ParagraphDirection, TheFirstStrongCharacterDecides) {
  struct Row {
    std::string_view text;
    TextDirection direction;
  } rows[] = {
      {"", TextDirection::LeftToRight},
      {"12:30 — ", TextDirection::LeftToRight},
      {"12:30 שלום", TextDirection::RightToLeft},
      {"«Hello» שלום", TextDirection::LeftToRight},
      {"> مرحبا hello", TextDirection::RightToLeft},
  };
  for (const Row& row : rows) EXPECT_EQ(orvo::ui::paragraph_direction(row.text), row.direction) << row.text;
}

TEST_F(ReaderScriptsTest, RightToLeftLinesEndAtTheColumnsRightEdge) {
  ReaderHarness harness;
  message::MessageRecord record = mail(1, "Scripts");
  record.body.clear();
  // One sample per line, so each becomes its own paragraph with its own direction.
  for (const Sample& sample : samples) record.body += std::string(sample.text) + "\n";
  harness.add(std::move(record));
  harness.select(1);

  const draw::RecordingCanvas canvas = harness.draw();
  const ReaderColumn column = ReaderColumn::of({0, 0, 900, 700});
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.script);
    const auto drawn = std::ranges::find(canvas.texts, sample.text, &draw::DrawnText::text);
    ASSERT_NE(drawn, canvas.texts.end());
    if (sample.direction == TextDirection::LeftToRight) {
      EXPECT_DOUBLE_EQ(drawn->origin.x, column.left);
    } else {
      // A right-to-left line starts where its measured width ends at the column's right edge,
      // within 0.01.
      EXPECT_NEAR(drawn->origin.x + harness.text().width(drawn->text, drawn->style), column.right, 0.01);
    }
  }
}

}  // namespace
}  // namespace mail::pane
