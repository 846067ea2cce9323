/*
 * Tests how the document's per-message decisions (read, starred, folder, labels, purge) are laid
 * over a MessageStore. deliver sends each fetched record through receive, which may drop the
 * record or hand it back with the document's values on it. apply_to_store then rewrites records
 * already in the store. The tests check that later fetches do not undo a local decision and that a
 * purged message stays out. They also check which document values replace a record's fields, and
 * that the store's revision rises once for each record that actually changes.
 */
#include "doc/apply_to_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "doc/message_marks.h"

namespace mail::doc {
namespace {

using message::FolderKind;
using message::MessageId;
using message::MessageRecord;
using orvo::storage::Document;
using state::MessageStore;

// Builds a record as the engine would hand it over: the id's high part is 0 and its low part is n,
// so {0, n} in the tests names this record; the subject is derived from n.
MessageRecord fetched(std::uint64_t n, bool read = false) {
  return {.subject = "message " + std::to_string(n), .id = {.high = 0, .low = n}, .read = read};
}

// What the engine delivered enters the store with the document's decisions on it.
void deliver(Document& document, MessageStore& store, const MessageRecord& record) {
  // receive gives back nothing when the document says the message must not return, as the purge
  // test shows, and then nothing is inserted; otherwise the record it returns already carries the
  // document's values.
  if (auto received = receive(document, record)) store.insert(std::move(*received));
}

TEST(ApplyToStore, ALocalDecisionOutlivesLaterFetches) {
  Document document;
  MessageStore store;
  deliver(document, store, fetched(1));
  // set_read only records the decision in the document; the following apply_to_store is what
  // writes it onto the record already in the store.
  set_read(document, {0, 1}, true);
  apply_to_store(document, store);
  EXPECT_TRUE(store.find({0, 1})->read);

  // A fresh fetch of the same id with read false passes through receive, which puts the document's
  // read=true back on it before insert.
  deliver(document, store, fetched(1, /*read=*/false));
  EXPECT_TRUE(store.find({0, 1})->read) << "marked read locally, fetched unread";
}

TEST(ApplyToStore, TheFirstFetchSetsTheStartingPoint) {
  Document document;
  MessageStore store;
  // No explicit decision exists, yet the later unread fetch must not win, so this first delivery
  // has to leave its read state in the document for receive to restore.
  deliver(document, store, fetched(1, /*read=*/true));
  deliver(document, store, fetched(1, /*read=*/false));
  EXPECT_TRUE(store.find({0, 1})->read);
}

TEST(ApplyToStore, APurgedMessageNeverComesBack) {
  Document document;
  MessageStore store;
  deliver(document, store, fetched(1));
  deliver(document, store, fetched(2));
  // Purge takes effect on the store only at apply_to_store, which drops message 1 from the order
  // and leaves message 2.
  purge(document, {0, 1});
  apply_to_store(document, store);
  EXPECT_EQ(store.order(), (std::vector<MessageId>{{0, 2}}));

  // Refetching the purged id yields nothing from receive, and the document still reports the
  // message as not present.
  deliver(document, store, fetched(1));
  EXPECT_EQ(store.find({0, 1}), nullptr);
  EXPECT_FALSE(is_present(document, {0, 1}));
}

// Each case starts from a fresh store holding message 1 with read false and the label "server",
// applies one decision, then compares fields against the fetched record as edited by `expected`;
// an empty `expected` means the record must come through unchanged.
TEST(ApplyToStore, TheDocumentsValuesReplaceTheRecords) {
  const struct {
    const char* name;
    std::function<void(Document&)> decide;
    std::function<void(MessageRecord&)> expected;
  } cases[] = {
      {"starred", [](Document& d) { set_starred(d, {0, 1}, true); }, [](MessageRecord& r) { r.starred = true; }},
      {"folder", [](Document& d) { set_folder(d, {0, 1}, FolderKind::Archive); },
       [](MessageRecord& r) { r.folder = FolderKind::Archive; }},
      {"a folder that is none",
       [](Document& d) { d.put({"flags", MessageId{0, 1}.to_string(), "folder"}, std::string("Archive")); },
       [](MessageRecord&) {}},
      {"labels, in order",
       [](Document& d) {
         // Labels added b then a come out as {"b", "a"}: insertion order, not sorted, and the
         // whole list replaces the fetched "server" label.
         add_label(d, {0, 1}, "b");
         add_label(d, {0, 1}, "a");
       },
       [](MessageRecord& r) { r.labels = {"b", "a"}; }},
      {"no labels is a decision too",
       [](Document& d) {
         // Adding and removing the same label leaves an empty list in the document, which still
         // replaces "server" rather than leaving the fetched labels alone.
         add_label(d, {0, 1}, "a");
         remove_label(d, {0, 1}, "a");
       },
       [](MessageRecord& r) { r.labels = {}; }},
      {"a value of another kind counts for nothing",
       [](Document& d) { d.put({"flags", MessageId{0, 1}.to_string(), "read"}, std::string("true")); },
       [](MessageRecord&) {}},
  };
  // Two cases write raw values with put, the text "Archive" under folder and the text "true" under
  // read; both leave the record as fetched, so a value of the wrong kind for its field is ignored.
  for (const auto& [name, decide, expected] : cases) {
    Document document;
    MessageStore store;
    MessageRecord record = fetched(1);
    // The server label is there so that an empty label decision can be told apart from no decision
    // at all.
    record.labels = {"server"};
    store.insert(record);
    decide(document);
    apply_to_store(document, store);
    // expected edits the local copy, not the stored record, so `record` now holds what the store
    // should show.
    expected(record);
    const MessageRecord& applied = *store.find({0, 1});
    EXPECT_EQ(applied.read, record.read) << name;
    EXPECT_EQ(applied.starred, record.starred) << name;
    EXPECT_EQ(applied.folder, record.folder) << name;
    EXPECT_EQ(applied.labels, record.labels) << name;
    EXPECT_EQ(applied.subject, record.subject) << name;
  }
}

TEST(ApplyToStore, BumpsTheRevisionOnlyForRecordsThatChange) {
  Document document;
  MessageStore store;
  // Delivery alone is expected to leave apply_to_store nothing to change, so the revision taken
  // here must not move.
  for (std::uint64_t n = 1; n <= 3; ++n) deliver(document, store, fetched(n));
  std::uint64_t revision = store.revision();
  apply_to_store(document, store);
  EXPECT_EQ(store.revision(), revision) << "nothing to change";

  set_read(document, {0, 2}, true);
  set_read(document, {0, 3}, true);
  set_starred(document, {0, 3}, true);
  apply_to_store(document, store);
  // Message 3 has two decisions but counts once: the bump is per changed record, not per changed
  // field, giving revision + 2 for messages 2 and 3.
  EXPECT_EQ(store.revision(), revision + 2) << "one bump for each of two changed records";
  EXPECT_TRUE(store.find({0, 2})->read);
  EXPECT_FALSE(store.find({0, 1})->read);

  revision = store.revision();
  // Applying the same decisions again changes no record, so the revision stays where it was.
  apply_to_store(document, store);
  EXPECT_EQ(store.revision(), revision);
}

TEST(ApplyToStore, WithoutADocumentTheServerStands) {
  Document document;
  MessageStore store;
  // Inserted directly, bypassing receive, so the document holds nothing about message 1 and the
  // server's read=true stands.
  store.insert(fetched(1, /*read=*/true));
  const std::uint64_t revision = store.revision();
  apply_to_store(document, store);
  EXPECT_TRUE(store.find({0, 1})->read);
  EXPECT_EQ(store.revision(), revision);
}

}  // namespace
}  // namespace mail::doc
