/*
 * Starts and drives a private Dovecot for integration tests. start works through the steps in
 * order: it resolves the system user owning the mail, creates a temporary folder and takes two
 * loopback ports. It then opens up the folders, writes the users, oauth2 and main configuration
 * files, launches dovecot in the foreground and waits until both ports listen. The first failing
 * step returns its message and no server. Once it runs, mailbox maps standard names into the
 * layout, seed writes straight into the Maildir folders, and read_back asks doveadm using the same
 * configuration file.
 */
#include "integration/dovecot_server.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <ranges>
#include <utility>

#include "integration/loopback.h"
#include "platform/storage/atomic_file.h"

namespace orvo::test_servers {
namespace {

// 64 << 20 is 67,108,864 bytes: the most of the log that is read into an error message or into
// log().
constexpr std::uint64_t max_log_size = std::uint64_t{64} << 20;

using Step = std::expected<void, std::string>;

// Each user becomes a line of the form name:{PLAIN}password followed by six empty fields. A ':'
// would shift the fields and a line break would start a new entry, so either one in a name or a
// password fails the whole list.
std::expected<std::string, std::string> users_file(const std::vector<MailUser>& users) {
  std::string text;
  for (const MailUser& user : users) {
    if ((user.name + user.password).find_first_of(":\n") != std::string::npos) {
      return std::unexpected("a test user's name or password contains ':' or a line break: " + user.name);
    }
    text += user.name + ":{PLAIN}" + user.password + "::::::\n";
  }
  return text;
}

// The oauth2 file is written only when a URL is set, matching the passdb that dovecot_config adds.
// The first failing write is returned as it is.
Step write_files(const DovecotSetup& setup, const DovecotOptions& options) {
  const DovecotPaths& paths = setup.paths;
  const auto users = users_file(options.users);
  if (!users) return std::unexpected(users.error());
  if (auto written = atomic_file::write(paths.users(), *users); !written) return written;
  if (!setup.oauth_introspection_url.empty()) {
    auto written = atomic_file::write(paths.oauth2_config(), oauth2_config(setup.oauth_introspection_url));
    if (!written) return written;
  }
  return atomic_file::write(paths.config(), dovecot_config(setup));
}

// Dovecot's helpers run as other users: they must be able to pass through every
// folder down to the root, and the mail belongs to its owner.
Step open_up_folders(const DovecotPaths& paths, MailOwner owner) {
  // chmod opens the root to other users, mkdir creates the mail folder (which must not exist yet)
  // for its owner alone, and chown hands it to the mail user. The || chain stops at the first
  // failing call, so errno still describes that call.
  if (auto passable = check_passable_above(paths.root, "mail"); !passable) return passable;
  if (::chmod(paths.root.c_str(), 0755) != 0 || ::mkdir(paths.mail().c_str(), 0700) != 0 ||
      ::chown(paths.mail().c_str(), owner.uid, owner.gid) != 0) {
    return std::unexpected("could not prepare " + paths.root.string() + ": " + std::strerror(errno));
  }
  return {};
}

// Waits for the implicit TLS port first, then the plain one. A port that never listens yields the
// wait's message followed by Dovecot's log so far, or nothing if the log can't be read.
Step wait_until_serving(ChildProcess& dovecot, const DovecotSetup& setup) {
  for (const std::uint16_t port : {setup.imaps_port, setup.imap_port}) {
    if (auto listening = wait_until_listening(dovecot, port); !listening) {
      return std::unexpected("Dovecot: " + listening.error() + "\n" +
                             atomic_file::read(setup.paths.log(), max_log_size).value_or(""));
    }
  }
  return {};
}

// One line of `doveadm -f tab fetch 'uid flags hdr.message-id'`.
std::expected<StoredMessage, std::string> parse_fetched(std::string_view line) {
  const std::size_t first_tab = line.find('\t');
  const std::size_t second_tab = first_tab == std::string_view::npos ? first_tab : line.find('\t', first_tab + 1);
  StoredMessage message;
  const std::string_view uid = line.substr(0, first_tab);
  if (second_tab == std::string_view::npos ||
      std::from_chars(uid.data(), uid.data() + uid.size(), message.uid).ec != std::errc()) {
    return std::unexpected("unexpected line from doveadm: " + std::string(line));
  }
  message.flags = stored_flags(line.substr(first_tab + 1, second_tab - first_tab - 1));
  // Everything after the second tab is the Message-ID.
  message.message_id = line.substr(second_tab + 1);
  return message;
}

}  // namespace

std::expected<DovecotServer, std::string> DovecotServer::start(const TestCertificates& certificates,
                                                               const DovecotOptions& options) {
  const auto owner = server_user("Dovecot", "mail");
  if (!owner) return std::unexpected(owner.error());
  auto folder = storage::TempFolder::create("orvo-dovecot-");
  if (!folder) return std::unexpected(folder.error());
  // The first port becomes the plain STARTTLS port and the second the implicit TLS port.
  const auto ports = free_loopback_ports(2);
  if (!ports) return std::unexpected(ports.error());
  DovecotSetup setup{.paths = {.root = folder->path()},
                     .identity = certificates.server(),
                     .imap_port = (*ports)[0],
                     .imaps_port = (*ports)[1],
                     .oauth_introspection_url = options.oauth_introspection_url,
                     .layout = options.layout};
  // Permissions and files are in place before dovecot starts, because its helpers, running as
  // other users, read them from the start.
  if (auto prepared = open_up_folders(setup.paths, *owner); !prepared) return std::unexpected(prepared.error());
  if (auto written = write_files(setup, options); !written) return std::unexpected(written.error());

  // -F keeps the master in the foreground as the tracked child, and -c points it at the generated
  // file alone.
  auto process = ChildProcess::start({"dovecot", "-F", "-c", setup.paths.config().string()});
  if (!process) return std::unexpected(process.error());
  if (auto serving = wait_until_serving(*process, setup); !serving) return std::unexpected(serving.error());
  return DovecotServer(std::move(*folder), std::move(setup), *owner, std::move(*process));
}

DovecotServer::DovecotServer(storage::TempFolder folder, DovecotSetup setup, MailOwner owner, ChildProcess process)
    : folder_(std::move(folder)), setup_(std::move(setup)), owner_(owner), process_(std::move(process)) {}

// Names not in the table, "INBOX" among them, pass unchanged. A known name gets the prefix and has
// '/' turned into the separator: courier Sent becomes "INBOX.Sent", while provider Archive stays
// "[Gmail]/All Mail".
std::string DovecotServer::mailbox(std::string_view standard) const {
  const LayoutSpec& layout = layout_spec(setup_.layout);
  const auto folder = std::ranges::find(layout.folders, standard, &LayoutFolder::standard_name);
  if (folder == layout.folders.end()) return std::string(standard);
  std::string name = std::string(layout.prefix) + std::string(folder->name);
  std::ranges::replace(name, '/', layout.separator);
  return name;
}

std::expected<void, std::string> DovecotServer::seed(std::string_view user, std::string_view mailbox,
                                                     std::span<const SeedMessage> messages) {
  // Maildir++ keeps the folders of the personal namespace without its prefix.
  const LayoutSpec& layout = layout_spec(setup_.layout);
  // Reverses mailbox(): under the courier layout "INBOX.Sent" loses its prefix to become "Sent",
  // and separators become '/' for maildir_folder. A name without the prefix is used as given.
  std::string name(mailbox.starts_with(layout.prefix) ? mailbox.substr(layout.prefix.size()) : mailbox);
  std::ranges::replace(name, layout.separator, '/');
  const std::filesystem::path maildir = setup_.paths.mail() / user / "Maildir";
  return deliver({.base = setup_.paths.mail(), .folder = maildir_folder(maildir, name), .owner = owner_}, messages,
                 next_sequence_);
}

std::expected<std::vector<StoredMessage>, std::string> DovecotServer::read_back(std::string_view user,
                                                                                std::string_view mailbox) const {
  // doveadm reads the server's own configuration. "-f tab" prints a header row and then one row
  // per message, with columns in the order asked: uid, flags, Message-ID.
  const auto table = run_command({"doveadm", "-c", setup_.paths.config().string(), "-f", "tab", "fetch", "-u",
                                  std::string(user), "uid flags hdr.message-id", "mailbox", std::string(mailbox)});
  if (!table) return std::unexpected(table.error());
  std::vector<StoredMessage> messages;
  // The first line names the columns.
  for (const auto row : std::views::split(*table, '\n') | std::views::drop(1)) {
    const std::string_view line(row.begin(), row.end());
    // Splitting on '\n' leaves an empty piece after the final line break, which is skipped.
    if (line.empty()) continue;
    auto message = parse_fetched(line);
    // One malformed row fails the whole read instead of returning a partial list.
    if (!message) return std::unexpected(message.error());
    messages.push_back(std::move(*message));
  }
  return messages;
}

// A missing or unreadable log yields an empty string rather than an error.
std::string DovecotServer::log() const { return atomic_file::read(setup_.paths.log(), max_log_size).value_or(""); }

}  // namespace orvo::test_servers
