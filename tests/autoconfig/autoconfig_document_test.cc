#include "autoconfig/autoconfig_document.h"

#include <gtest/gtest.h>

#include <string>

namespace mail::autoconfig {
namespace {

constexpr std::string_view imap_block =
    "<incomingServer type=\"imap\">\n"
    "  <hostname>imap.example.com</hostname>\n"
    "  <port>993</port>\n"
    "  <socketType>SSL</socketType>\n"
    "  <authentication>password-cleartext</authentication>\n"
    "</incomingServer>\n";
constexpr std::string_view smtp_block =
    "<outgoingServer type='smtp'>\n"
    "  <hostname> smtp.example.com </hostname>\n"
    "  <port>587</port>\n"
    "  <socketType>STARTTLS</socketType>\n"
    "</outgoingServer>\n";

std::string document(std::string_view servers, std::string_view provider_extra = "") {
  return "<?xml version=\"1.0\"?>\n<clientConfig version=\"1.1\">\n<emailProvider id=\"example.com\">\n" +
         std::string(provider_extra) + std::string(servers) + "</emailProvider>\n</clientConfig>\n";
}

std::string both() { return std::string(imap_block) + std::string(smtp_block); }

const DiscoveredSettings example{.imap_host = "imap.example.com",
                                 .smtp_host = "smtp.example.com",
                                 .imap_port = 993,
                                 .smtp_port = 587,
                                 .imap_tls = true,
                                 .smtp_tls = true,
                                 .oauth = false};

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
  const Row rows[] = {
      {"ssl-imap-starttls-smtp", document(both()), example},
      {"starttls-on-143",
       document("<incomingServer type=\"imap\"><hostname>imap.example.com</hostname><port>143</port>"
                "<socketType>STARTTLS</socketType></incomingServer>" +
                std::string(smtp_block)),
       with([](auto& s) { s.imap_port = 143; })},
      {"plain-and-missing-socket-type",
       document("<incomingServer type=\"imap\"><hostname>imap.example.com</hostname><port>143</port>"
                "<socketType>plain</socketType></incomingServer>"
                "<outgoingServer type=\"smtp\"><hostname>smtp.example.com</hostname><port>25</port>"
                "</outgoingServer>"),
       with([](auto& s) {
         s.imap_port = 143;
         s.imap_tls = false;
         s.smtp_port = 25;
         s.smtp_tls = false;
       })},
      {"none-socket-type",
       document("<incomingServer type=\"imap\"><hostname>imap.example.com</hostname><port>993</port>"
                "<socketType>NONE</socketType></incomingServer>" +
                std::string(smtp_block)),
       with([](auto& s) { s.imap_tls = false; })},
      {"oauth2-on-imap-only",
       document("<incomingServer type=\"imap\"><hostname>imap.example.com</hostname><port>993</port>"
                "<socketType>SSL</socketType><authentication>OAuth2</authentication></incomingServer>" +
                std::string(smtp_block)),
       with([](auto& s) { s.oauth = true; })},
      {"oauth2-on-smtp-only",
       document(std::string(imap_block) +
                "<outgoingServer type=\"smtp\"><hostname>smtp.example.com</hostname><port>587</port>"
                "<socketType>STARTTLS</socketType><authentication>OAuth2</authentication></outgoingServer>"),
       with([](auto& s) { s.oauth = true; })},
      {"port-not-a-number-or-missing",
       document("<incomingServer type=\"imap\"><hostname>imap.example.com</hostname><port>99x</port>"
                "<socketType>SSL</socketType></incomingServer>"
                "<outgoingServer type=\"smtp\"><hostname>smtp.example.com</hostname>"
                "<socketType>SSL</socketType></outgoingServer>"),
       with([](auto& s) {
         s.imap_port = 0;
         s.smtp_port = 0;
       })},
      {"display-name", document(both(), "<displayName> Example Mail </displayName>\n"),
       with([](auto& s) { s.display_name = "Example Mail"; })},
      {"empty-display-name", document(both(), "<displayName>  </displayName>\n"), example},
      {"entities-stay-as-written",
       document(both(), "<displayName>Tom &amp; Jerry&apos;s</displayName>\n"),
       with([](auto& s) { s.display_name = "Tom &amp; Jerry&apos;s"; })},
      {"first-imap-server-after-a-pop3-one",
       document("<incomingServer type=\"pop3\"><hostname>pop.example.com</hostname></incomingServer>" + both()),
       example},
      {"start-tag-name-followed-by-a-letter",
       document("<incomingServerX type=\"imap\"><hostname>wrong.example.com</hostname></incomingServerX>" + both()),
       example},
      {"start-tag-name-followed-by-cr-not-taken",
       document("<incomingServer\rtype=\"imap\"><hostname>imap.example.com</hostname></incomingServer>" +
                std::string(smtp_block)),
       std::nullopt},
      {"start-tag-name-followed-by-line-feed",
       document("<incomingServer\ntype=\"imap\"><hostname>imap.example.com</hostname><port>993</port>"
                "<socketType>SSL</socketType></incomingServer>" +
                std::string(smtp_block)),
       example},
      {"no-outgoing-server", document(imap_block), std::nullopt},
      {"no-incoming-imap-server",
       document("<incomingServer type=\"pop3\"><hostname>pop.example.com</hostname></incomingServer>" +
                std::string(smtp_block)),
       std::nullopt},
      {"empty-imap-host",
       document("<incomingServer type=\"imap\"><hostname> </hostname></incomingServer>" + std::string(smtp_block)),
       std::nullopt},
      {"missing-smtp-host",
       document(std::string(imap_block) + "<outgoingServer type=\"smtp\"><port>465</port></outgoingServer>"),
       std::nullopt},
      {"unclosed-server-block", document(std::string(smtp_block) + "<incomingServer type=\"imap\"><hostname>x"),
       std::nullopt},
      {"unclosed-start-tag", document(std::string(smtp_block) + "<incomingServer type=\"imap\""), std::nullopt},
      {"html-page", "<!DOCTYPE html><html><body><h1>Not Found</h1></body></html>", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(parse_autoconfig_document(row.text), row.expected);
  }
}

// A megabyte of start tags that each look like a candidate must not take time in
// proportion to the square of its size.
TEST(AutoconfigDocument, ManyCandidateTagsGiveNoResult) {
  std::string hostile;
  for (int i = 0; i < 64 * 1024; ++i) hostile += "<incomingServer ";
  hostile += "><outgoingServer type=\"smtp\">";
  EXPECT_EQ(parse_autoconfig_document(hostile), std::nullopt);
}

}  // namespace
}  // namespace mail::autoconfig
