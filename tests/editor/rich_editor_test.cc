/*
 * Drives a RichEditor through pointer, key, wheel, input-method and accessibility events, then
 * checks the document it leaves (written in the test notation) and what it draws onto a recording
 * canvas. Every test first calls hold, which rebuilds the editor over a notation string, places it
 * in the body rect and focuses it. send then wraps each event in a frame context backed by the
 * fixed-width text measurer. So every position and width in the expectations follows from 10-wide
 * characters and 20-high lines.
 */
#include "editor/rich_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/key_events.h"
#include "editor/notation.h"
#include "platform/ui/recording_canvas.h"

namespace mail::editor {
namespace {

using orvo::ui::Composition;
using orvo::ui::Event;
using orvo::ui::EventOutcome;
using orvo::ui::Key;
using orvo::ui::Point;
using orvo::ui::PointerMove;
using orvo::ui::PointerPress;
using orvo::ui::PointerRelease;
using orvo::ui::Rect;
using orvo::ui::testing::RecordingCanvas;
using testing::notation_of;

// With the test renderer every character is 10 wide and every line 20 high; the body
// at the window's corner puts the text column at x 12, y 10, 400 wide.
constexpr Rect body{0, 0, 424, 300};

class RichEditorTest : public ::testing::Test {
 protected:
  // An editor over `notation` (which sets the caret), placed in the body and focused.
  RichEditor& hold(std::string_view notation) {
    // Assigning a fresh editor means each call, including each row of a table test, starts from
    // its own document, selection and focus.
    editor_ = RichEditor(theme_, testing::document_of(notation));
    // Placement has to come before any event or draw, because hit testing and drawing measure from
    // the body rect; the text column then starts at x 12, y 10.
    editor_.place(body);
    editor_.set_focused(true);
    return editor_;
  }

  EventOutcome send(const Event& event) {
    // Each event gets a fresh context whose text measurer is the fixture's fixed-width one; the
    // 800 by 600 window contains the 424 by 300 body.
    orvo::ui::FrameContext context{.now = orvo::ui::Clock::now(), .window = {800, 600}, .text = text_};
    return editor_.handle_event(event, context);
  }
  // A click is a press and a release at the same point; only the press carries shift, and the
  // shift row below shows it extends the selection.
  void click(Point point, bool shift = false) {
    send(PointerPress{.position = point, .modifiers = {.shift = shift}});
    send(PointerRelease{.position = point});
  }
  std::string notation() const { return notation_of(editor_.document()); }

  RecordingCanvas drawn() {
    RecordingCanvas canvas;
    editor_.draw(canvas);
    return canvas;
  }

