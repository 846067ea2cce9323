/*
 * Converts between local changes and the four message actions. to_mail_action writes ids as
 * strings and a move's destination as its folder key. to_local_change parses them back,
 * normalising ids and dropping those that are no message id, and gives none for any other action
 * or for a move to a key that names no standard folder.
 */
#include "actions/local_change_action.h"

#include "actions/id_list.h"
#include "message/folder_kind.h"
#include "platform/variant/overloaded.h"

namespace mail::actions {
namespace {

using state::LocalChange;

std::vector<message::MessageId> message_ids(const std::vector<std::string>& ids) {
  std::vector<message::MessageId> parsed;
  for (const std::string& id : normalize_ids(ids)) {
    // Example: " a ", "a" and "bad" normalise to "a" and "bad"; "bad" is left out when it does not
    // parse as a message id.
    if (const auto message = message::MessageId::parse(id)) parsed.push_back(*message);
  }
  return parsed;
}

}  // namespace

MailAction to_mail_action(const LocalChange& change) {
  std::vector<std::string> ids;
  for (const message::MessageId& id : change.ids) ids.push_back(id.to_string());
  switch (change.kind) {
    // value holds the new read state here and the new starred state on the next line.
    case LocalChange::Kind::SetRead: return action::SetRead{std::move(ids), change.value};
    case LocalChange::Kind::SetStarred: return action::SetStarred{std::move(ids), change.value};
    case LocalChange::Kind::Move:
      return action::Move{std::move(ids), std::string(message::identifier(change.destination))};
    // A purge carries only its ids.
    case LocalChange::Kind::Purge: return action::Purge{std::move(ids)};
  }
  return action::Purge{std::move(ids)};
}

std::optional<LocalChange> to_local_change(const MailAction& action) {
  return std::visit(
      orvo::Overloaded{
          [](const action::SetRead& change) -> std::optional<LocalChange> {
            return LocalChange{.kind = LocalChange::Kind::SetRead, .ids = message_ids(change.ids), .value = change.read};
          },
          [](const action::SetStarred& change) -> std::optional<LocalChange> {
            return LocalChange{
                .kind = LocalChange::Kind::SetStarred, .ids = message_ids(change.ids), .value = change.starred};
          },
          [](const action::Move& change) -> std::optional<LocalChange> {
            const auto folder = message::folder_from_identifier(change.folder);
            // A move to a key that names no standard folder gives no local change at all.
            if (!folder) return std::nullopt;
            return LocalChange{.kind = LocalChange::Kind::Move, .ids = message_ids(change.ids), .destination = *folder};
          },
          [](const action::Purge& change) -> std::optional<LocalChange> {
            return LocalChange{.kind = LocalChange::Kind::Purge, .ids = message_ids(change.ids)};
          },
          [](const auto&) -> std::optional<LocalChange> { return std::nullopt; },
      },
      action);
}

}  // namespace mail::actions
