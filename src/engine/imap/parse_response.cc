/*
 * Turns one complete response, CRLF included, into a Response variant. parse_any_response chooses
 * by the first byte between a continuation request, untagged data and a tagged completion, then
 * demands CRLF and the end of the bytes. Untagged data go to parse_numbered_data when a digit
 * follows "* ", to parse_resp_text for a status condition, or to the mailbox_data table by
 * keyword. Anything unrecognised becomes OtherUntagged with its raw text, which a saved Reader
 * copy lets a branch rewind to. parse_response adds a quoted excerpt of the line to any error.
 */
#include "engine/imap/parse_response.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/imap/keyword.h"
#include "engine/imap/mailbox_list.h"
#include "engine/imap/msg_att.h"
#include "engine/imap/namespace_data.h"
#include "engine/imap/primitives.h"
#include "engine/imap/response_text.h"
#include "platform/text/ascii.h"

namespace mail::engine::imap {
namespace {

// The number of bytes of the first line an error quotes; a longer line is cut off and marked with
// "...".
constexpr std::size_t max_excerpt_size = 80;

// A tag is any astring character but '+', as the IMAP tag rule has it.
bool is_tag_char(char c) { return is_astring_char(c) && c != '+'; }

// Zero or more "SP item", tolerating the blank some servers leave before the CRLF.
template <class T>
Parsed<std::vector<T>> parse_spaced_items(Reader& reader, Parsed<T> (*parse_item)(Reader&)) {
  std::vector<T> items;
  // The space is consumed before the CR check, so "* SEARCH 2 3 \r\n" gives [2, 3] and leaves the
  // CRLF. "* SEARCH\r\n" gives an empty vector.
  while (reader.skip(' ') && !reader.next_is('\r')) {
    auto item = parse_item(reader);
    if (!item) return std::unexpected(item.error());
    items.push_back(std::move(*item));
  }
  return items;
}

Parsed<Response> parse_capability_data(Reader& reader) {
  const auto names = parse_spaced_items(reader, parse_atom);
  if (!names) return std::unexpected(names.error());
  return Capabilities{{names->begin(), names->end()}};
}

Parsed<Response> parse_search_data(Reader& reader) {
  auto numbers = parse_spaced_items(reader, parse_nz_number);
  if (!numbers) return std::unexpected(numbers.error());
  return SearchResult{std::move(*numbers)};
}

Parsed<Response> parse_flags_data(Reader& reader) {
  if (auto sp = parse_sp(reader); !sp) return std::unexpected(sp.error());
  auto flags = parse_flag_list(reader);
  if (!flags) return std::unexpected(flags.error());
  return MailboxFlags{std::move(*flags)};
}

Parsed<Response> parse_list_data(Reader& reader) {
  if (auto sp = parse_sp(reader); !sp) return std::unexpected(sp.error());
  return parse_mailbox_list(reader);
}

// Its grammar is not known here, so it runs to the response's final CRLF.
Parsed<Response> parse_other_untagged(Reader& reader) {
  // The last two bytes are taken to be the CRLF, which parse_any_response checks next. With fewer
  // than two bytes left the text is empty and that check fails.
  const std::size_t size = reader.remaining() < 2 ? 0 : reader.remaining() - 2;
  return OtherUntagged{std::string(reader.take(size))};
}

Parsed<Response> parse_namespaces(Reader& reader) { return parse_namespace_data(reader); }

// Keywords of untagged data that do not start with a number. They are tried in this order and the
// first match wins.
constexpr std::array<std::pair<std::string_view, Parsed<Response> (*)(Reader&)>, 5> mailbox_data = {{
    {"CAPABILITY", parse_capability_data},
    {"FLAGS", parse_flags_data},
    {"LIST", parse_list_data},
    {"NAMESPACE", parse_namespaces},
    {"SEARCH", parse_search_data},
}};

// message-data and EXISTS; other "* n KEYWORD" responses (RECENT ...) are passed on.
Parsed<Response> parse_numbered_data(Reader& reader) {
  // A copy from before the number. An unknown keyword rewinds to it so OtherUntagged keeps "n
  // KEYWORD ..." whole, and a zero number is reported at it.
  const Reader start = reader;
  const auto number = parse_number(reader);
  if (!number) return std::unexpected(number.error());
  if (auto sp = parse_sp(reader); !sp) return std::unexpected(sp.error());
  const auto keyword = parse_atom(reader);
  if (!keyword) return std::unexpected(keyword.error());
  // EXISTS accepts 0 for an empty mailbox. Only EXPUNGE and FETCH go on to the non-zero check
  // below.
  if (is_keyword(*keyword, "EXISTS")) return MessageCount{*number};
  if (!is_keyword(*keyword, "EXPUNGE") && !is_keyword(*keyword, "FETCH")) return parse_other_untagged(reader = start);
  if (*number == 0) return expected_at(start, "a non-zero message number");
  if (is_keyword(*keyword, "EXPUNGE")) return Expunged{*number};
  if (auto sp = parse_sp(reader); !sp) return std::unexpected(sp.error());
  return parse_msg_att(reader, *number);
}

Parsed<Response> parse_response_data(Reader& reader) {
  if (auto sp = parse_sp(reader); !sp) return std::unexpected(sp.error());
  // A digit right after "* " can only start numbered data; every keyword starts with a letter.
  if (reader.next_matches(orvo::text::is_ascii_digit)) return parse_numbered_data(reader);
  const Reader start = reader;
  const auto keyword = parse_atom(reader);
  if (!keyword) return std::unexpected(keyword.error());
  // Status conditions are checked before the table; the status response keeps an empty tag.
  if (const auto condition = condition_named(*keyword)) return parse_resp_text(reader, {.condition = *condition});
  for (const auto& [name, parse_data] : mailbox_data) {
    if (is_keyword(*keyword, name)) return parse_data(reader);
  }
  // Rewinds to the keyword, so that "* STATUS ..." is kept as "STATUS ...".
  return parse_other_untagged(reader = start);
}

Parsed<Response> parse_response_tagged(Reader& reader) {
  const std::string_view tag = reader.take_while(is_tag_char);
  if (tag.empty()) return expected_at(reader, "'*', '+' or a tag");
  if (auto sp = parse_sp(reader); !sp) return std::unexpected(sp.error());
  const std::size_t keyword_start = reader.position();
  const auto keyword = parse_atom(reader);
  // A missing atom, an unknown word, PREAUTH and BYE all fail this check alike, reported at the
  // keyword's start.
  const auto condition = keyword ? condition_named(*keyword) : std::nullopt;
  if (condition != Condition::ok && condition != Condition::no && condition != Condition::bad) {
    return expected_at(keyword_start, "OK, NO or BAD");
  }
  return parse_resp_text(reader, {.tag = std::string(tag), .condition = *condition});
}

// "+" [SP text]: the text stays as sent, Base64 or prose.
Parsed<Response> parse_continue_req(Reader& reader) {
  // The blank is optional, so "+\r\n" gives an empty text.
  reader.skip(' ');
  return ContinuationRequest{std::string(parse_text(reader))};
}

Parsed<Response> parse_any_response(Reader& reader) {
  auto response = reader.skip('+')   ? parse_continue_req(reader)
                  : reader.skip('*') ? parse_response_data(reader)
                                     : parse_response_tagged(reader);
  if (!response) return response;
  if (auto crlf = parse_crlf(reader); !crlf) return std::unexpected(crlf.error());
  // The bytes must hold exactly one response; anything after its CRLF rejects it.
  if (!reader.at_end()) return expected_at(reader, "the end of the response");
  return response;
}

// The start of the first line, with anything unprintable masked, for an error to quote.
std::string excerpt(std::string_view bytes) {
  // With no CR or LF, find_first_of returns npos and the whole input counts as the line.
  const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
  std::string quoted = "\"";
  // Bytes outside printable ASCII, UTF-8 included, are shown as '?'.
  for (const char c : line.substr(0, max_excerpt_size)) quoted += (c >= ' ' && c <= '~') ? c : '?';
  return quoted + (line.size() > max_excerpt_size ? "...\"" : "\"");
}

}  // namespace

std::expected<Response, std::string> parse_response(std::string_view bytes) {
  Reader reader(bytes);
  auto response = parse_any_response(reader);
  if (!response) return std::unexpected("invalid IMAP response " + excerpt(bytes) + ": " + response.error());
  return response;
}

}  // namespace mail::engine::imap
