/*
 * Checks reader_accessibility, which turns the MailState's selection into the reader's
 * accessibility node: its label, description, value, actions and, for a whole conversation, one
 * child per message with its fields. The fixture's state holds message 1 and its reply, message 2,
 * which carries two attachments. Tests change the selection, preview or bulk selection and read
 * the node back. Action and fields_of reduce nodes to plain values, so mismatches print readably.
 */
#include "pane/reader_accessibility.h"

#include <gtest/gtest.h>

#include "message/parse_message.h"
#include "reader_harness.h"

namespace mail::pane {
namespace {

using orvo::ui::AccessNode;
using orvo::ui::AccessRole;

// Gives gtest equality and a label → id print for each action, so a mismatch in the list shows
// both parts.
struct Action {
  std::string label;
  std::string id;
  friend bool operator==(const Action&, const Action&) = default;
  friend void PrintTo(const Action& action, std::ostream* out) { *out << action.label << " → " << action.id; }
};

std::string description_of(const AccessNode& node) { return node.description; }

std::vector<Action> actions_of(const AccessNode& node) {
  std::vector<Action> actions;
  for (const orvo::ui::AccessAction& action : node.actions) {
    actions.push_back({action.label, action.id});
  }
  return actions;
}

class ReaderAccessibilityTest : public ::testing::Test {
 protected:
  ReaderAccessibilityTest() {
    state_.store.insert(mail(1, "Plans", 10));
    message::MessageRecord reply = mail(2, "Re: Plans", 20);
    reply.attachments = {{.filename = "rollout-gantt.pdf", .mime_type = "application/pdf", .size = 184'320},
                         {.filename = "notes.txt", .mime_type = "text/plain", .size = 512}};
    state_.store.insert(std::move(reply));
  }

  // A state with no accounts, the remaining arguments zero and null.
  state::MailState state_{{}, 0, nullptr, 0};
};

TEST_F(ReaderAccessibilityTest, AMessageBeingReadOffersItsCommandsAndAttachments) {
  state_.selected = message::MessageId{0, 2};
  const AccessNode node = reader_accessibility(state_);
  EXPECT_EQ(node.label, "Reading: Re: Plans");
  EXPECT_EQ(description_of(node), "Current message from Sender 2; 2 messages in this conversation");

  // Action ids join mail.reader:, the message id in its zero-padded text form and a command.
  // Attachment actions carry their index and a size: 184320 bytes shows as 180 KB and 512 as 512
  // B.
  const std::string prefix = "mail.reader:00000000-0000-0000-0000-000000000002:";
  EXPECT_EQ(actions_of(node), (std::vector<Action>{
                                  {"Reply", prefix + "reply"},
                                  {"Archive", prefix + "archive"},
                                  {"Delete", prefix + "delete"},
                                  {"Toggle star", prefix + "star"},
                                  {"Toggle read", prefix + "read"},
                                  {"Save attachment rollout-gantt.pdf (180 KB)", prefix + "save-attachment:0"},
                                  {"Save attachment notes.txt (512 B)", prefix + "save-attachment:1"},
                              }));
}

TEST_F(ReaderAccessibilityTest, DescriptionTellsAPreviewOfThisMessageOnly) {
  state_.selected = message::MessageId{0, 1};
  // The preview note appears only while the previewed id is the selected message. Pointing
  // previewed at message 2 drops it while message 1 stays selected.
  state_.preview = true;
  state_.previewed = {0, 1};
  EXPECT_EQ(description_of(reader_accessibility(state_)),
            "Current message from Sender 1; 2 messages in this conversation; previewing without changing its read "
            "state");

  state_.previewed = {0, 2};
  EXPECT_EQ(description_of(reader_accessibility(state_)),
            "Current message from Sender 1; 2 messages in this conversation");
}

TEST_F(ReaderAccessibilityTest, ASenderWithoutANameIsGivenByAddress) {
  message::MessageRecord anonymous = mail(3, "Lunch");
  // Without a display name the description falls back to the address, and a lone message gives the
  // singular count.
  anonymous.from = {"unknown@unknown", std::nullopt};
  state_.store.insert(anonymous);
  state_.selected = message::MessageId{0, 3};
  EXPECT_EQ(description_of(reader_accessibility(state_)),
            "Current message from unknown@unknown; 1 message in this conversation");
}

TEST_F(ReaderAccessibilityTest, BulkSelectionCountsAndExplainsThePause) {
  state_.selected = message::MessageId{0, 2};
  // One bulk-selected message switches the node to bulk mode. The value counts the selection, the
  // description points to the list, and no per-message action is offered even though message 2 is
  // still selected.
  state_.toggle_bulk_selection({0, 1});
  const AccessNode node = reader_accessibility(state_);
  EXPECT_EQ(node.value, "1 selected");
  EXPECT_EQ(description_of(node),
            "Choose a batch action in the message list. Individual message actions are paused while selecting.");
  EXPECT_TRUE(actions_of(node).empty());
}

TEST_F(ReaderAccessibilityTest, WithoutAMessageNothingIsSelected) {
  // Both no selection and a selection naming an id absent from the store give the empty reader
  // node.
  for (const std::optional<message::MessageId>& selected : {std::optional<message::MessageId>(),
                                                            std::optional(message::MessageId{0, 9})}) {
    state_.selected = selected;
    const AccessNode node = reader_accessibility(state_);
    EXPECT_EQ(node.label, "No conversation selected");
    EXPECT_EQ(description_of(node), "Select a conversation to read");
    EXPECT_TRUE(actions_of(node).empty());
  }
}

// Each message node's fields as "label: value", attachments one level down.
std::vector<std::string> fields_of(const AccessNode& message) {
  std::vector<std::string> fields;
  for (const AccessNode& field : message.children) {
    fields.push_back(field.label + ": " + field.value);
    for (const AccessNode& item : field.children) fields.push_back("  " + item.label + ": " + item.value);
  }
  return fields;
}

TEST_F(ReaderAccessibilityTest, EveryMessageOfTheConversationCanBeReadInFull) {
  constexpr message::Minutes noon = 29'713'680;  // 2026-06-30 12:00 UTC
  // This test uses its own state with the clock at noon, so the first message is dated 30 minutes
  // earlier and the parsed reply at noon. The node keeps its five actions and gets one child per
  // message, oldest first.
  state::MailState state{{}, 0, nullptr, noon};
  message::MessageRecord first = mail(1, "Plans", noon - 30);
  first.from = {"mira@example.org", "Mira Quell"};
  first.to = {{"you@example.org", "You"}, {"jonas@example.org", std::nullopt}};
  first.body = "Draft attached.\n\nSay if a date looks wrong.";
  first.attachments = {{.filename = "plan.pdf", .mime_type = "application/pdf", .size = 2048}};
  state.store.insert(first);
  const std::string_view html_reply =
      "From: Jonas Feld <jonas@example.org>\r\n"
      "Cc: Mira Quell <mira@example.org>\r\n"
      "Subject: Re: Plans\r\n"
      "Message-ID: <reply@example.org>\r\n"
      "Content-Type: text/html; charset=utf-8\r\n\r\n"
      "<html><body><p>Looks <b>good</b>.</p><script>steal()</script></body></html>\r\n";
  // The date comes from parse_message's options, and html_body is asserted so the checks below
  // concern an HTML message.
  message::MessageRecord reply = *message::parse_message(html_reply, {.date = noon});
  ASSERT_TRUE(reply.html_body);
  state.store.insert(reply);
  state.selected = reply.id;

  const AccessNode node = reader_accessibility(state);
  EXPECT_EQ(node.label, "Reading: Re: Plans");  // the reader's own name, description and actions stay
  EXPECT_EQ(node.actions.size(), 5u);
  ASSERT_EQ(node.children.size(), 2u);
  EXPECT_EQ(node.children[0].label, "Message from Mira Quell, Jun 30, 2026, 11:30");
  // Each field is label: value. The first message has To and Attachments, with its 2048-byte file
  // shown as 2 KB one level down; the reply has Cc instead.
  EXPECT_EQ(fields_of(node.children[0]), (std::vector<std::string>{
                                             "From: Mira Quell <mira@example.org>",
                                             "To: You <you@example.org>, jonas@example.org",
                                             "Date: Jun 30, 2026, 11:30",
                                             "Attachments: ",
                                             "  plan.pdf: 2 KB",
                                             "Message text: Draft attached.\n\nSay if a date looks wrong.",
                                         }));
  EXPECT_EQ(node.children[1].label, "Message from Jonas Feld, Jun 30, 2026, 12:00");
  EXPECT_EQ(fields_of(node.children[1]), (std::vector<std::string>{
                                             "From: Jonas Feld <jonas@example.org>",
                                             "Cc: Mira Quell <mira@example.org>",
                                             "Date: Jun 30, 2026, 12:00",
                                             "Message text: " + reply.body,
                                         }));
  // The HTML message is read as its safe text: words, never markup or script.
  EXPECT_NE(reply.body.find("Looks good."), std::string::npos);
  // No angle bracket is left and the script's text is gone, not just its tags.
  EXPECT_EQ(reply.body.find_first_of("<>"), std::string::npos);
  EXPECT_EQ(reply.body.find("steal"), std::string::npos);
}

}  // namespace
}  // namespace mail::pane
