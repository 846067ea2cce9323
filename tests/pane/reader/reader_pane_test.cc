/*
 * Drives a ReaderPane through ReaderHarness and checks three things: what it draws, which hit
 * regions it reports, and how clicks, keys and wheel events change the shared MailState. Each test
 * builds a fresh harness, adds messages made by `mail`, selects one and then calls draw, regions,
 * click or dispatch. Every test draws before it reads attachment_chips or remote_toggle.
 * ReadyEngine is handed to the harness's engine factory so the HTML path can run: it counts loads
 * and pointer events and records each content-rule string it is sent. All tests rely on the
 * suite-wide GuiSession from WithGuiSession.
 */
#include "pane/reader_pane.h"

#include <gtest/gtest.h>

#include "draw/body_excerpt.h"
#include "draw/remote_content.h"
#include "pane/reader_accessibility.h"
#include "pane/message_header.h"
#include "reader_harness.h"

namespace mail::pane {
namespace {

using message::FolderKind;
using message::MessageId;
using orvo::ui::EventOutcome;

// The fixture adds only the shared GuiSession; each test builds its own harness and state.
class ReaderPaneTest : public WithGuiSession {};

// A web engine that is ready at once and keeps what it is told.
class ReadyEngine final : public orvo::ui::WebEngine {
 public:
  // Rules are appended, not replaced, so a test can check the first rule set and the latest one
  // after a toggle.
  void set_content_rules(std::string rules) override { rules_sent.push_back(std::move(rules)); }
  // The remote-images tests expect exactly two loads after one toggle, and no extra load on a
  // plain redraw or on a message without HTML.
  void load_url(std::string) override { ++loads; }
  // Always ready, so the first draw already uses this engine's HTML path.
  [[nodiscard]] bool is_ready() const override { return true; }
  void draw(orvo::ui::Canvas&, const orvo::ui::Rect&, double) override {}
  // Every pointer event is claimed and counted, so a PointerMove that reaches the engine comes
  // back Handled.
  EventOutcome handle_pointer(const orvo::ui::Event&, const orvo::ui::Rect&) override {
    ++pointer_events;
    return EventOutcome::Handled;
  }

