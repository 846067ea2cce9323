/*
 * Turns a SeedMessage into the argument APPEND takes. Maildir flag letters become IMAP system
 * flags in a parenthesized list. The raw text, with every bare LF made CRLF, follows as a literal
 * whose size counts the converted bytes.
 */
#include "integration/seed_message.h"

#include <string_view>

namespace orvo::test_servers {
namespace {

std::string_view imap_flag(char letter) {
  switch (letter) {
    case 'D':
      return "\\Draft";
    case 'F':
      return "\\Flagged";
    case 'R':
      return "\\Answered";
    case 'S':
      return "\\Seen";
    case 'T':
      return "\\Deleted";
    default:
      // Letters other than D, F, R, S and T give an empty view, which flag_list skips.
      return {};
  }
}

std::string flag_list(std::string_view letters) {
  std::string list;
  for (const char letter : letters) {
    const std::string_view flag = imap_flag(letter);
    if (flag.empty()) continue;
    if (!list.empty()) list += ' ';
    list += flag;
  }
  // No flags give "()"; "SF" gives "(\Seen \Flagged)".
  return "(" + list + ")";
}

// IMAP servers may refuse a message with bare LF line ends.
std::string with_crlf_line_ends(std::string_view raw) {
  std::string text;
  text.reserve(raw.size() + raw.size() / 32);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // An LF that already follows a CR is left alone, so text with CRLF line ends passes through
    // unchanged.
    if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) text += '\r';
    text += raw[i];
  }
  return text;
}

}  // namespace

std::string append_item(const SeedMessage& message) {
  const std::string content = with_crlf_line_ends(message.raw);
  // The size is taken after conversion, because the literal must count the bytes actually sent.
  return flag_list(message.flags) + " {" + std::to_string(content.size()) + "+}\r\n" + content;
}

}  // namespace orvo::test_servers
