#include "engine/live/smtp_login.h"

#include <variant>

namespace mail::engine::live {

using smtp::SaslMechanism;

// A password offers PLAIN, then LOGIN. Any other credential is read as an OAuthCredential and
// offers only XOAUTH2, with the access token as the secret.
smtp::SmtpLogin smtp_login(const Credentials& credentials) {
  if (const auto* password = std::get_if<PasswordCredential>(&credentials.credential)) {
    return {.user = credentials.login_name,
            .secret = password->password,
            .mechanisms = {SaslMechanism::plain, SaslMechanism::login}};
  }
  return {.user = credentials.login_name,
          .secret = std::get<OAuthCredential>(credentials.credential).access_token,
          .mechanisms = {SaslMechanism::xoauth2}};
}

}  // namespace mail::engine::live
