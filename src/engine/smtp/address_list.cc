/*
 * Splits a typed recipient field into contacts. Pieces are separated by commas or semicolons, and
 * each is either a bare address or a name followed by an address in angle brackets.
 */
#include "engine/smtp/address_list.h"

#include "platform/text/ascii.h"

namespace mail::engine::smtp {
namespace {

// Quotes around a display name are only the typist's way of grouping it.
std::string_view without_quotes(std::string_view name) {
  while (!name.empty() && name.front() == '"') name.remove_prefix(1);
  while (!name.empty() && name.back() == '"') name.remove_suffix(1);
  return orvo::text::trim_blanks(name);
}

message::Contact contact_from_piece(std::string_view piece) {
  const auto open = piece.find('<');
  // Without a '>' after the '<', the whole piece is the address, so "Ann <ann@x" is kept as typed.
  const auto close = open == std::string_view::npos ? open : piece.find('>', open);
  if (close == std::string_view::npos) return {.address = std::string(piece)};
  message::Contact contact{.address = std::string(orvo::text::trim_blanks(piece.substr(open + 1, close - open - 1)))};
  if (const auto name = without_quotes(orvo::text::trim_blanks(piece.substr(0, open))); !name.empty()) {
    contact.name = std::string(name);
  }
  return contact;
}

}  // namespace

std::vector<message::Contact> split_address_list(std::string_view field) {
  std::vector<message::Contact> contacts;
  while (!field.empty()) {
    const auto separator = field.find_first_of(",;");
    if (const auto piece = orvo::text::trim_blanks(field.substr(0, separator)); !piece.empty()) {
      contacts.push_back(contact_from_piece(piece));
    }
    // Blank pieces, such as the one in "a@x,,b@x" or after a trailing separator, are dropped by
    // the check above.
    field = separator == std::string_view::npos ? std::string_view{} : field.substr(separator + 1);
  }
  return contacts;
}

}  // namespace mail::engine::smtp
