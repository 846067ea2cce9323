/*
 * Starts an SMTP sink as a Python child process and reads back what it recorded. start makes a
 * temporary folder, encodes the users, picks four free loopback ports and launches the script with
 * the test server certificate. It retries with new ports when a port was taken in the meantime.
 * The script writes into the folder's out directory: a sessions.jsonl log, which sessions reads,
 * and numbered envelope .json files, each beside its .eml message, which deliveries reads in name
 * order. Reads are capped in size, and a record that does not parse ends the read with an error.
 */
#include "integration/smtp_sink.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ranges>
#include <string_view>

#include "integration/loopback.h"
#include "platform/storage/atomic_file.h"

namespace orvo::test_servers {
namespace {

// Caps passed to atomic_file::read: 1 MiB for the session log and for each envelope, 64 MiB for a
// delivered message.
constexpr std::uint64_t max_session_log = std::uint64_t{1} << 20;
constexpr std::uint64_t max_delivered_message = std::uint64_t{64} << 20;

std::string joined_pairs(const auto& pairs) {
  std::string text;
  // {{"a","1"},{"b","2"}} gives "a:1,b:2"; used for both users and tokens.
  for (const auto& [left, right] : pairs) text += (text.empty() ? "" : ",") + left + ":" + right;
  return text;
}

std::expected<std::string, std::string> user_list(const std::vector<MailUser>& users) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const MailUser& user : users) {
    // A ':' or ',' inside a name or password would blur the name:password,name:password format, so
    // such a user is refused.
    if ((user.name + user.password).find_first_of(":,") != std::string::npos) {
      return std::unexpected("a test user's name or password contains ':' or ',': " + user.name);
    }
    pairs.emplace_back(user.name, user.password);
  }
  return joined_pairs(pairs);
}

std::vector<std::string> command_line(const std::filesystem::path& out, const CertificateFiles& identity,
                                      const std::string& users, const std::map<std::string, std::string>& tokens,
                                      const std::vector<std::uint16_t>& ports) {
  std::vector<std::string> argv = {"/usr/bin/python3",
                                   ORVO_SMTP_SINK_SCRIPT,
                                   out.string(),
                                   "--certificate",
                                   identity.certificate.string(),
                                   "--key",
                                   identity.key.string(),
                                   "--users",
                                   users,
                                   "--tokens",
                                   joined_pairs(tokens)};
  const std::string_view port_options[] = {"--implicit-tls", "--starttls", "--cleartext", "--token-only"};
  // Port i gets option i: ports[0] implicit TLS, ports[1] STARTTLS, ports[2] cleartext, ports[3]
  // token only; start always asks for four ports.
  for (std::size_t i = 0; i < ports.size(); ++i) {
    argv.emplace_back(port_options[i]);
    argv.push_back(std::to_string(ports[i]));
  }
  return argv;
}

constexpr int max_attempts = 5;

std::expected<void, std::string> wait_until_all_listening(ChildProcess& server,
                                                          const std::vector<std::uint16_t>& ports) {
  for (const std::uint16_t port : ports) {
    // Stops at the first port that does not come up and returns that error, which start checks for
    // "address already in use".
    if (auto listening = wait_until_listening(server, port); !listening) return listening;
  }
  return {};
}

std::optional<std::string> text_or_none(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  // get throws unless the value is a string; only JSON null becomes none.
  return value.get<std::string>();
}

// The envelope of each message, NNNNNN.json beside its NNNNNN.eml, in the order the
// server numbered them.
std::vector<std::filesystem::path> envelope_files(const std::filesystem::path& out) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    // sessions.jsonl has the extension .jsonl, so it is not taken for an envelope.
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Sorting the paths puts zero-padded numbers in numeric order, so 000002.json comes before
  // 000010.json.
  std::ranges::sort(files);
  return files;
}

