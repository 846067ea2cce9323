/*
 * Builds the provider's sign-in URL for an authorization-code request with an S256 code challenge.
 * It appends each parameter as name=value, percent-encoding only the value.
 */
#include "oauth/authorization_url.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/uri/percent_encode.h"

namespace mail::oauth {

std::string authorization_url(const AuthorizationRequest& request) {
  const ProviderFacts& provider = provider_facts(request.provider);
  std::vector<QueryParameter> parameters{{"client_id", request.client_id},
                                         {"response_type", "code"},
                                         {"redirect_uri", request.redirect_uri},
                                         {"scope", provider.scope},
                                         {"code_challenge", request.code_challenge},
                                         {"code_challenge_method", "S256"},
                                         {"state", request.state}};
  parameters.insert(parameters.end(), provider.extra_authorization_parameters.begin(),
                    provider.extra_authorization_parameters.end());
  if (!request.login_hint.empty()) parameters.emplace_back("login_hint", request.login_hint);
  std::string url(provider.authorization_url);
  std::string_view separator = "?";
  for (const auto& [name, value] : parameters) {
    // std::exchange yields "?" before the first parameter and "&" before every later one, as in
    // "…?client_id=abc&response_type=code". The endpoint URL is appended to as it stands.
    url.append(std::exchange(separator, "&")).append(name).append("=").append(orvo::uri::percent_encode(value));
  }
  return url;
}

}  // namespace mail::oauth
