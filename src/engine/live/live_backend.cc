#include "engine/live/live_backend.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/live/credentials.h"
#include "engine/live/fetch_messages.h"
#include "engine/live/list_folders.h"
#include "engine/live/message_mutations.h"
#include "engine/live/open_session.h"
#include "engine/live/send_draft.h"
#include "engine/shown_server_text.h"
#include "engine/unix_time.h"
#include "oauth/curl_token_endpoint.h"
#include "oauth/sign_in.h"
#include "platform/log/log.h"

namespace mail::engine::live {
namespace {

// Named in the failures the user sees, in the order of RequestKind.
constexpr std::array<std::string_view, 7> operation_names{"connect", "fetch", "flag", "move", "purge", "smtp", "oauth"};

std::string operation_name(RequestKind kind) { return std::string(operation_names.at(static_cast<std::size_t>(kind))); }

// Records cross the channel by move: a fetch can carry fifty whole messages.
template <class... Events>
std::vector<EngineEvent> events_of(Events&&... events) {
  std::vector<EngineEvent> list;
  list.reserve(sizeof...(events));
  (list.emplace_back(std::forward<Events>(events)), ...);
  return list;
}

// Changes on the server report nothing of their own on success.
std::expected<std::vector<EngineEvent>, std::string> without_events(const std::expected<void, std::string>& done) {
  if (!done) return std::unexpected(done.error());
  return {};
}

}  // namespace

std::expected<std::unique_ptr<LiveBackend>, std::string> LiveBackend::create(LiveBackendOptions options) {
  auto runtime = orvo::net::Runtime::create(2);
  if (!runtime) return std::unexpected(runtime.error());
  auto tls = options.extra_trust_anchor ? orvo::net::TlsConfig::with_extra_trust_anchor(*options.extra_trust_anchor)
                                        : orvo::net::TlsConfig::create();
  if (!tls) return std::unexpected(tls.error());
  if (!options.token_endpoint) options.token_endpoint = std::make_shared<oauth::CurlTokenEndpoint>();
  return std::unique_ptr<LiveBackend>(new LiveBackend(std::move(*runtime), std::move(*tls), std::move(options)));
}

LiveBackend::LiveBackend(std::unique_ptr<orvo::net::Runtime> runtime, orvo::net::TlsConfig tls,
                         LiveBackendOptions options)
    : runtime_(std::move(runtime)), tls_(std::move(tls)), options_(std::move(options)) {}

// The last event before `Finished` is what the status line goes on showing: a server's
// alert follows the results it came with, but a failure follows the alert, so that
// nothing hides what went wrong.
void LiveBackend::handle(EngineRequest request, const EventSender& events) {
  const RequestId id = id_of(request);
  const RequestKind kind = kind_of(request);
  ServerAlerts alerts;
  Answer answered = std::visit([&](auto& variant) { return answer(variant, alerts); }, request);
  if (answered) {
    for (EngineEvent& event : *answered) events.send(std::move(event));
  }
  if (auto alert = alerts.shown()) events.send(event::ServerAlert{id, kind, std::move(*alert)});
  if (!answered) {
    // Failures quote the server, or carry its refusal word for word: whatever it sent
    // reaches the status line only shortened and masked.
    events.send(event::Failed{id, kind, operation_name(kind), shown_server_text(answered.error())});
  }
}

// Credentials are resolved before any connection, so that a missing password or an
// expired sign-in is reported without touching the network.
template <class Work>
auto LiveBackend::with_session(const AccountConfig& account, ServerAlerts& alerts, Work work) {
  using Result = decltype(work(std::declval<ImapSession&>()));
  const auto credentials = credentials_of(account);
  if (!credentials) return Result(std::unexpect, credentials.error());
  return in_session(access_noting(alerts), account, *credentials, work);
}

std::expected<Credentials, std::string> LiveBackend::credentials_of(const AccountConfig& account) const {
  return resolve_credentials(account, {options_.vault_folder, *options_.token_endpoint});
}

ServerAccess LiveBackend::access_noting(ServerAlerts& alerts) const {
  return {*runtime_,
          tls_,
          options_.timeouts,
          options_.observer,
          [&alerts](std::string_view text) { alerts.note(text); },
          options_.limits};
}

LiveBackend::Answer LiveBackend::answer(request::Connect& connect, ServerAlerts& alerts) {
  auto folders = with_session(connect.account, alerts, list_folders);
  if (!folders) return std::unexpected(folders.error());
  return events_of(event::Connected{connect.id, connect.account.email},
                   event::FoldersListed{connect.id, connect.account.email, std::move(folders->names),
                                        std::move(folders->mailboxes)});
}

LiveBackend::Answer LiveBackend::answer(request::Sync& sync, ServerAlerts& alerts) {
  const auto sync_start = static_cast<message::Minutes>(unix_seconds(std::chrono::system_clock::now()) / 60);
  auto records = with_session(sync.account, alerts, [&](ImapSession& session) {
    return fetch_messages(session, sync.account.email, sync.folder, sync_start);
  });
  if (!records) return std::unexpected(records.error());
  return events_of(event::MessagesFetched{sync.id, sync.folder, sync.account.email, std::move(*records)});
}

LiveBackend::Answer LiveBackend::answer(request::SetFlags& change, ServerAlerts& alerts) {
  return without_events(with_session(change.account, alerts, [&](ImapSession& session) {
    return set_flags(session, change.account.email, change.message);
  }));
}

LiveBackend::Answer LiveBackend::answer(request::Move& change, ServerAlerts& alerts) {
  return without_events(with_session(change.account, alerts, [&](ImapSession& session) {
    return move_message(session, change.account.email, change.message, change.destination);
  }));
}

LiveBackend::Answer LiveBackend::answer(request::Purge& change, ServerAlerts& alerts) {
  return without_events(with_session(change.account, alerts, [&](ImapSession& session) {
    return purge_message(session, change.account.email, change.message);
  }));
}

// Credentials are resolved before any connection here too, and before the message is
// built: a missing password is reported as such, not after the work of building.
LiveBackend::Answer LiveBackend::answer(request::Send& send, ServerAlerts& alerts) {
  const auto credentials = credentials_of(send.account);
  if (!credentials) return std::unexpected(credentials.error());
  const ServerAccess access = access_noting(alerts);
  auto delivery =
      send_draft({access, options_.attachments, options_.smtp_ports}, send.account, *credentials, send.draft);
  if (!delivery) return std::unexpected(delivery.error());
  if (delivery->copy_problem) {
    orvo::log::warn("mail::engine", "mail: message sent, but no copy was filed in Sent",
                    {{"error", *delivery->copy_problem}, {"account", send.account.email}});
    delivery->copy_problem = shown_server_text(*delivery->copy_problem);
  }
  return events_of(event::Sent{send.id, delivery->bytes, std::move(delivery->copy_problem)});
}

// Holds this account's lane for as long as the browser takes, at most the sign-in's
// wait limit; other accounts are served meanwhile.
LiveBackend::Answer LiveBackend::answer(request::OAuthSignIn& sign_in, ServerAlerts&) {
  const oauth::SignInServices services{
      .endpoint = *options_.token_endpoint,
      .open_browser = options_.open_browser ? options_.open_browser : orvo::desktop::open_in_system_browser,
      .vault_folder = options_.vault_folder};
  auto signed_in = oauth::sign_in(
      {.provider = sign_in.provider, .account_key = sign_in.account_key, .login_hint = sign_in.login_hint}, services);
  if (!signed_in) return std::unexpected(signed_in.error());
  return events_of(event::SignedIn{sign_in.id, sign_in.account_key});
}

}  // namespace mail::engine::live
