/*
 * Tests the undo and redo history as driven by key commands and editing calls. Each command is one
 * step, and a run of typed characters is one step until the caret moves. Undo restores the earlier
 * selection and marks the document changed, and a new edit drops what could be redone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/caret_motion.h"
#include "editor/formatting.h"
#include "editor/html_body.h"
#include "editor/key_commands.h"
#include "editor/key_events.h"
#include "editor/notation.h"
#include "editor/text_editing.h"

namespace mail::editor {
namespace {

using orvo::ui::Key;
using testing::document_of;
using testing::notation_of;

void type(Document& document, std::string_view text) {
  // Sends each byte of the text as a separate key press.
  for (const char c : text) apply_key(document, testing::type(std::string(1, c)));
}
void press(Document& document, Key key) { apply_key(document, testing::press(key)); }
void ctrl(Document& document, std::string letter, bool shift = false) {
  apply_key(document, testing::ctrl(std::move(letter), shift));
}

// After each edit the document's notation; undoing walks the list back, redoing forward.
TEST(HistoryTest, UndoesEveryCommandAndEachRunOfTypingAsOneStep) {
  Document document = document_of("p |");
  const std::vector<std::function<void()>> edits = {
      [&] { type(document, "hello"); },
      [&] { press(document, Key::Enter); },
      [&] { type(document, "world"); },
      [&] {
        select_all(document);
        toggle_style(document, InlineStyle::Bold);
      },
      [&] { set_block_type(document, BlockKind::Numbered, 0); },
      [&] {
        place_caret(document, {1, 0}, false);
        press(document, Key::Backspace);
      },
      [&] { type(document, " "); },
      [&] { insert_link(document, "https://x.example"); },
  };
  // Records notation and HTML after each edit; HTML is compared because notation_of writes no
  // styles or links.
  std::vector<std::string> states{notation_of(document)};
  std::vector<std::string> html{html_body(document)};
  for (const auto& edit : edits) {
    edit();
    states.push_back(notation_of(document));
    html.push_back(html_body(document));
  }
  // Eight edits give nine states, and each ctrl-z must step back exactly one recorded state.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ctrl(document, "z");
    EXPECT_EQ(html_body(document), html[i - 1]) << "undo to state " << i - 1;
  }
  EXPECT_EQ(notation_of(document), "p |");
  EXPECT_FALSE(document.can_undo());
  for (std::size_t i = 1; i < states.size(); ++i) {
    // Redo alternates between ctrl-shift-y and ctrl-shift-Z, so both bindings are checked.
    ctrl(document, i % 2 == 0 ? "y" : "Z", true);
    EXPECT_EQ(html_body(document), html[i]) << "redo to state " << i;
  }
  EXPECT_EQ(notation_of(document), states.back());
}

TEST(HistoryTest, UndoPutsTheSelectionBackAsItWas) {
  Document document = document_of("p a^bc|d");
  type(document, "X");
  EXPECT_EQ(notation_of(document), "p aX|d");
  document.undo();
  EXPECT_EQ(notation_of(document), "p a^bc|d");
  document.redo();
  EXPECT_EQ(notation_of(document), "p aX|d");
}

TEST(HistoryTest, MovingTheCaretEndsARunOfTyping) {
  Document document = document_of("p |");
  type(document, "ab");
  // Moving left ends the run "ab", so "c" is a separate step and two undos are needed.
  press(document, Key::Left);
  type(document, "c");
  document.undo();
  EXPECT_EQ(notation_of(document), "p a|b");
  document.undo();
  EXPECT_EQ(notation_of(document), "p |");
}

TEST(HistoryTest, ANewEditDropsWhatCouldBeRedone) {
  Document document = document_of("p |");
  type(document, "ab");
  document.undo();
  type(document, "c");
  // redo returns false when nothing is left to redo.
  EXPECT_FALSE(document.redo());
  EXPECT_EQ(notation_of(document), "p c|");
}

TEST(HistoryTest, UndoMarksTheDocumentChanged) {
  Document document = document_of("p |");
  type(document, "a");
  // Clearing the flag first shows that undo itself sets it.
  document.clear_changed();
  document.undo();
  EXPECT_TRUE(document.changed());
}

}  // namespace
}  // namespace mail::editor
