/*
 * Tests persist::open and Document::commit against a SQLite file in a temporary folder. Committed
 * changes, including a snapshot and the changes after it, come back on reopening, while
 * uncommitted ones do not. The folder and files are created owner-only and use write-ahead
 * logging. Unreadable, foreign, newer or damaged files are refused and left byte for byte as they
 * were. A failed commit keeps its pending changes for the next one. The fixture's open() reopens
 * the same folder each time, and Connection is a second, independent SQLite handle used to tamper
 * with the file or hold its write lock.
 */
#include "platform/storage/document_persist.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/storage/atomic_file.h"
#include "platform/storage/temp_folder.h"

namespace orvo::storage {
namespace {

using ::testing::HasSubstr;

// Another program's connection to the same file.
struct Connection {
  explicit Connection(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db); }
  ~Connection() { sqlite3_close(db); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  // An ASSERT inside a void helper only returns from run, so a failing statement marks the test
  // failed while the caller carries on.
  void run(const char* sql) const { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
  sqlite3* db = nullptr;
};

class DocumentPersistTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::filesystem::path file() const { return folder_.path() / persist::document_file_name; }

  // On failure the error is reported and an empty Document returned, so the test goes on to fail
  // on its own expectations instead of dereferencing an error.
  Document open() {
    auto document = persist::open(folder_.path());
    EXPECT_TRUE(document) << document.error();
    return document ? std::move(*document) : Document();
  }

  TempFolder folder_ = TempFolder::create("orvo-document-test-").value();
};

// Keys and texts are bytes, not necessarily UTF-8.
const std::string binary = std::string("\0\xff\xc3(", 4);

// Makes six changes in all, the final remove included, matching the six heads and six changes the
// reopening test expects; "gone" is written and then removed so the reopened copy must not find
// it.
void fill(Document& document) {
  document.put({"messages", "k1", "present"}, true);
  // The byte string is used as a list item here and as a key on the next line, to show neither
  // must be valid UTF-8.
  document.put({"flags", "k1", "labels"}, TextList{"work", binary});
  document.put({"folders", binary}, std::string("Receipts"));
  document.put({"draft"}, DocumentMap{});
  document.put({"gone", "soon"}, true);
  document.remove({"gone"});
}

TEST_F(DocumentPersistTest, CommittedChangesSurviveReopening) {
  Document written = open();
  fill(written);
  ASSERT_TRUE(written.commit());
  // Made after the commit and never committed, so a reopened document must not see it.
  written.put({"uncommitted"}, true);

  Document read = open();
  EXPECT_EQ(read.heads(), 6);
  EXPECT_EQ(*read.get<TextList>({"flags", "k1", "labels"}), (TextList{"work", binary}));
  EXPECT_EQ(*read.get<std::string>({"folders", binary}), "Receipts");
  EXPECT_NE(read.get<DocumentMap>({"draft"}), nullptr);
  EXPECT_EQ(read.find({"gone"}), nullptr);
  EXPECT_EQ(read.find({"uncommitted"}), nullptr);
  EXPECT_EQ(read.changes_since(0)->size(), 6);
}

TEST_F(DocumentPersistTest, ASnapshotAndTheChangesAfterItSurviveReopening) {
  Document written = open();
  // 5000 puts over the seven keys n % 7; key "6" was last written at n = 4997, which is the value
  // expected after reopening.
  for (int n = 0; n < 5000; ++n) written.put({"counter", std::to_string(n % 7)}, std::to_string(n));
  ASSERT_TRUE(written.commit());
  written.put({"after", "snapshot"}, true);
  written.remove({"counter", "0"});
  ASSERT_TRUE(written.commit());

  Document read = open();
  // 5000 puts plus the later put and remove make 5002; removing "counter"/"0" leaves 6 of the 7
  // keys.
  EXPECT_EQ(read.heads(), 5002);
  EXPECT_EQ(read.entries({"counter"}).size(), 6);
  EXPECT_EQ(*read.get<std::string>({"counter", "6"}), "4997");
  EXPECT_TRUE(*read.get<bool>({"after", "snapshot"}));
  // Changes from before position 5000 can no longer be listed, while the two made after the first
  // commit still can, so the first commit's state comes back as a snapshot.
  EXPECT_FALSE(read.changes_since(4999));
  EXPECT_EQ(read.changes_since(5000)->size(), 2);
}

TEST_F(DocumentPersistTest, CreatesTheFolderAndUsesWriteAheadLogging) {
  const auto nested = folder_.path() / "a" / "b";
  auto document = persist::open(nested);
  ASSERT_TRUE(document) << document.error();
  document->put({"x"}, true);
  ASSERT_TRUE(document->commit());
  // Drafts live in these files: nobody but their owner may read them.
  using std::filesystem::perms;
  // Both the created parent folder and the nested one must be mode 0700.
  for (const auto& folder : {folder_.path() / "a", nested}) {
    EXPECT_EQ(std::filesystem::status(folder).permissions(), perms::owner_all) << folder;
  }
  // The main file plus the -wal and -shm files SQLite keeps in write-ahead mode must each be mode
  // 0600.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const auto file = nested / (std::string(persist::document_file_name) + suffix);
    EXPECT_EQ(std::filesystem::status(file).permissions(), perms::owner_read | perms::owner_write) << file;
  }
  std::ifstream header(nested / persist::document_file_name, std::ios::binary);
  std::string bytes(20, '\0');
  header.read(bytes.data(), 20);
  EXPECT_EQ(bytes[18], 2) << "the file format's write version marks write-ahead logging";
}

TEST_F(DocumentPersistTest, RefusesWhatItCannotReadAndLeavesItAsItWas) {
  // Each lambda leaves a different file to refuse: 4096 bytes of 'x', a SQLite database with an
  // unrelated table, a saved document with user_version raised to 2, and a valid document whose
  // change 2 has its bytes replaced by a single byte.
  const auto garbage = [&] { ASSERT_TRUE(atomic_file::write(file(), std::string(4096, 'x'))); };
  const auto foreign = [&] {
    Connection(file()).run("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')");
  };
  const auto newer = [&] {
    // Creating a real document first means only the raised version makes it unreadable.
    open();
    Connection(file()).run("PRAGMA user_version = 2");
  };
  const auto damaged = [&] {
    Document document = open();
    fill(document);
    ASSERT_TRUE(document.commit());
    Connection(file()).run("UPDATE operations SET bytes = x'c1' WHERE sequence = 2");
  };
  const struct {
    const char* name;
    std::function<void()> prepare;
    const char* error;
  } cases[] = {
      {"not a database", garbage, "file is not a database"},
      {"another program's database", foreign, "it is not a saved document"},
      {"a newer version", newer, "it was saved by a newer version of the program"},
      {"a damaged change", damaged, "the saved document is damaged: change 2 cannot be read"},
  };
  for (const auto& [name, prepare, error] : cases) {
    // Removing the file first keeps each case from seeing the previous one's leftovers.
    std::filesystem::remove(file());
    prepare();
    // The bytes are read before the open and compared after it, so a refused open must not
    // rewrite, migrate or repair the file; reads are capped at 1 MiB.
    const std::string before = atomic_file::read(file(), std::uint64_t{1} << 20).value();
    const auto document = persist::open(folder_.path());
    ASSERT_FALSE(document) << name;
    EXPECT_THAT(document.error(), HasSubstr(error)) << name;
    EXPECT_EQ(atomic_file::read(file(), std::uint64_t{1} << 20).value(), before) << name;
  }
}

TEST_F(DocumentPersistTest, AFolderThatCannotBeMadeIsAnError) {
  // A plain file stands where a folder is needed, so creating file/below must fail.
  ASSERT_TRUE(atomic_file::write(folder_.path() / "file", std::string_view("not a folder")));
  const auto document = persist::open(folder_.path() / "file" / "below");
  ASSERT_FALSE(document);
  EXPECT_THAT(document.error(), HasSubstr("could not create the folder"));
}

TEST_F(DocumentPersistTest, AFailedCommitSavesNothingAndKeepsItsChangesForTheNext) {
  Document document = open();
  document.put({"first"}, true);
  ASSERT_TRUE(document.commit());
  document.put({"second"}, true);
  document.put({"third"}, true);
  {
    Connection writer(file());
    // BEGIN IMMEDIATE takes the write lock on the second connection, so the document's commit
    // finds the database locked.
    writer.run("BEGIN IMMEDIATE");
    const auto committed = document.commit();
    ASSERT_FALSE(committed);
    EXPECT_THAT(committed.error(), HasSubstr("could not save the document: database is locked"));
    writer.run("ROLLBACK");
    // A fresh open still sees only the first commit's one change, so the failed commit wrote
    // nothing.
    EXPECT_EQ(open().heads(), 1);
  }
  // With the lock released, the same document commits again and the reopened copy has all three
  // changes, so the failed commit kept "second" and "third" pending.
  ASSERT_TRUE(document.commit());
  Document read = open();
  EXPECT_EQ(read.heads(), 3);
  EXPECT_NE(read.get<bool>({"third"}), nullptr);
}

}  // namespace
}  // namespace orvo::storage
