/*
 * Feeds hand-written messages to parse_message and checks the MessageRecord it builds. That covers
 * sender, subject and recipients; text and HTML bodies, including multiparts that nest or lack a
 * boundary; attachment names, types and content; the stable id and thread reference; and input
 * that is empty, binary, cut short, deeply nested or large. Most tests write messages with LF line
 * ends and go through parsed(), which turns them into CRLF first. Table-driven suites use
 * TestWithParam rows whose name field becomes the GoogleTest parameter name.
 */
#include "message/parse_message.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "message/attachment_rules.h"
#include "message/crlf.h"

namespace mail::message {
namespace {

using test::crlf;
using ::testing::ElementsAre;

// A failed parse is recorded as a test failure showing its error, then replaced by an empty record
// so the expectations after it still run.
MessageRecord parsed(std::string_view lf_text, const Delivery& delivery = {}) {
  // Messages are written with LF for readability; crlf() gives the CRLF line ends mail uses.
  auto record = parse_message(crlf(lf_text), delivery);
  EXPECT_TRUE(record.has_value()) << record.error();
  return record.value_or(MessageRecord{});
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so every row name is
// written that way.
template <typename Row>
std::string row_name(const ::testing::TestParamInfo<Row>& info) {
  // The row's name field becomes the test name's suffix, such as
  // Rows/Headers.GiveSenderAndSubject/folded_subject.
  return std::string(info.param.name);
}

// --- Sender and subject -----------------------------------------------------------------

struct HeaderRow {
  // GoogleTest parameter name of the row.
  std::string_view name;
  // Header lines only; the test adds the blank line and a body.
  std::string_view headers;
  Contact from;
  // Expected subject: a missing one gives "(no subject)", while an empty or blank one gives "".
  std::string subject;
};

// One test per HeaderRow below.
class Headers : public ::testing::TestWithParam<HeaderRow> {};

TEST_P(Headers, GiveSenderAndSubject) {
  const HeaderRow& row = GetParam();
  // Adds the empty line that ends the headers, then a short body.
  const MessageRecord record = parsed(std::string(row.headers) + "\nHello\n");
  EXPECT_EQ(record.from, row.from);
  EXPECT_EQ(record.subject, row.subject);
}

// A missing From and a group with no members both fall back to "unknown@unknown". With several
// senders, only the first is kept. Encoded words are decoded in names and subjects. A folded
// subject is unfolded with a single space.
INSTANTIATE_TEST_SUITE_P(
    Rows, Headers,
    ::testing::Values(
        HeaderRow{"missing_from_and_subject", "To: you@example.org\n", {"unknown@unknown"}, "(no subject)"},
        HeaderRow{"empty_subject_is_kept", "From: a@example.org\nSubject:\n", {"a@example.org"}, ""},
        HeaderRow{"blank_subject_is_kept", "From: a@example.org\nSubject:  \n", {"a@example.org"}, ""},
        HeaderRow{"group_without_members", "From: undisclosed-recipients:;\nSubject: x\n", {"unknown@unknown"}, "x"},
        HeaderRow{"first_of_several_senders", "From: a@example.org, b@example.org\nSubject: x\n",
                  {"a@example.org"}, "x"},
        HeaderRow{"quoted_empty_name", "From: \"\" <a@example.org>\nSubject: x\n", {"a@example.org"}, "x"},
        HeaderRow{"rfc2047_name_and_subject",
                  "From: =?utf-8?B?TWlyYSBRdcOrbGw=?= <mira@example.org>\n"
                  "Subject: =?iso-8859-1?q?Caf=E9_at_ten?=\n",
                  {"mira@example.org", "Mira Quëll"}, "Café at ten"},
        HeaderRow{"folded_subject", "From: a@example.org\nSubject: Launch plan\n for the shell\n",
                  {"a@example.org"}, "Launch plan for the shell"}),
    row_name<HeaderRow>);

// A group's members appear at the group's place in the To list, and an absent Cc gives an empty
// list.
TEST(ParseMessage, KeepsRecipientsInHeaderOrderWithGroupsOpened) {
  const MessageRecord record = parsed(
      "From: a@example.org\n"
      "To: Jonas Feld <jonas@example.org>, team: rhea@example.org, \"Tova B.\" <tova@example.org>;\n"
      "\nHi\n");
  EXPECT_THAT(record.to, ElementsAre(Contact{"jonas@example.org", "Jonas Feld"}, Contact{"rhea@example.org"},
                                     Contact{"tova@example.org", "Tova B."}));
  // No Cc header means no Cc contacts.
  EXPECT_TRUE(record.cc.empty());
}

// --- Bodies -----------------------------------------------------------------------------

struct BodyRow {
  // GoogleTest parameter name of the row.
  std::string_view name;
  std::string_view message;
  // Expected text body, with LF line ends even though the input had CRLF.
  std::string body;
  // Expected HTML, or nullopt when the message has no HTML part.
  std::optional<std::string> html_body;
};

// One test per BodyRow, in two instantiations: well-formed messages and multiparts without a
// boundary.
class Bodies : public ::testing::TestWithParam<BodyRow> {};

TEST_P(Bodies, GiveTextAndHtml) {
  const BodyRow& row = GetParam();
  // Each row's message is a whole message, headers included.
  const MessageRecord record = parsed(row.message);
  EXPECT_EQ(record.body, row.body);
  EXPECT_EQ(record.html_body, row.html_body);
}

// The plain part becomes the body and the HTML part is kept beside it; neither keeps the line end
// before the next boundary.
constexpr std::string_view alternative = R"(From: a@example.org
Content-Type: multipart/alternative; boundary="alt"

--alt
Content-Type: text/plain; charset=utf-8

Plain version
--alt
Content-Type: text/html; charset=utf-8

<p>Rich <b>version</b></p>
--alt--
)";

// The text body drops the style and script, decodes &amp;, turns list items into bullet lines, and
// keeps the heading and list apart with a blank line.
constexpr std::string_view html_only = R"(From: a@example.org
Content-Type: text/html; charset=utf-8

<html><head><style>p { color: red }</style></head><body>
<h1>Weekly &amp; more</h1><ul><li>one</li><li>two</li></ul><script>track()</script>
</body></html>
)";

// mixed( alternative( plain, related( html, image ) ), pdf ): the text and HTML bodies sit
// two and three levels down.
constexpr std::string_view nested = R"(From: a@example.org
Content-Type: multipart/mixed; boundary=outer

--outer
Content-Type: multipart/alternative; boundary=inner

--inner
Content-Type: text/plain; charset=utf-8

Nested plain
--inner
Content-Type: multipart/related; boundary=deepest

--deepest
Content-Type: text/html; charset=utf-8

<p>Nested html</p>
--deepest
Content-Type: image/png; name=logo.png
Content-Disposition: inline
Content-Transfer-Encoding: base64

iVBORw0KGgo=
--deepest--
--inner--
--outer
Content-Type: application/pdf
Content-Disposition: attachment; filename=report.pdf

%PDF-1.4
--outer--
)";

