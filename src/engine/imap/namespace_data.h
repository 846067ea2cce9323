#pragma once

#include "engine/imap/primitives.h"
#include "engine/imap/response.h"

namespace mail::engine::imap {

// Namespace_Response after its keyword: SP namespace SP namespace SP namespace, each NIL
// or a parenthesised run of ("prefix" "delimiter" *extension) descriptions.
Parsed<Namespaces> parse_namespace_data(Reader& reader);

}  // namespace mail::engine::imap
