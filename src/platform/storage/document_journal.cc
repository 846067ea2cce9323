/*
 * Keeps a document in an SQLite file as at most one snapshot row plus a table of operations
 * numbered by sequence. open first creates or tightens the file to owner-only, then opens it,
 * checks or creates the schema, and switches to write-ahead logging with full sync, in that order.
 * load reads the snapshot and the operations after it in one read transaction. changed_since
 * compares the highest saved sequence with the caller's. append, under the write lock, hands the
 * caller what it missed, inserts the rows its callback builds, and lets a new snapshot replace the
 * old one and delete the operations it covers. Every helper returns std::expected carrying
 * SQLite's error text, and the Database and Statement handles close or finalize on every return
 * path.
 */
#include "platform/storage/document_journal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <string_view>
#include <system_error>

namespace orvo::storage {
namespace {

// Marks the file as ours, so that another program's database is never taken over.
constexpr std::int64_t application_id = 0x4f52564f;  // "ORVO"
// Stored as user_version; prepare_schema refuses a file whose user_version differs from this.
constexpr std::int64_t schema_version = 1;
// Writers queue for the lock rather than fail: each holds it for one short
// transaction, yet on a busy machine many of them may be waiting at once.
constexpr int busy_timeout_ms = 5000;

// The CHECK on id keeps the snapshot table to one row at most. The IF NOT EXISTS clauses let a
// second program that waited for the lock run this again harmlessly. sqlite3_exec runs all five
// statements in turn.
std::string schema() {
  return "CREATE TABLE IF NOT EXISTS operations (sequence INTEGER PRIMARY KEY, bytes BLOB NOT NULL);"
         "CREATE TABLE IF NOT EXISTS snapshot ("
         "  id INTEGER PRIMARY KEY CHECK (id = 1), sequence INTEGER NOT NULL, bytes BLOB NOT NULL);"
         "PRAGMA application_id = " + std::to_string(application_id) + ";"
         "PRAGMA user_version = " + std::to_string(schema_version) + ";";
}

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

using Status = std::expected<void, std::string>;

// Reads the connection's latest error, so it must be called straight after the failing call,
// before another call replaces the message.
std::unexpected<std::string> failure(sqlite3* db) { return std::unexpected(std::string(sqlite3_errmsg(db))); }

Status execute(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return failure(db);
  return {};
}

// Runs `body` in one transaction: all of its writes are saved, or none.
template <class Body>
Status in_transaction(sqlite3* db, const std::string& begin, Body&& body) {
  // If BEGIN fails there is nothing to undo. If the body or COMMIT fails, ROLLBACK runs, and its
  // own result is ignored so that the first error is the one reported.
  Status result = execute(db, begin);
  if (!result) return result;
  result = body();
  if (result) result = execute(db, "COMMIT");
  if (!result) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return result;
}

std::expected<Statement, std::string> prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  // The length is passed, so `sql` need not be NUL-terminated.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    return failure(db);
  }
  return Statement(statement);
}

// True when a row is ready, false when the statement is done.
std::expected<bool, std::string> step(sqlite3* db, sqlite3_stmt* statement) {
  // SQLITE_BUSY after the busy timeout has run out, like any other status, becomes an error with
  // the connection's message.
  const int status = sqlite3_step(statement);
  if (status == SQLITE_ROW) return true;
  if (status == SQLITE_DONE) return false;
  return failure(db);
}

// The last sequence number on disk, whoever saved it.
std::expected<std::uint64_t, std::string> saved_heads(sqlite3* db) {
  // SQLite's two-argument max is the scalar one, and coalesce turns an empty table into 0.
  // Examples: snapshot at 9 with operations 10 and 11 gives 11; snapshot at 12 and no operations
  // gives 12; an empty file gives 0.
  auto statement = prepare(db,
                           "SELECT max(coalesce((SELECT max(sequence) FROM operations), 0), "
                           "coalesce((SELECT sequence FROM snapshot), 0))");
  if (!statement) return std::unexpected(statement.error());
  // An aggregate query always yields exactly one row, so only an error needs checking.
  if (auto row = step(db, statement->get()); !row) return std::unexpected(row.error());
  return static_cast<std::uint64_t>(sqlite3_column_int64(statement->get(), 0));
}

JournalRecord record_at(sqlite3_stmt* statement) {
  // The blob is fetched before its size, the order SQLite asks for. It is copied into the string
  // because the pointer is valid only until the next step.
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 1));
  return {.sequence = static_cast<std::uint64_t>(sqlite3_column_int64(statement, 0)),
          .bytes = std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)))};
}

// Steps until SQLITE_DONE, and drops everything gathered so far on the first error.
std::expected<std::vector<JournalRecord>, std::string> records(sqlite3* db, sqlite3_stmt* statement) {
  std::vector<JournalRecord> found;
  for (;;) {
    auto row = step(db, statement);
    if (!row) return std::unexpected(row.error());
    if (!*row) return found;
    found.push_back(record_at(statement));
  }
}

