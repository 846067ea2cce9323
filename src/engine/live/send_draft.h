#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "engine/account_config.h"
#include "engine/live/credentials.h"
#include "engine/live/open_session.h"
#include "engine/smtp/smtp_server.h"
#include "message/draft_data.h"
#include "platform/storage/blob_store.h"

namespace mail::engine::live {

// What sending a draft takes besides the account.
struct SendServices {
  const ServerAccess& access;
  // Where the draft's attachments are read.
  const orvo::storage::BlobStore& attachments;
  const smtp::PortRedirects& smtp_ports;
};

// A message on its way.
struct Delivery {
  std::uint64_t bytes = 0;  // the message as submitted
  // Why no copy is in the account's Sent mailbox, when one should be.
  std::optional<std::string> copy_problem;
};

// Builds the message, checks its envelope before any connection, submits it over
// SMTP and files what was submitted in the account's Sent mailbox. The message is
// delivered once the SMTP server accepts it: a copy that cannot be filed is only
// noted. Connection, TLS and login failures come back in the connection-problem
// wording; the server's refusal of the message or a recipient in its own words.
std::expected<Delivery, std::string> send_draft(const SendServices& services, const AccountConfig& account,
                                                const Credentials& credentials, const message::DraftData& draft);

}  // namespace mail::engine::live
