/*
 * Implements the grammar building blocks over a Reader. Each parser either consumes its rule and
 * returns the value, or returns an error from expected_at that names what was wanted and where. On
 * failure the reader may already have moved, so a caller that wants to try another rule keeps its
 * own copy, as parse_numbered_data does. Strings come quoted with backslash escapes, as literals
 * with a byte count, or for astring as a bare run. Flags are normalised so that system flags share
 * one spelling.
 */
#include "engine/imap/primitives.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/imap/keyword.h"
#include "platform/text/ascii.h"

namespace mail::engine::imap {
namespace {

using namespace std::string_view_literals;

// Besides controls, space and DEL, these bytes never belong to an atom; ']' is listed, but
// is_astring_char lets it back in.
constexpr std::string_view atom_specials = "(){%*\"\\]";

constexpr std::array system_flags = {"\\Answered"sv, "\\Flagged"sv, "\\Deleted"sv,
                                     "\\Seen"sv,     "\\Draft"sv,   "\\Recent"sv};

bool is_plain_quoted_char(char c) { return is_text_char(c) && c != '"' && c != '\\'; }

// Upper-cases the flag and compares it with each system flag by is_keyword. On a match it returns
// the table's spelling, so "\SEEN" comes back as "\Seen"; any other flag is returned as given.
std::string spelt_as_system_flag(std::string flag) {
  const std::string upper = upper_case(flag);
  const auto known = std::ranges::find_if(system_flags, [&](std::string_view name) { return is_keyword(name, upper); });
  return known == system_flags.end() ? flag : std::string(*known);
}

}  // namespace


// Bytes of 0x80 and above fail the range test whether char is signed or not, so 8-bit text never
// forms an atom.
bool is_atom_char(char c) { return c > ' ' && c < '\x7f' && !atom_specials.contains(c); }

bool is_astring_char(char c) { return is_atom_char(c) || c == ']'; }

bool is_text_char(char c) { return c != '\r' && c != '\n' && c != '\0'; }

Parsed<void> parse_sp(Reader& reader) {
  if (!reader.skip(' ')) return expected_at(reader, "' '");
  return {};
}

Parsed<void> parse_crlf(Reader& reader) {
  // Both bytes are needed, in this order, so a bare LF fails.
  if (!reader.skip('\r') || !reader.skip('\n')) return expected_at(reader, "CRLF");
  return {};
}

Parsed<std::string_view> parse_atom(Reader& reader) {
  const std::string_view atom = reader.take_while(is_atom_char);
  if (atom.empty()) return expected_at(reader, "an atom");
  return atom;
}

Parsed<std::uint32_t> parse_number(Reader& reader) {
  const std::string_view digits = reader.take_while(orvo::text::is_ascii_digit);
  if (digits.empty()) return expected_at(reader, "a number");
  std::uint32_t number = 0;
  // The digits are all ASCII, so the only failure left is overflow: "4294967296" does not fit 32
  // bits and is refused rather than wrapped.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc{}) {
    return std::unexpected("number " + std::string(digits) + " is too large");
  }
  return number;
}

Parsed<std::uint32_t> parse_nz_number(Reader& reader) {
  // Kept so that an error for zero points at the number, not past it; other errors from
  // parse_number pass through as they are.
  const std::size_t start = reader.position();
  auto number = parse_number(reader);
  if (number && *number == 0) return expected_at(start, "a non-zero number");
  return number;
}

Parsed<std::string> parse_quoted(Reader& reader) {
  if (!reader.skip('"')) return expected_at(reader, "'\"'");
  std::string text;
  while (true) {
    // Each pass takes plain characters, then ends at '"' or takes one escaped '"' or '\'. So
    // "a\"b" gives a"b, while CR, LF or NUL inside the quotes fails at that byte.
    text += reader.take_while(is_plain_quoted_char);
    if (reader.skip('"')) return text;
    if (!reader.skip('\\')) return expected_at(reader, "the closing '\"'");
    if (!reader.next_is('"') && !reader.next_is('\\')) return expected_at(reader, "'\"' or '\\' after '\\'");
    text += reader.take(1);
  }
}

Parsed<std::string_view> parse_literal(Reader& reader) {
  if (!reader.skip('{')) return expected_at(reader, "'{'");
  const auto size = parse_number(reader);
  if (!size) return std::unexpected(size.error());
  if (!reader.skip('}')) return expected_at(reader, "'}'");
  if (auto crlf = parse_crlf(reader); !crlf) return std::unexpected(crlf.error());
  // A response arrives complete, so a literal must be wholly present: "{5}" with three bytes left
  // is an error, not a wait.
  if (reader.remaining() < *size) return expected_at(reader, std::to_string(*size) + " bytes of literal data");
  return reader.take(*size);
}

Parsed<std::string> parse_string(Reader& reader) {
  // Anything but '"' is tried as a literal, so a bare atom fails with "'{'" expected.
  if (reader.next_is('"')) return parse_quoted(reader);
  const auto literal = parse_literal(reader);
  if (!literal) return std::unexpected(literal.error());
  return std::string(*literal);
}

Parsed<std::string> parse_astring(Reader& reader) {
  // Unlike an atom, the bare form may hold ']'.
  if (reader.next_is('"') || reader.next_is('{')) return parse_string(reader);
  const std::string_view atom = reader.take_while(is_astring_char);
  if (atom.empty()) return expected_at(reader, "a string");
  return std::string(atom);
}

Parsed<std::optional<std::string>> parse_nstring(Reader& reader) {
  if (reader.next_is('"') || reader.next_is('{')) return parse_string(reader);
  const std::size_t start = reader.position();
  if (!is_keyword(reader.take_while(is_atom_char), "NIL")) {
    return expected_at(start, "a string or NIL");
  }
  return std::nullopt;
}

Parsed<std::string> parse_flag(Reader& reader) {
  // A leading backslash marks a system or extension flag, and only those are looked up in the
  // table.
  const bool is_system = reader.skip('\\');
  const auto atom = parse_atom(reader);
  if (!atom) return std::unexpected(atom.error());
  if (!is_system) return std::string(*atom);
  return spelt_as_system_flag("\\" + std::string(*atom));
}

Parsed<std::vector<std::string>> parse_flag_list(Reader& reader) {
  std::vector<std::string> flags;
  // Flags are kept in the order sent, duplicates included; the first bad flag fails the whole
  // list.
  auto list = parse_list(reader, [&flags](Reader& item) -> Parsed<void> {
    auto flag = parse_flag(item);
    if (!flag) return std::unexpected(flag.error());
    flags.push_back(std::move(*flag));
    return {};
  });
  if (!list) return std::unexpected(list.error());
  return flags;
}

std::string_view parse_text(Reader& reader) { return reader.take_while(is_text_char); }

}  // namespace mail::engine::imap
