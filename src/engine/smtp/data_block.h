#pragma once

#include <string>
#include <string_view>

namespace mail::engine::smtp {

// A message as it follows DATA: every line ended by CRLF, the last one included; a
// "." put before each line that starts with one, which the server takes off again;
// and the lone "." line that ends the message. Without the added dots, a line of the
// message holding only "." would end it early, and the rest would be read as commands.
std::string data_block(std::string_view message);

}  // namespace mail::engine::smtp
