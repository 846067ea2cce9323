/*
 * Runs a scripted IMAP server over implicit TLS on a loopback server. start builds a TLS context
 * from the certificate and key files, then hands each accepted connection to serve. serve
 * completes the handshake and sends the greeting, then reads CRLF lines and records each command
 * without its tag. It answers with the first script entry whose command is a prefix of that
 * command, or with BAD. The record is guarded by the mutex, so received can read it while a
 * session is still being served.
 */
#include "integration/scripted_imap_server.h"

#include <algorithm>
#include <csignal>
#include <optional>

namespace orvo::test_servers {
namespace {

constexpr std::string_view greeting = "* OK [CAPABILITY IMAP4rev1 MOVE] scripted server ready\r\n";

using Session = std::unique_ptr<SSL, decltype(&::SSL_free)>;

// Empty bytes count as sent without a write, so a silent reply lets the session go on; SSL_write
// returning 0 or less is a failure.
bool send(SSL* ssl, std::string_view bytes) {
  return bytes.empty() || ::SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size())) > 0;
}

// The next line from the client without its CRLF; none once it stops sending.
std::optional<std::string> read_line(SSL* ssl, std::string& pending) {
  // pending keeps bytes read past one line for the next call: from "a1 NOOP\r\na2" this returns
  // "a1 NOOP" and leaves "a2".
  std::size_t end;
  while ((end = pending.find("\r\n")) == std::string::npos) {
    char chunk[4096];
    const int got = ::SSL_read(ssl, chunk, sizeof chunk);
    // Zero or less means the client closed or the read failed; a partial line still in pending is
    // dropped with the session.
    if (got <= 0) return std::nullopt;
    pending.append(chunk, static_cast<std::size_t>(got));
  }
  std::string line = pending.substr(0, end);
  pending.erase(0, end + 2);
  return line;
}

std::string with_tag(std::string reply, const std::string& tag) {
  // Replaces every "{tag}", which is 5 characters long; "{tag} OK" with tag a1 gives "a1 OK".
  for (std::size_t at; (at = reply.find("{tag}")) != std::string::npos;) reply.replace(at, 5, tag);
  return reply;
}

}  // namespace

std::expected<std::unique_ptr<ScriptedImapServer>, std::string> ScriptedImapServer::start(
    const CertificateFiles& identity, std::vector<ScriptedReply> script) {
  // TLS writes to a client that has hung up, as one does on a reply too large to
  // read, must fail the write rather than end the test program.
  std::signal(SIGPIPE, SIG_IGN);
  std::unique_ptr<SSL_CTX, ContextFree> context(::SSL_CTX_new(::TLS_server_method()));
  // The certificate chain and the key must both load; any failure gives the same error.
  if (!context || ::SSL_CTX_use_certificate_chain_file(context.get(), identity.certificate.c_str()) != 1 ||
      ::SSL_CTX_use_PrivateKey_file(context.get(), identity.key.c_str(), SSL_FILETYPE_PEM) != 1) {
    return std::unexpected("could not set up TLS for the scripted IMAP server");
  }
  std::unique_ptr<ScriptedImapServer> imap(new ScriptedImapServer(std::move(context), std::move(script)));
  // The callback holds a raw pointer to the ScriptedImapServer, which owns server_, the member
  // declared last so that it stops first.
  auto server = LoopbackServer::start([raw = imap.get()](int connection) { raw->serve(connection); });
  if (!server) return std::unexpected(server.error());
  imap->server_ = std::move(*server);
  return imap;
}

ScriptedImapServer::ScriptedImapServer(std::unique_ptr<SSL_CTX, ContextFree> context, std::vector<ScriptedReply> script)
    : context_(std::move(context)), script_(std::move(script)) {}

std::vector<std::string> ScriptedImapServer::received() const {
  const std::lock_guard lock(mutex_);
  return received_;
}

void ScriptedImapServer::serve(int connection) {
  // Session frees the SSL object on every return from serve.
  const Session ssl(::SSL_new(context_.get()), &::SSL_free);
  if (!ssl || ::SSL_set_fd(ssl.get(), connection) != 1 || ::SSL_accept(ssl.get()) != 1) return;
  if (!send(ssl.get(), greeting)) return;
  std::string pending;
  while (const auto line = read_line(ssl.get(), pending)) {
    // The tag is the text before the first space. A line with no space is all tag: "a1" gives tag
    // a1 and an empty command.
    const std::size_t blank = std::min(line->find(' '), line->size());
    const std::string tag = line->substr(0, blank);
    const std::string command = line->substr(std::min(blank + 1, line->size()));
    {
      const std::lock_guard lock(mutex_);
      // Recorded before matching, so commands the script does not know also appear in received.
      received_.push_back(command);
    }
    const auto reply =
        std::ranges::find_if(script_, [&](const ScriptedReply& r) { return command.starts_with(r.command); });
    if (reply == script_.end()) {
      send(ssl.get(), tag + " BAD not in the script\r\n");
      continue;
    }
    // hang_up returns without a TLS shutdown, so the client sees the connection drop with no
    // close_notify.
    if (!send(ssl.get(), with_tag(reply->reply, tag)) || reply->hang_up) return;
  }
}

}  // namespace orvo::test_servers