// With no plain part, the body is made from the HTML, each div giving a line of its own.
constexpr std::string_view html_alternative_only = R"(From: a@example.org
Content-Type: multipart/alternative; boundary=alt

--alt
Content-Type: text/html; charset=utf-8

<div>Only</div><div>HTML</div>
--alt--
)";

// A single attachment and no text part gives an empty body and no HTML.
constexpr std::string_view attachment_only = R"(From: a@example.org
Content-Type: application/pdf
Content-Disposition: attachment; filename=a.pdf

%PDF-1.4
)";

// html_only's expected HTML is the part's whole content from <html> on, its trailing line end
// included.
INSTANTIATE_TEST_SUITE_P(
    Rows, Bodies,
    ::testing::Values(
        BodyRow{"plain_only", "From: a@example.org\n\nJust text\n", "Just text\n", std::nullopt},
        BodyRow{"alternative_prefers_plain_text", alternative, "Plain version", "<p>Rich <b>version</b></p>"},
        BodyRow{"html_only_is_rendered_as_text", html_only, "Weekly & more\n\n\u2022 one\n\u2022 two",
                std::string(html_only.substr(html_only.find("<html>")))},
        BodyRow{"html_only_alternative", html_alternative_only, "Only\nHTML", "<div>Only</div><div>HTML</div>"},
        BodyRow{"nested_multiparts", nested, "Nested plain", "<p>Nested html</p>"},
        BodyRow{"no_body_part", attachment_only, "", std::nullopt},
        BodyRow{"latin1_quoted_printable",
                "From: a@example.org\nContent-Type: text/plain; charset=iso-8859-1\n"
                "Content-Transfer-Encoding: quoted-printable\n\nCaf=E9 =3D coffee",
                "Café = coffee", std::nullopt},
        BodyRow{"unknown_charset_is_guessed",
                "From: a@example.org\nContent-Type: text/plain; charset=x-no-such-charset\n\ncaf\xe9", "café",
                std::nullopt},
        BodyRow{"broken_utf8_keeps_the_good_text",
                "From: a@example.org\nContent-Type: text/plain; charset=utf-8\n\nna\xefve \xe2\x9c\x93",
                "na\ufffdve \u2713", std::nullopt}),
    row_name<BodyRow>);

