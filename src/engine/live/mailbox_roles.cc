/*
 * Chooses, for each of five folder kinds, the mailbox that holds it. RoleFinder keeps only
 * mailboxes that can be selected and are not INBOX, and settles one hierarchy delimiter. Its
 * prefixes are the personal namespace's prefix when not empty, then the top level, then INBOX with
 * the delimiter. For each role, a mailbox marked with the role's special-use attribute wins,
 * Archive also taking one marked \All; else the role's names are tried under each prefix in turn.
 * assign_mailbox_roles records each mailbox found by the name the server sent.
 */
#include "engine/live/mailbox_roles.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/ascii.h"

namespace mail::engine::live {
namespace {

using message::FolderKind;
using orvo::text::equals_ignoring_ascii_case;

// One folder kind, with the special-use attribute that marks it and the names tried when no
// mailbox carries that attribute.
struct Role {
  FolderKind folder;
  std::string_view attribute;
  // The name this program used to assume comes first; "/" separates levels.
  std::initializer_list<std::string_view> names;
};

// Within a role, names are tried in the order written, and the first one found under a prefix
// wins.
const std::array<Role, 5> roles{{
    {FolderKind::Sent,
     "\\Sent",
     {"Sent", "Sent Items", "Sent Messages", "Sent Mail", "[Gmail]/Sent Mail", "[Google Mail]/Sent Mail"}},
    {FolderKind::Drafts, "\\Drafts", {"Drafts", "Draft", "[Gmail]/Drafts", "[Google Mail]/Drafts"}},
    {FolderKind::Archive, "\\Archive", {"Archive", "Archives", "[Gmail]/All Mail", "[Google Mail]/All Mail"}},
    {FolderKind::Trash,
     "\\Trash",
     {"Trash", "Deleted Items", "Deleted Messages", "Deleted", "Bin", "[Gmail]/Trash", "[Gmail]/Bin",
      "[Google Mail]/Trash", "[Google Mail]/Bin"}},
    {FolderKind::Junk,
     "\\Junk",
     {"Junk", "Junk E-mail", "Junk Email", "Spam", "Bulk Mail", "[Gmail]/Spam", "[Google Mail]/Spam"}},
}};

// Attributes are compared ignoring ASCII case, so "\sent" matches "\Sent".
bool has_attribute(const imap::ListedMailbox& mailbox, std::string_view attribute) {
  return std::ranges::any_of(
      mailbox.attributes, [attribute](const std::string& had) { return equals_ignoring_ascii_case(had, attribute); });
}

// Mailboxes that cannot be selected or do not exist take no role, and INBOX never takes one, even
// where a server marks it.
bool can_hold_a_folder(const imap::ListedMailbox& mailbox) {
  return !has_attribute(mailbox, "\\Noselect") && !has_attribute(mailbox, "\\NonExistent") &&
         !equals_ignoring_ascii_case(mailbox.sent_name, inbox_mailbox);
}

// The personal namespace's delimiter, else the one LIST gives INBOX, else any LIST gave.
char hierarchy_delimiter(std::span<const imap::ListedMailbox> listed, const std::optional<imap::Namespace>& personal) {
  if (personal && personal->delimiter) return *personal->delimiter;
  std::optional<char> found;
  for (const imap::ListedMailbox& mailbox : listed) {
    if (!mailbox.delimiter) continue;
    // INBOX's delimiter wins even when an earlier mailbox gave another; "/" is used only when no
    // mailbox listed gives one.
    if (equals_ignoring_ascii_case(mailbox.sent_name, inbox_mailbox)) return *mailbox.delimiter;
    if (!found) found = mailbox.delimiter;
  }
  return found.value_or('/');
}

class RoleFinder {
 public:
  RoleFinder(std::span<const imap::ListedMailbox> listed, const std::optional<imap::Namespace>& personal)
      : delimiter_(hierarchy_delimiter(listed, personal)) {
    std::ranges::copy_if(listed, std::back_inserter(candidates_), can_hold_a_folder);
    // Inserted before "", so with the prefix "INBOX." a Sent folder is first sought as
    // "INBOX.Sent", and only then as "Sent".
    if (personal && !personal->prefix.empty()) prefixes_.insert(prefixes_.begin(), personal->prefix);
    // Servers that keep folders below INBOX do not all say so with NAMESPACE.
    prefixes_.push_back(std::string(inbox_mailbox) + delimiter_);
  }

  [[nodiscard]] const imap::ListedMailbox* find(const Role& role) const {
    // An attribute outranks every name, under any prefix.
    if (const auto* marked = marked_with(role.attribute)) return marked;
    if (role.folder == FolderKind::Archive) {
      // \All marks a mailbox holding every message, taken for Archive only when no mailbox is
      // marked \Archive.
      if (const auto* everything = marked_with("\\All")) return everything;
    }
    return named(role);
  }

 private:
  [[nodiscard]] const imap::ListedMailbox* marked_with(std::string_view attribute) const {
    const auto found = std::ranges::find_if(
        candidates_, [attribute](const imap::ListedMailbox& mailbox) { return has_attribute(mailbox, attribute); });
    return found == candidates_.end() ? nullptr : &*found;
  }

  [[nodiscard]] const imap::ListedMailbox* named(const Role& role) const {
    // Prefixes are the outer loop: every name is tried under the first prefix before any name
    // under the next one.
    for (const std::string& prefix : prefixes_) {
      for (const std::string_view name : role.names) {
        // Only the role's name is respelt; the prefix carries the server's delimiter already. With
        // '.' as delimiter, "[Gmail]/Sent Mail" is sought as "[Gmail].Sent Mail".
        const std::string wanted = prefix + with_delimiter(name);
        const auto found = std::ranges::find_if(candidates_, [&wanted](const imap::ListedMailbox& mailbox) {
          // Matched against the name the server sent, ignoring ASCII case.
          return equals_ignoring_ascii_case(mailbox.sent_name, wanted);
        });
        if (found != candidates_.end()) return &*found;
      }
    }
    return nullptr;
  }

  [[nodiscard]] std::string with_delimiter(std::string_view name) const {
    std::string spelt(name);
    std::ranges::replace(spelt, '/', delimiter_);
    return spelt;
  }

  char delimiter_;
  std::vector<imap::ListedMailbox> candidates_;
  // Starts with the empty prefix, so names are sought at the top level.
  std::vector<std::string> prefixes_{""};
};

}  // namespace

MailboxMap assign_mailbox_roles(std::span<const imap::ListedMailbox> listed,
                                const std::optional<imap::Namespace>& personal) {
  const RoleFinder finder(listed, personal);
  MailboxMap map;
  for (const Role& role : roles) {
    // A role no mailbox fits is left out of the map.
    if (const auto* mailbox = finder.find(role)) map.assign(role.folder, mailbox->sent_name);
  }
  return map;
}

}  // namespace mail::engine::live