std::expected<SinkDelivery, std::string> read_delivery(const std::filesystem::path& envelope_file) {
  const auto text = atomic_file::read(envelope_file, max_session_log);
  if (!text) return std::unexpected(text.error());
  // With exceptions turned off, parse returns a discarded value instead of throwing on bad JSON.
  const auto envelope = nlohmann::json::parse(*text, nullptr, false);
  if (envelope.is_discarded()) return std::unexpected("a damaged envelope: " + *text);
  auto message = atomic_file::read(std::filesystem::path(envelope_file).replace_extension(".eml"),
                                   max_delivered_message);
  if (!message) return std::unexpected(message.error());
  // at throws when a field is missing, instead of returning an error.
  return SinkDelivery{.port = envelope.at("port").get<std::uint16_t>(),
                      .user = text_or_none(envelope.at("auth_user")),
                      .mechanism = text_or_none(envelope.at("mechanism")),
                      .mail_from = envelope.at("mail_from").get<std::string>(),
                      .recipients = envelope.at("rcpt_tos").get<std::vector<std::string>>(),
                      .message = std::move(*message)};
}

}  // namespace

std::expected<SmtpSink, std::string> SmtpSink::start(const TestCertificates& certificates,
                                                     const SmtpSinkOptions& options) {
  // One folder is used across all attempts; each run writes into its out directory.
  auto folder = storage::TempFolder::create("orvo-smtp-sink-");
  if (!folder) return std::unexpected(folder.error());
  const auto users = user_list(options.users);
  if (!users) return std::unexpected(users.error());
  // A port found free may be taken by another program before the server binds it;
  // the server then ends at once, and is started again on other ports.
  std::string error;
  for (int attempt = 0; attempt < max_attempts; ++attempt) {
    // Fresh ports on each attempt, since the last set may hold a port another program took.
    auto ports = free_loopback_ports(4);
    if (!ports) return std::unexpected(ports.error());
    auto process = ChildProcess::start(
        command_line(folder->path() / "out", certificates.server(), *users, options.tokens, *ports));
    if (!process) return std::unexpected(process.error());
    const auto listening = wait_until_all_listening(*process, *ports);
    if (listening) return SmtpSink(std::move(*folder), std::move(*ports), std::move(*process));
    error = "the SMTP sink: " + listening.error();
    // Only a bind clash is worth another try; any other failure ends at once, and after five
    // clashes the last error is returned.
    if (!error.contains("address already in use")) break;
  }
  return std::unexpected(error);
}

std::expected<std::vector<SinkSession>, std::string> SmtpSink::sessions() const {
  const std::filesystem::path file = folder_.path() / "out" / "sessions.jsonl";
  std::vector<SinkSession> sessions;
  // Before any session there is no log, which gives an empty list rather than an error.
  if (!std::filesystem::exists(file)) return sessions;
  const auto log = atomic_file::read(file, max_session_log);
  if (!log) return std::unexpected(log.error());
  // Splits on LF and skips empty lines, such as the one after the final newline.
  for (const auto row : std::views::split(*log, '\n')) {
    const std::string_view line(row.begin(), row.end());
    if (line.empty()) continue;
    const auto record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_discarded()) return std::unexpected("a damaged session record: " + std::string(line));
    sessions.push_back({.port = record.at("port").get<std::uint16_t>(),
                        .tls = text_or_none(record.at("tls")),
                        .user = text_or_none(record.at("auth_user")),
                        .mechanism = text_or_none(record.at("mechanism"))});
  }
  return sessions;
}

std::expected<std::vector<SinkDelivery>, std::string> SmtpSink::deliveries() const {
  const std::filesystem::path out = folder_.path() / "out";
  std::vector<SinkDelivery> deliveries;
  // Before any delivery the out directory may not exist, which gives an empty list.
  if (!std::filesystem::exists(out)) return deliveries;
  for (const std::filesystem::path& file : envelope_files(out)) {
    auto delivery = read_delivery(file);
    if (!delivery) return std::unexpected(delivery.error());
    deliveries.push_back(std::move(*delivery));
  }
  return deliveries;
}

}  // namespace orvo::test_servers
