/*
 * Percent-encodes a byte string, leaving only the unreserved characters as they are.
 */
#include "platform/uri/percent_encode.h"

#include "platform/text/ascii.h"

namespace orvo::uri {
namespace {

bool is_unreserved(char c) {
  return orvo::text::is_ascii_alphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percent_encode(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(bytes.size());
  for (const char c : bytes) {
    if (is_unreserved(c)) {
      encoded += c;
      continue;
    }
    // The cast to unsigned makes bytes above 0x7F index the digit table by their high nibble
    // instead of going negative. For example, a space (0x20) becomes "%20".
    const auto byte = static_cast<unsigned char>(c);
    encoded += '%';
    encoded += digits[byte >> 4];
    encoded += digits[byte & 0xf];
  }
  return encoded;
}

}  // namespace orvo::uri
