/*
 * Answers whether the current account's server has a folder, and builds the status and sidebar
 * sentences for a folder it lacks; every sentence ends with the same clause from no_folder.
 */
#include "state/folder_availability.h"

namespace mail::state {
namespace {

std::string no_folder(message::FolderKind folder) {
  return "this account's server has no " + std::string(message::display_name(folder)) + " folder";
}

}  // namespace

bool folder_available(const AccountEntry& account, message::FolderKind folder) {
  // An account whose server_mailboxes is still empty passes every folder, so nothing is refused
  // before that list is set.
  return !account.server_mailboxes || account.server_mailboxes->has(folder);
}

std::string unavailable_folder_status(message::FolderKind folder) {
  return std::string(message::display_name(folder)) + " isn't available: " + no_folder(folder);
}

std::string refused_move_status(message::FolderKind destination) {
  return "Not moved to " + std::string(message::display_name(destination)) + ": " + no_folder(destination);
}

std::string unavailable_folder_description(message::FolderKind folder) { return "Unavailable: " + no_folder(folder); }

}  // namespace mail::state