// A multipart that names no boundary cannot be divided into parts, but its text is there.
constexpr std::string_view boundaryless_inside_mixed = R"(From: a@example.org
Content-Type: multipart/mixed; boundary=outer

--outer
Content-Type: multipart/alternative

Inner text
--outer--
)";

// A multipart with no boundary is read as one text part, decoded with its own charset parameter;
// this also holds for such a part nested inside a mixed one.
INSTANTIATE_TEST_SUITE_P(
    WithoutBoundary, Bodies,
    ::testing::Values(BodyRow{"mixed", "From: a@example.org\nContent-Type: multipart/mixed\n\nJust text\nand more\n",
                              "Just text\nand more\n", std::nullopt},
                      BodyRow{"alternative_in_latin1",
                              "From: a@example.org\nContent-Type: multipart/alternative; charset=iso-8859-1\n\ncaf\xe9",
                              "café", std::nullopt},
                      BodyRow{"inside_a_mixed_with_one", boundaryless_inside_mixed, "Inner text", std::nullopt}),
    row_name<BodyRow>);

// --- Attachments ------------------------------------------------------------------------

std::vector<std::byte> bytes_of(std::string_view text) {
  // Same length as the text, one byte per char.
  std::vector<std::byte> bytes(text.size());
  // Each char keeps its bit pattern as a byte, so text with high bytes compares to decoded content
  // byte for byte.
  std::ranges::transform(text, bytes.begin(), [](char c) { return static_cast<std::byte>(c); });
  return bytes;
}

