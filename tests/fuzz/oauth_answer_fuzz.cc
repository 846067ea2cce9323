// Arbitrary bytes through both readers of what comes back during an OAuth sign-in:
// as a request that reached the loopback listener, and as the token endpoint's answer.
// Besides not crashing and ending, an answer may only give tokens with an access token.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "oauth/redirect_query.h"
#include "oauth/token_response.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  [[maybe_unused]] const auto query = mail::oauth::read_redirect_query(bytes);
  if (const auto tokens = mail::oauth::read_token_response(bytes); tokens && tokens->access_token.empty()) std::abort();
  return 0;
}
