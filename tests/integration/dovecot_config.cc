/*
 * Renders the configuration text of a test Dovecot instance by filling the placeholders of fixed
 * templates through fill_template. The chosen MailboxLayout picks a LayoutSpec, which supplies the
 * namespace prefix, the separator and one mailbox block per folder. An introspection URL adds a
 * second passdb and the XOAUTH2 and OAUTHBEARER mechanisms. The main text names the oauth2 file by
 * path, so the caller has to write both files before Dovecot starts.
 */
#include "integration/dovecot_config.h"

#include "integration/text_template.h"

namespace orvo::test_servers {
namespace {

// Each {name} is filled in by dovecot_config. {oauth_passdb}, {mailboxes} and {capabilities}
// expand to whole blocks or to nothing, so each sits on a line of its own. The "<" before the
// certificate and key paths makes Dovecot read each file's contents.
constexpr std::string_view config_template = R"(# Written by the test fixture; nothing from /etc/dovecot is read.
protocols = imap
listen = 127.0.0.1
base_dir = {root}/run
state_dir = {root}/state
instance_name = orvo-mail-test
log_path = {log}
info_log_path = {log}

# The master runs as root and its helpers as Debian's users for them; the mail
# belongs to Debian's user mail, since Dovecot refuses uid 0.
default_internal_user = dovecot
default_login_user = dovenull
mail_uid = mail
mail_gid = mail
first_valid_uid = 8
first_valid_gid = 8
mail_location = maildir:~/Maildir
# Tests need no durability, and fsync would slow every write.
mail_fsync = never

ssl = yes
ssl_cert = <{certificate}
ssl_key = <{key}
ssl_min_protocol = TLSv1.2

disable_plaintext_auth = no
auth_mechanisms = {mechanisms}
# A failed login would otherwise answer after 2 s, and anvil's penalty would slow
# every later login from 127.0.0.1 by up to 15 s.
auth_failure_delay = 0
service anvil {
  unix_listener anvil-auth-penalty {
    mode = 0
  }
}
passdb {
  driver = passwd-file
  mechanisms = plain login
  args = scheme=PLAIN username_format=%u {users}
}
{oauth_passdb}
userdb {
  driver = passwd-file
  args = username_format=%u {users}
  default_fields = home={mail}/%u
}

namespace inbox {
  inbox = yes
  prefix = {prefix}
  separator = {separator}
{mailboxes}
}
{capabilities}
service imap-login {
  inet_listener imap {
    address = 127.0.0.1
    port = {imap_port}
  }
  inet_listener imaps {
    address = 127.0.0.1
    port = {imaps_port}
    ssl = yes
  }
}
)";

// Inserted only when an introspection URL is set. Its args give the path of the file that
// oauth2_config renders.
constexpr std::string_view oauth_passdb_template = R"(passdb {
  driver = oauth2
  mechanisms = xoauth2 oauthbearer
  args = {oauth2_config}
}
)";

// {special_use} carries its own indentation and line break, so a folder without a special use gets
// no empty setting line. auto = subscribe makes Dovecot create and subscribe each listed mailbox.
constexpr std::string_view mailbox_template = R"(  mailbox "{name}" {
{special_use}    auto = subscribe
  }
)";

// Dovecot's own list without MOVE and SPECIAL-USE, which the greeting and the login's
// answer then leave out too.
constexpr std::string_view courier_capabilities =
    "imap_capability = IMAP4rev1 SASL-IR LOGIN-REFERRALS ID ENABLE IDLE SORT THREAD=REFERENCES MULTIAPPEND "
    "UNSELECT CHILDREN NAMESPACE UIDPLUS I18NLEVEL=1 ESEARCH LITERAL+\n";

// Each entry is {standard_name, name, special_use}. DovecotServer::mailbox looks entries up by
// standard_name, so every layout lists the same five.
constexpr LayoutSpec standard_layout{.prefix = "",
                                     .separator = '/',
                                     .folders = {{{"Sent", "Sent", "\\Sent"},
                                                  {"Drafts", "Drafts", "\\Drafts"},
                                                  {"Archive", "Archive", "\\Archive"},
                                                  {"Trash", "Trash", "\\Trash"},
                                                  {"Junk", "Junk", "\\Junk"}}}};

