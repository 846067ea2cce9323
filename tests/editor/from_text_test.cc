/*
 * Tests document_from_text, which makes one block per line, and its round trip through plain_text.
 * Cases cover quote lines, line-end forms, control characters and invalid UTF-8. A megabyte paste
 * checks the same rules through insert_text as one undoable step.
 */
#include "editor/from_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/html_body.h"
#include "editor/notation.h"
#include "editor/plain_text.h"
#include "editor/text_editing.h"

namespace mail::editor {
namespace {

using testing::notation_of;

TEST(FromTextTest, PlainTextComesBackUnchanged) {
  const std::vector<std::string> texts = {
      "",
      "one line",
      "two\nlines",
      "\n\nOn Monday, Ana wrote:\n> the quoted line",
      ">no blank, so not a quote",
      "ends with a line feed\n",
      "caf\u00e9 \U0001F600 \u05e9\u05dc\u05d5\u05dd",
  };
  for (const std::string& text : texts) EXPECT_EQ(plain_text(document_from_text(text)), text) << text;
}

struct FromTextCase {
  const char* name;
  std::string text;
  const char* notation;
};

TEST(FromTextTest, MakesOneBlockPerLine) {
  const std::vector<FromTextCase> cases = {
      {"no text is one empty paragraph", "", "p |"},
      {"quotes and paragraphs", "a\n> b\n>c", "p a / q b / p >c|"},
      {"CR LF and lone CR end lines", "a\r\nb\rc", "p a / p b / p c|"},
      {"control characters are dropped", std::string("a\x01\x1b") + "b", "p ab|"},
      {"bytes that are not UTF-8 become replacement characters", "a\xfe", "p a\uFFFD|"},
  };
  for (const FromTextCase& row : cases) {
    const Document document = document_from_text(row.text);
    EXPECT_EQ(notation_of(document), row.notation) << row.name;
    // A document made from text counts as changed yet has nothing to undo.
    EXPECT_TRUE(document.changed()) << row.name;
    EXPECT_FALSE(document.can_undo()) << row.name;
  }
}

TEST(FromTextTest, AMegabyteOfPastedTextIsTakenWholeAndUndoneAtOnce) {
  std::string pasted;
  // Appends lines until the text reaches 1 MiB; each line holds markup, an ampersand, a tab, a
  // control byte, an invalid byte and an accented letter, and ends in CR LF.
  for (std::size_t line = 0; pasted.size() < 1024 * 1024; ++line) {
    pasted += "line " + std::to_string(line) + " <b>&\t\x01\xff caf\u00e9\r\n";
  }
  Document document = document_from_text("> before");
  insert_text(document, pasted, EditKind::Command);
  // The paste ends in a line feed, so the number of line feeds equals the number of blocks after
  // the first.
  const std::size_t lines = document.blocks().size() - 1;
  EXPECT_EQ(lines, static_cast<std::size_t>(std::ranges::count(pasted, '\n')));
  EXPECT_EQ(document.block(1).kind, BlockKind::Paragraph);
  EXPECT_EQ(notation_of(document_from_text(plain_text(document))).size(), notation_of(document).size());
  EXPECT_NE(html_body(document).find("<p>line 7 &lt;b&gt;&amp; \uFFFD caf\u00e9</p>"), std::string::npos);
  document.undo();
  EXPECT_EQ(notation_of(document), "q before|");
}

}  // namespace
}  // namespace mail::editor