std::expected<std::optional<JournalRecord>, std::string> saved_snapshot(sqlite3* db) {
  auto statement = prepare(db, "SELECT sequence, bytes FROM snapshot");
  if (!statement) return std::unexpected(statement.error());
  auto found = records(db, statement->get());
  if (!found) return std::unexpected(found.error());
  // An empty table means no snapshot. Otherwise the CHECK on id leaves exactly one row.
  if (found->empty()) return std::nullopt;
  return std::move(found->front());
}

std::expected<std::vector<JournalRecord>, std::string> operations_after(sqlite3* db, std::uint64_t sequence) {
  // Example: with a snapshot at 5, operations 6, 7… are returned in ascending order. Without a
  // snapshot, read_content passes 0, so every operation with a positive sequence is returned.
  auto statement = prepare(db, "SELECT sequence, bytes FROM operations WHERE sequence > ? ORDER BY sequence");
  if (!statement) return std::unexpected(statement.error());
  sqlite3_bind_int64(statement->get(), 1, static_cast<std::int64_t>(sequence));
  return records(db, statement->get());
}

// Runs inside a transaction, so that the snapshot and the changes after it belong together.
Status read_content(sqlite3* db, JournalContent& content) {
  auto snapshot = saved_snapshot(db);
  if (!snapshot) return std::unexpected(snapshot.error());
  content.snapshot = std::move(*snapshot);
  auto operations = operations_after(db, content.snapshot ? content.snapshot->sequence : 0);
  if (!operations) return std::unexpected(operations.error());
  content.operations = std::move(*operations);
  return {};
}

// One statement is reused for every row, and reset lets it run again. SQLITE_STATIC means SQLite
// does not copy the bytes, so each row's bytes must stay alive and unchanged until its step. A
// sequence already in the table fails on the primary key, and the transaction then rolls back.
Status insert(sqlite3* db, std::string_view sql, std::span<const JournalRecord> rows) {
  auto statement = prepare(db, sql);
  if (!statement) return std::unexpected(statement.error());
  for (const JournalRecord& row : rows) {
    sqlite3_reset(statement->get());
    sqlite3_bind_int64(statement->get(), 1, static_cast<std::int64_t>(row.sequence));
    sqlite3_bind_blob64(statement->get(), 2, row.bytes.data(), row.bytes.size(), SQLITE_STATIC);
    if (auto done = step(db, statement->get()); !done) return std::unexpected(done.error());
  }
  return {};
}

Status delete_covered(sqlite3* db, std::uint64_t sequence) {
  // Example: a snapshot at 9 deletes operations 1 to 9 and keeps 10 onward.
  auto statement = prepare(db, "DELETE FROM operations WHERE sequence <= ?");
  if (!statement) return std::unexpected(statement.error());
  sqlite3_bind_int64(statement->get(), 1, static_cast<std::int64_t>(sequence));
  if (auto done = step(db, statement->get()); !done) return std::unexpected(done.error());
  return {};
}

// A new file (no tables yet) becomes a journal; one of ours must be of a version we can read.
Status prepare_schema(sqlite3* db) {
  // One row holds all three values. A file with application_id 0 and nothing in sqlite_schema is
  // new; one with schema objects but another id is refused below.
  auto statement = prepare(db,
                           "SELECT (SELECT application_id FROM pragma_application_id), "
                           "(SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema)");
  if (!statement) return std::unexpected(statement.error());
  if (auto row = step(db, statement->get()); !row) return std::unexpected(row.error());
  const std::int64_t owner = sqlite3_column_int64(statement->get(), 0);
  const std::int64_t version = sqlite3_column_int64(statement->get(), 1);
  const std::int64_t tables = sqlite3_column_int64(statement->get(), 2);
  // A statement left open keeps a read lock, and a reader that then asks to write
  // while another writer waits for the readers is refused at once, without waiting.
  statement->reset();
  // BEGIN IMMEDIATE takes the write lock before creating anything, so that two programs opening
  // the same new file take turns.
  if (owner == 0 && tables == 0) return in_transaction(db, "BEGIN IMMEDIATE", [&] { return execute(db, schema()); });
  if (owner != application_id) return std::unexpected("it is not a saved document");
  if (version != schema_version) return std::unexpected("it was saved by a newer version of the program");
  return {};
}

// The file is checked before anything is written to it, the journal mode included.
Status configure(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  // Set before prepare_schema, so that creating the schema also waits for a busy writer.
  sqlite3_busy_timeout(db, busy_timeout_ms);
  if (auto schema = prepare_schema(db); !schema) return schema;
  auto mode = prepare(db, "PRAGMA journal_mode = WAL");
  if (!mode) return std::unexpected(mode.error());
  auto row = step(db, mode->get());
  if (!row) return std::unexpected(row.error());
  const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(mode->get(), 0));
  if (!*row || name == nullptr || std::string_view(name) != "wal") {
    return std::unexpected("write-ahead logging is not available");
  }
  // In write-ahead-log mode only FULL makes each commit survive a power cut.
  return execute(db, "PRAGMA synchronous = FULL");
}

