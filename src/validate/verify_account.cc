/*
 * Runs a verification in sequence: the form's rules, then the credentials, then each entry of
 * steps under run_bounded. It returns at the first failure, with that step's prefix before the
 * message.
 */
#include "validate/verify_account.h"

#include <array>
#include <string_view>

#include "validate/account_rules.h"
#include "validate/bounded_check.h"
#include "validate/check_input.h"
#include "validate/imap_check.h"
#include "validate/smtp_check.h"
#include "validate/verification_credentials.h"

namespace mail::validate {
namespace {

using ServerCheck = CheckOutcome (*)(const CheckInput&, const std::stop_token&);

struct Step {
  std::string_view failure;  // put before the check's own message
  ServerCheck check;
};

// IMAP is checked before SMTP, so the SMTP check never runs when the IMAP login fails.
constexpr std::array steps{Step{"IMAP login failed: ", check_imap}, Step{"SMTP handshake failed: ", check_smtp}};

VerificationResult failed(std::string_view prefix, std::string_view message) {
  return std::unexpected(std::string(prefix) + std::string(message));
}

}  // namespace

std::optional<VerificationResult> verify_account(const engine::StoredConfig& config, const VerificationOptions& options,
                                                 const std::stop_token& cancel) {
  // Only the first broken rule is reported, with no prefix.
  if (const auto broken = check_account_rules(config); !broken.empty()) return failed("", broken.front().message);
  // Both checks log in the same way; a missing credential is found before the first.
  const auto credentials = verification_credentials(config, options.vault_folder);
  // A credential problem carries the IMAP prefix, since the first check is the one it would fail.
  if (!credentials) return failed(steps.front().failure, credentials.error());
  for (const Step& step : steps) {
    // Each step gets fresh tools; if they cannot be built, the answer is none rather than a
    // failure message.
    const auto tools = CheckTools::create(options.extra_trust_anchor);
    if (!tools) return std::nullopt;
    const CheckInput input{.config = config, .credentials = *credentials, .options = options, .tools = *tools};
    // The check captures input by reference, which stays valid because run_bounded ends its thread
    // before returning.
    const auto outcome =
        run_bounded(options.limit, cancel, [&](const std::stop_token& stop) { return step.check(input, stop); });
    if (!outcome) return failed(step.failure, outcome.error());
  }
  return VerificationResult{};
}

}  // namespace mail::validate
