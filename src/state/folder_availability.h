#pragma once

#include <string>

#include "message/folder_kind.h"
#include "state/account_entry.h"

namespace mail::state {

// Whether the account's server has a mailbox for `folder`. Until its folders have
// been listed every folder counts as there.
bool folder_available(const AccountEntry& account, message::FolderKind folder);

// What the status line says when the user opens a folder the account lacks.
std::string unavailable_folder_status(message::FolderKind folder);

// What it says when a move to such a folder is refused.
std::string refused_move_status(message::FolderKind destination);

// What assistive technology says of such a folder in the sidebar.
std::string unavailable_folder_description(message::FolderKind folder);

}  // namespace mail::state
