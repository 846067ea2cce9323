/*
 * Computes SHA-256 through OpenSSL's one-shot call, writing the digest straight into a string of
 * its fixed length.
 */
#include "platform/crypto/sha256.h"

#include <openssl/sha.h>

namespace orvo::crypto {

std::string sha256(std::string_view bytes) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  ::SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
           reinterpret_cast<unsigned char*>(digest.data()));
  return digest;
}

}  // namespace orvo::crypto