// The empty special uses make layout_mailboxes leave out every special_use setting. The names
// carry no "INBOX." because the namespace prefix adds it.
constexpr LayoutSpec courier_layout{.prefix = "INBOX.",
                                    .separator = '.',
                                    .folders = {{{"Sent", "Sent", ""},
                                                 {"Drafts", "Drafts", ""},
                                                 {"Archive", "Archive", ""},
                                                 {"Trash", "Trash", ""},
                                                 {"Junk", "Junk", ""}}}};

// The "/" in "[Gmail]/All Mail" is also this layout's separator, so mailbox() leaves the name as
// it is.
constexpr LayoutSpec provider_layout{.prefix = "",
                                     .separator = '/',
                                     .folders = {{{"Sent", "Sent Items", "\\Sent"},
                                                  {"Drafts", "Drafts", "\\Drafts"},
                                                  {"Archive", "[Gmail]/All Mail", "\\All"},
                                                  {"Trash", "Deleted Items", "\\Trash"},
                                                  {"Junk", "Junk E-mail", "\\Junk"}}}};

// The passdb posts each token to the URL and, by these attribute settings, accepts it only when
// the answer's active field is "true". It takes the user name from the answer's username field.
constexpr std::string_view oauth2_template = R"(introspection_mode = post
introspection_url = {url}
force_introspection = yes
username_attribute = username
active_attribute = active
active_value = true
)";

// Blocks follow the table order. Under the standard layout, Sent becomes mailbox "Sent" with
// special_use = \Sent; under the courier layout it gets only the auto line.
std::string layout_mailboxes(const LayoutSpec& layout) {
  std::string text;
  for (const LayoutFolder& folder : layout.folders) {
    const std::string special_use =
        folder.special_use.empty() ? "" : "    special_use = " + std::string(folder.special_use) + "\n";
    text += fill_template(mailbox_template, {{"name", std::string(folder.name)}, {"special_use", special_use}});
  }
  return text;
}

}  // namespace

const LayoutSpec& layout_spec(MailboxLayout layout) {
  switch (layout) {
    case MailboxLayout::standard: return standard_layout;
    case MailboxLayout::courier_like: return courier_layout;
    case MailboxLayout::provider_like: return provider_layout;
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer, which
  // falls back to the standard layout.
  return standard_layout;
}

std::string dovecot_config(const DovecotSetup& setup) {
  const LayoutSpec& layout = layout_spec(setup.layout);
  // An empty URL turns OAuth off as a whole: there is no second passdb and no oauth mechanism, and
  // write_files writes no oauth2 file.
  const bool oauth = !setup.oauth_introspection_url.empty();
  const std::string oauth_passdb =
      oauth ? fill_template(oauth_passdb_template, {{"oauth2_config", setup.paths.oauth2_config().string()}}) : "";
  // The separator becomes a one-character string. Only the courier layout replaces Dovecot's
  // default capability list; the other layouts leave it untouched.
  return fill_template(config_template, {{"root", setup.paths.root.string()},
                                         {"log", setup.paths.log().string()},
                                         {"certificate", setup.identity.certificate.string()},
                                         {"key", setup.identity.key.string()},
                                         {"mechanisms", oauth ? "plain login xoauth2 oauthbearer" : "plain login"},
                                         {"users", setup.paths.users().string()},
                                         {"oauth_passdb", oauth_passdb},
                                         {"mail", setup.paths.mail().string()},
                                         {"prefix", std::string(layout.prefix)},
                                         {"separator", std::string(1, layout.separator)},
                                         {"mailboxes", layout_mailboxes(layout)},
                                         {"capabilities", std::string(setup.layout == MailboxLayout::courier_like
                                                                          ? courier_capabilities
                                                                          : "")},
                                         {"imap_port", std::to_string(setup.imap_port)},
                                         {"imaps_port", std::to_string(setup.imaps_port)}});
}

// The result belongs at DovecotPaths::oauth2_config(), the path the oauth2 passdb's args point to.
std::string oauth2_config(std::string_view introspection_url) {
  return fill_template(oauth2_template, {{"url", std::string(introspection_url)}});
}

}  // namespace orvo::test_servers
