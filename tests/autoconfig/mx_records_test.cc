/*
 * Checks two things on the way to finding a mail server. First, a DNS-over-HTTPS JSON answer is
 * turned into MX records sorted by preference, and unusable entries are dropped. Second, an MX
 * host name is mapped to a major provider by its suffix.
 */
#include "autoconfig/mx_records.h"

#include <gtest/gtest.h>

#include "autoconfig/mx_patterns.h"

namespace mail::autoconfig {
namespace {

TEST(MxRecords, SortsByPreferenceKeepingTheAnswersOrderForTies) {
  // Only three entries survive. The type 5 (CNAME) entry is dropped, and so are the entry without
  // a preference, the one whose preference 70000 exceeds the 16-bit range, the one whose type is
  // the string "15", and the one whose data is a number. Blanks and tabs around the data are
  // trimmed, but a trailing dot on the host stays.
  const std::string answer = R"({"Status":0,"Answer":[
      {"name":"example.com.","type":15,"TTL":300,"data":"20 second.example.net."},
      {"name":"example.com.","type":5,"TTL":300,"data":"10 alias.example.net."},
      {"name":"example.com.","type":15,"TTL":300,"data":" 10\tfirst.example.net "},
      {"name":"example.com.","type":15,"TTL":300,"data":"mx.example.net."},
      {"name":"example.com.","type":15,"TTL":300,"data":"70000 too-large.example.net."},
      {"name":"example.com.","type":"15","TTL":300,"data":"5 string-type.example.net."},
      {"name":"example.com.","type":15,"TTL":300,"data":5},
      {"name":"example.com.","type":15,"TTL":300,"data":"10 tie.example.net."}]})";
  // "first" and "tie" both have preference 10, and "first" stays ahead because it comes earlier in
  // the answer.
  EXPECT_EQ(parse_mx_answer(answer),
            (std::vector<MxRecord>{{10, "first.example.net"}, {10, "tie.example.net."}, {20, "second.example.net."}}));
}

// A non-zero Status, an Answer that is an object rather than an array, a top-level array, HTML,
// truncated JSON and empty text all yield no records.
TEST(MxRecords, AnswersWithoutRecordsGiveNone) {
  const char* const answers[] = {
      R"({"Status":3})",
      R"({"Status":0,"Answer":{"type":15,"data":"10 mx.example.net."}})",
      R"([{"type":15,"data":"10 mx.example.net."}])",
      "<html><body>Service unavailable</body></html>",
      R"({"Answer":[{"type":15,"data":"10 mx.example.net."})",
      "",
  };
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    EXPECT_TRUE(parse_mx_answer(answer).empty());
  }
}

// Matching ignores case and trailing dots, even two of them. It needs no dot before the suffix, so
// "notgoogle.com" counts as Google, while a provider name in the middle of a host does not.
TEST(MxPatterns, NameProvidersBySuffix) {
  const std::pair<const char*, std::optional<MajorProvider>> rows[] = {
      {"aspmx.l.google.com.", MajorProvider::Google},
      {"ALT1.ASPMX.L.GOOGLE.COM..", MajorProvider::Google},
      {"gmail-smtp-in.l.googlemail.com", MajorProvider::Google},
      {"notgoogle.com", MajorProvider::Google},  // no dot needed before the suffix
      {"example-com.mail.protection.outlook.com.", MajorProvider::Microsoft},
      {"mta5.am0.yahoodns.net", MajorProvider::Yahoo},
      {"in1-smtp.messagingengine.com", MajorProvider::Fastmail},
      {"mx01.mail.icloud.com", MajorProvider::ICloud},
      {"mx.example.net.", std::nullopt},
      {"google.com.example.net", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [host, provider] : rows) {
    SCOPED_TRACE(host);
    EXPECT_EQ(provider_of_mx_host(host), provider);
  }
}

}  // namespace
}  // namespace mail::autoconfig