// The first attachment is typed as application/pdf by its .PDF name, despite its octet-stream
// header. The nameless PNG gets "attachment.bin" and is typed application/octet-stream by that
// name.
TEST(ParseMessage, ReadsAttachmentsInMessageOrderTypedByName) {
  const MessageRecord record = parsed(R"(From: a@example.org
Content-Type: multipart/mixed; boundary=b

--b
Content-Type: text/plain

See attached.
--b
Content-Type: application/octet-stream
Content-Disposition: attachment; filename*=utf-8''rapport%20%C3%A9t%C3%A9.PDF
Content-Transfer-Encoding: base64

JVBERi0xLjQ=
--b
Content-Type: image/png
Content-Disposition: attachment
Content-Transfer-Encoding: base64

iVBORw==
--b
Content-Type: text/plain; name="=?utf-8?q?notes_=E2=9C=93.txt?="
Content-Disposition: attachment

--b--
)");
  EXPECT_EQ(record.body, "See attached.");
  // The text part becomes the body; only the three parts marked as attachments are counted.
  ASSERT_EQ(record.attachments.size(), 3U);
  const AttachmentRecord& named = record.attachments[0];
  EXPECT_EQ(named.filename, "rapport été.PDF");
  EXPECT_EQ(named.mime_type, "application/pdf");
  EXPECT_EQ(named.content, bytes_of("%PDF-1.4"));
  // The size is the decoded length, eight bytes, not the length of the base64 text.
  EXPECT_EQ(named.size, 8U);
  EXPECT_TRUE(named.downloaded);
  // Content that came with the message is marked downloaded and needs no reference to fetch it.
  EXPECT_FALSE(named.content_ref.has_value());

  const AttachmentRecord& nameless = record.attachments[1];
  EXPECT_EQ(nameless.filename, "attachment.bin");
  EXPECT_EQ(nameless.mime_type, "application/octet-stream");
  EXPECT_EQ(nameless.content, bytes_of("\x89PNG"));

  // The third part has a name but no content.
  const AttachmentRecord& empty = record.attachments[2];
  EXPECT_EQ(empty.filename, "notes ✓.txt");
  EXPECT_EQ(empty.size, 0U);
  // Nothing arrived for this part, so its size is 0 and it counts as not downloaded.
  EXPECT_FALSE(empty.downloaded);
}

// Names as a hostile sender writes them, and what the window shows, publishes and saves.
struct NameRow {
  // GoogleTest parameter name of the row.
  std::string_view name;
  // The filename parameter as written after "attachment; ".
  std::string disposition_parameter;
  // The filename the record must hold.
  std::string shown;
};

// One test per NameRow.
class AttachmentNames : public ::testing::TestWithParam<NameRow> {};

TEST_P(AttachmentNames, ReadAsWhatTheyAre) {
  const NameRow& row = GetParam();
  // The disposition parameter is spliced into a one-part message whose content is a single byte.
  const MessageRecord record = parsed("From: a@example.org\nContent-Type: application/octet-stream\n"
                                      "Content-Disposition: attachment; " +
                                      row.disposition_parameter + "\n\nx");
  ASSERT_EQ(record.attachments.size(), 1U);
  EXPECT_EQ(record.attachments[0].filename, row.shown);
  // Every name the parser produces, including the fallback, must pass the same check used
  // elsewhere on attachment names.
  EXPECT_TRUE(is_valid_attachment_name(record.attachments[0].filename));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AttachmentNames,
    ::testing::Values(
        NameRow{"plain", "filename=report.pdf", "report.pdf"},
        NameRow{"unix_path", "filename=\"../../etc/passwd\"", "passwd"},
        NameRow{"windows_path", "filename*=utf-8''C%3A%5Cx%5Cy.pdf", "y.pdf"},
        NameRow{"right_to_left_override", "filename*=utf-8''invoice%E2%80%AEfdp.exe", "invoicefdp.exe"},
        NameRow{"isolates_marks_and_arabic_letter_mark",
                "filename*=utf-8''%E2%81%A6a%E2%80%8Fb%E2%80%8E%D8%9Cc%E2%81%A9.txt", "abc.txt"},
        NameRow{"cr_lf", "filename*=utf-8''report%0D%0AX-Injected%3A%20yes.txt", "reportX-Injected: yes.txt"},
        NameRow{"blanks_around", "filename*=utf-8''%20%20notes.txt%20", "notes.txt"},
        NameRow{"folder_only", "filename=\"../\"", "attachment.bin"},
        NameRow{"up", "filename=\"..\"", "attachment.bin"},
        NameRow{"controls_only", "filename*=utf-8''%E2%80%AE%0D%0A%E2%80%8F", "attachment.bin"},
        NameRow{"too_long_keeps_its_extension", "filename=" + std::string(200, 'a') + ".pdf",
                std::string(176, 'a') + ".pdf"}),
    row_name<NameRow>);

