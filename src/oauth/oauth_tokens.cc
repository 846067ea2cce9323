/*
 * Converts OAuth tokens to and from the compact JSON the vault keeps, and decides when an access
 * token is due for refresh. Reading first parses with a callback that refuses a key repeated
 * within one object at any depth. read_field then checks the type of each known key before copying
 * it, and unknown keys are ignored. is_expired compares saturating sums, so large stored values
 * cannot wrap around.
 */
#include "oauth/oauth_tokens.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

namespace mail::oauth {
namespace {

using Json = nlohmann::ordered_json;

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  // Example: with a = max − 10 and b = 20, the result is max rather than the wrapped value 9.
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// nlohmann keeps the last of two equal keys without a word; the parser callback sees
// every key as it is read, one set of names per open object.
std::expected<Json, std::string> parse_without_repeated_keys(std::string_view text) {
  // Keeps a stack with one key set per open object, so the same key in a nested or sibling object
  // is not taken as a repeat.
  std::vector<std::set<std::string>> open_objects;
  std::optional<std::string> repeated;
  const auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) open_objects.emplace_back();
    if (event == Json::parse_event_t::object_end) open_objects.pop_back();
    if (event == Json::parse_event_t::key && !open_objects.back().insert(parsed.get<std::string>()).second) {
      // value_or keeps the first repeated key seen, and that key is the one the message names.
      repeated = repeated.value_or(parsed.get<std::string>());
    }
    // Returning true keeps every value, so the callback only watches and never prunes.
    return true;
  };
  Json json = Json::parse(text, watch, /*allow_exceptions=*/false);
  // With exceptions off, malformed input comes back as a discarded value instead of throwing.
  if (json.is_discarded()) return std::unexpected("not JSON");
  if (repeated) return std::unexpected("the key \"" + *repeated + "\" is given twice");
  return json;
}

template <class T>
bool has_type(const Json& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value.is_string();
  } else {
    // Only unsigned integers pass, so a negative or fractional number is refused rather than
    // converted.
    return value.is_number_unsigned();
  }
}

// An absent key leaves `into` at its default.
template <class T>
std::expected<void, std::string> read_field(const Json& object, const char* key, T& into) {
  const auto found = object.find(key);
  if (found == object.end()) return {};
  if (!has_type<T>(*found)) return std::unexpected(std::string(key) + " has the wrong type");
  into = found->template get<T>();
  return {};
}

}  // namespace

std::string to_json(const OAuthTokens& tokens) {
  return Json{{"access_token", tokens.access_token},
              {"refresh_token", tokens.refresh_token},
              {"expires_in", tokens.expires_in},
              {"obtained_at", tokens.obtained_at}}
      .dump();
}

std::expected<OAuthTokens, std::string> oauth_tokens_from_json(std::string_view text) {
  const auto json = parse_without_repeated_keys(text);
  if (!json) return std::unexpected(json.error());
  if (!json->is_object()) return std::unexpected("not a JSON object");
  // Only presence is checked here, so an empty access_token string is accepted.
  if (!json->contains("access_token")) return std::unexpected("access_token is missing");
  OAuthTokens tokens;
  // All four reads run before any result is checked. When several fail, the first in key order
  // supplies the message.
  const std::expected<void, std::string> reads[] = {
      read_field(*json, "access_token", tokens.access_token), read_field(*json, "refresh_token", tokens.refresh_token),
      read_field(*json, "expires_in", tokens.expires_in), read_field(*json, "obtained_at", tokens.obtained_at)};
  for (const auto& read : reads) {
    if (!read) return std::unexpected(read.error());
  }
  return tokens;
}

bool is_expired(const OAuthTokens& tokens, std::uint64_t now) {
  constexpr std::uint64_t margin = 60;
  // Example: with obtained_at 1000 and expires_in 3600, the token counts as expired from now =
  // 4540 on, because 4540 + 60 reaches 4600.
  return tokens.expires_in == 0 || saturating_add(now, margin) >= saturating_add(tokens.obtained_at, tokens.expires_in);
}

}  // namespace mail::oauth
