/*
 * Checks parse_autoconfig_document against hand-built client configuration XML. Helpers wrap host,
 * port, socket type and authentication fields in IMAP and SMTP server blocks and embed them in a
 * provider document. Each row pairs a document with the settings expected from it, or with nullopt
 * when an IMAP host and an SMTP host cannot both be read. A last test feeds a megabyte of repeated
 * start tags.
 */
#include "autoconfig/autoconfig_document.h"

#include <gtest/gtest.h>

#include <string>

namespace mail::autoconfig {
namespace {

// Double quotes here and single quotes in smtp() cover both attribute quoting styles.
std::string imap(std::string_view inner) {
  return "<incomingServer type=\"imap\">" + std::string(inner) + "</incomingServer>";
}
std::string smtp(std::string_view inner) {
  return "<outgoingServer type='smtp'>" + std::string(inner) + "</outgoingServer>";
}

std::string fields(std::string_view host, std::string_view port, std::string_view socket_type,
                   std::string_view authentication = "password-cleartext") {
  return "\n  <hostname>" + std::string(host) + "</hostname>\n  <port>" + std::string(port) +
         "</port>\n  <socketType>" + std::string(socket_type) + "</socketType>\n  <authentication>" +
         std::string(authentication) + "</authentication>\n";
}

const std::string imap_ssl = imap(fields("imap.example.com", "993", "SSL"));
// The spaces around the SMTP host are expected to be trimmed, since example has the host bare.
const std::string smtp_starttls = smtp(fields(" smtp.example.com ", "587", "STARTTLS"));

std::string document(std::string_view servers, std::string_view provider_extra = "") {
  return "<?xml version=\"1.0\"?>\n<clientConfig version=\"1.1\">\n<emailProvider id=\"example.com\">\n" +
         std::string(provider_extra) + std::string(servers) + "</emailProvider>\n</clientConfig>\n";
}

std::string both() { return imap_ssl + smtp_starttls; }

// SSL on 993 and STARTTLS on 587 both count as TLS, and password-cleartext leaves oauth false.
const DiscoveredSettings example{.imap_host = "imap.example.com",
                                 .smtp_host = "smtp.example.com",
                                 .imap_port = 993,
                                 .smtp_port = 587,
                                 .imap_tls = true,
                                 .smtp_tls = true,
                                 .oauth = false};

// Copies example and applies the change, so each row states only how it differs.
DiscoveredSettings with(auto change) {
  DiscoveredSettings settings = example;
  change(settings);
  return settings;
}

struct Row {
  const char* name;
  std::string text;
  std::optional<DiscoveredSettings> expected;
};

TEST(AutoconfigDocument, ReadsServersAsTheTextShowsThem) {
  // A missing socketType, plain or NONE means no TLS, and a port that is missing or not a number
  // gives 0. OAuth2 on either server sets oauth. A displayName is trimmed, dropped when blank and
  // kept with its entities undecoded. A POP3 block or a tag such as incomingServerX is skipped,
  // and a line feed after the tag name separates attributes but a carriage return does not.
  // Missing or blank hosts, unclosed blocks or tags, an HTML page and empty text all give nullopt.
  const Row rows[] = {
      {"ssl-imap-starttls-smtp", document(both()), example},
      {"starttls-on-143", document(imap(fields("imap.example.com", "143", "STARTTLS")) + smtp_starttls),
       with([](auto& s) { s.imap_port = 143; })},
      {"plain-and-missing-socket-type",
       document(imap(fields("imap.example.com", "143", "plain")) +
                smtp("<hostname>smtp.example.com</hostname><port>25</port>")),
       with([](auto& s) {
         s.imap_port = 143;
         s.imap_tls = false;
         s.smtp_port = 25;
         s.smtp_tls = false;
       })},
      {"none-socket-type", document(imap(fields("imap.example.com", "993", "NONE")) + smtp_starttls),
       with([](auto& s) { s.imap_tls = false; })},
      {"oauth2-on-imap-only", document(imap(fields("imap.example.com", "993", "SSL", "OAuth2")) + smtp_starttls),
       with([](auto& s) { s.oauth = true; })},
      {"oauth2-on-smtp-only", document(imap_ssl + smtp(fields("smtp.example.com", "587", "STARTTLS", "OAuth2"))),
       with([](auto& s) { s.oauth = true; })},
      {"port-not-a-number-or-missing",
       document(imap(fields("imap.example.com", "99x", "SSL")) +
                smtp("<hostname>smtp.example.com</hostname><socketType>SSL</"
                     "socketType>")),
       with([](auto& s) {
         s.imap_port = 0;
         s.smtp_port = 0;
       })},
      {"display-name", document(both(), "<displayName> Example Mail </displayName>\n"),
       with([](auto& s) { s.display_name = "Example Mail"; })},
      {"empty-display-name", document(both(), "<displayName>  </displayName>\n"), example},
      {"entities-stay-as-written", document(both(), "<displayName>Tom &amp; Jerry&apos;s</displayName>\n"),
       with([](auto& s) { s.display_name = "Tom &amp; Jerry&apos;s"; })},
      {"first-imap-server-after-a-pop3-one",
       document("<incomingServer "
                "type=\"pop3\"><hostname>pop.example.com</hostname></"
                "incomingServer>" +
                both()),
       example},
      {"start-tag-name-followed-by-a-letter",
       document("<incomingServerX "
                "type=\"imap\"><hostname>wrong.example.com</hostname></"
                "incomingServerX>" +
                both()),
       example},
      {"start-tag-name-followed-by-cr-not-taken",
       document("<incomingServer\rtype=\"imap\">" + fields("imap.example.com", "993", "SSL") + "</incomingServer>" +
                smtp_starttls),
       std::nullopt},
      {"start-tag-name-followed-by-line-feed",
       document("<incomingServer\ntype=\"imap\">" + fields("imap.example.com", "993", "SSL") + "</incomingServer>" +
                smtp_starttls),
       example},
      {"no-outgoing-server", document(imap_ssl), std::nullopt},
      {"no-incoming-imap-server",
       document("<incomingServer "
                "type=\"pop3\"><hostname>pop.example.com</hostname></"
                "incomingServer>" +
                smtp_starttls),
       std::nullopt},
      {"empty-imap-host", document(imap(fields(" ", "993", "SSL")) + smtp_starttls), std::nullopt},
      {"missing-smtp-host", document(imap_ssl + smtp("<port>465</port>")), std::nullopt},
      {"unclosed-server-block", document(smtp_starttls + "<incomingServer type=\"imap\"><hostname>x"), std::nullopt},
      {"unclosed-start-tag", document(smtp_starttls + "<incomingServer type=\"imap\""), std::nullopt},
      {"html-page", "<!DOCTYPE html><html><body><h1>Not Found</h1></body></html>", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Row& row : rows) {
    // Puts the row's name on every failure.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(parse_autoconfig_document(row.text), row.expected);
  }
}

// A megabyte of start tags that each look like a candidate must not take time
// in proportion to the square of its size.
TEST(AutoconfigDocument, ManyCandidateTagsGiveNoResult) {
  std::string hostile;
  // 65,536 copies of the 16-character "<incomingServer " make 1,048,576 characters before the
  // final '>'. None of them carries an imap type, so the result is nullopt.
  for (int i = 0; i < 64 * 1024; ++i) hostile += "<incomingServer ";
  hostile += "><outgoingServer type=\"smtp\">";
  EXPECT_EQ(parse_autoconfig_document(hostile), std::nullopt);
}

}  // namespace
}  // namespace mail::autoconfig
