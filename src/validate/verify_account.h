#pragma once

#include <expected>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/account_config.h"
#include "validate/verification_options.h"

namespace mail::validate {

// Verified, or failed with the message the setup form shows.
using VerificationResult = std::expected<void, std::string>;

// Proves an account's settings before they are stored, stopping at the first failure:
// the form's rules, then an IMAP login ("IMAP login failed: …"), then an SMTP
// connection test ("SMTP handshake failed: …"), each check bounded by the options'
// limit and ended early by `cancel`. Nothing is written anywhere. Blocks the calling
// thread; none when a check could not even be set up.
std::optional<VerificationResult> verify_account(const engine::StoredConfig& config, const VerificationOptions& options,
                                                 const std::stop_token& cancel);

}  // namespace mail::validate
