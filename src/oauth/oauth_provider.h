#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/engine_request.h"

namespace mail::oauth {

using engine::OAuthProvider;

using QueryParameter = std::pair<std::string_view, std::string_view>;

// The public facts of a provider's OAuth service.
struct ProviderFacts {
  OAuthProvider provider;
  std::string_view display_name;  // as messages name the provider
  // The mail domains whose accounts the provider signs in, in lower case.
  std::span<const std::string_view> domains;
  // The environment variable that holds the program's client id.
  std::string_view client_id_variable;
  std::string_view authorization_url;
  std::string_view token_url;
  std::string_view scope;
  // What this provider's sign-in page alone is asked for besides the common parameters.
  std::span<const QueryParameter> extra_authorization_parameters;
};

const ProviderFacts& provider_facts(OAuthProvider provider);

// The provider that signs in the accounts of the address's domain (the text after the
// last "@", in any case); none for every other domain.
std::optional<OAuthProvider> provider_for_address(std::string_view email);

// The client id from its variable, when that is set and not empty.
std::optional<std::string> configured_client_id(OAuthProvider provider);

}  // namespace mail::oauth
