/*
 * Converts between bytes and Base64 text, three bytes to four six-bit characters at a time.
 * Encoding serves both alphabets and pads only the standard form. Decoding accepts only padded
 * standard text whose length is a multiple of four, with padding only in the final quantum and
 * unused bits zero.
 */
#include "platform/crypto/base64.h"

#include <algorithm>
#include <cstdint>

namespace orvo::crypto {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view url_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t group_bytes = 3;
constexpr std::size_t quantum_chars = 4;

// Reading zero past the end lets a final one- or two-byte group be packed as if it were full.
std::uint32_t byte_at(std::string_view bytes, std::size_t index) {
  return index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0;
}

std::optional<std::uint32_t> sextet_value(char c) {
  const std::size_t value = alphabet.find(c);
  if (value == std::string_view::npos) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::size_t padding_of(std::string_view quantum) {
  if (quantum.ends_with("==")) return 2;
  return quantum.ends_with('=') ? 1 : 0;
}

// Appends the bytes of one four-character quantum; false when it is malformed.
bool decode_quantum(std::string_view quantum, std::string& bytes) {
  const std::size_t padding = padding_of(quantum);
  std::uint32_t bits = 0;
  for (std::size_t index = 0; index < quantum_chars - padding; ++index) {
    const auto value = sextet_value(quantum[index]);
    if (!value) return false;
    // The four sextets fill bits 23 down to 0, with the first character highest.
    bits |= *value << (18 - 6 * index);
  }
  // These are the bits that no output byte uses. For "QQ==", Q is 16, so bits is 0x400000 and
  // padding 2 gives the mask 0xffff. Those low bits are zero, so the one byte 0x41 is appended.
  const std::uint32_t unused_bits = (std::uint32_t{1} << (8 * padding)) - 1;
  if ((bits & unused_bits) != 0) return false;
  for (std::size_t index = 0; index < group_bytes - padding; ++index) {
    bytes += static_cast<char>((bits >> (16 - 8 * index)) & 0xff);
  }
  return true;
}

std::string encode(std::string_view bytes, std::string_view digits, bool padded) {
  std::string text;
  // Four characters are reserved per started group, so 4 bytes reserve 8.
  text.reserve((bytes.size() + group_bytes - 1) / group_bytes * quantum_chars);
  for (std::size_t at = 0; at < bytes.size(); at += group_bytes) {
    const std::size_t present = std::min(group_bytes, bytes.size() - at);
    const std::uint32_t bits = byte_at(bytes, at) << 16 | byte_at(bytes, at + 1) << 8 | byte_at(bytes, at + 2);
    // n bytes fill n + 1 characters; the rest of the quantum is padding.
    for (std::size_t index = 0; index <= present; ++index) text += digits[(bits >> (18 - 6 * index)) & 0x3f];
    // One byte leaves two "=" and two bytes leave one; the unpadded form just stops.
    if (padded) text.append(quantum_chars - 1 - present, '=');
  }
  return text;
}

}  // namespace

std::string base64_encode(std::string_view bytes) { return encode(bytes, alphabet, /*padded=*/true); }

std::string base64url_encode(std::string_view bytes) { return encode(bytes, url_alphabet, /*padded=*/false); }


std::optional<std::string> base64_decode(std::string_view text) {
  if (text.size() % quantum_chars != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / quantum_chars * group_bytes);
  for (std::size_t at = 0; at < text.size(); at += quantum_chars) {
    const std::string_view quantum = text.substr(at, quantum_chars);
    const bool last = at + quantum_chars == text.size();
    // "=" is accepted only in the last quantum.
    if (!last && padding_of(quantum) != 0) return std::nullopt;
    if (!decode_quantum(quantum, bytes)) return std::nullopt;
  }
  return bytes;
}

}  // namespace orvo::crypto
