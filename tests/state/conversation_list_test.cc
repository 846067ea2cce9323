/*
 * Tests conversation_list, which groups one folder's messages into conversation rows. It follows
 * thread references up to a root Message-ID, comparing IDs without angle brackets or surrounding
 * spaces. Each row is represented by its oldest message and sorted by its newest one. A row's
 * unread, starred and attachment flags hold when any member has them. conversation_members returns
 * the whole conversation containing a given message.
 */
#include "state/conversation_list.h"

#include <gtest/gtest.h>

#include <array>

namespace mail::state {
namespace {

struct Message {
  std::uint64_t n;
  message::Minutes date;
  std::optional<std::string> message_id = std::nullopt;
  std::optional<std::string> thread_ref = std::nullopt;
  FolderKind folder = FolderKind::Inbox;
};

// Gives every message account part 0, so rows can be identified by the low part of their id alone.
MessageStore store_of(const std::vector<Message>& messages) {
  MessageStore store;
  for (const Message& m : messages) {
    MessageRecord record;
    record.id = {0, m.n};
    record.date = m.date;
    record.message_id = m.message_id;
    record.thread_ref = m.thread_ref;
    record.folder = m.folder;
    store.insert(record);
  }
  return store;
}

// What grouping decides of a row: which message represents it and how many it holds.
struct Row {
  std::uint64_t representative;
  std::size_t count;
  friend bool operator==(const Row&, const Row&) = default;
};

Row row(std::uint64_t representative, std::size_t count) { return {representative, count}; }

// Reduces each ListItem to its representative and count, so cases state only what grouping
// decided.
std::vector<Row> rows_of(const MessageStore& store, FolderKind folder) {
  std::vector<Row> rows;
  for (const ListItem& item : conversation_list(store, folder)) rows.push_back({item.representative.low, item.count});
  return rows;
}

TEST(ConversationList, GroupsByWalkingUpThreadReferences) {
  const struct {
    const char* name;
    std::vector<Message> messages;
    std::vector<Row> expected;
  } cases[] = {
      {"reply chain, newest first, oldest represents",
       {{1, 100, "<root@x>"}, {2, 200, "<a@x>", " <root@x> "}, {3, 300, "b@x", "a@x"}, {4, 150, "other@x"}},
       {row(1, 3), row(4, 1)}},
      {"two replies to a parent missing from the folder form one conversation",
       {{1, 100, "r1@x", "<gone@x>"}, {2, 200, "r2@x", "gone@x"}, {3, 150, "solo@x"}},
       {row(1, 2), row(3, 1)}},
      {"a reference cycle ends each walk at the message it started from",
       {{1, 100, "a@x", "b@x"}, {2, 200, "b@x", "a@x"}},
       {row(2, 1), row(1, 1)}},
      {"a self reference is its own conversation",
       {{1, 100, "a@x", "a@x"}, {2, 90, "c@x"}},
       {row(1, 1), row(2, 1)}},
      {"messages without Message-ID stand alone",
       {{1, 100}, {2, 200}},
       {row(2, 1), row(1, 1)}},
      {"other folders are left out",
       {{1, 100, "a@x"}, {2, 200, "b@x", "a@x", FolderKind::Archive}},
       {row(1, 1)}},
      {"equal dates keep the store order",
       {{1, 100, "a@x"}, {2, 100, "b@x"}, {3, 100, "c@x"}},
       {row(1, 1), row(2, 1), row(3, 1)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rows_of(store_of(c.messages), FolderKind::Inbox), c.expected);
  }
}

TEST(ConversationList, StarredIsAViewOfTheInbox) {
  MessageStore store = store_of({{1, 100, "a@x"}, {2, 200, "b@x"}, {3, 300, "c@x", std::nullopt, FolderKind::Archive}});
  store.toggle_starred({0, 2});
  store.toggle_starred({0, 3});
  // Message 3 is starred but in Archive, so only starred Inbox message 2 appears.
  EXPECT_EQ(rows_of(store, FolderKind::Starred), std::vector<Row>{row(2, 1)});
}

// Shaped like a three-message reply chain whose oldest message is read and whose
// newest is not, beside a single message dated between them.
class ConversationRowTest : public ::testing::Test {
 protected:
  struct Flags {
    bool read = true;
    bool starred = false;
    bool attachment = false;
  };

  // Messages 2 and 3 both reply to message 1, and single message 4 is dated 250, between the root
  // (100) and the newest reply (300).
  static MessageStore chain(const std::array<Flags, 3>& oldest_to_newest) {
    MessageStore store = store_of({{1, 100, "<root@x>"}, {2, 200, "r1@x", "root@x"}, {3, 300, "r2@x", "root@x"},
                                   {4, 250, "single@x"}});
    for (std::uint64_t n = 1; n <= 3; ++n) {
      MessageRecord record = *store.find({0, n});
      const Flags& flags = oldest_to_newest[n - 1];
      record.read = flags.read;
      record.starred = flags.starred;
      if (flags.attachment) record.attachments = {{.filename = "plan.pdf", .size = 10}};
      // Inserting a record with an existing id is relied on to replace the stored one with the new
      // flags.
      store.insert(std::move(record));
    }
    return store;
  }
};

TEST_F(ConversationRowTest, ARowSpeaksForItsWholeConversation) {
  const struct {
    const char* name;
    std::array<Flags, 3> flags;
    bool unread, starred, attachments;
  } cases[] = {
      {"newest unread with a file, oldest read and starred",
       {{{.starred = true}, {}, {.read = false, .attachment = true}}}, true, true, true},
      {"all read, none starred, no files", {{{}, {}, {}}}, false, false, false},
      {"only the oldest unread", {{{.read = false}, {}, {}}}, true, false, false},
      {"only the middle one starred, with a file", {{{}, {.starred = true, .attachment = true}, {}}}, false, true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MessageStore store = chain(c.flags);
    const std::vector<ListItem> list = conversation_list(store, FolderKind::Inbox);
    ASSERT_EQ(list.size(), 2u);
    // Sorted by the newest message (300), ahead of the single one (250) despite its oldest (100).
    const ListItem& row = list[0];
    EXPECT_EQ(row.representative, (MessageId{0, 1}));
    EXPECT_EQ(row.newest, (MessageId{0, 3}));
    EXPECT_EQ(row.count, 3u);
    EXPECT_EQ(row.unread, c.unread);
    EXPECT_EQ(row.starred, c.starred);
    EXPECT_EQ(row.attachments, c.attachments);
    EXPECT_EQ(list[1].newest, (MessageId{0, 4}));
  }
}

TEST_F(ConversationRowTest, MembersAreTheWholeConversationOfAnyOfItsMessages) {
  const MessageStore store = chain({});
  // Members come back newest first, whichever message of the thread is asked about.
  const std::vector<MessageId> thread{{0, 3}, {0, 2}, {0, 1}};
  EXPECT_EQ(conversation_members(store, FolderKind::Inbox, {0, 2}), thread);
  EXPECT_EQ(conversation_members(store, FolderKind::Inbox, {0, 1}), thread);
  EXPECT_EQ(conversation_members(store, FolderKind::Inbox, {0, 4}), (std::vector<MessageId>{{0, 4}}));
  // Message 1 is not in Archive, so asking within that folder finds no conversation.
  EXPECT_TRUE(conversation_members(store, FolderKind::Archive, {0, 1}).empty());
}

}  // namespace
}  // namespace mail::state
