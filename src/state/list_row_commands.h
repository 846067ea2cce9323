#pragma once

#include "state/mail_state.h"

namespace mail::state {

// The row of the list whose representative is `representative`; null when no row is.
const ListItem* list_item_of(const MailState& state, const MessageId& representative);

// Opens the row's message; the rest of its conversation is read with it, since the
// reader shows it all and the row stays unread while any message is.
void open_row(MailState& state, const MessageId& representative);

// A row's star speaks for its whole conversation: a row with any starred message
// unstars all of them, a row with none stars every one, so that a click always turns
// the drawn star over. False when no row has that representative.
bool toggle_row_star(MailState& state, const MessageId& representative);

}  // namespace mail::state
