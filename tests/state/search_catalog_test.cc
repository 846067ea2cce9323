/*
 * Tests how the mail state feeds the search system. search_catalog_entries turns the store into
 * search entries: one fixed entry per sidebar folder in sidebar order, then one entry per message
 * outside Trash. A message's searchable text is its subject, sender name, sender address, body and
 * space-joined labels, one per line. MailSearchCatalog rebuilds its catalog only when the store's
 * revision changes. Its provider trims the query and caps page size and result totals.
 */
#include "state/search_catalog.h"

#include <gtest/gtest.h>

namespace mail::state {
namespace {

using orvo::search::SearchEntry;
using orvo::search::SearchHit;

// Every message shares the same sender and body, so only the subject and folder vary.
MessageRecord message(std::uint64_t n, std::string subject, FolderKind folder = FolderKind::Inbox) {
  MessageRecord record;
  record.id = {0, n};
  record.subject = std::move(subject);
  record.folder = folder;
  record.from = {"ada@example.org", "Ada Lovelace"};
  record.body = "Notes on the engine";
  return record;
}

std::vector<std::string> addresses(const std::vector<SearchEntry>& entries) {
  std::vector<std::string> found;
  for (const SearchEntry& entry : entries) found.push_back(entry.hit.address);
  return found;
}

TEST(SearchCatalogEntriesTest, FoldersInSidebarOrderThenMessagesOutsideTrash) {
  MessageStore store;
  store.insert(message(2, "Second stored"));
  store.insert(message(1, "Thrown away", FolderKind::Trash));
  store.insert(message(3, "Filed", FolderKind::Archive));
  // The Trash message is left out, while the Archive one is kept.
  const std::vector<SearchEntry> entries = search_catalog_entries(store);

  EXPECT_EQ(addresses(entries), (std::vector<std::string>{
                                    "mail.folder:inbox",
                                    "mail.folder:starred",
                                    "mail.folder:sent",
                                    "mail.folder:drafts",
                                    "mail.folder:archive",
                                    "mail.folder:junk",
                                    "mail.folder:trash",
                                    "mail.message:00000000-0000-0000-0000-000000000002",
                                    "mail.message:00000000-0000-0000-0000-000000000003",
                                }));
  // Index 5 is Junk, the sixth of the seven folder entries.
  EXPECT_EQ(entries[5].hit, (SearchHit{.address = "mail.folder:junk",
                                       .title = "Junk",
                                       .kind_label = "Mail folder",
                                       .group = "Mail folders",
                                       .icon = "report"}));
}

TEST(SearchCatalogEntriesTest, MessageEntryShowsSenderAndIsFoundByFiveLines) {
  MessageStore store;
  MessageRecord named = message(1, "Launch plan");
  named.labels = {"work", "urgent"};
  MessageRecord unnamed = message(2, " \t");
  unnamed.from = {"bot@example.org", ""};
  store.insert(named);
  store.insert(unnamed);
  const std::vector<SearchEntry> entries = search_catalog_entries(store);

  // Index 7 is the first message entry, right after the seven folders.
  EXPECT_EQ(entries[7].hit, (SearchHit{.address = "mail.message:00000000-0000-0000-0000-000000000001",
                                       .title = "Launch plan",
                                       .kind_label = "Mail",
                                       .subtitle = "Ada Lovelace",
                                       .icon = "mail"}));
  EXPECT_EQ(entries[7].searchable_text, "Launch plan\nAda Lovelace\nada@example.org\nNotes on the engine\nwork urgent");
  // A subject of only whitespace gets the placeholder title, but the searchable text keeps it as
  // is.
  EXPECT_EQ(entries[8].hit.title, "(no subject)");
  // With an empty display name, the address fills both the subtitle and the name line of the
  // searchable text.
  EXPECT_EQ(entries[8].hit.subtitle, "bot@example.org");
  EXPECT_EQ(entries[8].searchable_text, " \t\nbot@example.org\nbot@example.org\nNotes on the engine\n");
}

TEST(SearchCatalogEntriesTest, AHugeBodyIsIndexedOnlyAsFarAsTheReaderShowsIt) {
  MessageStore store;
  MessageRecord huge = message(1, "Film");
  // The a-run stops one byte short of 256 KiB, so the next two bytes would cross the limit.
  huge.body = std::string(256 * 1024 - 1, 'a') + "\xC3\xA9" + std::string(1024 * 1024, 'b');
  store.insert(huge);
  const std::string text = search_catalog_entries(store).back().searchable_text;
  // The body keeps only the 256 KiB - 1 bytes of 'a': the two bytes that would cross the limit are
  // dropped together rather than split. The expected length counts the subject, name and address
  // lines, the newline before the body and the empty label line after it.
  EXPECT_EQ(text.size(), std::string_view("Film\nAda Lovelace\nada@example.org\n\n").size() + 256 * 1024 - 1);
  EXPECT_EQ(text.find('b'), std::string::npos);
}

class MailSearchCatalogTest : public ::testing::Test {
 protected:
  // The state has no accounts, and the catalog is filled only by refresh.
  MailSearchCatalogTest() : state_({}, 0, nullptr, 0) {}

  orvo::search::SearchPage query(std::string_view text, orvo::search::PageCounts counts = {}) {
    return catalog_.provider().query(text, {}, counts);
  }

  MailState state_;
  MailSearchCatalog catalog_;
};

// A second refresh without a store change must not rebuild, so the generation stays at 1.
TEST_F(MailSearchCatalogTest, RebuildsOncePerStoreRevision) {
  state_.store.insert(message(1, "Launch plan"));
  catalog_.refresh(state_);
  catalog_.refresh(state_);
  EXPECT_EQ(catalog_.catalog().generation(), 1u);
  EXPECT_EQ(query("launch").total, 1u);

  // Moving to Trash changes the store's revision and removes the message from search results.
  state_.store.move_to({0, 1}, FolderKind::Trash);
  catalog_.refresh(state_);
  catalog_.refresh(state_);
  EXPECT_EQ(catalog_.catalog().generation(), 2u);
  EXPECT_EQ(query("launch").total, 0u);
  // Neither a catalog failure nor a status message should follow from ordinary rebuilds.
  EXPECT_FALSE(catalog_.failure());
  EXPECT_FALSE(state_.status);
}

TEST_F(MailSearchCatalogTest, ProviderTrimsTheTextAndCapsBothCounts) {
  for (std::uint64_t n = 1; n <= 300; ++n) state_.store.insert(message(n, "Weekly report"));
  catalog_.refresh(state_);
  EXPECT_EQ(catalog_.provider().name, "Mail");

  // 300 messages match and 1000 is asked for on both counts, yet hits and total are both capped at
  // 256.
  const orvo::search::SearchPage capped = query("  weekly\t", {.page_size = 1000, .max_results = 1000});
  EXPECT_EQ(capped.hits.size(), 256u);
  EXPECT_EQ(capped.total, 256u);
  EXPECT_EQ(query(" \t ").total, 0u);
  // Folder entries come before messages in the catalog, so the Inbox folder is the first hit for
  // its name.
  EXPECT_EQ(query("inbox").hits.front().address, "mail.folder:inbox");
}

}  // namespace
}  // namespace mail::state
