#pragma once

#include "engine/imap/primitives.h"
#include "engine/imap/response.h"

namespace mail::engine::imap {

// A hierarchy delimiter, as LIST and NAMESPACE give it: one quoted character, or NIL
// for a flat namespace.
Parsed<std::optional<char>> parse_delimiter(Reader& reader);

// mailbox-list: "(" [attributes] ")" SP (DQUOTE QUOTED-CHAR DQUOTE / NIL) SP mailbox,
// the part of "* LIST" after its keyword. The name may come as an atom, a quoted string
// or a literal.
Parsed<ListedMailbox> parse_mailbox_list(Reader& reader);

}  // namespace mail::engine::imap
