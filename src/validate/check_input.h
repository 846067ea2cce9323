#pragma once

#include "engine/account_config.h"
#include "engine/live/credentials.h"
#include "validate/check_tools.h"
#include "validate/verification_options.h"

namespace mail::validate {

// Everything a check of one server works from.
struct CheckInput {
  const engine::StoredConfig& config;
  const engine::live::Credentials& credentials;
  const VerificationOptions& options;
  const CheckTools& tools;
};

}  // namespace mail::validate
