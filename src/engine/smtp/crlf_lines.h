#pragma once

#include <string>
#include <string_view>

namespace mail::engine::smtp {

// `text` with every line break, however it is spelt (CRLF, a bare LF, a bare CR),
// written as CRLF: the only line end mail may carry on the wire.
std::string with_crlf_line_breaks(std::string_view text);

}  // namespace mail::engine::smtp
