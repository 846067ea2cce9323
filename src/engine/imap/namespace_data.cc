/*
 * Parses the three namespace lists of a NAMESPACE response. parse_namespace_data reads a blank and
 * then a namespace three times; parse_namespace takes NIL or a parenthesised run of descriptions;
 * parse_description reads a prefix string, a delimiter via parse_delimiter and any extensions,
 * which skip_extension reads and drops. Every step returns the first error it meets unchanged, so
 * one bad description rejects the whole response.
 */
#include "engine/imap/namespace_data.h"

#include "engine/imap/keyword.h"
#include "engine/imap/mailbox_list.h"

namespace mail::engine::imap {
namespace {

// Takes only spaces, possibly none, which is how zero or more blanks around descriptions are let
// through.
void skip_blanks(Reader& reader) {
  reader.take_while([](char c) { return c == ' '; });
}

// SP string SP "(" string *(SP string) ")": a name and its values, which nothing here
// needs.
Parsed<void> skip_extension(Reader& reader) {
  if (auto name = parse_string(reader); !name) return std::unexpected(name.error());
  if (auto sp = parse_sp(reader); !sp) return std::unexpected(sp.error());
  return parse_list(reader, [](Reader& values) -> Parsed<void> {
    if (auto value = parse_string(values); !value) return std::unexpected(value.error());
    return {};
  });
}

Parsed<Namespace> parse_description(Reader& reader) {
  if (!reader.skip('(')) return expected_at(reader, "'('");
  auto prefix = parse_string(reader);
  if (!prefix) return std::unexpected(prefix.error());
  if (auto sp = parse_sp(reader); !sp) return std::unexpected(sp.error());
  const auto delimiter = parse_delimiter(reader);
  if (!delimiter) return std::unexpected(delimiter.error());
  // Each extension starts with a blank. The loop stops at the first byte that is not one, and that
  // byte must then be ')'; ("" "/" "X" ("a" "b")) thus reads one extension.
  while (reader.skip(' ')) {
    if (auto extension = skip_extension(reader); !extension) return std::unexpected(extension.error());
  }
  if (!reader.skip(')')) return expected_at(reader, "')'");
  return Namespace{.prefix = std::move(*prefix), .delimiter = *delimiter};
}

// Descriptions follow each other without a blank, though some servers put one in;
// "()" is taken for NIL.
Parsed<std::vector<Namespace>> parse_namespace(Reader& reader) {
  if (!reader.next_is('(')) {
    const std::size_t start = reader.position();
    // Anything not opening with '(' must be the atom NIL. The error points at where the atom
    // started, not past the bytes just taken.
    if (!is_keyword(reader.take_while(is_atom_char), "NIL")) return expected_at(start, "'(' or NIL");
    return std::vector<Namespace>{};
  }
  reader.skip('(');
  std::vector<Namespace> spaces;
  // Blanks are skipped before the first description and after each one, so both "((...)(...))" and
  // "((...) (...))" give two namespaces.
  for (skip_blanks(reader); !reader.skip(')'); skip_blanks(reader)) {
    auto description = parse_description(reader);
    if (!description) return std::unexpected(description.error());
    spaces.push_back(std::move(*description));
  }
  return spaces;
}

}  // namespace

Parsed<Namespaces> parse_namespace_data(Reader& reader) {
  Namespaces namespaces;
  // The order of these pointers fixes which namespace is which: the first is personal, the second
  // other users' and the third shared.
  for (std::vector<Namespace>* kind : {&namespaces.personal, &namespaces.other_users, &namespaces.shared}) {
    if (auto sp = parse_sp(reader); !sp) return std::unexpected(sp.error());
    auto spaces = parse_namespace(reader);
    if (!spaces) return std::unexpected(spaces.error());
    *kind = std::move(*spaces);
  }
  return namespaces;
}

}  // namespace mail::engine::imap
