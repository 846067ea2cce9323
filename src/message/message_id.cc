/*
 * Derives 128-bit MessageIds in four ways and converts them to and from the 8-4-4-4-12 hexadecimal
 * text form. A Message-ID is hashed with FNV-1a twice, once per 64-bit half, from different
 * starting values. A server location or raw content goes through BLAKE3 behind a length-framed
 * label, cut to 16 bytes. A random id takes the bytes of a version-4 UUID. Byte sources are read
 * big-endian into high, then low.
 */
#include "message/message_id.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/blake3.h"
#include "platform/crypto/uuid.h"
#include "platform/text/ascii.h"

namespace mail::message {
namespace {

// Indices in the text where the hyphens stand; 32 digits and these 4 hyphens make text_length.
constexpr std::array<std::size_t, 4> hyphen_positions{8, 13, 18, 23};
constexpr std::size_t text_length = 36;

constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;
constexpr std::uint64_t fnv_offset_basis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t second_basis = 0x0102030405060708ULL;

// 64-bit FNV-1a: each byte is XORed in, then the hash is multiplied by the prime, wrapping modulo
// 2^64.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t basis) {
  std::uint64_t hash = basis;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= fnv_prime;
  }
  return hash;
}

// The first byte becomes the most significant. For example, bytes ab 00 00 00 00 00 00 01 give
// 0xab00000000000001.
std::uint64_t big_endian_word(const std::array<std::uint8_t, 16>& bytes, std::size_t first) {
  std::uint64_t word = 0;
  for (std::size_t index = first; index < first + 8; ++index) word = (word << 8) | bytes[index];
  return word;
}

// Each field is preceded by its length, so that no two different inputs run together
// into the same bytes, and each kind of input by its own label, so that a message's
// content can never hash to the id of a place.
void append_field(std::string& encoded, std::string_view field) {
  encoded += std::to_string(field.size());
  encoded += ':';
  encoded += field;
}

// Only the label is framed: "content" becomes "7:content". The length prefix fixes where the label
// ends, so the input can follow unframed.
MessageId hashed(std::string_view label, std::string_view input) {
  orvo::crypto::Blake3 hasher;
  std::string framed;
  append_field(framed, label);
  hasher.update(std::as_bytes(std::span(framed)));
  hasher.update(std::as_bytes(std::span(input)));
  // 16 bytes fill exactly high and low.
  const std::vector<std::byte> digest = hasher.finalize(16);
  std::array<std::uint8_t, 16> bytes{};
  std::ranges::transform(digest, bytes.begin(), [](std::byte b) { return std::to_integer<std::uint8_t>(b); });
  return MessageId{.high = big_endian_word(bytes, 0), .low = big_endian_word(bytes, 8)};
}

bool is_hyphen_position(std::size_t index) {
  for (std::size_t position : hyphen_positions) {
    if (index == position) return true;
  }
  return false;
}

}  // namespace

std::string_view bare_message_id(std::string_view message_id) {
  message_id = orvo::text::trim_blanks(message_id);
  while (!message_id.empty() && message_id.front() == '<') message_id.remove_prefix(1);
  while (!message_id.empty() && message_id.back() == '>') message_id.remove_suffix(1);
  return message_id;
}

std::string MessageId::to_string() const {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(text_length);
  for (int nibble = 0; nibble < 32; ++nibble) {
    // The check uses the text's current length, so each hyphen goes in just before a digit would
    // land at 8, 13, 18 or 23. Nibble 0 takes bits 60–63 of high, and nibble 16 takes the same
    // bits of low.
    if (is_hyphen_position(text.size())) text += '-';
    const std::uint64_t half = nibble < 16 ? high : low;
    const int shift = 60 - 4 * (nibble % 16);
    text += digits[(half >> shift) & 0xf];
  }
  return text;
}

std::optional<MessageId> MessageId::parse(std::string_view text) {
  if (text.size() != text_length) return std::nullopt;
  MessageId id;
  int nibble = 0;
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (is_hyphen_position(index)) {
      if (text[index] != '-') return std::nullopt;
      continue;
    }
    const auto value = orvo::text::ascii_hex_digit_value(text[index]);
    if (!value) return std::nullopt;
    std::uint64_t& half = nibble < 16 ? id.high : id.low;
    // After 16 digits, high is full and the rest go into low. The length and hyphen checks leave
    // exactly 32 digits.
    half = (half << 4) | *value;
    ++nibble;
  }
  return id;
}

std::optional<MessageId> MessageId::from_message_id(std::string_view message_id) {
  const std::string_view key = bare_message_id(message_id);
  // For example, "<>" strips to nothing and gives no id.
  if (key.empty()) return std::nullopt;
  return MessageId{.high = fnv1a(key, fnv_offset_basis), .low = fnv1a(key, second_basis)};
}

MessageId MessageId::from_server_location(const ServerLocation& location) {
  std::string encoded;
  append_field(encoded, location.account);
  append_field(encoded, location.mailbox);
  // The numbers are written as decimal text so they can be framed like the strings around them.
  append_field(encoded, std::to_string(location.uid_validity));
  append_field(encoded, std::to_string(location.uid));
  return hashed("server location", encoded);
}

MessageId MessageId::from_content(std::string_view raw) { return hashed("content", raw); }

MessageId MessageId::random() {
  const orvo::crypto::Uuid uuid = orvo::crypto::Uuid::random_v4();
  return MessageId{.high = big_endian_word(uuid.bytes, 0), .low = big_endian_word(uuid.bytes, 8)};
}

}  // namespace mail::message