  std::vector<std::string> rules_sent;
  int loads = 0;
  int pointer_events = 0;
};

// Drawn when an HTML body is shown through the built-in path; the tests look for it to tell
// whether the HTML region was laid out.
constexpr std::string_view safe_text_banner = "Safe text version · Rich HTML unavailable";

// Message 3 shares the subject but lives in Archive, so the Inbox conversation counts only
// messages 1 and 2. Adding the reply after the first draw shows the count is worked out again on
// each draw.
TEST_F(ReaderPaneTest, ShowsPlansAndItsReplyAsOneConversationOfTheFolder) {
  ReaderHarness reader;
  reader.add(mail(1, "Plans", 10));
  reader.add(mail(3, "Plans", 12, FolderKind::Archive));
  reader.select(1);
  EXPECT_TRUE(drew(reader.draw(), "1 message · Inbox"));

  reader.add(mail(2, "Re: Plans", 20));
  const draw::RecordingCanvas canvas = reader.draw();
  EXPECT_TRUE(drew(canvas, "2 messages · Inbox"));
  EXPECT_TRUE(drew(canvas, "Plans"));
  EXPECT_TRUE(drew(canvas, "Sender 1"));
  EXPECT_TRUE(drew(canvas, "Body of message 1"));  // the older one's snippet
  EXPECT_TRUE(drew(canvas, "Sender 2"));
  EXPECT_FALSE(drew(canvas, "Sender 3"));
}

// Each row gives the To and Cc lists and the one line expected. A contact without a name is shown
// by its address, and with no recipients nothing starting "to " or "cc " may be drawn.
TEST_F(ReaderPaneTest, TheHeaderNamesToAndCcRecipients) {
  const message::Contact ann{"ann@example.org", "Ann"};
  const message::Contact bo{"bo@example.org", std::nullopt};
  const message::Contact cy{"cy@example.org", "Cy"};
  const struct {
    std::vector<message::Contact> to, cc;
    std::string line;
  } cases[] = {
      {{ann, bo}, {}, "to Ann, bo@example.org"},
      {{}, {cy}, "cc Cy"},
      {{ann, bo}, {cy}, "to Ann, bo@example.org · cc Cy"},
      {{}, {}, ""},
  };
  // A fresh harness per case, so each case starts from an empty store.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ReaderHarness reader;
    message::MessageRecord record = mail(1, "Plans");
    record.to = c.to;
    record.cc = c.cc;
    reader.add(record);
    reader.select(1);
    EXPECT_EQ(recipients_text(record), c.line);
    const draw::RecordingCanvas canvas = reader.draw();
    const auto recipients = std::ranges::count_if(canvas.texts, [](const draw::DrawnText& text) {
      return text.text.starts_with("to ") || text.text.starts_with("cc ");
    });
    // Counting lines that start with "to " or "cc " makes sure the recipients come as one joined
    // line, never as a To line plus a Cc line.
    EXPECT_EQ(recipients, c.line.empty() ? 0 : 1);
    EXPECT_TRUE(c.line.empty() || drew(canvas, c.line));
  }
}

// With 48 pixels between the header's end and the bottom allowance, the HTML region and its card
// appear. At 47.5 the body is drawn as plain text right under the header instead.
TEST_F(ReaderPaneTest, HtmlRegionNeedsFortyEightPixelsBelowTheNewestHeader) {
  for (const double room : {48.0, 47.5}) {
    SCOPED_TRACE(room);
    // Without folded messages the header starts at 64 + 30 + 26 + 16.
    const double header_top = 136;
    const double header_end = header_top + message_header_height(ReaderHarness().text(), orvo::ui::Theme::dark());
    // Only `room` varies between the two runs, so 48 and 47.5 straddle the limit while everything
    // above the header stays fixed.
    const double height = header_end + room + 40;
    ReaderHarness reader({0, 0, 900, height});
    message::MessageRecord html = mail(1, "Newsletter");
    html.html_body = "<p>Hello</p>";
    reader.add(html);
    reader.select(1);

    const draw::RecordingCanvas canvas = reader.draw();
    // The card starts 8 below the header and ends 46 above the pane bottom, inside a column inset
    // 24 from each side of the 900-wide pane.
    const draw::DrawnShape safe_text_card{{24, header_end + 8, 876, height - 46}, 6, reader.theme().colors.raised};
    const bool html_region = room >= 48;
    EXPECT_EQ(drew(canvas, safe_text_banner), html_region);
    EXPECT_EQ(std::ranges::count(canvas.cards, safe_text_card), html_region ? 1 : 0);
    // The plain-text fallback starts where the card would, 8 below the header, with style size 13.
    const draw::DrawnText text_body{"Body of message 1", {24, header_end + 8}, {13}, reader.theme().colors.text};
    EXPECT_EQ(std::ranges::count(canvas.texts, text_body), html_region ? 0 : 1);
  }
}

// The badge appears only while preview is on and the previewed message is the newest of the
// conversation (message 2, minute 20). Its wording depends on whether that message is already
// read.
TEST_F(ReaderPaneTest, PreviewBadgeSaysWhatPreviewingLeftAlone) {
  struct BadgeCase {
    const char* name;
    bool preview;
    std::uint64_t previewed;
    bool read;
    std::string_view badge;
  };
  const BadgeCase cases[] = {
      {"previewed unread", true, 2, false, "Preview · remains unread"},
      {"previewed read", true, 2, true, "Preview · read state unchanged"},
      {"opened", false, 2, false, ""},
      {"an older message previewed", true, 1, false, ""},
  };
  for (const BadgeCase& test : cases) {
    SCOPED_TRACE(test.name);
    ReaderHarness reader;
    reader.add(mail(1, "Plans", 10));
    message::MessageRecord newest = mail(2, "Re: Plans", 20);
    newest.read = test.read;
    reader.add(newest);
    reader.select(test.previewed);
    // Preview flags are set directly on the state, so only the drawing of the badge is under test.
    reader.state.preview = test.preview;
    reader.state.previewed = {0, test.previewed};

    const draw::RecordingCanvas canvas = reader.draw();
    EXPECT_EQ(drew(canvas, "Preview · remains unread"), test.badge == "Preview · remains unread");
    EXPECT_EQ(drew(canvas, "Preview · read state unchanged"), test.badge == "Preview · read state unchanged");
  }
}

// With one or two messages bulk-selected, the notice replaces the reader. The subject is not
// drawn, no hit regions exist and a click at a toolbar-height point is Ignored.
TEST_F(ReaderPaneTest, BulkSelectionShowsOnlyTheNoticeAndPausesTheToolbar) {
  for (const auto& [selected, title] : {std::pair{1, "1 message selected"}, std::pair{2, "2 messages selected"}}) {
    ReaderHarness reader;
    reader.add(mail(1, "Plans"));
    reader.add(mail(2, "Lunch"));
    reader.select(1);
    // Toggles messages 1 through `selected` into the bulk selection while message 1 stays the
    // single selection.
    for (int n = 1; n <= selected; ++n) reader.state.toggle_bulk_selection({0, static_cast<std::uint64_t>(n)});

    const draw::RecordingCanvas canvas = reader.draw();
    EXPECT_TRUE(drew(canvas, title));
    EXPECT_TRUE(drew(canvas, "Choose a batch action in the message list. Individual message actions are paused "
                             "while selecting."));
    EXPECT_FALSE(drew(canvas, "Plans"));
    EXPECT_TRUE(reader.regions().empty());
    EXPECT_EQ(reader.click({40, 28}), EventOutcome::Ignored);
  }
}

// No selection and a selection whose id is not in the store both fall back to the same prompt with
// no regions.
TEST_F(ReaderPaneTest, NothingToReadInvitesAChoice) {
  ReaderHarness reader;
  reader.add(mail(1, "Plans"));
  EXPECT_TRUE(drew(reader.draw(), "Select a conversation to read"));
  reader.select(9);  // a selection whose message has gone
  EXPECT_TRUE(drew(reader.draw(), "Select a conversation to read"));
  EXPECT_TRUE(reader.regions().empty());
}

// Each click goes through button(), which finds the region of that kind, so every button used must
// be among the regions reported for this message.
TEST_F(ReaderPaneTest, ToolbarButtonsActOnTheSelectedMessage) {
  ReaderHarness reader;
  reader.add(mail(1, "Plans", 10));
  message::MessageRecord read = mail(2, "Lunch", 5);
  read.read = true;
  reader.add(read);
  reader.select(2);

  EXPECT_EQ(reader.click(reader.button(PaneHitKind::Reply)), EventOutcome::Handled);
  ASSERT_FALSE(reader.state.effects.empty());
  // Reply does not change the store; it queues a Reply effect naming the selected message 2.
  EXPECT_EQ(std::get<state::effect::Reply>(reader.state.effects.back()).id, (MessageId{0, 2}));

  reader.click(reader.button(PaneHitKind::StarSelected));
  EXPECT_TRUE(reader.state.store.find({0, 2})->starred);
  EXPECT_TRUE(drew(reader.draw(), "Starred"));

  reader.click(reader.button(PaneHitKind::MarkUnread));
  EXPECT_FALSE(reader.state.store.find({0, 2})->read);

  reader.click(reader.button(PaneHitKind::Archive));
  EXPECT_EQ(reader.state.store.find({0, 2})->folder, FolderKind::Archive);
  // After archiving, the selection moves to message 1, the only message left in the Inbox.
  EXPECT_EQ(reader.state.selected, (MessageId{0, 1}));
}

// In Trash, Delete removes the record from the store instead of moving it, and the selection is
// cleared.
TEST_F(ReaderPaneTest, DeletingFromTrashRemovesTheMessageForGood) {
  ReaderHarness reader;
  reader.add(mail(1, "Plans", 10, FolderKind::Trash));
  reader.state.current_folder = FolderKind::Trash;
  reader.select(1);
  reader.click(reader.button(PaneHitKind::Delete));
  EXPECT_EQ(reader.state.store.find({0, 1}), nullptr);
  EXPECT_FALSE(reader.state.selected.has_value());
}

// Appends one 184,320-byte PDF entry per name, in order, so attachment index i matches the i-th
// name.
message::MessageRecord with_attachments(message::MessageRecord record, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    record.attachments.push_back({.filename = name, .mime_type = "application/pdf", .size = 184'320});
  }
  return record;
}

// Three attachments give three chips from the draw. Clicking the middle one queues SaveAttachment
// with index 1, the attachment's position in the record.
TEST_F(ReaderPaneTest, ClickingAChipSavesThatAttachment) {
  ReaderHarness reader;
  reader.add(with_attachments(mail(1, "Plans"), {"a.pdf", "b.pdf", "c.pdf"}));
  reader.select(1);
  EXPECT_TRUE(drew(reader.draw(), "3 attachments"));

  const std::vector<AttachmentChip>& chips = reader.reader().attachment_chips();
  ASSERT_EQ(chips.size(), 3u);
  const orvo::ui::Point second = chips[1].rect.center();
  EXPECT_EQ(reader.reader().own_tooltip(second, reader.frame()), "Save attachment");
  EXPECT_EQ(reader.click(second), EventOutcome::Handled);
  const auto& save = std::get<state::effect::SaveAttachment>(reader.state.effects.back());
  EXPECT_EQ(save.id, (MessageId{0, 1}));
  EXPECT_EQ(save.index, 1u);
}

TEST_F(ReaderPaneTest, ChipsWrapWhenTheNextWouldCrossTheRightMargin) {
  ReaderHarness reader;
  const message::MessageRecord message = with_attachments(mail(1, "Plans"), {"a.pdf", "b.pdf", "c.pdf"});
  // The chip width comes from a layout in a 1000-wide column, where nothing wraps; the test then
  // takes every chip to be that wide.
  const double chip = layout_attachment_chips(reader.text(), message, {0, 1000, 1000}, 0)[0].rect.width();

  // Two chips and their gap fill the column exactly; the third starts a row 36 lower.
  const ReaderColumn fits{24, 24 + 2 * chip + 8, 1000};
  // Chips are 32 tall with an 8-pixel gap across, so chip 2 starts at 24 + chip + 8 and ends
  // exactly at the column's right edge.
  const std::vector<AttachmentChip> rows = layout_attachment_chips(reader.text(), message, fits, 100);
  EXPECT_EQ(rows[0].rect, (orvo::ui::Rect{24, 100, 24 + chip, 132}));
  EXPECT_EQ(rows[1].rect, (orvo::ui::Rect{32 + chip, 100, 32 + 2 * chip, 132}));
  EXPECT_EQ(rows[2].rect, (orvo::ui::Rect{24, 136, 24 + chip, 168}));

  // Half a pixel narrower and the second chip no longer fits, so each chip gets its own row, with
  // tops at 100, 136 and 172.
  const ReaderColumn narrower{24, 24 + 2 * chip + 7.5, 1000};
  const std::vector<AttachmentChip> stacked = layout_attachment_chips(reader.text(), message, narrower, 100);
  EXPECT_EQ(stacked[1].rect.origin(), (orvo::ui::Point{24, 136}));
  EXPECT_EQ(stacked[2].rect.origin(), (orvo::ui::Point{24, 172}));
  // Index stays the attachment's position, not its place within a row.
  EXPECT_EQ(stacked[2].index, 2u);
}

// The first draw loads the HTML under blocking rules. Clicking the toggle marks the pane for
// redraw and the state as changed. The next draw sends the allowing rules, loads a second time and
// clears the redraw flag.
TEST_F(ReaderPaneTest, RemoteImagesToggleReloadsTheShownMessage) {
  auto engine = std::make_shared<ReadyEngine>();
  ReaderHarness reader({0, 0, 900, 700}, 1, [engine] { return engine; });
  message::MessageRecord html = mail(1, "Newsletter");
  html.html_body = "<img src=\"https://example.org/pixel.png\">";
  reader.add(html);
  reader.select(1);

  EXPECT_TRUE(drew(reader.draw(), "Remote content blocked · Load images"));
  // Exactly one rule set has been sent so far: the blocking one, from the first draw.
  EXPECT_EQ(engine->rules_sent, std::vector{std::string(draw::blocking_rules(draw::RemoteImages::Blocked))});
  ASSERT_TRUE(reader.reader().remote_toggle().has_value());
  const orvo::ui::Point toggle = reader.reader().remote_toggle()->center();
  EXPECT_EQ(reader.reader().own_tooltip(toggle, reader.frame()), "Load or block remote images");

  EXPECT_EQ(reader.click(toggle), EventOutcome::Handled);
  EXPECT_TRUE(reader.reader().needs_redraw());
  EXPECT_TRUE(reader.state.changed);
  EXPECT_TRUE(drew(reader.draw(), "Remote images loaded"));
  EXPECT_FALSE(reader.reader().needs_redraw());
  EXPECT_EQ(engine->rules_sent.back(), draw::blocking_rules(draw::RemoteImages::Allowed));
  EXPECT_EQ(engine->loads, 2);

  // A further draw with nothing changed must not load again.
  reader.draw();
  EXPECT_EQ(engine->loads, 2);
  // A pointer move over the body area is passed on to the engine and counted once.
  EXPECT_EQ(reader.dispatch(orvo::ui::PointerMove{{300, 400}}), EventOutcome::Handled);
  EXPECT_EQ(engine->pointer_events, 1);
}

// Allowing remote images lasts only for the visit. After a plain message is shown, returning to
// the HTML message brings back the blocked banner and sends the blocking rules again.
TEST_F(ReaderPaneTest, VisitingAMessageWithoutHtmlBlocksRemoteImagesAgain) {
  auto engine = std::make_shared<ReadyEngine>();
  ReaderHarness reader({0, 0, 900, 700}, 1, [engine] { return engine; });
  message::MessageRecord html = mail(1, "Newsletter");
  html.html_body = "<p>Hello</p>";
  reader.add(html);
  reader.add(mail(2, "Plain"));
  reader.select(1);
  reader.draw();
  reader.click(reader.reader().remote_toggle()->center());
  EXPECT_TRUE(drew(reader.draw(), "Remote images loaded"));

  reader.select(2);
  reader.draw();
  EXPECT_EQ(engine->loads, 2);  // a message without HTML sends nothing
  reader.select(1);
  EXPECT_TRUE(drew(reader.draw(), "Remote content blocked · Load images"));
  EXPECT_EQ(engine->rules_sent.back(), draw::blocking_rules(draw::RemoteImages::Blocked));
}

// Without a factory, the safe-text banner is drawn, no toggle is offered and pointer moves are
// Ignored.
TEST_F(ReaderPaneTest, TheBuiltInEngineLeavesTheSafeTextVersionWithoutAToggle) {
  ReaderHarness reader;
  message::MessageRecord html = mail(1, "Newsletter");
  html.html_body = "<p>Hello</p>";
  reader.add(html);
  reader.select(1);
  EXPECT_TRUE(drew(reader.draw(), safe_text_banner));
  EXPECT_FALSE(reader.reader().remote_toggle().has_value());
  EXPECT_EQ(reader.dispatch(orvo::ui::PointerMove{{300, 400}}), EventOutcome::Ignored);
}

TEST_F(ReaderPaneTest, ALongBodyScrollsUnderTheToolbarAndAnotherMessageStartsAtTheTop) {
  ReaderHarness reader;
  message::MessageRecord long_one = mail(1, "Long", 10);
  long_one.body.clear();
  for (int line = 1; line <= 80; ++line) long_one.body += "Line " + std::to_string(line) + "\n";
  reader.add(long_one);
  reader.add(mail(2, "Short", 5));
  reader.select(1);
  // Takes the first drawn text equal to `text`; "Long" is drawn once, as the subject.
  const auto top_of = [](const draw::RecordingCanvas& canvas, std::string_view text) {
    return std::ranges::find(canvas.texts, text, &draw::DrawnText::text)->origin.y;
  };
  EXPECT_FALSE(drew(reader.draw(), "Line 80"));

  reader.dispatch(orvo::ui::KeyPress{.key = orvo::ui::Key::End});
  const draw::RecordingCanvas scrolled = reader.draw();
  ASSERT_TRUE(drew(scrolled, "Line 80"));
  EXPECT_LT(top_of(scrolled, "Line 80"), 700);
  EXPECT_LT(top_of(scrolled, "Long"), 0);  // the subject went up under the toolbar

  reader.dispatch(orvo::ui::Wheel{.position = {450, 400}, .dy = 1});
  EXPECT_GT(top_of(reader.draw(), "Long"), top_of(scrolled, "Long"));

  reader.select(2);
  reader.draw();
  reader.select(1);
  // 64 is the subject's unscrolled top, so the earlier scroll did not carry over to the new visit.
  EXPECT_EQ(top_of(reader.draw(), "Long"), 64);
}

// A screen and a listener are handed the start of the body and the note, in both
// layouts; the whole body stays in the record.
TEST_F(ReaderPaneTest, AHugeBodyIsShownInPartWithANoteBelowIt) {
  // The body built below is exactly 45 × 1024 × 1024 bytes: 589,824 lines of 80 bytes each.
  constexpr std::string_view note = "Message shown in part — 45 MB is too long to display";
  const std::string line = std::string(78, 'A') + "\r\n";
  message::MessageRecord huge = mail(1, "Huge", 10);
  huge.body.clear();
  while (huge.body.size() < 45 * 1024 * 1024) huge.body += line;
  // The same checks at both scales, so where the body is cut and how the note looks do not depend
  // on text size.
  for (const double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    ReaderHarness reader({0, 0, 900, 700}, scale);
    reader.add(huge);
    reader.select(1);
    EXPECT_FALSE(drew(reader.draw(), note));

    reader.dispatch(orvo::ui::KeyPress{.key = orvo::ui::Key::End});
    const draw::RecordingCanvas end = reader.draw();
    ASSERT_TRUE(drew(end, note));
    // The note is the last text drawn, below the shown part of the body, in the muted colour.
    EXPECT_EQ(end.texts.back().text, note);
    EXPECT_EQ(end.texts.back().color, reader.theme().colors.text_muted);

    const orvo::ui::AccessNode tree = reader_accessibility(reader.state);
    // The last child of the root's first child carries the body text given to a screen reader.
    const std::string& text = tree.children.at(0).children.back().value;
    EXPECT_TRUE(text.ends_with("\n\n" + std::string(note)));
    // The accessible text holds at most longest_shown_body bytes, plus the two newlines and the
    // note.
    EXPECT_LE(text.size(), draw::longest_shown_body + note.size() + 2);
    // Shortening applies only to what is shown; the stored record keeps every byte.
    EXPECT_EQ(reader.state.store.find(huge.id)->body.size(), huge.body.size());
  }
}

// At scale 1.5 both messages are drawn in full, the HTML banner and attachment chips are left out,
// and "Plans" lands at (24, 124).
TEST_F(ReaderPaneTest, LargeTextShowsEveryMessageInFullWithoutChipsOrHtml) {
  ReaderHarness reader({0, 0, 900, 900}, 1.5);
  reader.add(mail(1, "Plans", 10));
  message::MessageRecord newest = with_attachments(mail(2, "Re: Plans", 20), {"a.pdf"});
  newest.html_body = "<p>Hello</p>";
  reader.add(newest);
  reader.select(2);

  const draw::RecordingCanvas canvas = reader.draw();
  EXPECT_TRUE(drew(canvas, "Body of message 1"));
  EXPECT_TRUE(drew(canvas, "Body of message 2"));
  EXPECT_FALSE(drew(canvas, safe_text_banner));
  EXPECT_FALSE(drew(canvas, "1 attachment"));
  EXPECT_TRUE(reader.reader().attachment_chips().empty());
  const auto subject = std::ranges::find(canvas.texts, std::string("Plans"), &draw::DrawnText::text);
  ASSERT_NE(subject, canvas.texts.end());
  EXPECT_EQ(subject->origin, (orvo::ui::Point{24, 124}));
}

}  // namespace
}  // namespace mail::pane