// A message/rfc822 part is not taken apart: its headers and text stay in one attachment, and the
// outer text stays the body.
TEST(ParseMessage, KeepsAForwardedMessageWholeAsAnAttachment) {
  const MessageRecord record = parsed(R"(From: a@example.org
Content-Type: multipart/mixed; boundary=b

--b
Content-Type: text/plain

Forwarding this.
--b
Content-Type: message/rfc822; name=original.eml

From: someone@example.org
Subject: Original

Original text
--b--
)");
  EXPECT_EQ(record.body, "Forwarding this.");
  ASSERT_EQ(record.attachments.size(), 1U);
  EXPECT_EQ(record.attachments[0].filename, "original.eml");
  const std::vector<std::byte>& content = record.attachments[0].content;
  // The attachment's bytes are viewed as text so its content can be searched.
  const std::string text(reinterpret_cast<const char*>(content.data()), content.size());
  EXPECT_THAT(text, ::testing::HasSubstr("Subject: Original"));
  EXPECT_THAT(text, ::testing::HasSubstr("Original text"));
}

// --- Identity, threading and delivery ---------------------------------------------------

TEST(ParseMessage, DerivesOneIdFromAMessageIdWithOrWithoutBrackets) {
  // The two fetches differ in brackets and in every delivery field, yet must get the same id.
  const MessageRecord inbox = parsed("Message-ID: <sample-launch-plan-root@example.org>\n\nx",
                                     {.folder = FolderKind::Inbox, .read = true, .starred = false, .date = 5});
  const MessageRecord archive = parsed("Message-ID: sample-launch-plan-root@example.org\n\nx",
                                       {.folder = FolderKind::Archive, .read = false, .starred = true, .date = -7});
  // A fixed value, so the id stays the same across runs and builds.
  EXPECT_EQ(inbox.id.to_string(), "8f8e4570-fd45-aa48-30ae-f25186ab21cb");
  EXPECT_EQ(archive.id, inbox.id);
  // The Message-ID is kept without its angle brackets.
  EXPECT_EQ(inbox.message_id, "sample-launch-plan-root@example.org");

  // Folder, read, starred and date come from the Delivery as given, a negative date included.
  EXPECT_EQ(archive.folder, FolderKind::Archive);
  EXPECT_FALSE(archive.read);
  EXPECT_TRUE(archive.starred);
  EXPECT_EQ(archive.date, -7);
  EXPECT_TRUE(archive.labels.empty());
}

// Two fetches of a message, and whether they must be taken for the same message.
struct Fetch {
  // The message, written with LF.
  std::string_view text;
  // Where the server holds the message, or nullopt when unknown.
  std::optional<ServerLocation> location;
};

struct IdentityRow {
  std::string_view name;
  Fetch first;
  Fetch second;
  // Whether the two fetches must give the same id.
  bool same_id = false;
};

// One test per IdentityRow.
class Identity : public ::testing::TestWithParam<IdentityRow> {};

TEST_P(Identity, StaysWithTheMessage) {
  const IdentityRow& row = GetParam();
  // Each fetch passes only its server location in the Delivery.
  const MessageRecord first = parsed(row.first.text, {.location = row.first.location});
  const MessageRecord second = parsed(row.second.text, {.location = row.second.location});
  EXPECT_EQ(first.id == second.id, row.same_id);
}

// A fixed server location shared by the rows; changed() makes copies that differ in one field.
const ServerLocation inbox_7{.account = "ana@example.org", .mailbox = "INBOX", .uid_validity = 1700000000, .uid = 7};

// Takes the location by value, so inbox_7 itself stays as it is.
ServerLocation changed(ServerLocation location, void (*change)(ServerLocation&)) {
  change(location);
  return location;
}

