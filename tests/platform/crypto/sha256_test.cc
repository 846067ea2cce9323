/*
 * Checks the SHA-256 function against two fixed digests, compared as lowercase hexadecimal text so
 * that a mismatch prints readably.
 */
#include "platform/crypto/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace orvo::crypto {
namespace {

std::string hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (const char byte : bytes) {
    // High nibble first, then low, going through unsigned char so that bytes above 0x7f index the
    // table instead of going negative.
    text += digits[static_cast<unsigned char>(byte) >> 4];
    text += digits[static_cast<unsigned char>(byte) & 0xf];
  }
  return text;
}

// FIPS 180-2 and the digest of nothing.
TEST(Sha256, KnownDigests) {
  EXPECT_EQ(hex(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace orvo::crypto
