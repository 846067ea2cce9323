/*
 * Tests plain_text and html_body on documents written in the test notation, some first edited by
 * styling or inserting links. Each table row gives the plain text and HTML expected. Cases cover
 * list numbering and grouping, escaping, nested styles, link targets and headings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/caret_motion.h"
#include "editor/formatting.h"
#include "editor/html_body.h"
#include "editor/notation.h"
#include "editor/plain_text.h"
#include "editor/text_editing.h"

namespace mail::editor {
namespace {

using testing::document_of;

// One table row; when edit is left empty the document is rendered as written.
struct RenderingCase {
  const char* name;
  const char* document;
  std::function<void(Document&)> edit;
  const char* plain;
  const char* html;
};

void bold(Document& document) { toggle_style(document, InlineStyle::Bold); }

TEST(RenderingsTest, WritesPlainTextAndHtml) {
  // HTML text escapes <, > and & but not quotes, while an href also escapes quotes. A link target
  // with a line break, a control byte and an invalid byte becomes one line, with a blank and a
  // replacement character.
  const std::vector<RenderingCase> cases = {
      {"an empty document", "p", {}, "", "<p></p>"},
      {"numbering restarts after a block that is not numbered",
       "ol a / ol b / p c / ol d",
       {},
       "1. a\n2. b\nc\n1. d",
       "<ol><li>a</li><li>b</li></ol><p>c</p><ol><li>d</li></ol>"},
      {"every kind of block",
       "h1 T / h2 S / ul x / ul y / q z",
       {},
       "T\nS\n\u2022 x\n\u2022 y\n> z",
       "<h1>T</h1><h2>S</h2><ul><li>x</li><li>y</li></ul><blockquote>z</blockquote>"},
      {"a bulleted item and a numbered one are two lists",
       "ul a / ol b",
       {},
       "\u2022 a\n1. b",
       "<ul><li>a</li></ul><ol><li>b</li></ol>"},
      {"text is escaped in HTML only", "p a<b>&\"c", {}, "a<b>&\"c", "<p>a&lt;b&gt;&amp;\"c</p>"},
      {"a styled run", "p ^ab|c", bold, "abc", "<p><b>ab</b>c</p>"},
      {"styles nest bold, italic, underline from the inside",
       "p ^x|",
       [](Document& document) {
         // Toggled as underline, bold, italic in that order, yet the expected HTML nests u outside
         // i outside b.
         for (const InlineStyle style : {InlineStyle::Underline, InlineStyle::Bold, InlineStyle::Italic}) {
           toggle_style(document, style);
         }
       },
       "x",
       "<p><u><i><b>x</b></i></u></p>"},
      {"a link target with quotes and markup",
       "p see |",
       [](Document& document) { insert_link(document, "https://e.example/?q=\"a\"&b<"); },
       "see https://e.example/?q=\"a\"&b<",
       "<p>see <a href=\"https://e.example/?q=&quot;a&quot;&amp;b&lt;\">https://e.example/?q=\"a\"&amp;b&lt;</a></p>"},
      {"a link target is one clean line",
       "p |",
       [](Document& document) { insert_link(document, "https://a.example/\r\nx\x01\xff"); },
       "https://a.example/ x\uFFFD",
       "<p><a href=\"https://a.example/ x\uFFFD\">https://a.example/ x\uFFFD</a></p>"},
      {"a bold link stays one run inside its anchor",
       "p |",
       [](Document& document) {
         bold(document);
         insert_link(document, "https://a.example");
       },
       "https://a.example",
       "<p><a href=\"https://a.example\"><b>https://a.example</b></a></p>"},
      {"two links side by side are two anchors",
       "p |",
       [](Document& document) {
         // Inserting b right after a leaves two neighbouring links, which must stay two anchors.
         insert_link(document, "a");
         insert_link(document, "b");
       },
       "ab",
       "<p><a href=\"a\">a</a><a href=\"b\">b</a></p>"},
      {"a link keeps its target when its block joins another",
       "p x / p |",
       [](Document& document) {
         // The link goes into the empty second block; moving the caret to that block's start and
         // erasing backward joins it to "x" and carries the link along.
         insert_link(document, "https://l.example");
         place_caret(document, {1, 0}, false);
         erase_backward(document);
       },
       "xhttps://l.example",
       "<p>x<a href=\"https://l.example\">https://l.example</a></p>"},
  };
  for (const RenderingCase& row : cases) {
    Document document = document_of(row.document);
    if (row.edit) row.edit(document);
    EXPECT_EQ(plain_text(document), row.plain) << row.name;
    EXPECT_EQ(html_body(document), row.html) << row.name;
  }
}

TEST(RenderingsTest, AHeadingBeyondTheSecondLevelIsH3) {
  // Built directly because the notation names no level 3 heading: block_of would read "h3" as a
  // paragraph.
  std::vector<Block> blocks{Block::of_kind(BlockKind::Heading, 3)};
  blocks.back().append(U"Small", {});
  EXPECT_EQ(html_body(Document(std::move(blocks))), "<h3>Small</h3>");
}

}  // namespace
}  // namespace mail::editor
