/*
 * Keeps a tree document as a sorted map from full path to value. Every change goes through one
 * rule, and changes are logged with consecutive sequence numbers after a snapshot. put() and
 * remove() call record(), which applies a change and appends it to the log; replay() rebuilds a
 * document from saved content the same way. commit() hands the pending changes to the journal, as
 * log records or as a snapshot when folds() says so, and mark_saved() then counts them saved and
 * drops a folded log. take_in() adopts what another program saved, makes the pending changes again
 * on top, and notes which old state numbers now mean something else.
 */
#include "platform/storage/document.h"

#include <algorithm>

#include "platform/storage/document_codec.h"
#include "platform/storage/document_journal.h"

namespace orvo::storage {
namespace {

// The log is folded into a snapshot once it holds this many changes, or as many as
// the document has values if that is more, so that a snapshot's cost is spread
// over at least as many changes as it writes values.
constexpr std::size_t minimum_snapshot_threshold = 4096;

bool is_below(const DocumentPath& ancestor, const DocumentPath& path) {
  // True only for a strict descendant: a longer path whose first elements equal the ancestor.
  return path.size() > ancestor.size() && std::equal(ancestor.begin(), ancestor.end(), path.begin());
}

// Everything below a path follows it directly in path order.
void erase_below(DocumentEntries& entries, const DocumentPath& path) {
  // upper_bound skips the path itself, which each caller erases or replaces on its own.
  const auto first = entries.upper_bound(path);
  auto last = first;
  while (last != entries.end() && is_below(path, last->first)) ++last;
  entries.erase(first, last);
}

// The one rule for a change, whether it is made now or replayed from disk.
void apply_operation(DocumentEntries& entries, const DocumentOperation& operation) {
  const DocumentPath& path = operation.path;
  if (!operation.value) {
    erase_below(entries, path);
    entries.erase(path);
    return;
  }
  // Each proper prefix of the path becomes a map: a missing one, or one holding another kind, is
  // set to an empty map. Example: putting true at ["a","b"] while "a" holds a text first turns "a"
  // into an empty map.
  for (std::size_t depth = 1; depth < path.size(); ++depth) {
    DocumentValue& container = entries[DocumentPath(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(depth))];
    if (!std::holds_alternative<DocumentMap>(container)) container = DocumentMap{};
  }
  // A value that is not a map can have nothing below it, so the old subtree is removed. A map
  // keeps its children.
  if (!std::holds_alternative<DocumentMap>(*operation.value)) erase_below(entries, path);
  entries.insert_or_assign(path, *operation.value);
}

std::string damaged(std::string_view what) { return "the saved document is damaged: " + std::string(what); }

}  // namespace

Document::Document() = default;
Document::Document(Document&& other) noexcept = default;
Document& Document::operator=(Document&& other) noexcept = default;
Document::~Document() = default;

// The journal is kept only when its content replays, so a failed restore leaves nothing set up to
// save.
std::expected<Document, std::string> Document::restore(DocumentJournal journal) {
  auto content = journal.load();
  if (!content) return std::unexpected(content.error());
  auto document = replay(*content);
  if (document) document->journal_ = std::make_unique<DocumentJournal>(std::move(journal));
  return document;
}

std::expected<Document, std::string> Document::replay(const JournalContent& content) {
  Document document;
  if (content.snapshot) {
    auto entries = decode_entries(content.snapshot->bytes);
    if (!entries) return std::unexpected(damaged("its snapshot cannot be read"));
    document.entries_ = std::move(*entries);
    // With a snapshot, the log starts empty at that state, so the first change must carry the
    // snapshot's sequence plus one.
    document.heads_ = document.snapshot_ = content.snapshot->sequence;
  }
  for (const JournalRecord& saved : content.operations) {
    auto operation = decode_operation(saved.sequence, saved.bytes);
    // A change that cannot be decoded, or a gap or repeat in the numbers, makes the whole content
    // unreadable. Example: after snapshot 10, a first change numbered 12 fails.
    if (!operation || saved.sequence != document.heads_ + 1) {
      return std::unexpected(damaged("change " + std::to_string(saved.sequence) + " cannot be read"));
    }
    document.record(std::move(*operation));
  }
  // Every replayed change came from the journal, so all of them count as saved.
  document.saved_ = document.log_.size();
  return document;
}

const DocumentValue* Document::find(const DocumentPath& path) const {
  // The root is never stored in entries_; a single static empty map stands for it.
  static const DocumentValue root = DocumentMap{};
  if (path.empty()) return &root;
  const auto found = entries_.find(path);
  return found == entries_.end() ? nullptr : &found->second;
}

std::vector<std::pair<std::string_view, const DocumentValue*>> Document::entries(const DocumentPath& path) const {
  std::vector<std::pair<std::string_view, const DocumentValue*>> found;
  if (get<DocumentMap>(path) == nullptr) return found;
  // Everything below a map's path follows it directly in path order, and only entries one step
  // deeper are returned. For the root, this walks the whole map.
  for (auto entry = entries_.upper_bound(path); entry != entries_.end() && is_below(path, entry->first); ++entry) {
    if (entry->first.size() == path.size() + 1) found.emplace_back(entry->first.back(), &entry->second);
  }
  return found;
}

void Document::put(DocumentPath path, DocumentValue value) {
  const DocumentValue* current = find(path);
  if (path.empty() || (current != nullptr && *current == value)) return;
  record({.sequence = heads_ + 1, .path = std::move(path), .value = std::move(value)});
}

void Document::remove(const DocumentPath& path) {
  // Removing an absent path records nothing. This also lets take_in() drop a pending removal that
  // another program already made.
  if (path.empty() || find(path) == nullptr) return;
  record({.sequence = heads_ + 1, .path = path});
}

void Document::record(DocumentOperation operation) {
  apply_operation(entries_, operation);
  // heads_ takes the operation's own number: replay() has checked that it is heads_ + 1, and put()
  // and remove() set it that way.
  heads_ = operation.sequence;
  log_.push_back(std::move(operation));
}

std::optional<std::span<const DocumentOperation>> Document::changes_since(std::uint64_t sequence) const {
  // Example: with snapshot_ 10 and a log holding changes 11 to 15, sequence 12 gives changes 13 to
  // 15, and a sequence at or past heads_ gives an empty span. Below 10, the log no longer holds
  // what came after that state.
  if (sequence < snapshot_ || (sequence > renumbered_from_ && sequence <= renumbered_to_)) return std::nullopt;
  const std::uint64_t seen = std::min<std::uint64_t>(sequence - snapshot_, log_.size());
  return std::span(log_).subspan(seen);
}

// Example: with 10000 values the log folds at 10000 changes, while with 100 values it still waits
// for 4096.
bool Document::folds() const { return log_.size() >= std::max(minimum_snapshot_threshold, entries_.size()); }

std::expected<void, std::string> Document::commit() {
  if (saved_ == log_.size()) return {};
  if (journal_) {
    // The journal is given the saved state this document knows. prepare_append() receives whatever
    // was saved past that state, if anything, and returns the records to append.
    auto appended = journal_->append(saved_heads(), [this](const JournalContent* missed) { return prepare_append(missed); });
    if (!appended) return appended;
  }
  // Reached only after the journal took the records, or at once when there is no journal. A failed
  // append therefore leaves saved_ and the log unchanged.
  mark_saved();
  return {};
}

std::expected<JournalAppend, std::string> Document::prepare_append(const JournalContent* missed) {
  if (missed) {
    if (auto taken = take_in(*missed); !taken) return std::unexpected(taken.error());
  }
  JournalAppend records;
  // Once the log is long enough, the whole entries go out as one snapshot numbered heads_ instead
  // of the pending operations.
  if (folds()) {
    records.snapshot = JournalRecord{.sequence = heads_, .bytes = encode_entries(entries_)};
    return records;
  }
  for (const DocumentOperation& operation : std::span(log_).subspan(saved_)) {
    records.operations.push_back({.sequence = operation.sequence, .bytes = encode_operation(operation)});
  }
  return records;
}

std::expected<bool, std::string> Document::catch_up() {
  if (!journal_) return false;
  auto changed = journal_->changed_since(saved_heads());
  // An error, or no change, from the journal is passed through as it is; only a change leads to
  // loading the whole content.
  if (!changed || !*changed) return changed;
  auto content = journal_->load();
  if (!content) return std::unexpected(content.error());
  if (auto taken = take_in(*content); !taken) return std::unexpected(taken.error());
  return true;
}

std::expected<void, std::string> Document::take_in(const JournalContent& content) {
  auto saved = replay(content);
  if (!saved) return std::unexpected(saved.error());
  // Copied before the members are overwritten, because these are the changes to make again.
  const std::vector<DocumentOperation> pending(log_.begin() + static_cast<std::ptrdiff_t>(saved_), log_.end());
  if (!pending.empty()) {
    // saved_heads() and heads_ still describe the old state here. Example: with changes saved up
    // to 20 and pending 21 to 23, another program saves 21 to 25. States 21 to 23 now name other
    // content, so the range becomes after 20 up to 23, and the pending changes come back as 26 to
    // 28. A renumbered_to_ of 0 means there is no range yet.
    renumbered_from_ = renumbered_to_ == 0 ? saved_heads() : std::min(renumbered_from_, saved_heads());
    renumbered_to_ = std::max(renumbered_to_, heads_);
  }
  entries_ = std::move(saved->entries_);
  log_ = std::move(saved->log_);
  saved_ = saved->saved_;
  heads_ = saved->heads_;
  snapshot_ = saved->snapshot_;
  // put() and remove() skip changes that the saved content already holds, so a pending change
  // another program also made is not logged twice.
  for (const DocumentOperation& operation : pending) {
    if (operation.value) {
      put(operation.path, *operation.value);
    } else {
      remove(operation.path);
    }
  }
  return {};
}

void Document::mark_saved() {
  saved_ = log_.size();
  // folds() asks the same question prepare_append() did. With the log and entries unchanged in
  // between, the log is dropped exactly when a snapshot was written, and that snapshot becomes the
  // new starting state.
  if (!folds()) return;
  log_.clear();
  saved_ = 0;
  snapshot_ = heads_;
}

}  // namespace orvo::storage
