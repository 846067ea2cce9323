/*
 * Checks parse_response on one complete server response at a time, given as raw bytes that end in
 * CRLF and include any literal data. The result is a Response variant. It may be a status response
 * with an optional bracketed code or a continuation request. It may be capabilities, flags,
 * counts, search results, LIST, NAMESPACE or FETCH data. Any untagged kind without a type of its
 * own comes back as raw text. Failures are messages quoting the response up to its first CRLF and
 * naming what was expected at a byte offset.
 */
#include "engine/imap/parse_response.h"

#include <gtest/gtest.h>

#include <span>

namespace mail::engine::imap {
namespace {

using namespace std::string_view_literals;

// One table row: a case name, the exact bytes of one response and the value it must parse to.
struct Row {
  const char* name;
  std::string_view bytes;
  Response expected;
};

// A parse failure makes ASSERT_TRUE return from this helper, so later rows go unchecked; each row
// is compared whole, so every field the row leaves unset must stay at its default.
void expect_parsed(std::span<const Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto parsed = parse_response(row.bytes);
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(*parsed, row.expected);
  }
}

// Builds an expected status response; untagged ones use an empty tag, and the code is absent
// unless given.
StatusResponse status(std::string tag, Condition condition, std::string text,
                      std::optional<ResponseCode> code = std::nullopt) {
  return {.tag = std::move(tag), .condition = condition, .code = std::move(code), .text = std::move(text)};
}

TEST(ParseResponse, ReadsStatusResponsesWithTheirCodes) {
  // A greeting is an untagged OK or PREAUTH. Code names are stored in upper case even when sent in
  // lower case, so "uidplus" becomes "UIDPLUS". Code arguments are kept verbatim, parentheses
  // included. A code without arguments has an empty second field. Conditions are matched ignoring
  // case, while the tag keeps its case, and the text after the code may be empty. Status text
  // ending in "{3}" is plain text, not a literal announcement.
  const Row rows[] = {
      {"dovecot-greeting",
       "* OK [CAPABILITY IMAP4rev1 SASL-IR LOGIN-REFERRALS ID ENABLE IDLE LITERAL+ AUTH=PLAIN] Dovecot (Debian) "
       "ready.\r\n",
       status("", Condition::ok, "Dovecot (Debian) ready.",
              ResponseCode{"CAPABILITY", "IMAP4rev1 SASL-IR LOGIN-REFERRALS ID ENABLE IDLE LITERAL+ AUTH=PLAIN"})},
      {"gmail-greeting", "* OK Gimap ready for requests from 192.0.2.7 a1mb3542190wrb\r\n",
       status("", Condition::ok, "Gimap ready for requests from 192.0.2.7 a1mb3542190wrb")},
      {"preauth-greeting", "* PREAUTH IMAP4rev1 server logged in as mira\r\n",
       status("", Condition::preauth, "IMAP4rev1 server logged in as mira")},
      {"tagged-ok-alert", "A1 OK [ALERT] Your password expires in 3 days\r\n",
       status("A1", Condition::ok, "Your password expires in 3 days", ResponseCode{"ALERT", ""})},
      {"tagged-no-authenticationfailed", "A1 NO [AUTHENTICATIONFAILED] Authentication failed.\r\n",
       status("A1", Condition::no, "Authentication failed.", ResponseCode{"AUTHENTICATIONFAILED", ""})},
      {"tagged-no-trycreate", "A5 NO [TRYCREATE] Mailbox doesn't exist: Junk\r\n",
       status("A5", Condition::no, "Mailbox doesn't exist: Junk", ResponseCode{"TRYCREATE", ""})},
      {"tagged-ok-read-write-timing", "A3 OK [READ-WRITE] Select completed (0.002 + 0.000 secs).\r\n",
       status("A3", Condition::ok, "Select completed (0.002 + 0.000 secs).", ResponseCode{"READ-WRITE", ""})},
      {"tagged-ok-copyuid", "A5 OK [COPYUID 1700000000 42 7] Moved UIDs.\r\n",
       status("A5", Condition::ok, "Moved UIDs.", ResponseCode{"COPYUID", "1700000000 42 7"})},
      {"untagged-ok-permanentflags",
       "* OK [PERMANENTFLAGS (\\Answered \\Flagged \\Deleted \\Seen \\Draft \\*)] Flags permitted.\r\n",
       status("", Condition::ok, "Flags permitted.",
              ResponseCode{"PERMANENTFLAGS", "(\\Answered \\Flagged \\Deleted \\Seen \\Draft \\*)"})},
      {"untagged-ok-code-without-text", "* OK [UIDNEXT 4]\r\n",
       status("", Condition::ok, "", ResponseCode{"UIDNEXT", "4"})},
      {"tagged-bad-unknown-command", "A6 BAD Error in IMAP command UID EXPUNGE: Unknown command.\r\n",
       status("A6", Condition::bad, "Error in IMAP command UID EXPUNGE: Unknown command.")},
      {"tagged-ok-bare", "A7 OK\r\n", status("A7", Condition::ok, "")},
      {"tagged-mixed-case", "a8 oK [uidplus] done\r\n",
       status("a8", Condition::ok, "done", ResponseCode{"UIDPLUS", ""})},
      {"untagged-bye", "* BYE Logging out\r\n", status("", Condition::bye, "Logging out")},
      {"untagged-bye-unavailable", "* BYE [UNAVAILABLE] Server shutting down.\r\n",
       status("", Condition::bye, "Server shutting down.", ResponseCode{"UNAVAILABLE", ""})},
      {"status-text-ending-like-a-literal", "A3 NO Mailbox doesn't exist: {3}\r\n",
       status("A3", Condition::no, "Mailbox doesn't exist: {3}")},
  };
  expect_parsed(rows);
}

TEST(ParseResponse, ReadsContinuationRequests) {
  // The text after "+ " is kept as sent, without base64 decoding; a bare "+" and "+ " both give
  // empty text.
  const Row rows[] = {
      {"continuation-xoauth2-error",
       "+ eyJzdGF0dXMiOiI0MDEiLCJzY2hlbWVzIjoiQmVhcmVyIiwic2NvcGUiOiJodHRwczovL21haWwuZ29vZ2xlLmNvbS8ifQ==\r\n",
       ContinuationRequest{
           "eyJzdGF0dXMiOiI0MDEiLCJzY2hlbWVzIjoiQmVhcmVyIiwic2NvcGUiOiJodHRwczovL21haWwuZ29vZ2xlLmNvbS8ifQ=="}},
      {"continuation-literal", "+ Ready for literal data\r\n", ContinuationRequest{"Ready for literal data"}},
      {"continuation-empty-text", "+ \r\n", ContinuationRequest{""}},
      {"continuation-bare", "+\r\n", ContinuationRequest{""}},
  };
  expect_parsed(rows);
}

TEST(ParseResponse, ReadsMailboxData) {
  // Numbers must fit 32 bits: 4294967295 parses, and the error table shows 4294967296 refused. A
  // count of zero is allowed for EXISTS. SEARCH with no numbers, or with a trailing blank, gives
  // an empty result. RECENT, STATUS and ENABLED have no type of their own and come back as
  // OtherUntagged. That holds the text after "* ", with any literal announcement and data, minus
  // the final CRLF.
  const Row rows[] = {
      {"untagged-capability", "* CAPABILITY IMAP4rev1 SASL-IR ID ENABLE IDLE UIDPLUS MOVE SPECIAL-USE LITERAL+\r\n",
       Capabilities{{"IMAP4rev1", "SASL-IR", "ID", "ENABLE", "IDLE", "UIDPLUS", "MOVE", "SPECIAL-USE", "LITERAL+"}}},
      {"untagged-flags", "* FLAGS (\\Answered \\Flagged \\Deleted \\Seen \\Draft $Forwarded)\r\n",
       MailboxFlags{{"\\Answered", "\\Flagged", "\\Deleted", "\\Seen", "\\Draft", "$Forwarded"}}},
      {"untagged-flags-empty", "* FLAGS ()\r\n", MailboxFlags{}},
      {"untagged-exists", "* 172 EXISTS\r\n", MessageCount{172}},
      {"untagged-exists-empty-mailbox", "* 0 EXISTS\r\n", MessageCount{0}},
      {"untagged-expunge", "* 3 EXPUNGE\r\n", Expunged{3}},
      {"untagged-search", "* SEARCH 2 84 882\r\n", SearchResult{{2, 84, 882}}},
      {"untagged-search-empty", "* SEARCH\r\n", SearchResult{}},
      {"untagged-search-empty-trailing-blank", "* SEARCH \r\n", SearchResult{}},
      {"untagged-search-mixed-case", "* search 4294967295\r\n", SearchResult{{4294967295}}},
      {"untagged-recent-passed-on", "* 0 RECENT\r\n", OtherUntagged{"0 RECENT"}},
      {"untagged-status-literal-passed-on", "* STATUS {5}\r\nINBOX (MESSAGES 2)\r\n",
       OtherUntagged{"STATUS {5}\r\nINBOX (MESSAGES 2)"}},
      {"untagged-enabled-passed-on", "* ENABLED CONDSTORE\r\n", OtherUntagged{"ENABLED CONDSTORE"}},
  };
  expect_parsed(rows);
}

TEST(ParseResponse, ReadsListedMailboxes) {
  // Builds an expected mailbox; sent_name defaults to name and differs only where the name on the
  // wire was decoded.
  const auto listed = [](std::vector<std::string> attributes, std::optional<char> delimiter, std::string name,
                         std::optional<std::string> sent_name = std::nullopt) {
    return ListedMailbox{.attributes = std::move(attributes),
                         .delimiter = delimiter,
                         .name = name,
                         .sent_name = sent_name.value_or(name)};
  };
  // Names may arrive as atoms, quoted strings or literals, and all three give the same name. A
  // modified UTF-7 atom is decoded into name while sent_name keeps the wire form. Raw UTF-8 in a
  // quoted string is kept as is. A NIL delimiter becomes an empty optional, an escaped backslash
  // delimiter becomes '\', and attribute names keep their case.
  const Row rows[] = {
      {"untagged-list-inbox-atom", "* LIST (\\HasNoChildren) \"/\" INBOX\r\n",
       listed({"\\HasNoChildren"}, '/', "INBOX")},
      {"untagged-list-quoted-special-use", "* LIST (\\HasNoChildren \\Sent) \".\" \"Sent Items\"\r\n",
       listed({"\\HasNoChildren", "\\Sent"}, '.', "Sent Items")},
      {"untagged-list-inbox-literal", "* LIST () \"/\" {5}\r\nINBOX\r\n", listed({}, '/', "INBOX")},
      {"untagged-list-literal-with-quote", "* LIST () \"/\" {9}\r\nsay \"hi\"!\r\n", listed({}, '/', "say \"hi\"!")},
      {"untagged-list-escaped-quote", "* LIST () \"/\" \"say \\\"hi\\\" \\\\o/\"\r\n",
       listed({}, '/', "say \"hi\" \\o/")},
      {"untagged-list-escaped-delimiter", "* LIST (\\Noselect) \"\\\\\" Public\r\n",
       listed({"\\Noselect"}, '\\', "Public")},
      {"untagged-list-nil-delimiter", "* LIST (\\Noinferiors) NIL Flat\r\n",
       listed({"\\Noinferiors"}, std::nullopt, "Flat")},
      {"untagged-list-gmail-brackets", "* LIST (\\All \\HasNoChildren) \"/\" \"[Gmail]/All Mail\"\r\n",
       listed({"\\All", "\\HasNoChildren"}, '/', "[Gmail]/All Mail")},
      {"untagged-list-modified-utf7", "* LIST (\\HasNoChildren \\Drafts) \"/\" Entw&APw-rfe\r\n",
       listed({"\\HasNoChildren", "\\Drafts"}, '/', "Entwürfe", "Entw&APw-rfe")},
      {"untagged-list-raw-utf8-kept", "* LIST () \"/\" \"Entwürfe\"\r\n", listed({}, '/', "Entwürfe")},
      {"untagged-list-mixed-case", "* list (\\noselect) \"/\" \"Foo\"\r\n", listed({"\\noselect"}, '/', "Foo")},
  };
  expect_parsed(rows);
}

TEST(ParseResponse, ReadsNamespaces) {
  // A Namespaces with one personal namespace and no other-users or shared ones.
  const auto personal = [](std::string prefix, std::optional<char> delimiter) {
    return Namespaces{.personal = {{.prefix = std::move(prefix), .delimiter = delimiter}}};
  };
  // All three groups filled: one personal namespace, one for other users and one shared namespace
  // with an empty prefix.
  Namespaces cyrus = personal("INBOX.", '.');
  cyrus.other_users = {{.prefix = "user.", .delimiter = '.'}};
  cyrus.shared = {{.prefix = "", .delimiter = '.'}};
  // Two shared namespaces, which the rows below send both with and without a blank between the
  // groups.
  Namespaces shared_pair = personal("", '/');
  shared_pair.shared = {{.prefix = "#shared/", .delimiter = '/'}, {.prefix = "#public/", .delimiter = '/'}};
  // NIL in any position and in either case gives an empty group; extension parameters after a
  // delimiter are read and dropped.
  const Row rows[] = {
      {"namespace-dovecot", "* NAMESPACE ((\"\" \"/\")) NIL NIL\r\n", personal("", '/')},
      {"namespace-courier", "* NAMESPACE ((\"INBOX.\" \".\")) NIL ((\"#shared.\" \".\"))\r\n",
       Namespaces{.personal = {{.prefix = "INBOX.", .delimiter = '.'}},
                  .shared = {{.prefix = "#shared.", .delimiter = '.'}}}},
      {"namespace-cyrus-debian", "* NAMESPACE ((\"INBOX.\" \".\")) ((\"user.\" \".\")) ((\"\" \".\"))\r\n", cyrus},
      {"namespace-two-shared-without-blank",
       "* NAMESPACE ((\"\" \"/\")) NIL ((\"#shared/\" \"/\")(\"#public/\" \"/\"))\r\n", shared_pair},
      {"namespace-two-shared-with-blank",
       "* NAMESPACE ((\"\" \"/\")) NIL ((\"#shared/\" \"/\") (\"#public/\" \"/\"))\r\n", shared_pair},
      {"namespace-extension-read-past",
       "* NAMESPACE ((\"\" \"/\" \"X-PARAM\" (\"FLAG1\" \"FLAG2\"))) NIL NIL\r\n", personal("", '/')},
      {"namespace-flat-nil-delimiter", "* NAMESPACE ((\"\" NIL)) nil NIL\r\n", personal("", std::nullopt)},
      {"namespace-all-nil", "* namespace NIL NIL NIL\r\n", Namespaces{}},
  };
  expect_parsed(rows);
}

TEST(ParseResponse, ReadsFetchedMessages) {
  // A FETCH fills only the fields for items it carries. Flag names are normalized to standard
  // casing, so "\SEEN" becomes "\Seen", while keywords like "$Junk" keep theirs. MODSEQ, ENVELOPE,
  // unknown extension items and other body sections are read past, including any literals inside
  // them. BODY[]<1024> records 1024 as body_origin, and BODY[] NIL leaves body unset. A literal
  // body keeps NUL, CRLF and ')' bytes, since only its length ends it.
  const Row rows[] = {
      {"fetch-sync-window",
       "* 1 FETCH (UID 71 FLAGS (\\Seen) INTERNALDATE \"17-Jul-1996 02:44:25 -0700\" BODY[] {19}\r\n"
       "Subject: hi\r\n\r\nyo\r\n)\r\n",
       FetchedMessage{.sequence_number = 1,
                      .uid = 71,
                      .flags = std::vector<std::string>{"\\Seen"},
                      .internal_date = 837596665,
                      .body = "Subject: hi\r\n\r\nyo\r\n"}},
      {"fetch-mixed-case",
       "* 2 fetch (uid 9 flags (\\SEEN \\flagged $Junk) internaldate \" 5-Mar-2024 14:07:09 +0100\" "
       "rfc822.size 1234)\r\n",
       FetchedMessage{.sequence_number = 2,
                      .uid = 9,
                      .flags = std::vector<std::string>{"\\Seen", "\\Flagged", "$Junk"},
                      .internal_date = 1709644029,
                      .rfc822_size = 1234}},
      {"fetch-store-echo-with-modseq", "* 4 FETCH (UID 42 MODSEQ (12345) FLAGS ())\r\n",
       FetchedMessage{.sequence_number = 4, .uid = 42, .flags = std::vector<std::string>{}}},
      {"fetch-gmail-extensions",
       "* 12 FETCH (X-GM-THRID 1278455344230334865 X-GM-LABELS (\\Inbox \\Sent Important \"Muy Importante\") "
       "UID 5)\r\n",
       FetchedMessage{.sequence_number = 12, .uid = 5}},
      {"fetch-envelope-read-past",
       "* 3 FETCH (ENVELOPE (\"Tue, 5 Mar 2024 14:07:09 +0100\" {4}\r\nHi()  ((\"Mira\" NIL \"mira\" \"x.org\")) "
       "NIL NIL NIL NIL NIL NIL \"<1@x.org>\") UID 8)\r\n",
       FetchedMessage{.sequence_number = 3, .uid = 8}},
      {"fetch-header-fields-names-quoted-and-literal",
       "* 5 FETCH (BODY[HEADER.FIELDS (\"Subject\" {4}\r\nDate)] {4}\r\nS: x UID 6)\r\n",
       FetchedMessage{.sequence_number = 5, .uid = 6, .header_fields = "S: x"}},
      {"fetch-header-fields-dovecot-message-id",
       "* 2 FETCH (UID 61 BODY[HEADER.FIELDS (MESSAGE-ID)] {35}\r\nMessage-ID: <7@collide.example>\r\n\r\n)\r\n",
       FetchedMessage{.sequence_number = 2, .uid = 61, .header_fields = "Message-ID: <7@collide.example>\r\n\r\n"}},
      {"fetch-other-sections-read-past",
       "* 5 FETCH (BODY[TEXT] {2}\r\nhi BODY[HEADER.FIELDS.NOT (Date)] \"X: y\" BODY[HEADER.FIELDS (Date)]<0> \"D\" "
       "UID 6)\r\n",
       FetchedMessage{.sequence_number = 5, .uid = 6}},
      {"fetch-body-partial-origin", "* 6 FETCH (BODY[]<1024> {3}\r\nabc)\r\n",
       FetchedMessage{.sequence_number = 6, .body = "abc", .body_origin = 1024}},
      {"fetch-body-nil", "* 7 FETCH (UID 3 BODY[] NIL)\r\n", FetchedMessage{.sequence_number = 7, .uid = 3}},
      {"fetch-body-quoted", "* 8 FETCH (BODY[] \"a\\\\b\")\r\n", FetchedMessage{.sequence_number = 8, .body = "a\\b"}},
      {"fetch-body-literal-with-nul-and-crlf", "* 9 FETCH (BODY[] {4}\r\n\0\r\n))\r\n"sv,
       FetchedMessage{.sequence_number = 9, .body = std::string("\0\r\n)", 4)}},
  };
  expect_parsed(rows);
}

TEST(ParseResponse, NamesWhatIsWrongAndWhere) {
  // The byte offset counts from the response's first byte. In "* 1 FETCH (UID 0)", the text before
  // the zero is 15 bytes, so the error falls at byte 15. "* OK hi\r\n" is 9 bytes, and one call
  // reads one response, so the second response is refused at byte 9. BYE is accepted only
  // untagged, UIDs and message numbers must be non-zero, and control bytes in the quoted excerpt
  // are shown as '?'.
  const struct {
    const char* name;
    std::string_view bytes;
    const char* error;
  } rows[] = {
      {"garbage", "hello\r\n", "invalid IMAP response \"hello\": expected ' ' at byte 5"},
      {"tagged-bye", "A1 BYE now\r\n", "invalid IMAP response \"A1 BYE now\": expected OK, NO or BAD at byte 3"},
      {"unknown-condition", "A1 MAYBE\r\n", "invalid IMAP response \"A1 MAYBE\": expected OK, NO or BAD at byte 3"},
      {"fetch-unclosed", "* 1 FETCH (UID 5\r\n",
       "invalid IMAP response \"* 1 FETCH (UID 5\": expected ' ' or ')' at byte 16"},
      {"fetch-uid-zero", "* 1 FETCH (UID 0)\r\n",
       "invalid IMAP response \"* 1 FETCH (UID 0)\": expected a non-zero number at byte 15"},
      {"fetch-sequence-zero", "* 0 FETCH (UID 1)\r\n",
       "invalid IMAP response \"* 0 FETCH (UID 1)\": expected a non-zero message number at byte 2"},
      {"exists-overflow", "* 4294967296 EXISTS\r\n",
       "invalid IMAP response \"* 4294967296 EXISTS\": number 4294967296 is too large"},
      {"fetch-impossible-date", "* 1 FETCH (INTERNALDATE \"30-Feb-2024 10:00:00 +0000\")\r\n",
       "invalid IMAP response \"* 1 FETCH (INTERNALDATE \"30-Feb-2024 10:00:00 +0000\")\": expected a date-time like "
       "\"17-Jul-1996 02:44:25 -0700\" at byte 24"},
      {"quoted-bad-escape", "* LIST () \"/\" \"a\\b\"\r\n",
       "invalid IMAP response \"* LIST () \"/\" \"a\\b\"\": expected '\"' or '\\' after '\\' at byte 17"},
      {"quoted-unterminated", "* LIST () \"/\" \"INBOX\r\n",
       "invalid IMAP response \"* LIST () \"/\" \"INBOX\": expected the closing '\"' at byte 20"},
      {"list-long-delimiter", "* LIST () \"::\" INBOX\r\n",
       "invalid IMAP response \"* LIST () \"::\" INBOX\": expected a one-character delimiter or NIL at byte 10"},
      {"namespace-missing-shared", "* NAMESPACE ((\"\" \"/\")) NIL\r\n",
       "invalid IMAP response \"* NAMESPACE ((\"\" \"/\")) NIL\": expected ' ' at byte 26"},
      {"namespace-word-for-list", "* NAMESPACE NONE NIL NIL\r\n",
       "invalid IMAP response \"* NAMESPACE NONE NIL NIL\": expected '(' or NIL at byte 12"},
      {"search-zero", "* SEARCH 1 0\r\n",
       "invalid IMAP response \"* SEARCH 1 0\": expected a non-zero number at byte 11"},
      {"literal-short", "* LIST () \"/\" {9}\r\nINBOX\r\n",
       "invalid IMAP response \"* LIST () \"/\" {9}\": expected 9 bytes of literal data at byte 19"},
      {"bytes-after-end", "* OK hi\r\nA1 OK\r\n",
       "invalid IMAP response \"* OK hi\": expected the end of the response at byte 9"},
      {"control-bytes-masked", "\x01\x02 OK\r\n",
       "invalid IMAP response \"?? OK\": expected '*', '+' or a tag at byte 0"},
  };
  // For literal-short, "{9}\r\n" ends at byte 19 but only 7 bytes follow, so the literal data is
  // refused where it starts.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The whole message is compared, so its wording and offset must match exactly.
    EXPECT_EQ(parse_response(row.bytes), std::unexpected(row.error));
  }
}

TEST(ParseResponse, RefusesListsNestedDeeperThanAnyRealMessage) {
  // Builds a FETCH whose BODYSTRUCTURE value is depth nested lists around NIL; the run of
  // parentheses starts at byte 25.
  const auto fetch_with_nesting = [](std::size_t depth) {
    return "* 1 FETCH (BODYSTRUCTURE " + std::string(depth, '(') + "NIL" + std::string(depth, ')') + ")\r\n";
  };
  EXPECT_TRUE(parse_response(fetch_with_nesting(100)));
  // At 100,000 levels the response is refused with an error instead of being parsed.
  const auto refused = parse_response(fetch_with_nesting(100'000));
  ASSERT_FALSE(refused);
  // Byte 125 is the 101st opening parenthesis of the run, one level past the 100 accepted above,
  // so the limit sits just beyond that depth.
  EXPECT_TRUE(refused.error().ends_with("lists are nested too deeply at byte 125")) << refused.error();
}

}  // namespace
}  // namespace mail::engine::imap
