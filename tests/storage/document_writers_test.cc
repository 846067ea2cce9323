// Several writers keeping one saved document: what each saved is kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/storage/document_persist.h"
#include "platform/storage/temp_folder.h"

namespace orvo::storage {
namespace {

using ::testing::HasSubstr;

class DocumentWritersTest : public ::testing::Test {
 protected:
  // A failed open is recorded as a test failure and yields a default Document, so the test runs on
  // instead of stopping here.
  Document open() const {
    auto document = persist::open(folder_.path());
    EXPECT_TRUE(document) << document.error();
    return document ? std::move(*document) : Document();
  }

  const TempFolder folder_ = TempFolder::create("orvo-document-writers-").value();
};

// Keeps the paths in the order of the operations, so comparisons check order as well as content.
std::vector<DocumentPath> paths_of(std::span<const DocumentOperation> operations) {
  std::vector<DocumentPath> paths;
  for (const DocumentOperation& operation : operations) paths.push_back(operation.path);
  return paths;
}

TEST_F(DocumentWritersTest, AWriterThatMissedAnothersChangesSavesOnTopOfThem) {
  Document first = open();
  Document second = open();
  first.put({"folders", "a"}, std::string("From first"));
  first.put({"flags", "k", "read"}, true);
  ASSERT_TRUE(first.commit());
  second.put({"folders", "b"}, std::string("From second"));
  second.put({"flags", "k", "read"}, false);  // the later change to one path wins
  second.put({"flags", "k", "starred"}, true);
  // Taken while second's changes are unsaved and before it has seen first's commit.
  const std::uint64_t unsaved_heads = second.heads();

  ASSERT_TRUE(second.commit());
  // 5 = first's 2 saved changes plus second's 3, kept in that order after the commit.
  EXPECT_EQ(second.heads(), 5);
  EXPECT_EQ(*second.get<std::string>({"folders", "a"}), "From first");
  // A reader that saw the unsaved changes under their old numbers looks again; one
  // that saw the shared state learns every change after it, the other writer's first.
  EXPECT_FALSE(second.changes_since(unsaved_heads));
  EXPECT_EQ(paths_of(*second.changes_since(0)),
            (std::vector<DocumentPath>{{"folders", "a"}, {"flags", "k", "read"}, {"folders", "b"},
                                       {"flags", "k", "read"}, {"flags", "k", "starred"}}));
  // Asking from the current head gives an empty list, not an error.
  EXPECT_TRUE(second.changes_since(second.heads())->empty());

  const Document read = open();
  EXPECT_EQ(read.heads(), 5);
  EXPECT_EQ(*read.get<std::string>({"folders", "a"}), "From first");
  EXPECT_EQ(*read.get<std::string>({"folders", "b"}), "From second");
  // second's false outlasts first's true because second saved later.
  EXPECT_FALSE(*read.get<bool>({"flags", "k", "read"}));
  EXPECT_TRUE(*read.get<bool>({"flags", "k", "starred"}));
}

TEST_F(DocumentWritersTest, ChangesThatTheOtherWriterMadeAlreadyAreNotMadeAgain) {
  Document first = open();
  Document second = open();
  first.put({"folders", "a"}, std::string("Same"));
  first.put({"folders", "b"}, std::string("Gone soon"));
  ASSERT_TRUE(first.commit());
  second.put({"folders", "a"}, std::string("Same"));
  ASSERT_TRUE(second.commit());
  // Still 2: second's put matches the value first already saved, so it adds no change.
  EXPECT_EQ(second.heads(), 2);
  first.remove({"folders", "b"});
  ASSERT_TRUE(first.commit());
  second.remove({"folders", "b"});
  ASSERT_TRUE(second.commit());
  // Both removed the same path; only first's removal counts, making 3.
  EXPECT_EQ(second.heads(), 3);
  EXPECT_EQ(open().heads(), 3);
}

TEST_F(DocumentWritersTest, CatchingUpShowsWhatAnotherWriterSaved) {
  Document window = open();
  Document other = open();
  // catch_up yields whether anything new arrived; nothing has yet.
  EXPECT_FALSE(*window.catch_up());
  other.put({"folders", "x"}, std::string("Elsewhere"));
  ASSERT_TRUE(other.commit());
  window.put({"draft", "subject"}, std::string("Unsaved"));

  // Pulling in other's commit keeps window's unsaved draft pending.
  ASSERT_TRUE(*window.catch_up());
  EXPECT_EQ(*window.get<std::string>({"folders", "x"}), "Elsewhere");
  EXPECT_EQ(*window.get<std::string>({"draft", "subject"}), "Unsaved");
  // A second catch-up with nothing new reports false.
  EXPECT_FALSE(*window.catch_up());
  ASSERT_TRUE(window.commit());
  EXPECT_EQ(*open().get<std::string>({"draft", "subject"}), "Unsaved");
}

TEST_F(DocumentWritersTest, AnotherWritersSnapshotIsTakenInWhole) {
  Document first = open();
  Document second = open();
  // n % 7 spreads 5000 puts over 7 keys; heads counts each put, not each key.
  for (int n = 0; n < 5000; ++n) first.put({"counter", std::to_string(n % 7)}, std::to_string(n));
  ASSERT_TRUE(first.commit());
  second.put({"mine"}, true);
  ASSERT_TRUE(second.commit());
  // 5001 = first's 5000 changes plus second's 1.
  EXPECT_EQ(second.heads(), 5001);
  EXPECT_FALSE(second.changes_since(0)) << "the changes before the snapshot are gone";
  const Document read = open();
  // 4997 is the last n below 5000 with n % 7 == 6, since 4998 gives 0 and 4999 gives 1.
  EXPECT_EQ(*read.get<std::string>({"counter", "6"}), "4997");
  EXPECT_TRUE(*read.get<bool>({"mine"}));
}

TEST_F(DocumentWritersTest, ADamagedChangeOfAnotherWriterSavesNothingAndKeepsThePendingOnes) {
  Document writer = open();
  writer.put({"mine"}, true);
  {
    sqlite3* db = nullptr;
    // Writes into the operations table behind the writer's back through a separate connection,
    // which is closed before the commit.
    ASSERT_EQ(sqlite3_open((folder_.path() / persist::document_file_name).c_str(), &db), SQLITE_OK);
    // Change number 1 gets a body the test expects the writer to be unable to read.
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO operations VALUES (1, x'c1')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const auto committed = writer.commit();
  ASSERT_FALSE(committed);
  EXPECT_THAT(committed.error(), HasSubstr("the saved document is damaged: change 1 cannot be read"));
  // The failed commit left the pending change in place.
  EXPECT_TRUE(*writer.get<bool>({"mine"}));
  // Catching up fails on the same damaged row.
  EXPECT_FALSE(writer.catch_up());
}

TEST_F(DocumentWritersTest, ParallelWritersLoseNothing) {
  constexpr int writers = 8;
  constexpr int commits_each = 10;
  // One slot per writer, so no two threads ever write the same string.
  std::vector<std::string> failures(writers);
  std::vector<std::thread> threads;
  for (int w = 0; w < writers; ++w) {
    threads.emplace_back([&, w] {
      // Each thread opens its own Document on the shared folder.
      auto document = persist::open(folder_.path());
      if (!document) {
        failures[w] = document.error();
        return;
      }
      // Stops at a writer's first failure, so one error is reported instead of ten.
      for (int c = 0; c < commits_each && failures[w].empty(); ++c) {
        document->put({"folders", std::to_string(w) + "-" + std::to_string(c)}, std::string("Folder"));
        if (auto committed = document->commit(); !committed) failures[w] = committed.error();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  // All 8 × 10 = 80 folders must be present once every thread has joined.
  const Document read = open();
  for (int w = 0; w < writers; ++w) {
    for (int c = 0; c < commits_each; ++c) {
      EXPECT_NE(read.get<std::string>({"folders", std::to_string(w) + "-" + std::to_string(c)}), nullptr);
    }
  }
}

}  // namespace
}  // namespace orvo::storage
