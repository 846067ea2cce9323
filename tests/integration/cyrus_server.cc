/*
 * Sets up and runs a private Cyrus IMAP server for tests. start checks that the programs and the
 * system user exist, validates user names, makes a temporary folder and prepares files in it,
 * launches the master process and, once it listens, creates each user's mailboxes through the
 * administrator. Preparation runs in a fixed order: free port, folders, copied certificate,
 * configuration files, SASL passwords, then a change of owner for the whole tree. The resulting
 * CyrusServer keeps the folder, setup, users, a TLS configuration trusting the test CA and the
 * master's ChildProcess. seed and read_back each log in afresh over implicit TLS to append
 * messages or to read back UIDs, flags and Message-IDs.
 */
#include "integration/cyrus_server.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>
#include <utility>

#include "integration/loopback.h"
#include "integration/server_user.h"
#include "integration/standard_mailboxes.h"
#include "platform/storage/atomic_file.h"

namespace orvo::test_servers {
namespace {

constexpr char system_user[] = "cyrus";
constexpr char master_program[] = "/usr/sbin/cyrmaster";
constexpr char password_program[] = "/usr/sbin/saslpasswd2";

// The administrator gets a password along with the other logins but is kept out of users_, so
// log_in by name never finds it; create_mailboxes reaches it through the MailUser overload.
const MailUser admin{.name = std::string(cyrus_admin), .password = "cyrus-admin-secret"};

using Step = std::expected<void, std::string>;

std::filesystem::path unpacked_imapd() {
  return std::filesystem::path(ORVO_CYRUS_IMAPD_ROOT) / "usr" / "lib" / "cyrus" / "bin" / "imapd";
}

Step check_user_names(const std::vector<MailUser>& users) {
  for (const MailUser& user : users) {
    // Names become parts of mailbox names, where "." separates levels in this setup, so "ann.b" is
    // refused, as is an empty name.
    const bool plain = !user.name.empty() && std::ranges::all_of(user.name, [](unsigned char c) {
      return std::isalnum(c) != 0 || c == '-' || c == '_';
    });
    if (!plain) return std::unexpected("a test Cyrus user's name must be a plain word: " + user.name);
  }
  return {};
}

Step make_folders(const CyrusPaths& paths) {
  for (const std::filesystem::path& folder : paths.folders()) {
    std::error_code error;
    // create_directory makes no parents and returns false for an existing folder, so folders()
    // must list parents first and none of them may exist yet.
    if (!std::filesystem::create_directory(folder, error)) {
      return std::unexpected("could not create " + folder.string() + ": " + error.message());
    }
  }
  return {};
}

// Cyrus reads its certificate as the user cyrus, who may not enter the folder of the
// test CA.
Step copy_identity(const CertificateFiles& identity, const CyrusPaths& paths) {
  std::error_code error;
  // The || stops at the first failed copy, so error holds that copy's reason; by default copy_file
  // also fails when the target exists.
  if (!std::filesystem::copy_file(identity.certificate, paths.certificate(), error) ||
      !std::filesystem::copy_file(identity.key, paths.key(), error)) {
    return std::unexpected("could not copy the server's certificate: " + error.message());
  }
  return {};
}

Step write_configs(const CyrusSetup& setup) {
  if (auto written = atomic_file::write(setup.paths.imapd_conf(), imapd_conf(setup)); !written) return written;
  return atomic_file::write(setup.paths.cyrus_conf(), cyrus_conf(setup));
}

Step set_passwords(const CyrusPaths& paths, const std::vector<MailUser>& users) {
  for (const MailUser& user : users) {
    // -u gives the realm, which must be cyrus_server_name for the server to find the password; the
    // password reaches the program on stdin, not in its argument list.
    const auto set = run_command(
        {password_program, "-p", "-c", "-u", std::string(cyrus_server_name), "-f", paths.sasldb().string(), user.name},
        {}, user.password);
    if (!set) return std::unexpected(set.error());
  }
  return {};
}

// Cyrus's servers run as its user, and everything they touch must be theirs.
Step hand_over(const std::filesystem::path& root, MailOwner owner) {
  std::error_code error;
  // The iterator reports through error instead of throwing, and the loop ends at the end of the
  // tree or at the first error, which the check below reports.
  for (auto entry = std::filesystem::recursive_directory_iterator(root, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    if (::chown(entry->path().c_str(), owner.uid, owner.gid) != 0) {
      return std::unexpected("could not hand over " + entry->path().string());
    }
  }
  // The recursive iterator never visits root itself, so root is handed over here.
  if (error || ::chown(root.c_str(), owner.uid, owner.gid) != 0) {
    return std::unexpected("could not hand over " + root.string());
  }
  return {};
}

Step write_files(const CyrusSetup& setup, const TestCertificates& certificates, const std::vector<MailUser>& users,
                 MailOwner owner) {
  const CyrusPaths& paths = setup.paths;
  // A copy, so the administrator can be added for password setup without changing the caller's
  // list.
  std::vector<MailUser> logins = users;
  logins.push_back(admin);
  if (auto passable = check_passable_above(paths.root, system_user); !passable) return passable;
  if (auto made = make_folders(paths); !made) return made;
  if (auto copied = copy_identity(certificates.server(), paths); !copied) return copied;
  if (auto written = write_configs(setup); !written) return written;
  if (auto set = set_passwords(paths, logins); !set) return set;
  // Ownership changes last, so it also covers the sasldb file the password program just created.
  return hand_over(paths.root, owner);
}

std::expected<CyrusSetup, std::string> prepared_setup(const std::filesystem::path& root,
                                                      const TestCertificates& certificates,
                                                      const std::vector<MailUser>& users) {
  const auto owner = server_user("Cyrus", system_user);
  if (!owner) return std::unexpected(owner.error());
  const auto ports = free_loopback_ports(1);
  if (!ports) return std::unexpected(ports.error());
  CyrusSetup setup{.paths = {.root = root}, .imapd = unpacked_imapd(), .imaps_port = ports->front()};
  if (auto written = write_files(setup, certificates, users, *owner); !written) return std::unexpected(written.error());
  return setup;
}

// The master process starts imapd for each connection; it needs nothing but its port.
std::expected<ChildProcess, std::string> start_master(const CyrusSetup& setup) {
  const CyrusPaths& paths = setup.paths;
  auto master = ChildProcess::start({master_program, "-D", "-p", paths.pid_file().string(), "-C",
                                     paths.imapd_conf().string(), "-M", paths.cyrus_conf().string()});
  if (!master) return master;
  // A successful start only means the fork worked; the server is usable once its port accepts
  // connections.
  if (auto listening = wait_until_listening(*master, setup.imaps_port); !listening) {
    return std::unexpected("Cyrus: " + listening.error());
  }
  return master;
}

// After the item `name` of a FETCH response's first line: "UID " or "FLAGS (".
std::string_view after_item(std::string_view line, std::string_view name) {
  // A match counts only after '(' or ' ', so a name inside a longer word is skipped. For "* 1
  // FETCH (FLAGS (\\Seen) UID 4 BODY[…", "UID " yields "4 BODY[…" and "FLAGS (" yields "\\Seen)
  // UID 4 …". An absent name yields an empty view, which fails the parse.
  for (std::size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
    if (at > 0 && (line[at - 1] == '(' || line[at - 1] == ' ')) return line.substr(at + name.size());
  }
  return {};
}

// The value of the one header field in `fields`, the literal of BODY[HEADER.FIELDS (…)].
std::string field_value(std::string_view fields) {
  const std::size_t colon = fields.find(':');
  if (colon == std::string_view::npos) return {};
  // For "Message-ID: <a@b>\r\n" the colon is at 10 and the value runs to the CRLF as " <a@b>",
  // then is trimmed to "<a@b>"; without a CRLF the rest of the text is taken.
  std::string_view value = fields.substr(colon + 1, fields.find("\r\n", colon) - colon - 1);
  while (value.starts_with(' ')) value.remove_prefix(1);
  return std::string(value);
}

// "* 1 FETCH (FLAGS (\\Seen) UID 4 BODY[HEADER.FIELDS (MESSAGE-ID)] {21}", CRLF, then
// the literal holding "Message-ID: <…>".
std::expected<StoredMessage, std::string> parse_fetched(std::string_view response) {
  const std::size_t line_end = response.find("\r\n");
  const std::string_view line = response.substr(0, line_end);
  const std::string_view uid = after_item(line, "UID ");
  const std::string_view flags = after_item(line, "FLAGS (");
  StoredMessage message;
  // from_chars reads the leading digits, the "4" of "4 BODY[…", and stops at the space; the flags
  // need a closing parenthesis.
  if (std::from_chars(uid.data(), uid.data() + uid.size(), message.uid).ec != std::errc() ||
      flags.find(')') == std::string_view::npos) {
    return std::unexpected("unexpected FETCH response from Cyrus: " + std::string(line));
  }
  // "\\Seen) UID 4 …" is cut at its first ')' to "\\Seen".
  message.flags = stored_flags(flags.substr(0, flags.find(')')));
  message.message_id = field_value(response.substr(line_end + 2));
  return message;
}

}  // namespace

std::optional<std::string> CyrusServer::unavailable() {
  // The first missing piece is reported: the server's user, then the two programs, then the
  // unpacked imapd.
  if (const auto owner = server_user("Cyrus", system_user); !owner) return owner.error();
  for (const char* const program : {master_program, password_program}) {
    if (::access(program, X_OK) != 0) {
      return std::string(program) + " is missing (scripts/setup.sh installs cyrus-common and sasl2-bin)";
    }
  }
  if (::access(unpacked_imapd().c_str(), X_OK) != 0) {
    return "Cyrus's imapd is not unpacked at " + unpacked_imapd().string() +
           " (scripts/unpack-cyrus-imapd.sh unpacks it; ctest runs it before the Cyrus tests)";
  }
  return std::nullopt;
}

std::expected<CyrusServer, std::string> CyrusServer::start(const TestCertificates& certificates,
                                                           const std::vector<MailUser>& users) {
  if (auto reason = unavailable()) return std::unexpected(*reason);
  if (auto named = check_user_names(users); !named) return std::unexpected(named.error());
  auto folder = storage::TempFolder::create("orvo-cyrus-");
  if (!folder) return std::unexpected(folder.error());
  auto tls = net::TlsConfig::with_extra_trust_anchor(certificates.ca());
  if (!tls) return std::unexpected(tls.error());
  const auto setup = prepared_setup(folder->path(), certificates, users);
  if (!setup) return std::unexpected(setup.error());
  auto master = start_master(*setup);
  if (!master) return std::unexpected(master.error());
  // The temporary folder moves into the server, so its files live as long as the server does.
  CyrusServer server(std::move(*folder), *setup, users, std::move(*tls), std::move(*master));
  // Mailboxes go through an IMAP login, so they can only be created after the master listens.
  if (auto created = server.create_mailboxes(); !created) return std::unexpected(created.error());
  return server;
}

CyrusServer::CyrusServer(storage::TempFolder folder, CyrusSetup setup, std::vector<MailUser> users, net::TlsConfig tls,
                         ChildProcess process)
    : folder_(std::move(folder)),
      setup_(std::move(setup)),
      users_(std::move(users)),
      tls_(std::move(tls)),
      process_(std::move(process)) {}

std::expected<void, std::string> CyrusServer::seed(std::string_view user, std::string_view mailbox,
                                                   std::span<const SeedMessage> messages) {
  // An empty span returns without logging in.
  if (messages.empty()) return {};
  auto client = log_in(user);
  if (!client) return std::unexpected(client.error());
  // One APPEND with many messages: they get consecutive UIDs in this order.
  std::string command = "APPEND " + imap_quoted(mailbox);
  for (const SeedMessage& message : messages) command += " " + append_item(message);
  if (auto appended = client->run(command); !appended) return std::unexpected(appended.error());
  return {};
}

std::expected<std::vector<StoredMessage>, std::string> CyrusServer::read_back(std::string_view user,
                                                                              std::string_view mailbox) const {
  auto client = log_in(user);
  if (!client) return std::unexpected(client.error());
  // EXAMINE opens the mailbox read-only and BODY.PEEK leaves \Seen unset, so reading back does not
  // change the flags it reports.
  if (auto examined = client->run("EXAMINE " + imap_quoted(mailbox)); !examined)
    return std::unexpected(examined.error());
  const auto fetched = client->run("UID FETCH 1:* (UID FLAGS BODY.PEEK[HEADER.FIELDS (MESSAGE-ID)])");
  if (!fetched) return std::unexpected(fetched.error());
  std::vector<StoredMessage> messages;
  for (const std::string& response : *fetched) {
    // Only untagged FETCH responses are parsed; the tagged completion and any other response are
    // skipped.
    if (response.find(" FETCH (") == std::string::npos) continue;
    auto message = parse_fetched(response);
    if (!message) return std::unexpected(message.error());
    messages.push_back(std::move(*message));
  }
  // Callers get UID order whatever order the responses came in.
  std::ranges::sort(messages, {}, &StoredMessage::uid);
  return messages;
}

// The whole of stdout comes before stderr; the two are not interleaved in time.
std::string CyrusServer::log() const { return process_.output() + process_.errors(); }

std::expected<ImapTestClient, std::string> CyrusServer::log_in(std::string_view user) const {
  // Only users given to start are found here.
  const auto login = std::ranges::find(users_, user, &MailUser::name);
  if (login == users_.end()) return std::unexpected("no such test user: " + std::string(user));
  return log_in(*login);
}

std::expected<ImapTestClient, std::string> CyrusServer::log_in(const MailUser& user) const {
  auto client = ImapTestClient::log_in(tls_, setup_.imaps_port, user.name, user.password);
  if (!client) return std::unexpected("Cyrus: " + user.name + " could not log in: " + client.error());
  return client;
}

// Creating mailboxes for others is the administrator's right, special uses included.
std::expected<void, std::string> CyrusServer::create_mailboxes() const {
  auto administrator = log_in(admin);
  if (!administrator) return std::unexpected(administrator.error());
  for (const MailUser& user : users_) {
    // Each user's top mailbox is "user." plus the name, and each special-use folder sits one level
    // below it, named after its use: for user ann and a name N, the command is CREATE "user.ann.N"
    // (USE (\N)).
    const std::string inbox = "user." + user.name;
    if (auto created = administrator->run("CREATE " + imap_quoted(inbox)); !created)
      return std::unexpected(created.error());
    for (const std::string_view name : special_use_mailboxes) {
      const std::string mailbox(name);
      const auto created =
          administrator->run("CREATE " + imap_quoted(inbox + "." + mailbox) + " (USE (\\" + mailbox + "))");
      if (!created) return std::unexpected(created.error());
    }
  }
  return {};
}

}  // namespace orvo::test_servers
