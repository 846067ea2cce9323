/*
 * Searches the store by walking its order backwards from the end and skipping messages outside the
 * folder scope. A trimmed, lowercased query is matched as a substring of the subject, sender,
 * address and body. The scan stops at the scan or result limit, and the matching ids are returned
 * newest date first.
 */
#include "state/mail_search.h"

#include <algorithm>
#include <string>

#include "platform/text/ascii.h"

namespace mail::state {
namespace {

bool matches(const MessageRecord& message, const std::string& query) {
  const std::string& sender_name = message.from.name && !message.from.name->empty() ? *message.from.name
                                                                                    : message.from.address;
  for (const std::string* field : {&message.subject, &sender_name, &message.from.address, &message.body}) {
    // Each field is lowercased and so is the query, so matching ignores ASCII case only.
    if (orvo::text::ascii_lowered(*field).find(query) != std::string::npos) return true;
  }
  return false;
}

bool searched(const MessageRecord& message, std::optional<FolderKind> folder) {
  // With no folder given, every folder except Trash is searched.
  return folder ? message.folder == *folder : message.folder != FolderKind::Trash;
}

}  // namespace

SearchResult search_messages(const MessageStore& store, std::string_view query, std::optional<FolderKind> folder,
                             SearchLimits limits) {
  SearchResult result;
  const std::string needle = orvo::text::ascii_lowered(orvo::text::trim_blanks(query));
  if (needle.empty() || limits.scan == 0 || limits.results == 0) return result;

  std::vector<const MessageRecord*> found;
  for (auto id = store.order().rbegin(); id != store.order().rend(); ++id) {
    const MessageRecord* message = store.find(*id);
    if (message == nullptr || !searched(*message, folder)) continue;
    // Limits are checked only when one more in-scope message turns up, so `truncated` means
    // something was left unexamined; with scan 100 and exactly 100 messages in scope, the result
    // is not truncated.
    if (result.examined == limits.scan || found.size() == limits.results) {
      result.truncated = true;
      break;
    }
    ++result.examined;
    if (matches(*message, needle)) found.push_back(message);
  }
  std::ranges::stable_sort(found, std::ranges::greater(), &MessageRecord::date);
  for (const MessageRecord* message : found) result.matches.push_back(message->id);
  return result;
}

}  // namespace mail::state
