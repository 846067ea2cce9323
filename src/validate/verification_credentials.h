#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/account_config.h"
#include "engine/live/credentials.h"

namespace mail::validate {

// Who the checks log in as, and with what: the password typed into the form, or the
// OAuth access token stored by the last sign-in, used as it is. An expired token is
// not refreshed here: verifying settings must not write to the vault. The errors
// tell the user what to do first.
std::expected<engine::live::Credentials, std::string> verification_credentials(
    const engine::StoredConfig& config, const std::optional<std::filesystem::path>& vault_folder);

}  // namespace mail::validate
