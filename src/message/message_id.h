#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "message/server_location.h"

namespace mail::message {

// A Message-ID without the blanks and angle brackets around it: the part that names
// the message, however a header or a record happens to write it.
std::string_view bare_message_id(std::string_view message_id);

// A message's stable 128-bit identifier.
struct MessageId {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  // 36 lower-case hexadecimal characters in the groups 8-4-4-4-12.
  [[nodiscard]] std::string to_string() const;
  // The form above, in either case; anything else is no id.
  static std::optional<MessageId> parse(std::string_view text);
  // The id of a message that carries this Message-ID. Blanks and angle brackets around it
  // do not count, so a message fetched again, or from another folder, keeps its id. One
  // that is empty without them identifies nothing: such messages would all share one id.
  static std::optional<MessageId> from_message_id(std::string_view message_id);
  // The id of a message without a Message-ID, from where the server keeps it: the same
  // message is given the same id on every fetch, so it is not listed twice and what was
  // done to it stays with it.
  static MessageId from_server_location(const ServerLocation& location);
  // The id of a message without a Message-ID whose place on a server is not known: the
  // same bytes are given the same id.
  static MessageId from_content(std::string_view raw);
  // A fresh version-4 UUID.
  static MessageId random();

  friend auto operator<=>(const MessageId&, const MessageId&) = default;
};

}  // namespace mail::message

template <>
struct std::hash<mail::message::MessageId> {
  std::size_t operator()(const mail::message::MessageId& id) const noexcept {
    return std::hash<std::uint64_t>()(id.high ^ (id.low * 0x9e3779b97f4a7c15ULL));
  }
};