// Without a usable Message-ID, the id follows the bytes unless a server location is given; then
// the location decides, and any field of it that differs gives another id. "a"+"bc" and "ab"+"c"
// must differ, so the fields are not simply joined together. A Message-ID beats the location.
INSTANTIATE_TEST_SUITE_P(
    Rows, Identity,
    ::testing::Values(
        IdentityRow{"no_message_id_same_bytes", {"Subject: none\n\nbody"}, {"Subject: none\n\nbody"}, true},
        IdentityRow{"empty_message_id_same_bytes", {"Message-ID:\n\nbody"}, {"Message-ID:\n\nbody"}, true},
        IdentityRow{"brackets_only_same_bytes", {"Message-ID: <>\n\nbody"}, {"Message-ID: <>\n\nbody"}, true},
        IdentityRow{"no_message_id_other_bytes", {"Subject: none\n\nbody"}, {"Subject: none\n\nbody!"}, false},
        IdentityRow{"same_place_other_bytes", {"Subject: a\n\nx", inbox_7}, {"Subject: b\n\ny", inbox_7}, true},
        IdentityRow{"other_uid",
                    {"Subject: a\n\nx", inbox_7},
                    {"Subject: a\n\nx", changed(inbox_7, [](ServerLocation& l) { l.uid = 8; })},
                    false},
        IdentityRow{"other_uid_validity",
                    {"Subject: a\n\nx", inbox_7},
                    {"Subject: a\n\nx", changed(inbox_7, [](ServerLocation& l) { l.uid_validity = 1; })},
                    false},
        IdentityRow{"other_mailbox",
                    {"Subject: a\n\nx", inbox_7},
                    {"Subject: a\n\nx", changed(inbox_7, [](ServerLocation& l) { l.mailbox = "Archive"; })},
                    false},
        IdentityRow{"other_account",
                    {"Subject: a\n\nx", inbox_7},
                    {"Subject: a\n\nx", changed(inbox_7, [](ServerLocation& l) { l.account = "bo@example.org"; })},
                    false},
        IdentityRow{"account_and_mailbox_do_not_run_together",
                    {"Subject: a\n\nx", ServerLocation{.account = "a", .mailbox = "bc", .uid_validity = 1, .uid = 1}},
                    {"Subject: a\n\nx", ServerLocation{.account = "ab", .mailbox = "c", .uid_validity = 1, .uid = 1}},
                    false},
        IdentityRow{"message_id_wins_over_place",
                    {"Message-ID: <m@x>\n\nx", inbox_7},
                    {"Message-ID: <m@x>\n\nx", changed(inbox_7, [](ServerLocation& l) { l.mailbox = "Archive"; })},
                    true}),
    row_name<IdentityRow>);

struct ThreadRow {
  // GoogleTest parameter name of the row.
  std::string_view name;
  std::string_view headers;
  // The expected thread reference without brackets, or nullopt when no header names one.
  std::optional<std::string> thread_ref;
};

// One test per ThreadRow.
class Threading : public ::testing::TestWithParam<ThreadRow> {};

TEST_P(Threading, TakesTheRootReference) {
  const ThreadRow& row = GetParam();
  // A blank line and a body end the given headers.
  EXPECT_EQ(parsed(std::string(row.headers) + "\nbody").thread_ref, row.thread_ref);
}

// The first References entry, the thread's root, wins over In-Reply-To, even when folded. With
// only In-Reply-To, the last id it lists is used.
INSTANTIATE_TEST_SUITE_P(
    Rows, Threading,
    ::testing::Values(
        ThreadRow{"references_win", "References: <root@x> <parent@x>\nIn-Reply-To: <parent@x>\n", "root@x"},
        ThreadRow{"folded_references", "References: <root@x>\n <parent@x>\n", "root@x"},
        ThreadRow{"in_reply_to_alone", "In-Reply-To: <parent@x>\n", "parent@x"},
        ThreadRow{"last_of_several_in_reply_to", "In-Reply-To: <first@x> <last@x>\n", "last@x"},
        ThreadRow{"neither", "Subject: new thread\n", std::nullopt}),
    row_name<ThreadRow>);

// --- Input that is not a well-formed message --------------------------------------------

TEST(ParseMessage, RefusesBytesThatAreNoMessage) {
  // Passed straight to parse_message, without crlf(); the binary text's length, 11, is given
  // explicitly.
  for (std::string_view raw : {std::string_view(""), std::string_view("\x01\x02\xff\xfe binary", 11)}) {
    const auto record = parse_message(raw, {});
    // Neither input gives a record; both give the same error text.
    ASSERT_FALSE(record.has_value());
    EXPECT_EQ(record.error(), "not a MIME message");
  }
}

