#pragma once

#include <optional>

#include "actions/mail_action.h"
#include "state/local_change.h"

namespace mail::actions {

// The change a local-first mutation records: read and starred changes with their new
// value, moves with the destination's key, purges as they are, naming every message
// the command changed so that a bulk command is one action.
MailAction to_mail_action(const state::LocalChange& change);

// The local change an action makes to messages, so that one invoked by another program
// reaches the store and the server like the window's own; none for an action that
// changes only the document (labels, folders, drafts) or names no folder the server
// has. Ids are normalised as applying the action does; those that are no message id
// are left out.
std::optional<state::LocalChange> to_local_change(const MailAction& action);

}  // namespace mail::actions
