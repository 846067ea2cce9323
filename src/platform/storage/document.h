#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/document_operation.h"

namespace orvo::storage {

class DocumentJournal;
struct JournalContent;
struct JournalAppend;

// A tree of maps whose other values are booleans, texts and lists of text. Every
// change is an operation with the next sequence number; the latest number, the
// heads, names the document's state, and changes_since() tells a reader what
// happened after a state it saw. Changes apply at once and are saved by commit().
// Several programs may keep the same saved document: what one saved reaches
// another on its next commit or catch_up(), and changes not saved yet are made
// again on top of it, numbered after it. Each change sets or removes one path, so
// made again they keep their meaning; of two changes to one path, the later wins.
class Document {
 public:
  // A document that lives in memory only: commit() keeps nothing.
  Document();
  // The document saved in `journal`, which then saves every commit.
  static std::expected<Document, std::string> restore(DocumentJournal journal);

  Document(Document&& other) noexcept;
  Document& operator=(Document&& other) noexcept;
  ~Document();

  // The empty path is the root, which is always a map.
  [[nodiscard]] const DocumentValue* find(const DocumentPath& path) const;
  // The value at `path` when it is of kind T; a value of another kind reads as absent.
  template <class T>
  [[nodiscard]] const T* get(const DocumentPath& path) const {
    const DocumentValue* value = find(path);
    return value == nullptr ? nullptr : std::get_if<T>(value);
  }
  // The entries of the map at `path`, in byte order of their keys; valid until the next change.
  [[nodiscard]] std::vector<std::pair<std::string_view, const DocumentValue*>> entries(const DocumentPath& path) const;

  // Sets the value at `path`, making every container above it a map: one that is
  // missing or holds a value of another kind. A value that is not a map replaces
  // the whole subtree below the path; a map put on a map keeps its entries. The root
  // cannot be replaced, and writing what is already there is no change.
  void put(DocumentPath path, DocumentValue value);
  // Removes the value at `path` with everything below it.
  void remove(const DocumentPath& path);

  [[nodiscard]] std::uint64_t heads() const { return heads_; }
  // The changes made after the state `sequence`, oldest first; valid until the next
  // change, commit or catch-up. None when the reader has to look at the whole
  // document again: older changes have been folded into a snapshot, or the state
  // it saw held changes that were made again under other numbers after another
  // program's.
  [[nodiscard]] std::optional<std::span<const DocumentOperation>> changes_since(std::uint64_t sequence) const;

  // Saves every change not saved yet, in one transaction, after taking in what other
  // programs saved meanwhile. On failure nothing of them is saved and they stay
  // pending for the next commit.
  std::expected<void, std::string> commit();
  // Takes in what other programs saved since this document last read or saved;
  // true when there was something.
  std::expected<bool, std::string> catch_up();

 private:
  // The saved content as a document of its own, with nothing pending.
  static std::expected<Document, std::string> replay(const JournalContent& content);

  void record(DocumentOperation operation);
  // Becomes the saved content with the pending changes made again on top of it.
  std::expected<void, std::string> take_in(const JournalContent& content);
  // Takes in what other programs saved, when this document missed it, and gives the
  // pending changes as the journal keeps them.
  std::expected<JournalAppend, std::string> prepare_append(const JournalContent* missed);
  void mark_saved();
  [[nodiscard]] std::uint64_t saved_heads() const { return snapshot_ + saved_; }
  // Whether saving now writes a snapshot of the whole document instead of the log.
  [[nodiscard]] bool folds() const;

  DocumentEntries entries_;
  std::vector<DocumentOperation> log_;  // the changes since the last snapshot
  std::size_t saved_ = 0;               // how many of them the journal holds
  std::uint64_t heads_ = 0;
  std::uint64_t snapshot_ = 0;          // the state the log starts from
  // States after `renumbered_from_`, up to `renumbered_to_`, held changes that were
  // made again under other numbers: those numbers now name other states.
  std::uint64_t renumbered_from_ = 0;
  std::uint64_t renumbered_to_ = 0;
  std::unique_ptr<DocumentJournal> journal_;
};

}  // namespace orvo::storage
