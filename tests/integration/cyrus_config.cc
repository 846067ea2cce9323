/*
 * Renders the two configuration files a test Cyrus instance needs by filling text templates with
 * the paths, names and port from a CyrusSetup. imapd.conf carries the server settings, and
 * cyrus.conf tells the master process what to run.
 */
#include "integration/cyrus_config.h"

#include "integration/text_template.h"

namespace orvo::test_servers {
namespace {

// Every path points below the instance's root, so instances with different roots keep separate
// state.
constexpr std::string_view imapd_template = R"(# Written by the test fixture; nothing from /etc/imapd.conf is read.
configdirectory: {root}/config
partition-default: {root}/spool
defaultpartition: default
proc_path: {root}/run/proc
mboxname_lockpath: {root}/run/lock
syslog_prefix: orvo-cyrus-test
servername: {server_name}
admins: {admin}
umask: 077

# Folders named the way Debian's stock configuration names them: the user's own
# below INBOX, with "." between the levels.
altnamespace: no
unixhierarchysep: no
specialusealways: yes

allowplaintext: yes
sasl_pwcheck_method: auxprop
sasl_auxprop_plugin: sasldb
sasl_sasldb_path: {sasldb}
sasl_mech_list: PLAIN LOGIN
tls_server_cert: {certificate}
tls_server_key: {key}
tls_versions: tls1_2 tls1_3
# A failed login would otherwise answer only after 3 s.
failedloginpause: 0

# Tests need no durability, and syncing every database write would slow them.
skiplist_unsafe: yes
)";

// imapd gets the same imapd.conf path as the master and listens only on loopback, at the setup's
// port.
constexpr std::string_view cyrus_template = R"(# Written by the test fixture.
START {
  recover cmd="ctl_cyrusdb -C {imapd_conf} -r"
}
SERVICES {
  imaps cmd="{imapd} -C {imapd_conf} -s" listen="127.0.0.1:{imaps_port}" prefork=0 maxchild=20
}
)";

}  // namespace

std::string imapd_conf(const CyrusSetup& setup) {
  const CyrusPaths& paths = setup.paths;
  // Each braced name in imapd_template has a key here; the port is used only by cyrus_conf.
  return fill_template(imapd_template, {{"root", paths.root.string()},
                                        {"server_name", std::string(cyrus_server_name)},
                                        {"admin", std::string(cyrus_admin)},
                                        {"sasldb", paths.sasldb().string()},
                                        {"certificate", paths.certificate().string()},
                                        {"key", paths.key().string()}});
}

std::string cyrus_conf(const CyrusSetup& setup) {
  return fill_template(cyrus_template, {{"imapd_conf", setup.paths.imapd_conf().string()},
                                        {"imapd", setup.imapd.string()},
                                        {"imaps_port", std::to_string(setup.imaps_port)}});
}

}  // namespace orvo::test_servers
