#include "engine/smtp/authenticate.h"

#include <array>

#include "engine/imap/xoauth2.h"
#include "platform/crypto/base64.h"

namespace mail::engine::smtp {
namespace {

using Answer = std::expected<Reply, std::string>;

Answer plain(const Say& say, const SmtpLogin& login) {
  const auto response = plain_response(login.user, login.secret);
  if (!response) return std::unexpected(response.error());
  return say("AUTH PLAIN " + *response);
}

// The server prompts for the user name and then for the password; the prompts' words
// vary between servers and are not read.
Answer login_by_prompts(const Say& say, const SmtpLogin& login) {
  auto reply = say("AUTH LOGIN");
  const std::array answers{orvo::crypto::base64_encode(login.user), orvo::crypto::base64_encode(login.secret)};
  for (const std::string& answer : answers) {
    if (!reply || !reply->wants_more()) return reply;
    reply = say(answer);
  }
  return reply;
}

// A refused token brings a prompt carrying the server's reasons first, which must be
// answered with an empty line before the refusal itself comes.
Answer xoauth2(const Say& say, const SmtpLogin& login) {
  const auto response = imap::xoauth2_initial_response(login.user, login.secret);
  if (!response) return std::unexpected(response.error());
  auto reply = say("AUTH XOAUTH2 " + *response);
  if (reply && reply->wants_more()) reply = say("");
  return reply;
}

Answer exchange(const Say& say, SaslMechanism mechanism, const SmtpLogin& login) {
  switch (mechanism) {
    case SaslMechanism::plain:
      return plain(say, login);
    case SaslMechanism::login:
      return login_by_prompts(say, login);
    case SaslMechanism::xoauth2:
      return xoauth2(say, login);
  }
  return std::unexpected("unknown authentication mechanism");
}

}  // namespace

std::expected<void, std::string> authenticate(const Say& say, const Extensions& offered, const SmtpLogin& login) {
  const auto mechanism = choose_mechanism(login.mechanisms, offered);
  if (!mechanism) return std::unexpected("No compatible authentication mechanism was found");
  const auto reply = exchange(say, *mechanism, login);
  if (!reply) return std::unexpected(reply.error());
  if (!reply->completed()) return std::unexpected(refusal("AUTH", *reply));
  return {};
}

}  // namespace mail::engine::smtp
