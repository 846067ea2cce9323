/*
 * Gathers the account's mailbox names and the mailbox map in one session. The personal namespace
 * comes first, asked only when the server offers NAMESPACE. Then a LIST of every mailbox follows,
 * with special-use attributes when SPECIAL-USE is offered. The listed mailboxes and the namespace
 * go to assign_mailbox_roles, and their names are copied out in the server's order; any error from
 * supports() or run() ends the listing with that error.
 */
#include "engine/live/list_folders.h"

#include "engine/live/mailbox_roles.h"

namespace mail::engine::live {
namespace {

// The first personal namespace is where a user's own folders are made.
std::expected<std::optional<imap::Namespace>, std::string> personal_namespace(ImapSession& session) {
  const auto known = session.supports("NAMESPACE");
  if (!known) return std::unexpected(known.error());
  // A server without NAMESPACE is no failure: the roles are then sought at the top level and below
  // INBOX.
  if (!*known) return std::nullopt;
  const auto answer = session.run(session.commands().namespaces());
  if (!answer) return std::unexpected(answer.error());
  for (const imap::Response& response : *answer) {
    const auto* namespaces = std::get_if<imap::Namespaces>(&response);
    // Only the first personal namespace of the first Namespaces response counts; an answer with
    // none leaves the namespace unknown.
    if (namespaces != nullptr && !namespaces->personal.empty()) return namespaces->personal.front();
  }
  return std::nullopt;
}

std::expected<std::vector<imap::ListedMailbox>, std::string> listed_mailboxes(ImapSession& session) {
  const auto special_use = session.supports("SPECIAL-USE");
  if (!special_use) return std::unexpected(special_use.error());
  auto listing =
      session.run(*special_use ? session.commands().list_all_with_special_use() : session.commands().list_all());
  if (!listing) return std::unexpected(listing.error());
  std::vector<imap::ListedMailbox> listed;
  for (imap::Response& response : *listing) {
    // Untagged responses other than listed mailboxes are skipped; each mailbox is moved out, as
    // the answer is not read again.
    if (auto* mailbox = std::get_if<imap::ListedMailbox>(&response)) listed.push_back(std::move(*mailbox));
  }
  return listed;
}

}  // namespace

std::expected<ServerFolders, std::string> list_folders(ImapSession& session) {
  const auto personal = personal_namespace(session);
  if (!personal) return std::unexpected(personal.error());
  const auto listed = listed_mailboxes(session);
  if (!listed) return std::unexpected(listed.error());
  ServerFolders folders{.mailboxes = assign_mailbox_roles(*listed, *personal)};
  // Names keep every mailbox listed, even the ones no role may take, such as \Noselect ones.
  for (const imap::ListedMailbox& mailbox : *listed) folders.names.push_back(mailbox.name);
  return folders;
}

}  // namespace mail::engine::live
