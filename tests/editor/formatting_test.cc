/*
 * Tests inline styles and block types. toggle_style styles the selected characters or, when none
 * are selected, keeps the style pending for the next typed text. set_block_type sets or clears a
 * kind over every selected block. active_styles and has_block_type report the state at the
 * selection. Documents are written and read in the test notation and checked through their HTML.
 */
#include "editor/formatting.h"

#include <gtest/gtest.h>

#include "editor/html_body.h"
#include "editor/notation.h"
#include "editor/text_editing.h"

namespace mail::editor {
namespace {

using testing::document_of;
using testing::notation_of;

// "ab" bold in "abcd", the whole of it selected.
Document partly_bold() {
  // Makes "ab" bold, then widens the selection to all four characters so only half of it is bold.
  Document document = document_of("p ^ab|cd");
  toggle_style(document, InlineStyle::Bold);
  document.select({{0, 0}, {0, 4}});
  return document;
}

TEST(FormattingTest, BoldOverAPartlyBoldSelectionMakesAllOfItBold) {
  Document document = partly_bold();
  // Bold reads as off because not every selected character is bold, so the next toggle adds bold
  // instead of removing it.
  EXPECT_FALSE(active_styles(document).bold);
  toggle_style(document, InlineStyle::Bold);
  EXPECT_EQ(html_body(document), "<p><b>abcd</b></p>");
  EXPECT_TRUE(active_styles(document).bold);
  toggle_style(document, InlineStyle::Bold);
  EXPECT_EQ(html_body(document), "<p>abcd</p>");
}

TEST(FormattingTest, AStyleSpansTheSelectedPartsOfEveryBlock) {
  Document document = document_of("p a^b / ul cd / p e|f");
  toggle_style(document, InlineStyle::Italic);
  EXPECT_EQ(html_body(document), "<p>a<i>b</i></p><ul><li><i>cd</i></li></ul><p><i>e</i>f</p>");
  // The notation is unchanged, so styling kept the selection where it was.
  EXPECT_EQ(notation_of(document), "p a^b / ul cd / p e|f");
}

TEST(FormattingTest, WithoutSelectedCharactersTheNextTypedOnesTakeTheStyle) {
  Document document = document_of("p a|");
  toggle_style(document, InlineStyle::Underline);
  EXPECT_TRUE(active_styles(document).underline);
  insert_text(document, "b", EditKind::Typing);
  EXPECT_EQ(html_body(document), "<p>a<u>b</u></p>");
  break_block(document);
  EXPECT_FALSE(active_styles(document).underline) << "a new block starts unstyled";
}

TEST(FormattingTest, ASelectionOfEmptyBlocksActsOnThePendingStyles) {
  // Both blocks are empty, so there are no characters to style and bold becomes pending; typing x
  // replaces the selection and leaves one bold paragraph.
  Document document = document_of("p ^ / p |");
  toggle_style(document, InlineStyle::Bold);
  EXPECT_TRUE(active_styles(document).bold);
  insert_text(document, "x", EditKind::Typing);
  EXPECT_EQ(html_body(document), "<p><b>x</b></p>");
}

struct BlockTypeCase {
  const char* name;
  const char* before;
  std::vector<std::pair<BlockKind, std::uint8_t>> applied;
  const char* after;
};

TEST(FormattingTest, SetsAndClearsBlockTypes) {
  const std::vector<BlockTypeCase> cases = {
      {"heading 1", "p Ti|tle", {{BlockKind::Heading, 1}}, "h1 Ti|tle"},
      {"heading 1 twice returns to a paragraph",
       "p Ti|tle",
       {{BlockKind::Heading, 1}, {BlockKind::Heading, 1}},
       "p Ti|tle"},
      {"heading 2 over heading 1", "h1 T|", {{BlockKind::Heading, 2}}, "h2 T|"},
      {"a list over a selection with one item already in it",
       "p ^a / ul b / q c|",
       {{BlockKind::Bulleted, 0}},
       "ul ^a / ul b / ul c|"},
      {"the same list again clears all of them",
       "ul ^a / ul b|",
       {{BlockKind::Bulleted, 0}},
       "p ^a / p b|"},
      {"a numbered list over a bulleted one", "ul a|", {{BlockKind::Numbered, 0}}, "ol a|"},
      {"a quote", "p a| / p b", {{BlockKind::Quote, 0}}, "q a| / p b"},
  };
  for (const BlockTypeCase& row : cases) {
    Document document = document_of(row.before);
    // Applies each pair in order; the level is 1 or 2 for headings and 0 for the other kinds in
    // these cases.
    for (const auto& [kind, level] : row.applied) set_block_type(document, kind, level);
    EXPECT_EQ(notation_of(document), row.after) << row.name;
  }
}

TEST(FormattingTest, ReportsTheBlockTypeAtTheCaret) {
  const Document document = document_of("h2 a / ul ^b / ul c|");
  EXPECT_TRUE(has_block_type(document, BlockKind::Bulleted, 0));
  EXPECT_FALSE(has_block_type(document, BlockKind::Numbered, 0));
  // False because the selection also covers the h2 block, so not every selected block is bulleted.
  EXPECT_FALSE(has_block_type(document_of("h2 a^ / ul b|"), BlockKind::Bulleted, 0));
  EXPECT_TRUE(has_block_type(document_of("h2 a|"), BlockKind::Heading, 2));
  EXPECT_FALSE(has_block_type(document_of("h2 a|"), BlockKind::Heading, 1));
}

}  // namespace
}  // namespace mail::editor
