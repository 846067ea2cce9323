/*
 * Feeds the desktop search with mail. search_catalog_entries turns every folder, and every message
 * outside Trash, into an entry whose address opens that folder or message.
 * MailSearchCatalog::refresh replaces the shared catalogue whenever the store revision moves on.
 * provider hands out a query function that holds the catalogue through a shared pointer. Queries
 * are trimmed, and their page and result counts are capped, before the catalogue is asked.
 */
#include "state/search_catalog.h"

#include <algorithm>
#include <string_view>

#include "platform/actions/action_address.h"
#include "platform/text/ascii.h"
#include "platform/text/utf8.h"

namespace mail::state {
namespace {

using orvo::search::PageCounts;
using orvo::search::SearchEntry;

// Bounds what one query hands over, whatever the desktop asks for.
constexpr std::size_t max_query_count = 256;
// As much of a body as the reader shows.
constexpr std::size_t longest_indexed_body = 256 * 1024;

// Names in the installed icon set, matching the sidebar's folder icons.
std::string_view folder_icon_name(FolderKind folder) {
  switch (folder) {
    case FolderKind::Inbox: return "inbox";
    case FolderKind::Starred: return "star";
    case FolderKind::Sent: return "send";
    case FolderKind::Drafts: return "drafts";
    case FolderKind::Archive: return "archive";
    case FolderKind::Trash: return "delete";
    case FolderKind::Junk: return "report";
  }
  // Reached only for a value outside the enumerators, so the inbox icon serves as the fallback.
  return "inbox";
}

// A hit opens the resource under which the folder or message publishes its actions.
std::string address_of(std::string resource) {
  return orvo::actions::ActionAddress{.resource = std::move(resource)}.encode();
}

SearchEntry folder_entry(FolderKind folder) {
  return {.hit = {.address = address_of("mail.folder:" + std::string(message::identifier(folder))),
                  .title = std::string(message::display_name(folder)),
                  .kind_label = "Mail folder",
                  .group = "Mail folders",
                  .icon = std::string(folder_icon_name(folder))}};
}

const std::string& sender_name(const message::Contact& sender) {
  return sender.name && !sender.name->empty() ? *sender.name : sender.address;
}

// The catalogue is rebuilt whenever the store changes, so a body is indexed only as
// far as the reader shows it: a mailbox of huge messages would otherwise hold the
// window for seconds on every change.
std::string searchable_text(const MessageRecord& message) {
  std::string labels;
  for (const std::string& label : message.labels) labels += (labels.empty() ? "" : " ") + label;
  return message.subject + '\n' + sender_name(message.from) + '\n' + message.from.address + '\n' +
         std::string(orvo::text::utf8_prefix(message.body, longest_indexed_body)) + '\n' + labels;
}

SearchEntry message_entry(const MessageRecord& message) {
  // A subject of only blanks is shown as "(no subject)", but the subject itself is still what gets
  // indexed.
  const bool blank_subject = orvo::text::trim_blanks(message.subject).empty();
  return {.hit = {.address = address_of("mail.message:" + message.id.to_string()),
                  .title = blank_subject ? "(no subject)" : message.subject,
                  .kind_label = "Mail",
                  .subtitle = sender_name(message.from),
                  .icon = "mail"},
          .searchable_text = searchable_text(message)};
}

orvo::search::SearchPage query_catalog(const orvo::search::SearchCatalog& catalog, std::string_view text,
                                       const orvo::search::SearchCursor& cursor, PageCounts counts) {
  const std::string_view trimmed = orvo::text::trim_blanks(text);
  // A blank query returns an empty page without asking the catalogue.
  if (trimmed.empty()) return {};
  return catalog.query_page(trimmed, cursor,
                            {.page_size = std::min(counts.page_size, max_query_count),
                             .max_results = std::min(counts.max_results, max_query_count)});
}

}  // namespace

std::vector<SearchEntry> search_catalog_entries(const MessageStore& store) {
  std::vector<SearchEntry> entries;
  // There is one entry per folder and at most one per message, so one reservation covers them all.
  entries.reserve(message::folder_display_order.size() + store.size());
  for (const FolderKind folder : message::folder_display_order) entries.push_back(folder_entry(folder));
  for (const MessageId& id : store.order()) {
    const MessageRecord* message = store.find(id);
    if (message != nullptr && message->folder != FolderKind::Trash) entries.push_back(message_entry(*message));
  }
  return entries;
}

MailSearchCatalog::MailSearchCatalog() : catalog_(std::make_shared<orvo::search::SearchCatalog>("Mail")) {}

void MailSearchCatalog::refresh(MailState& state) {
  const std::uint64_t revision = state.store.revision();
  // The revision is remembered before replacing, so a failed replace is not retried, and its
  // status is not set again, until the store changes.
  if (attempted_revision_ == revision) return;
  attempted_revision_ = revision;
  auto replaced = catalog_->replace(search_catalog_entries(state.store));
  if (replaced) {
    // A later success clears the remembered failure.
    failure_.reset();
    return;
  }
  failure_ = std::move(replaced.error());
  state.set_status("Mail search could not replace its catalogue: " + *failure_, StatusKind::Failure);
}

orvo::search::SearchProvider MailSearchCatalog::provider() const {
  return {.name = catalog_->name(),
          .query = [catalog = catalog_](std::string_view text, const orvo::search::SearchCursor& cursor,
                                        PageCounts counts) { return query_catalog(*catalog, text, cursor, counts); }};
}

}  // namespace mail::state