// The message ends inside base64 content with no closing boundary; the subject, body and the
// attachment's complete content must still be read.
TEST(ParseMessage, ReadsWhatThereIsOfATruncatedMultipart) {
  const MessageRecord record = parsed(R"(From: a@example.org
Subject: cut short
Content-Type: multipart/mixed; boundary=b

--b
Content-Type: text/plain

First part
--b
Content-Type: application/pdf
Content-Disposition: attachment; filename=half.pdf
Content-Transfer-Encoding: base64

JVBERi0xLjQKJcfs)");
  EXPECT_EQ(record.subject, "cut short");
  EXPECT_EQ(record.body, "First part");
  ASSERT_EQ(record.attachments.size(), 1U);
  EXPECT_EQ(record.attachments[0].filename, "half.pdf");
  // The content is what the base64 that arrived decodes to.
  EXPECT_EQ(record.attachments[0].content, bytes_of("%PDF-1.4\n%\xc7\xec"));
}

// Builds 5000 multiparts, each whose first part opens the next. The parser must still return a
// record with its headers read, rather than failing or running out of stack.
TEST(ParseMessage, StopsAtNestingTooDeepToBeMail) {
  // Written with CRLF directly, so crlf() is not needed.
  std::string raw = "From: a@example.org\r\n";
  for (int level = 0; level < 5000; ++level) {
    raw += "Content-Type: multipart/mixed; boundary=b" + std::to_string(level) + "\r\n\r\n--b" +
           std::to_string(level) + "\r\n";
  }
  // The innermost text part, reached only if every level were followed.
  raw += "Content-Type: text/plain\r\n\r\ndeep\r\n";
  const auto record = parse_message(raw, {});
  // Success is required; what the deep body yields is not checked here.
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->from.address, "a@example.org");
}

// Builds about 30 MiB of base64 and checks every decoded byte, along with the body and the type.
TEST(ParseMessage, DecodesAThirtyMegabyteAttachment) {
  std::string raw = crlf(R"(From: a@example.org
Content-Type: multipart/mixed; boundary=b

--b
Content-Type: text/plain

Big one.
--b
Content-Type: application/zip
Content-Disposition: attachment; filename=big.zip
Content-Transfer-Encoding: base64

)");
  // "ABCD" decodes to the bytes 00 10 83, so every byte of the content can be checked.
  std::string line;
  // 19 groups of four characters: a 76-character line that decodes to 57 bytes.
  for (int quad = 0; quad < 19; ++quad) line += "ABCD";
  line += "\r\n";
  // 31457280 / 57 rounds down to 551882; the extra line gives 551883 lines, or 31457331 bytes,
  // just over 30 MiB.
  constexpr std::size_t lines = 30 * 1024 * 1024 / 57 + 1;
  for (std::size_t index = 0; index < lines; ++index) raw += line;
  raw += "--b--\r\n";
  std::vector<std::byte> expected;
  // Each line decodes to 19 copies of the three bytes.
  for (std::size_t index = 0; index < lines * 19; ++index) {
    expected.insert(expected.end(), {std::byte{0x00}, std::byte{0x10}, std::byte{0x83}});
  }

  // value() throws if parsing fails, which ends the test with an error.
  const MessageRecord record = parse_message(raw, {}).value();
  EXPECT_EQ(record.body, "Big one.");
  ASSERT_EQ(record.attachments.size(), 1U);
  const AttachmentRecord& big = record.attachments[0];
  EXPECT_EQ(big.mime_type, "application/zip");
  // Size must match the full decoded length, 31457331 bytes.
  EXPECT_EQ(big.size, expected.size());
  EXPECT_TRUE(big.content == expected);  // not EXPECT_EQ: a failure would print 30 MB
}

}  // namespace
}  // namespace mail::message
