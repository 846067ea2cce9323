/*
 * Tests apply_key, which turns key presses into edits: typing, line breaks, erasing, caret motion,
 * selection and clipboard commands. Each case builds a document from the test notation, applies
 * its keys in order and compares the resulting notation. Keys the editor leaves alone make
 * apply_key return false and leave the document unchanged.
 */
#include "editor/key_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/key_events.h"
#include "editor/notation.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/gui_session.h"

namespace mail::editor {
namespace {

using orvo::ui::Key;
using orvo::ui::KeyPress;
using testing::ctrl;
using testing::document_of;
using testing::notation_of;
using testing::press;
using testing::shift;
using testing::type;

// A document before, the presses applied to it in order, and the notation expected after.
struct KeyCase {
  const char* name;
  const char* before;
  std::vector<KeyPress> keys;
  const char* after;
};

TEST(KeyCommandsTest, EditsBlocksWithTheKeyboard) {
  // Backspace and Left treat a letter with its accent, and a flag of two regional indicator code
  // points, as one unit. Text typed in one press is cleaned: control characters are dropped, tabs
  // become blanks, invalid bytes become replacement characters and CR LF splits the block.
  const std::vector<KeyCase> cases = {
      {"typing inserts at the caret", "p a|c", {type("b")}, "p ab|c"},
      {"typing replaces a selection across blocks", "p a^b / ul c|d", {type("X")}, "p aX|d"},
      {"space types a blank", "p a|", {type(" "), type("b")}, "p a b|"},
      {"enter splits a paragraph", "p ab|cd", {press(Key::Enter)}, "p ab / p |cd"},
      {"enter in a bulleted item opens the next item", "ul ab|cd", {press(Key::Enter)}, "ul ab / ul |cd"},
      {"enter at the end of a numbered item", "ol one|", {press(Key::Enter)}, "ol one / ol |"},
      {"enter in an empty bulleted item ends the list", "ul one / ul |", {press(Key::Enter)}, "ul one / p |"},
      {"enter in an empty numbered item ends the list", "ol |", {press(Key::Enter)}, "p |"},
      {"enter over the whole text of an item ends the list", "ul ^abc|", {press(Key::Enter)}, "p |"},
      {"enter in a heading continues with a paragraph", "h1 Ti|tle", {press(Key::Enter)}, "h1 Ti / p |tle"},
      {"enter in a quote continues with a paragraph", "q ab|", {press(Key::Enter)}, "q ab / p |"},
      {"backspace joins a block to the one before", "p one / p |two", {press(Key::Backspace)}, "p one|two"},
      {"the joined block takes the kind of the first", "h1 T / ul |item", {press(Key::Backspace)}, "h1 T|item"},
      {"backspace at the very start does nothing", "p |one", {press(Key::Backspace)}, "p |one"},
      {"backspace erases a letter with its accent", "p ae\u0301|", {press(Key::Backspace)}, "p a|"},
      {"backspace erases a flag of two code points", "p x\U0001F1EB\U0001F1F7|", {press(Key::Backspace)}, "p x|"},
      {"backspace erases a selection across blocks", "p a^b / q c / ul d|e", {press(Key::Backspace)}, "p a|e"},
      {"delete erases after the caret", "p a|bc", {press(Key::Delete)}, "p a|c"},
      {"delete at the end of a block joins the next", "p one| / ul two", {press(Key::Delete)}, "p one|two"},
      {"delete at the very end does nothing", "p one|", {press(Key::Delete)}, "p one|"},
      {"left crosses to the end of the block before", "p ab / p |cd", {press(Key::Left)}, "p ab| / p cd"},
      {"right crosses to the start of the next block", "p ab| / p cd", {press(Key::Right)}, "p ab / p |cd"},
      {"left steps over a letter with its accent", "p ae\u0301|", {press(Key::Left)}, "p a|e\u0301"},
      {"shift extends across blocks", "p ab / p |cd", {shift(Key::Left), shift(Key::Left)}, "p a|b / p ^cd"},
      {"left collapses a selection to its start", "p a^bc|", {press(Key::Left)}, "p a|bc"},
      {"right collapses a selection to its end", "p a|bc^", {press(Key::Right)}, "p abc|"},
      {"ctrl-a selects everything", "p ab / p c|d", {ctrl("a")}, "p ^ab / p cd|"},
      {"ctrl-a then typing replaces everything", "h1 ab / ul c|d", {ctrl("a"), type("x")}, "h1 x|"},
      {"chords type nothing", "p a|", {ctrl("q"), KeyPress{.text = "y", .modifiers = {.alt = true}}}, "p a|"},
      {"control characters are dropped and tabs become blanks", "p |", {type("a\x07\tb\x7f")}, "p a b|"},
      {"bytes that are not UTF-8 become replacement characters", "p |", {type("a\xff\xc3")}, "p a\uFFFD\uFFFD|"},
      {"a typed line break splits the block", "ul a|", {type("x\r\ny")}, "ul ax / ul y|"},
  };
  // Builds a fresh document for each row so the cases stay independent.
  for (const KeyCase& row : cases) {
    Document document = document_of(row.before);
    for (const KeyPress& key : row.keys) apply_key(document, key);
    EXPECT_EQ(notation_of(document), row.after) << row.name;
  }
}

TEST(KeyCommandsTest, LeavesOtherNamedKeysToTheComposer) {
  for (const Key key : {Key::Tab, Key::Escape, Key::Up, Key::Down, Key::PageUp, Key::F5}) {
    Document document = document_of("p a|b");
    // apply_key returns false for keys it does not handle and must not touch the document.
    EXPECT_FALSE(apply_key(document, press(key)));
    EXPECT_EQ(notation_of(document), "p a|b");
  }
}

TEST(KeyCommandsTest, CopiesCutsAndPastesPlainText) {
  // Held for the whole test so the clipboard calls below have a session.
  const orvo::ui::GuiSession session;  // the clipboard's
  Document document = document_of("p a^bc / ul d|e");
  apply_key(document, ctrl("c"));
  // A copied bulleted item carries its bullet, so the text is "bc", a line feed, then "• d".
  EXPECT_EQ(orvo::ui::clipboard::text(), "bc\n\u2022 d");
  apply_key(document, ctrl("x"));
  EXPECT_EQ(notation_of(document), "p a|e");
  // CR LF in the pasted text splits the paste around the caret into two blocks, as the next check
  // shows.
  orvo::ui::clipboard::set_text("one\r\ntwo");
  apply_key(document, ctrl("v"));
  EXPECT_EQ(notation_of(document), "p aone / p two|e");
  document.undo();
  EXPECT_EQ(notation_of(document), "p a|e") << "a paste is one step";
}

}  // namespace
}  // namespace mail::editor
