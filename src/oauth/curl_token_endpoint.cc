#include "oauth/curl_token_endpoint.h"

#include <chrono>

#include "oauth/oauth_provider.h"
#include "platform/net/http_client.h"

namespace mail::oauth {

std::expected<std::string, std::string> CurlTokenEndpoint::post(OAuthProvider provider, const FormFields& form) {
  const auto client = orvo::net::HttpClient::create({
      .timeout = std::chrono::seconds(20),
      // A token answer is a few hundred bytes; anything near this is no token answer.
      .max_body_size = 1024 * 1024,
  });
  if (!client) return std::unexpected(client.error());
  const std::string url = url_.value_or(std::string(provider_facts(provider).token_url));
  auto answer = client->post_form(url, form);
  if (!answer) return std::unexpected(answer.error());
  return std::move(answer->body);
}

}  // namespace mail::oauth
