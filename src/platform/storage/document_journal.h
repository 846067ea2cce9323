#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvo::storage {

// One saved change or snapshot: the state or change it stands for, and its bytes.
struct JournalRecord {
  std::uint64_t sequence = 0;
  std::string bytes;
};

struct JournalContent {
  std::optional<JournalRecord> snapshot;
  std::vector<JournalRecord> operations;  // those after the snapshot, in order
};

// What a writer saves on top of the journal: changes that continue its sequence and,
// when it folds them, a snapshot of the state after them.
struct JournalAppend {
  std::vector<JournalRecord> operations;
  std::optional<JournalRecord> snapshot;
};

// The file a document is saved in: a snapshot of the whole document and the
// changes made since, in an SQLite database in write-ahead-log mode. Every append
// is one transaction that is on disk when it returns, so a crash loses at most the
// append that was under way, and never damages what was saved before. Several
// programs may write to one file: each writer names the last state it knew, and
// one that missed another's changes is handed them before it saves.
class DocumentJournal {
 public:
  // Creates the file when it does not exist; refuses one that is no journal.
  static std::expected<DocumentJournal, std::string> open(const std::filesystem::path& file);

  DocumentJournal(DocumentJournal&& other) noexcept;
  DocumentJournal& operator=(DocumentJournal&& other) noexcept;
  ~DocumentJournal();

  // Makes what to save, given the whole saved content when another writer saved
  // changes after the state the writer knew, or none when it is up to date.
  using Prepare = std::function<std::expected<JournalAppend, std::string>(const JournalContent* missed)>;

  [[nodiscard]] std::expected<JournalContent, std::string> load();
  // Whether the saved state is another than `known`, the last one the writer knew.
  [[nodiscard]] std::expected<bool, std::string> changed_since(std::uint64_t known);

  // Saves what `prepare` makes, all in one transaction that holds the write lock
  // from the look at the saved state to the end, so that no other writer's changes
  // can slip in between and be numbered over. A snapshot drops the changes it covers.
  // On failure nothing is saved.
  std::expected<void, std::string> append(std::uint64_t known, const Prepare& prepare);

 private:
  struct Connection;
  explicit DocumentJournal(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
};

}  // namespace orvo::storage
