#pragma once

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/live/imap_session.h"
#include "engine/live/open_session.h"
#include "engine/live/server_alerts.h"
#include "engine/live/session_timeouts.h"
#include "engine/mail_backend.h"
#include "engine/smtp/smtp_server.h"
#include "oauth/token_endpoint.h"
#include "platform/desktop/system_browser.h"
#include "platform/net/runtime.h"
#include "platform/net/tls_config.h"
#include "platform/storage/blob_store.h"

namespace mail::engine::live {

// How a LiveBackend reaches the world. The defaults are the real ones; tests point
// them at servers of their own.
struct LiveBackendOptions {
  // A CA trusted besides the system's roots: how a test trusts its local servers.
  std::optional<std::filesystem::path> extra_trust_anchor;
  // How long a server may take over each part of a session.
  SessionTimeouts timeouts;
  // The secret vault's folder; none for the configuration root.
  std::optional<std::filesystem::path> vault_folder;
  // Where OAuth codes and expired tokens are traded for new tokens; none for the
  // providers' own endpoints.
  std::shared_ptr<oauth::TokenEndpoint> token_endpoint;
  // Shows the provider's sign-in page; none for the user's own browser.
  orvo::desktop::OpenUrl open_browser;
  // Sees the commands of every operation, on the thread serving the operation's
  // account: with several accounts, on several threads at once.
  CommandObserver observer;
  // How much of a server's answers may be held in memory, the largest message body
  // downloaded among them.
  imap::ResponseLimits limits;
  // Where the attachments of drafts to send are read.
  orvo::storage::BlobStore attachments = orvo::storage::BlobStore::nowhere();
  // Where submissions go in place of the SMTP ports accounts name.
  smtp::PortRedirects smtp_ports;
};

// Serves requests against the account's IMAP and SMTP servers: each resolves its
// credentials, opens a session of its own, and ends it with LOGOUT or QUIT. Sessions
// of different accounts share the runtime and the TLS configuration, nothing else.
class LiveBackend final : public MailBackend {
 public:
  static std::expected<std::unique_ptr<LiveBackend>, std::string> create(LiveBackendOptions options = {});

  void handle(EngineRequest request, const EventSender& events) override;

 private:
  using Answer = std::expected<std::vector<EngineEvent>, std::string>;

  LiveBackend(std::unique_ptr<orvo::net::Runtime> runtime, orvo::net::TlsConfig tls, LiveBackendOptions options);

  // Each notes in `alerts` what the server marks [ALERT] on the way.
  Answer answer(request::Connect& connect, ServerAlerts& alerts);
  Answer answer(request::Sync& sync, ServerAlerts& alerts);
  Answer answer(request::SetFlags& change, ServerAlerts& alerts);
  Answer answer(request::Move& change, ServerAlerts& alerts);
  Answer answer(request::Purge& change, ServerAlerts& alerts);
  Answer answer(request::Send& send, ServerAlerts& alerts);
  Answer answer(request::OAuthSignIn& sign_in, ServerAlerts& alerts);

  template <class Work>
  auto with_session(const AccountConfig& account, ServerAlerts& alerts, Work work);
  [[nodiscard]] std::expected<Credentials, std::string> credentials_of(const AccountConfig& account) const;
  [[nodiscard]] ServerAccess access_noting(ServerAlerts& alerts) const;

  std::unique_ptr<orvo::net::Runtime> runtime_;
  orvo::net::TlsConfig tls_;
  LiveBackendOptions options_;
};

}  // namespace mail::engine::live