  // theme_ is declared before editor_, and members initialize in declaration order, so editor_
  // receives a theme that already exists.
  const orvo::ui::Theme theme_ = orvo::ui::Theme::dark();
  orvo::ui::testing::FixedText text_;
  RichEditor editor_{theme_};
};

// One row of the click table: where the pointer presses, whether shift is held, and the expected
// notation, where '|' marks the caret and '^' the selection's anchor.
struct ClickCase {
  const char* name;
  Point point;
  bool shift;
  const char* after;
};

TEST_F(RichEditorTest, PlacesTheCaretWhereThePointerPresses) {
  // Positions are the column's left edge plus characters times 10, with a fraction to show
  // rounding. 12 + 31 lands 3.1 characters into "hello", so the caret goes after "hel". List text
  // starts 22 further right and quote text 16 further. So 12 + 22 + 21 is 2.1 characters into
  // "item", and 12 + 16 + 14 is 1.4 into "said". Points left of a marker, past a line end, above
  // the text or below the last block clamp to the nearest position.
  const std::vector<ClickCase> cases = {
      {"inside a paragraph", {12 + 31, 10 + 5}, false, "p hel|lo / ul item / q said"},
      {"in a list item, right of its marker", {12 + 22 + 21, 30 + 5}, false, "p hello / ul it|em / q said"},
      {"left of a marker", {2, 30 + 5}, false, "p hello / ul |item / q said"},
      {"right of a line's end", {400, 10 + 5}, false, "p hello| / ul item / q said"},
      {"in the inset above the text", {12 + 11, 2}, false, "p h|ello / ul item / q said"},
      {"below the last block", {12 + 16 + 14, 290}, false, "p hello / ul item / q s|aid"},
      {"shift extends the selection", {12 + 11, 10 + 5}, true, "p h|ello / ul item / q said^"},
  };
  for (const ClickCase& row : cases) {
    // Every row starts from the same document with the caret at its end, which is why the shift
    // row leaves '^' after "said".
    hold("p hello / ul item / q said|");
    click(row.point, row.shift);
    EXPECT_EQ(notation(), row.after) << row.name;
  }
}

TEST_F(RichEditorTest, APressFocusesTheBodyAndADragSelects) {
  hold("p hello / ul item|");
  editor_.set_focused(false);
  // A press on an unfocused editor is taken and focuses it; x 23 is 1.1 characters into "hello",
  // so the anchor falls after "h".
  EXPECT_EQ(send(PointerPress{.position = {12 + 11, 15}}), EventOutcome::Handled);
  EXPECT_TRUE(editor_.focused());
  // x 53 is 1.9 characters past the list text at 34, which rounds to the caret after "it".
  send(PointerMove{.position = {12 + 22 + 19, 35}});
  send(PointerRelease{.position = {12 + 22 + 19, 35}});
  // This move comes after the release and must leave the selection as it was.
  send(PointerMove{.position = {12 + 41, 15}});
  EXPECT_EQ(notation(), "p h^ello / ul it|em") << "the drag ends with the release";
  // x 500 lies right of the body's 424-wide rect, so the press is not taken.
  EXPECT_EQ(send(PointerPress{.position = {500, 15}}), EventOutcome::Ignored) << "outside the body";
}

struct DrawnText {
  std::string text;
  Point origin;
  friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

// Keeps only each drawn string and its origin, so expectations ignore the other fields the canvas
// records for a text.
std::vector<DrawnText> texts_of(const RecordingCanvas& canvas) {
  std::vector<DrawnText> texts;
  for (const auto& text : canvas.texts) texts.push_back({text.text, text.origin});
  return texts;
}

TEST_F(RichEditorTest, DrawsBlocksWithTheirMarkersAndQuoteBars) {
  // The paragraph between the two numbered items restarts the numbering, so both items show "1.".
  hold("h1 Title / ul one / ul two / ol a / p x / ol b / q said|");
  const RecordingCanvas canvas = drawn();
  // Markers end at x 28, 6 left of the list text at 34. The one-character bullet therefore starts
  // at 18 and the two-character "1." at 8. Quote text is indented to 28, while the heading and the
  // paragraph start at the column's 12.
  const std::vector<DrawnText> expected = {
      {"Title", {12, 10}},                                      //
      {"\u2022", {18, 30}},  {"one", {34, 30}},                 //
      {"\u2022", {18, 50}},  {"two", {34, 50}},                 //
      {"1.", {8, 70}},       {"a", {34, 70}},                   //
      {"x", {12, 90}},                                          //
      {"1.", {8, 110}},      {"b", {34, 110}},                  //
      {"said", {28, 130}},
  };
  EXPECT_EQ(texts_of(canvas), expected);
  // Only two fills are drawn, so no block other than the quote paints a background.
  ASSERT_EQ(canvas.fills.size(), 2u);
  // The bar spans x 14 to 17 and the height of the quote's one line, y 130 to 150.
  EXPECT_EQ(canvas.fills[0].rect, (Rect{14, 130, 17, 150})) << "the quote's bar";
  EXPECT_EQ(canvas.fills[0].color, theme_.colors.quote);
  // The caret is 1.5 wide and starts at 28 + 4 × 10 = 68, right after the four characters of
  // "said".
  EXPECT_EQ(canvas.fills[1].rect, (Rect{68, 130, 69.5, 150})) << "the caret after \"said\"";
  EXPECT_EQ(canvas.fills[1].color, theme_.colors.accent);
}

TEST_F(RichEditorTest, DrawsTheSelectionAcrossBlocks) {
  // The anchor sits after "a" and the caret after "de", so the selection covers "bc", the whole
  // empty middle block and "de".
  hold("p a^bc / p / p de|f");
  const RecordingCanvas canvas = drawn();
  // A selected block end is shown by a strip one third of the 20-high line wide, drawn even for a
  // block with no text.
  constexpr double mark = 20.0 / 3;  // the width that shows a selected block end
  const std::vector<Rect> expected = {
      {22, 10, 42, 30}, {42, 10, 42 + mark, 30},  // "bc" and the first block's end
      {12, 30, 12 + mark, 50},                    // the empty block
      {12, 50, 32, 70},                           // "de"
  };
  // Selection rects are drawn before the caret, so only the leading fills are checked, and at
  // least one more, the caret, must follow them.
  ASSERT_GT(canvas.fills.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(canvas.fills[i].rect, expected[i]) << i;
    EXPECT_EQ(canvas.fills[i].color, theme_.colors.accent.with_alpha(0.28)) << i;
  }
}

TEST_F(RichEditorTest, ShowsThePlaceholderOnlyWhileEmptyAndUnfocused) {
  // The placeholder is drawn at the text column's corner in place of the empty paragraph's text.
  hold("p |");
  editor_.set_focused(false);
  EXPECT_EQ(texts_of(drawn()), (std::vector<DrawnText>{{"Write your message\u2026", {12, 10}}}));
  editor_.set_focused(true);
  const RecordingCanvas focused = drawn();
  // Once focused, either no text or an empty run is drawn, and the single fill left is the caret
  // at the column's start.
  EXPECT_TRUE(texts_of(focused).empty() || texts_of(focused).front().text.empty());
  ASSERT_EQ(focused.fills.size(), 1u);
  EXPECT_EQ(focused.fills[0].rect, (Rect{12, 10, 13.5, 30})) << "the caret alone";
}

TEST_F(RichEditorTest, WrapsLongParagraphsAndHomeAndEndKeepToTheLine) {
  // The column is 400 wide, so 40 characters fit on a line. Four "abcdefghi " words, trailing
  // space included, fill the first line exactly, and the last two words wrap to y 30.
  hold("p abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi abcdefghi|");
  EXPECT_EQ(texts_of(drawn()), (std::vector<DrawnText>{{"abcdefghi abcdefghi abcdefghi abcdefghi ", {12, 10}},
                                                       {"abcdefghi abcdefghi", {12, 30}}}));
  // From the end, Home goes to the start of the visual line, offset 40, rather than the
  // paragraph's start.
  send(testing::press(Key::Home));
  EXPECT_EQ(editor_.document().caret().offset, 40u);
  // Left from 40 lands on 39, back on the first visual line, so Home then reaches 0.
  send(testing::press(Key::Left));
  send(testing::press(Key::Home));
  EXPECT_EQ(editor_.document().caret().offset, 0u);
  // End on the first line stops at 39, before the wrap, since offset 40 would show the caret at
  // the start of the next line.
  send(testing::shift(Key::End));
  EXPECT_EQ(editor_.document().selection(), (Selection{{0, 0}, {0, 39}})) << "the caret stays before the break";
}

TEST_F(RichEditorTest, ScrollsToKeepTheCaretInView) {
  std::string text;
  // Forty 20-high lines overflow the 300-high body several times over.
  for (int line = 0; line < 40; ++line) text += "line " + std::to_string(line) + "\n";
  hold("p |");
  editor_.set_text(text);
  const RecordingCanvas at_end = drawn();
  ASSERT_FALSE(at_end.fills.empty());
  const Rect caret = at_end.fills.back().rect;
  EXPECT_GE(caret.y0, body.y0);
  EXPECT_LE(caret.y1, body.y1);
  EXPECT_NE(texts_of(at_end).front().text, "line 0");

  // Select all then Left collapses the selection to its start, which scrolls the view back to the
  // top.
  send(testing::ctrl("a"));
  send(testing::press(Key::Left));
  EXPECT_EQ(drawn().texts.front().text, "line 0");
  EXPECT_EQ(send(orvo::ui::Wheel{.position = {50, 50}, .dy = -1}), EventOutcome::Handled);
  EXPECT_EQ(texts_of(drawn()).front(), (DrawnText{"line 2", {12, -10}})) << "one notch scrolls three lines";
}

TEST_F(RichEditorTest, ComposesWithAnInputMethod) {
  hold("p ab|");
  // The preedit is drawn at the caret but stays out of the document until committed.
  send(Composition{.preedit = "ni"});
  EXPECT_EQ(texts_of(drawn()).front().text, "abni");
  EXPECT_EQ(notation(), "p ab|") << "the preedit is not text yet";
  // While a preedit is open, typed keys are reported handled yet change nothing.
  EXPECT_EQ(send(testing::type("x")), EventOutcome::Handled);
  EXPECT_EQ(notation(), "p ab|") << "keys belong to the input method while it composes";
  // A commit with an empty preedit inserts the committed text and ends the composition.
  send(Composition{.preedit = "", .commit = "\u4f60"});
  EXPECT_EQ(notation(), "p ab\u4f60|");
  send(Composition{.preedit = "ha"});
  // Losing the focus mid-composition drops the "ha" preedit without inserting it.
  editor_.set_focused(false);
  EXPECT_TRUE(editor_.preedit().empty()) << "losing the focus abandons the composition";
  // One undo removes the committed character: the commit is a single undoable edit, and the
  // dropped preedit left no edit of its own.
  editor_.undo();
  EXPECT_EQ(notation(), "p ab|");
}

TEST_F(RichEditorTest, FormatsForTheToolbarAndReportsWhatIsActive) {
  hold("p |");
  // The two lines become two blocks, which the list and heading formats below act on one by one.
  editor_.set_text("one\ntwo");
  editor_.select_all();
  editor_.apply(Format::Bold);
  EXPECT_TRUE(editor_.is_active(Format::Bold));
  EXPECT_FALSE(editor_.is_active(Format::Italic));
  editor_.apply(Format::NumberedList);
  EXPECT_TRUE(editor_.is_active(Format::NumberedList));
  // plain_text writes numbered items with their numbers, one block per line.
  EXPECT_EQ(editor_.plain_text(), "1. one\n2. two");
  // The heading replaces the list kind, while bold, an inline format, stays on the text.
  editor_.apply(Format::Heading1);
  EXPECT_TRUE(editor_.is_active(Format::Heading1));
  EXPECT_FALSE(editor_.is_active(Format::NumberedList));
  EXPECT_EQ(editor_.html(), "<h1><b>one</b></h1><h1><b>two</b></h1>");
  // Right collapses the selection to its end after "two", where the link is inserted with its URL
  // as its text.
  send(testing::press(Key::Right));
  editor_.insert_link("https://x.example");
  EXPECT_EQ(editor_.html(),
            "<h1><b>one</b></h1><h1><b>two</b><a href=\"https://x.example\">https://x.example</a></h1>");
}

TEST_F(RichEditorTest, SetsAndReportsItsTextForAssistiveTechnology) {
  hold("ul a|");
  orvo::ui::FrameContext context{.now = orvo::ui::Clock::now(), .window = {800, 600}, .text = text_};
  // SetValue on "body" replaces the whole document; a line starting with "> " becomes a quote
  // block, and the earlier list item is gone.
  EXPECT_TRUE(editor_.perform_semantic_action(
      {.id = "body", .kind = orvo::ui::SemanticKind::SetValue, .value = "hi\n> there"}, context));
  EXPECT_EQ(notation(), "p hi / q there|");
  // The accessible value writes the quote back with its "> " prefix, so it reads the same as the
  // text that was set.
  EXPECT_EQ(editor_.accessibility()->value, "hi\n> there");
  EXPECT_TRUE(editor_.changed());
}

}  // namespace
}  // namespace mail::editor