// The document holds drafts. SQLite gives its write-ahead log and shared-memory
// files the mode of the database file, so creating that one owner-only (or
// tightening it) keeps all three private; leftovers of an older run are tightened too.
Status make_owner_only(const std::filesystem::path& file) {
  // O_CREAT with 0600 creates the file before SQLite can create it more widely. O_NOFOLLOW refuses
  // a symlink at the path, and O_NONBLOCK keeps the open from waiting on a FIFO. fchmod acts on
  // the opened file itself, not on whatever the path names later.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return std::unexpected(std::generic_category().message(errno));
  const bool tightened = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  // errno is saved before close, which may overwrite it.
  const int error = errno;
  ::close(fd);
  if (!tightened) return std::unexpected(std::generic_category().message(error));
  // The results are ignored: these files exist only after an earlier run.
  for (const char* suffix : {"-wal", "-shm"}) ::chmod((file.string() + suffix).c_str(), S_IRUSR | S_IWUSR);
  return {};
}

}  // namespace

// The SQLite handle lives here, so the header needs no SQLite include.
struct DocumentJournal::Connection {
  Database db;
};

// The defaulted members are defined here, where Connection is complete, as unique_ptr's deleter
// needs. A moved-from journal holds no connection.
DocumentJournal::DocumentJournal(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
DocumentJournal::DocumentJournal(DocumentJournal&& other) noexcept = default;
DocumentJournal& DocumentJournal::operator=(DocumentJournal&& other) noexcept = default;
DocumentJournal::~DocumentJournal() = default;

std::expected<DocumentJournal, std::string> DocumentJournal::open(const std::filesystem::path& file) {
  auto opened = [&](std::string_view reason) {
    return std::unexpected("could not open " + file.string() + ": " + std::string(reason));
  };
  // Permissions are settled before SQLite opens or creates the file.
  if (auto made = make_owner_only(file); !made) return opened(made.error());
  sqlite3* raw = nullptr;
  const int status = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // sqlite3_open_v2 may return a handle even when it fails; wrapping it at once makes sure that
  // handle is closed.
  Database db(raw);
  // Without a handle there is no connection message, so the text for the status code is used.
  if (status != SQLITE_OK) return opened(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(status));
  if (auto configured = configure(db.get()); !configured) return opened(configured.error());
  return DocumentJournal(std::make_unique<Connection>(Connection{.db = std::move(db)}));
}

std::expected<JournalContent, std::string> DocumentJournal::load() {
  sqlite3* db = connection_->db.get();
  JournalContent content;
  // A deferred BEGIN takes a read transaction. In WAL mode it sees one consistent state, so the
  // snapshot and the operations read after it match.
  const Status read = in_transaction(db, "BEGIN", [&] { return read_content(db, content); });
  if (!read) return std::unexpected("could not read the saved document: " + read.error());
  return content;
}

std::expected<bool, std::string> DocumentJournal::changed_since(std::uint64_t known) {
  // A single statement outside a transaction reads one consistent state. Example: known 9 and 11
  // on disk gives true; any difference counts, not only a larger value.
  auto heads = saved_heads(connection_->db.get());
  if (!heads) return std::unexpected("could not read the saved document: " + heads.error());
  return *heads != known;
}

Status DocumentJournal::append(std::uint64_t known, const Prepare& prepare) {
  sqlite3* db = connection_->db.get();
  // The lock is taken before the heads are read. Another writer therefore waits up to the busy
  // timeout, or fails, until this commit ends.
  const Status written = in_transaction(db, "BEGIN IMMEDIATE", [&]() -> Status {
    auto heads = saved_heads(db);
    if (!heads) return std::unexpected(heads.error());
    std::optional<JournalContent> missed;
    // Example: known 9 and heads 11 hand prepare the current snapshot and the operations after it.
    // Equal values pass nullptr.
    if (*heads != known) {
      if (auto read = read_content(db, missed.emplace()); !read) return read;
    }
    auto prepared = prepare(missed ? &*missed : nullptr);
    if (!prepared) return std::unexpected(prepared.error());
    if (auto inserted = insert(db, "INSERT INTO operations (sequence, bytes) VALUES (?, ?)", prepared->operations);
        !inserted) {
      return inserted;
    }
    // Without a snapshot, the inserted operations alone are committed.
    if (!prepared->snapshot) return {};
    // An array of one lets the snapshot go through the same span-taking insert. In this SQL,
    // parameter 1 is the sequence, since id is fixed at 1.
    const JournalRecord rows[] = {*prepared->snapshot};
    if (auto replaced = insert(db, "INSERT OR REPLACE INTO snapshot (id, sequence, bytes) VALUES (1, ?, ?)", rows);
        !replaced) {
      return replaced;
    }
    return delete_covered(db, prepared->snapshot->sequence);
  });
  if (!written) return std::unexpected("could not save the document: " + written.error());
  return {};
}

}  // namespace orvo::storage
