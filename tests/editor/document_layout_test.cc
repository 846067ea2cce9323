/*
 * Tests that DocumentLayout lays out text only for the blocks it needs: those overlapping the
 * wanted vertical band, plus the caret's block. Other blocks are placed at an estimated height. An
 * edit lays out again only the block it changed, which the tests detect by comparing layout
 * pointers.
 */
#include "editor/document_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/from_text.h"
#include "platform/ui/recording_canvas.h"

namespace mail::editor {
namespace {

// A column 400 wide of one-line paragraphs 20 high, the caret at the end.
class DocumentLayoutTest : public ::testing::Test {
 protected:
  DocumentLayoutTest() {
    std::string text;
    // Four hundred line feeds give 401 blocks, and the last one is empty and holds the caret.
    for (int line = 0; line < 400; ++line) text += "line " + std::to_string(line) + "\n";
    document_ = document_from_text(text);
  }

  void update(Band wanted) { layout_.update(document_, "", 400, text_, theme_, wanted); }
  bool laid_out(std::size_t block) const { return layout_.blocks()[block].layout != nullptr; }

  const orvo::ui::Theme theme_ = orvo::ui::Theme::dark();
  orvo::ui::testing::FixedText text_;
  Document document_;
  DocumentLayout layout_;
};

TEST_F(DocumentLayoutTest, LaysOutOnlyTheWantedBandAndTheCaretsBlock) {
  // At 20 per block the band 0 to 100 covers blocks 0 through 4, and block 200 starts at 200 × 20
  // = 4000.
  update({0, 100});
  EXPECT_TRUE(laid_out(0));
  EXPECT_TRUE(laid_out(4));
  EXPECT_FALSE(laid_out(5));
  EXPECT_FALSE(laid_out(200));
  EXPECT_TRUE(laid_out(400)) << "the caret's block";
  EXPECT_EQ(layout_.blocks()[200].box, (orvo::ui::Rect{0, 4000, 400, 4020})) << "placed by its estimated height";

  update({4000, 4100});
  EXPECT_TRUE(laid_out(200));
  EXPECT_TRUE(laid_out(0)) << "a block laid out stays laid out while it is unchanged";
  EXPECT_EQ(layout_.height(), 401 * 20);
}

TEST_F(DocumentLayoutTest, AnEditLaysOutAgainOnlyTheBlockItChanged) {
  update({});
  const orvo::ui::RichTextLayout* untouched = layout_.blocks()[10].layout.get();
  const orvo::ui::RichTextLayout* edited = layout_.blocks()[400].layout.get();
  document_.replace(400, 1, {Block::of_kind(BlockKind::Quote)}, Selection::at({400, 0}), EditKind::Command);
  update({});
  EXPECT_EQ(layout_.blocks()[10].layout.get(), untouched);
  EXPECT_NE(layout_.blocks()[400].layout.get(), edited);
}

}  // namespace
}  // namespace mail::editor
