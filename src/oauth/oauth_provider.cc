/*
 * Keeps a fixed table of two OAuth providers' public facts and answers three lookups over it: the
 * facts for a provider, the provider for an email address's domain, and the client id held in that
 * provider's environment variable. configured_client_id reaches the table through provider_facts,
 * and provider_for_address walks it in order, so a new provider needs one more entry and its
 * domain array.
 */
#include "oauth/oauth_provider.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/text/ascii.h"

namespace mail::oauth {
namespace {

constexpr std::array<std::string_view, 2> google_domains{"gmail.com", "googlemail.com"};
constexpr std::array<std::string_view, 5> microsoft_domains{"outlook.com", "hotmail.com", "live.com", "office365.com",
                                                            "msn.com"};

// Without these Google hands out no refresh token, or none on a second sign-in.
constexpr std::array<QueryParameter, 2> google_parameters{QueryParameter{"access_type", "offline"},
                                                          QueryParameter{"prompt", "consent"}};

// provider_facts relies on every OAuthProvider value having an entry here. The spans point at the
// namespace-scope arrays above, which live for the whole program.
constexpr std::array providers{
    ProviderFacts{.provider = OAuthProvider::Google,
                  .display_name = "Google",
                  .domains = google_domains,
                  .client_id_variable = "ORVO_MAIL_GOOGLE_CLIENT_ID",
                  .authorization_url = "https://accounts.google.com/o/oauth2/v2/auth",
                  .token_url = "https://oauth2.googleapis.com/token",
                  .scope = "https://mail.google.com/",
                  .extra_authorization_parameters = google_parameters},
    ProviderFacts{.provider = OAuthProvider::Microsoft,
                  .display_name = "Microsoft",
                  .domains = microsoft_domains,
                  .client_id_variable = "ORVO_MAIL_MICROSOFT_CLIENT_ID",
                  .authorization_url = "https://login.microsoftonline.com/common/oauth2/v2.0/authorize",
                  .token_url = "https://login.microsoftonline.com/common/oauth2/v2.0/token",
                  .scope = "offline_access https://outlook.office.com/IMAP.AccessAsUser.All "
                           "https://outlook.office.com/SMTP.Send",
                  .extra_authorization_parameters = {}},
};

}  // namespace

const ProviderFacts& provider_facts(OAuthProvider provider) {
  // The result of find is dereferenced unchecked, so the provider must be one in the table.
  return *std::ranges::find(providers, provider, &ProviderFacts::provider);
}

std::optional<OAuthProvider> provider_for_address(std::string_view email) {
  const auto at = email.rfind('@');
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view domain = email.substr(at + 1);
  for (const ProviderFacts& candidate : providers) {
    const auto names_domain = [&](std::string_view known) {
      return orvo::text::equals_ignoring_ascii_case(domain, known);
    };
    if (std::ranges::any_of(candidate.domains, names_domain)) {
      return candidate.provider;
    }
  }
  return std::nullopt;
}

std::optional<std::string> configured_client_id(OAuthProvider provider) {
  // getenv needs a null-terminated name, which a string_view does not promise, so the name is
  // copied into a std::string first.
  const char* const value = std::getenv(std::string(provider_facts(provider).client_id_variable).c_str());
  // A variable set to the empty string counts as unset.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return value;
}

}  // namespace mail::oauth
