/*
 * Checks the words, icons and accessibility nodes the list pane produces: the third bulk button's
 * label and action, the empty-list messages, accessible names for the bulk controls and rows, row
 * contents, the search header and the compact-mode outline. Each test fills a MailFixture's state,
 * lays out a PaneHarness, then calls draw() and reads drawn_texts() or the recorded canvas.
 * drawn_texts reflects only the most recent draw, so the state must be set before that draw.
 * Widths come from CountableText and are whole counts of bytes, which keeps elision predictable.
 */
#include <gtest/gtest.h>

#include "engine/sample_mailbox.h"
#include "pane/pane_harness.h"

namespace mail::pane {
namespace {

using message::FolderKind;
using message::MessageId;
using orvo::ui::AccessNode;

// True only when some drawn string equals text exactly; a string that merely contains it does not
// count.
bool drawn(const std::vector<std::string>& texts, const std::string& text) {
  return std::ranges::find(texts, text) != texts.end();
}

TEST(ListTextsTest, TheThirdBulkButtonPurgesOnlyASelectionWhollyInTrash) {
  struct Case {
    const char* name;
    std::vector<FolderKind> selected;
    std::string label;
    state::BulkAction action;
  };
  // Each case selects one new message per listed folder and checks both the fourth BulkAction
  // region's payload and the drawn label. An empty selection keeps Move to Trash.
  const Case cases[] = {
      {"empty selection", {}, "Move to Trash", state::BulkAction::MoveToTrash},
      {"all in Trash", {FolderKind::Trash, FolderKind::Trash}, "Delete permanently", state::BulkAction::Purge},
      {"one outside Trash", {FolderKind::Trash, FolderKind::Inbox}, "Move to Trash", state::BulkAction::MoveToTrash},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MailFixture mail;
    mail.state().bulk_mode = true;
    std::uint64_t n = 0;
    // add returns each new id, so messages are numbered 1, 2 and selected in the order listed.
    for (const FolderKind folder : c.selected) mail.state().bulk_selection.push_back(mail.add(++n, {.folder = folder}));
    PaneHarness list(PaneKind::List, mail.shared(), {0, 0, 600, 800});
    EXPECT_EQ(std::get<state::BulkAction>(list.region(PaneHitKind::BulkAction, 3).payload), c.action);
    list.draw();
    EXPECT_TRUE(drawn(list.drawn_texts(), c.label));
  }
}

TEST(ListTextsTest, AnEmptyListSaysWhyItIsEmpty) {
  struct Case {
    std::size_t accounts;
    bool messages;
    std::string query;
    std::string title;
    std::string body;
    std::string node;
  };
  // In every case the only message, if any, is in Inbox while Sent is shown, so the list is always
  // empty. A query of only spaces counts as no search. The last accessibility child names Sent
  // unless a search is running.
  const Case cases[] = {
      {1, true, "nothing like it", "No matching messages", "Try another sender, subject, or keyword.",
       "No matching messages"},
      {1, true, "  ", "No messages in this folder", "Messages moved here will appear in this list.",
       "No messages in Sent"},
      {1, false, "", "Your inbox is ready", "New messages will appear here after the next sync.",
       "No messages in Sent"},
      {0, false, "", "Connect your email", "Use Add account in the sidebar to start sending and receiving messages.",
       "No messages in Sent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // MailFixture makes this many accounts; zero leaves the state with none.
    MailFixture mail(c.accounts);
    if (c.messages) mail.add(1, {.folder = FolderKind::Inbox});
    mail.state().current_folder = FolderKind::Sent;
    mail.state().set_search_query(c.query);
    // Wide enough for the longest body, 740 in countable text, to read whole.
    PaneHarness list(PaneKind::List, mail.shared(), {0, 0, 800, 800});
    list.draw();
    EXPECT_TRUE(drawn(list.drawn_texts(), c.title));
    EXPECT_TRUE(drawn(list.drawn_texts(), c.body));
    EXPECT_EQ(list.pane().accessibility()->children.back().label, c.node);
  }
}

TEST(ListTextsTest, AccessibilityNamesTheBulkControlsAndEveryRowOnScreen) {
  MailFixture mail;
  // Outside bulk mode the node has two children, the bulk toggle and one row, since only the Inbox
  // message is listed. Row ids are mail.message: followed by the message id's to_string form.
  const MessageId inbox = mail.add(1, {.date = 2});
  const MessageId trashed = mail.add(2, {.folder = FolderKind::Trash, .date = 1});
  PaneHarness list(PaneKind::List, mail.shared(), {0, 0, 600, 800});

  AccessNode node = *list.pane().accessibility();
  ASSERT_EQ(node.children.size(), 2u);
  EXPECT_EQ(node.children[0].label, "Select messages for bulk actions");
  EXPECT_EQ(node.children[0].id, "mail.bulk:toggle");
  EXPECT_EQ(node.children[1].id, "mail.message:" + inbox.to_string());

  // In bulk mode the second child becomes a group whose value counts the selection and whose last
  // action purges while every selected message is in Trash. Adding the Inbox message turns that
  // action into delete.
  mail.state().bulk_mode = true;
  mail.state().bulk_selection = {trashed};
  node = *list.pane().accessibility();
  EXPECT_EQ(node.children[0].label, "Done selecting messages");
  const AccessNode& group = node.children[1];
  EXPECT_EQ(group.value, "1 selected");
  std::vector<std::pair<std::string, std::string>> actions;
  for (const AccessNode& action : group.children) actions.emplace_back(action.label, action.id);
  EXPECT_EQ(actions, (std::vector<std::pair<std::string, std::string>>{
                         {"Select all visible messages", "mail.bulk:select-all"},
                         {"Archive selected messages", "mail.bulk:archive"},
                         {"Mark selected messages read", "mail.bulk:read"},
                         {"Mark selected messages unread", "mail.bulk:unread"},
                         {"Delete selected trashed messages permanently", "mail.bulk:purge"},
                     }));

  mail.state().bulk_selection.push_back(inbox);
  EXPECT_EQ(list.pane().accessibility()->children[1].children.back().id, "mail.bulk:delete");
}

TEST(ListTextsTest, RowsShowSenderSubjectAOneLineSnippetAndTheCountOfLongerConversations) {
  MailFixture mail;
  // Message 1 roots a conversation that message 2, dated 5, joins; message 3, dated 1, stands
  // alone. The conversation's row shows its newest sender and snippet under the root's subject.
  // The two-line body, with its newline and indent, is drawn on one line as Body of message 2.
  mail.add(1, {.message_id = "<root@example.org>"});
  mail.add(2, {.date = 5, .thread_ref = "<root@example.org>"});
  mail.add(3, {.date = 1});
  PaneHarness list(PaneKind::List, mail.shared(), {0, 0, 600, 800});
  list.draw();
  const std::vector<std::string> texts = list.drawn_texts();
  // The conversation is named by its first message and shows who wrote last and what.
  EXPECT_TRUE(drawn(texts, "Sender 2"));
  EXPECT_FALSE(drawn(texts, "Sender 1"));
  EXPECT_TRUE(drawn(texts, "Subject 1"));
  EXPECT_FALSE(drawn(texts, "Subject 2"));
  EXPECT_TRUE(drawn(texts, "Body of message 2"));
  EXPECT_FALSE(drawn(texts, "Body of message 1"));
  EXPECT_TRUE(drawn(texts, "3"));  // the folder's count in the header
  // "2" drawn once and "1" never shows that only the two-message row has a badge; the header's 3
  // counts every message in the folder.
  EXPECT_EQ(std::ranges::count(texts, "2"), 1);  // one badge: the single message has none
  EXPECT_EQ(std::ranges::count(texts, "1"), 0);
}

// The sample Inbox's launch plan: its oldest message is read and starred, its newest,
// 38 minutes before the sample clock's 14:05, is unread and carries a file.
TEST(ListTextsTest, TheLaunchPlanRowShowsItsNewestMessageAndAnyUnreadStarOrFile) {
  MailFixture mail;
  // Every sample record is moved into the store, and the clock is set to the sample's so that
  // drawn times follow it.
  for (message::MessageRecord& record : engine::sample_mailbox().messages) mail.state().store.insert(std::move(record));
  mail.state().clock = engine::sample_clock_minutes;
  PaneHarness list(PaneKind::List, mail.shared(), {0, 0, 600, 800});
  const std::vector<state::ListItem>& rows = mail.state().visible_list();
  // Takes the first row counting three messages. Its index among the visible rows picks both its
  // OpenMessage region and its accessibility node, at 1 + nth because child 0 is the bulk toggle.
  const auto launch_plan = std::ranges::find_if(rows, [](const state::ListItem& item) { return item.count == 3; });
  ASSERT_NE(launch_plan, rows.end());
  const std::size_t nth = static_cast<std::size_t>(launch_plan - rows.begin());

  const draw::RecordingCanvas& canvas = list.draw();
  const orvo::ui::Rect row = list.region(PaneHitKind::OpenMessage, nth).rect;
  std::vector<std::string> row_texts;
  bool bold_sender = false;
  // A text belongs to the row when its origin lies in the half-open span y0 <= y < y1, and an icon
  // when its centre does, so neighbouring rows are not mixed in.
  for (const draw::DrawnText& text : canvas.texts) {
    if (text.origin.y < row.y0 || text.origin.y >= row.y1) continue;
    row_texts.push_back(text.text);
    bold_sender = bold_sender || (text.text == "Mira Quell" && text.style.weight == orvo::ui::FontWeight::Bold);
  }
  std::vector<orvo::ui::Icon> row_icons;
  for (const draw::DrawnIcon& icon : canvas.icons) {
    if (icon.rect.center().y >= row.y0 && icon.rect.center().y < row.y1) row_icons.push_back(icon.icon);
  }
  const AccessNode node = list.pane().accessibility()->children.at(1 + nth);

  // Each rule pairs a description with its result, so every rule is checked and a failure names
  // which part of the row is wrong.
  const struct {
    const char* rule;
    bool holds;
  } rules[] = {
      {"the newest message's time", drawn(row_texts, "13:27") && !drawn(row_texts, "11:42")},
      {"the newest message's sender, in the unread weight", bold_sender},
      {"the conversation's subject", drawn(row_texts, "Launch plan for the spatial shell")},
      {"the newest message's snippet", std::ranges::any_of(row_texts, [](const std::string& text) {
         return text.starts_with("Updated the rollout chart");
       })},
      {"the count of its messages", drawn(row_texts, "3")},
      {"a filled star for the starred oldest message",
       std::ranges::count(row_icons, orvo::ui::Icon::Star) == 1 &&
           std::ranges::count(row_icons, orvo::ui::Icon::StarOutline) == 0},
      {"the clip of the newest message's file", std::ranges::count(row_icons, orvo::ui::Icon::Attachment) == 1},
      {"spoken as drawn", node.label == "Mira Quell, Launch plan for the spatial shell, 13:27"},
      {"unread, starred and with a file, in words", node.value == "unread, starred, has attachments, 3 messages"},
      {"named by its oldest message", node.id == "mail.message:" + launch_plan->representative.to_string()},
  };
  for (const auto& rule : rules) EXPECT_TRUE(rule.holds) << rule.rule;
}

TEST(ListTextsTest, DuringASearchTheHeaderNamesTheResultsAndTheirCount) {
  // Three matching messages, one of them in Archive, show that the search header counts results
  // across folders: Search results with 3. Once the query is cleared, the header reads Inbox with
  // its 2.
  MailFixture mail;
  mail.add(1, {});
  mail.add(2, {});
  mail.add(3, {.folder = FolderKind::Archive});
  mail.state().set_search_query("Subject");  // every message matches, in two folders
  PaneHarness list(PaneKind::List, mail.shared(), {0, 0, 600, 800});
  auto title_and_count = [&] {
    list.draw();
    const std::vector<std::string> texts = list.drawn_texts();
    // The first two drawn texts are the header's title and count.
    return std::vector(texts.begin(), texts.begin() + 2);
  };
  EXPECT_EQ(title_and_count(), (std::vector<std::string>{"Search results", "3"}));
  EXPECT_EQ(list.pane().accessibility()->value, "Search results");

  mail.state().set_search_query("");
  EXPECT_EQ(title_and_count(), (std::vector<std::string>{"Inbox", "2"}));
  EXPECT_EQ(list.pane().accessibility()->value, "Inbox");
}

TEST(ListTextsTest, ACompactListOutlinesTheRowItsSelectionIsOn) {
  struct Case {
    const char* name;
    bool compact;
    bool bulk_mode;
    bool outlined;
  };
  const Case cases[] = {
      {"compact", true, false, true},
      {"wide windows mark the selected row instead", false, false, false},
      {"bulk selection marks its own rows", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Message 1, dated 2, is the first row, and message 2, the selected one, is the second. Only a
    // compact layout outside bulk mode should outline that row.
    MailFixture mail;
    mail.add(1, {.date = 2});
    mail.state().selected = mail.add(2, {.date = 1});
    mail.state().layout.compact = c.compact;
    mail.state().bulk_mode = c.bulk_mode;
    PaneHarness list(PaneKind::List, mail.shared(), {0, 0, 600, 800});
    const auto& outlines = list.draw().outlines;
    const orvo::ui::Rect second_row = list.region(PaneHitKind::OpenMessage, 1).rect;
    // Counts as an outline of the second row when it is drawn in the focus ring colour, is centred
    // inside the row and is wider than half of it.
    const bool outlined = std::ranges::any_of(outlines, [&](const draw::DrawnShape& outline) {
      return outline.color == orvo::ui::Theme::dark().colors.focus_ring && second_row.contains(outline.rect.center()) &&
             outline.rect.width() > second_row.width() / 2;
    });
    EXPECT_EQ(outlined, c.outlined);
  }
}

}  // namespace
}  // namespace mail::pane
