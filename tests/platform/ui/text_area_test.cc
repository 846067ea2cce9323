/*
 * Tests the multi-line text area. It covers wrapping by character count, keyboard editing across
 * lines, placing the caret with a pointer press, ignoring input while unfocused, and the
 * multi_line_text cleaner. focused_area builds a themed area in a 100 by 200 box. send delivers
 * each event with the fixture's FixedText metrics, so wrap widths and pointer positions follow the
 * ten-characters, twenty-pixels-high rule.
 */
#include "platform/ui/text_area.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/gui_session.h"
#include "platform/ui/multi_line_text.h"
#include "platform/ui/recording_canvas.h"

namespace orvo::ui {
namespace {

using testing::FixedText;

// type builds a key press carrying text; press builds one carrying a key and modifiers.
Event type(std::string text) { return KeyPress{.text = std::move(text)}; }
Event press(Key key, Modifiers modifiers = {}) { return KeyPress{.key = key, .modifiers = modifiers}; }

class TextAreaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { session_ = std::make_unique<GuiSession>(); }
  static void TearDownTestSuite() { session_.reset(); }

  // Ten characters to a line, twenty pixels high.
  TextArea focused_area(std::string_view text) {
    TextArea area = TextArea::local(theme_).with_placeholder("Write");
    area.set_text(text);
    area.apply_layout_external({0, 0, 100, 200});
    area.set_focused(true);
    return area;
  }

  void send(TextArea& area, const Event& event) {
    area.handle_event(event, {.now = Clock::now(), .window = {800, 600}, .text = text_});
  }

  static std::unique_ptr<GuiSession> session_;
  Theme theme_ = Theme::dark();
  FixedText text_;
};

std::unique_ptr<GuiSession> TextAreaTest::session_;

TEST_F(TextAreaTest, WrapsAfterTheLastBlankThatFitsAndInsideLongWords) {
  // At width 100 a line holds ten characters. "hello there world" breaks after each blank that
  // still fits, and a fifteen-letter word is cut after ten. Eleven two-byte é split ten and one,
  // counted by characters, not bytes. A trailing newline gives a last empty line.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"fits", "short", {"short"}},
      {"breaks after a blank", "hello there world", {"hello ", "there ", "world"}},
      {"cuts a word longer than the width", "abcdefghijklmno", {"abcdefghij", "klmno"}},
      {"keeps empty paragraphs", "a\n\nb\n", {"a", "", "b", ""}},
      {"counts characters, not bytes", "ééééééééééé", {"éééééééééé", "é"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const TextArea area = focused_area(row.text);
    std::vector<std::string> shown;
    // wrap returns byte ranges, and substr turns them into the shown text, so a blank that ends a
    // line stays on it.
    for (const auto& line : area.wrap(text_, 100)) shown.push_back(row.text.substr(line.begin, line.end - line.begin));
    EXPECT_EQ(shown, row.lines);
  }
}

TEST_F(TextAreaTest, EditsLinesWithTheKeyboard) {
  // Each row starts with the caret at the end of the text. From "abcd\nef" the caret is in column
  // 2, so Up lands after "ab". In "hello there world", Home goes to the start of the wrapped line
  // "world", not of the paragraph.
  const struct {
    const char* name;
    std::string initial;
    std::vector<Event> events;
    std::string expected;
  } cases[] = {
      {"enter starts a new line", "ab", {press(Key::Enter), type("c")}, "ab\nc"},
      {"backspace joins two lines", "ab\ncd", {press(Key::Home), press(Key::Backspace)}, "abcd"},
      {"up keeps the column", "abcd\nef", {press(Key::Up), type("X")}, "abXcd\nef"},
      {"down from the last line goes to the end", "ab\ncd", {press(Key::Down), type("!")}, "ab\ncd!"},
      {"home goes to the start of the wrapped line",
       "hello there world",
       {press(Key::Home), type(">")},
       "hello there >world"},
      {"end goes to the end of the line",
       "ab\ncd",
       {press(Key::Up), press(Key::Home), press(Key::End), type("!")},
       "ab!\ncd"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    TextArea area = focused_area(row.initial);
    for (const Event& event : row.events) send(area, event);
    EXPECT_EQ(area.text(), row.expected);
    // Every row edits the text, so each must leave the area marked changed.
    EXPECT_TRUE(area.changed());
  }
}

TEST_F(TextAreaTest, APressPlacesTheCaretOnTheLineUnderIt) {
  TextArea area = focused_area("first\nsecond\nthird");
  send(area, PointerPress{.position = {32, 25}});
  send(area, type("_"));
  EXPECT_EQ(area.text(), "first\nsec_ond\nthird");
}

TEST_F(TextAreaTest, AnUnfocusedAreaTakesNothing) {
  TextArea area = focused_area("text");
  // Focus is removed after setup, so typing must neither edit the text nor mark it changed.
  area.set_focused(false);
  send(area, type("x"));
  EXPECT_EQ(area.text(), "text");
  EXPECT_FALSE(area.changed());
}

// CRLF and a lone CR become LF, tab stays, and other control bytes are dropped. A byte that is not
// valid UTF-8 is replaced by the three-byte sequence shown.
TEST(MultiLineText, KeepsLineBreaksAndTabsAndDropsOtherControls) {
  EXPECT_EQ(multi_line_text("a\r\nb\rc\nd\te\x07\x1b"), "a\nb\nc\nd\te");
  EXPECT_EQ(multi_line_text("\xff"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace orvo::ui
