/*
 * Sends drafts through LiveBackend to a real SMTP sink and files copies in a Dovecot server, then
 * inspects what the sink received and what Sent holds. The token introspection server, Dovecot,
 * the sink and a blob store are all started by member initializers before the constructor body
 * runs. The constructor then replaces the fixture's backend with one that routes port 465 to the
 * sink's implicit-TLS port and reads attachments from that store. The tests cover envelope and
 * headers, the TLS choice by port, MIME shape and byte fidelity, OAuth submission, failures that
 * deliver and file nothing, and the worker's event order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_worker.h"
#include "engine/live/live_backend.h"
#include "engine/unix_time.h"
#include "integration/dovecot_server.h"
#include "integration/live_backend_fixture.h"
#include "integration/misbehaving_servers.h"
#include "integration/results.h"
#include "integration/smtp_sink.h"
#include "integration/token_introspection_server.h"
#include "message/attachment_rules.h"
#include "message/mime_reader.h"
#include "oauth/token_vault.h"
#include "platform/log/log.h"
#include "platform/storage/blob_store.h"
#include "platform/storage/temp_folder.h"

namespace mail::engine::live {
namespace {

using namespace std::chrono_literals;
using message::DraftData;
using orvo::test_servers::DovecotServer;
using orvo::test_servers::require;
using orvo::test_servers::SinkDelivery;
using orvo::test_servers::SmtpSink;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

const std::string alice = "alice@example.test";
const std::string alice_password = "alice-secret";
const std::string alice_token = "alice-token";
// The configured port. sending_backend sends it to the port where the sink's implicit-TLS listener
// actually is.
constexpr std::uint16_t smtps = 465;

// Bytes no text encoding would leave alone.
const std::string pdf_bytes = std::string("%PDF-1.4\n\0\xff\xfe binary\r\n.\r\n%%EOF", 30);

// The backend attaches this as invitation.ics, and its METHOD:REQUEST is expected to show as
// method=REQUEST in the message.
const std::string invitation =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nMETHOD:REQUEST\r\nBEGIN:VEVENT\r\nUID:launch@example.test\r\n"
    "SUMMARY:Launch review\r\nDTSTART:20270110T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Every line end a CRLF, no lone CR or LF anywhere.
bool in_crlf_lines(std::string_view bytes) {
  // For example, "a\r\nb" passes, "a\nb" fails on the LF, "a\rb" fails on the CR, and a final CR
  // fails because no LF follows it.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool cr_alone = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
    const bool lf_alone = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
    if (cr_alone || lf_alone) return false;
  }
  return true;
}

// Where each of `texts` first appears in `bytes`, each looked for after the one before;
// npos for one that does not follow.
std::vector<std::size_t> positions_in_order(std::string_view bytes, const std::vector<std::string>& texts) {
  std::vector<std::size_t> found;
  std::size_t from = 0;
  for (const std::string& text : texts) {
    // The search starts at the previous match, not after it. For {"A","B"} in "BA" this gives {1,
    // npos} and stops there.
    from = bytes.find(text, from);
    found.push_back(from);
    if (from == std::string_view::npos) break;
  }
  return found;
}

class LiveBackendSendTest : public LiveBackendFixture {
 protected:
  // This runs after every member initializer, so the sink's ports and the attachment store are
  // ready. The backend the fixture built first is replaced.
  LiveBackendSendTest() { backend = sending_backend({}); }

  // Alice's settings, her submission server behind port 465.
  [[nodiscard]] AccountConfig account() const {
    return {.display_name = "Alice",
            .email = alice,
            .imap_host = "localhost",
            .imap_port = dovecot.imaps_port(),
            .smtp_host = "localhost",
            .smtp_port = smtps,
            .smtp_tls = false,  // has no say: mail is submitted over TLS all the same
            .password = alice_password};
  }

  std::unique_ptr<LiveBackend> sending_backend(const SessionTimeouts& timeouts) {
    LiveBackendOptions sending = options();
    sending.timeouts = timeouts;
    sending.attachments = attachments;
    // Only port 465 is remapped. Any other port is dialled as configured, as the STARTTLS and
    // cleartext cases rely on.
    sending.smtp_ports = {{smtps, sink.implicit_tls_port()}};
    return require(LiveBackend::create(sending));
  }

  message::DraftAttachment stage(std::string_view content, std::string filename, std::string mime) {
    // The content id carries the key that put returns from the blob store, which is the store
    // given to the backend.
    return {.content_id = "mail-attachment:blake3:" + require(attachments.put(content)),
            .filename = std::move(filename),
            .mime = std::move(mime),
            .size = content.size()};
  }

  // The one message the sink accepted, from the one Sent event of `events`.
  SinkDelivery delivered(const std::vector<EngineEvent>& events) {
    EXPECT_EQ(events.size(), 1u) << failure_text(events);
    const auto deliveries = require(sink.deliveries());
    EXPECT_EQ(deliveries.size(), 1u);
    // Returns an empty delivery rather than indexing past either list. The EXPECTs above have
    // already recorded the mismatch.
    if (events.size() != 1 || deliveries.size() != 1) return {};
    // Sent.bytes must equal the size of the message the sink received.
    EXPECT_EQ(std::get<event::Sent>(events[0]).bytes, deliveries[0].message.size());
    return deliveries[0];
  }

  void TearDown() override {
    // Only when a test failed, both servers' logs go to stderr to help explain it.
    if (HasFailure()) std::cerr << "Dovecot's log:\n" << dovecot.log() << "\nThe SMTP server's log:\n" << sink.log();
  }

  std::unique_ptr<orvo::test_servers::TokenIntrospectionServer> tokens =
      require(orvo::test_servers::TokenIntrospectionServer::start());
  // Dovecot checks OAuth tokens against the introspection server's URL, so `tokens` must be
  // declared, and therefore started, first.
  DovecotServer dovecot =
      require(DovecotServer::start(certificates, {.users = {{.name = alice, .password = alice_password}},
                                                  .oauth_introspection_url = tokens->url()}));
  // The sink accepts alice either by her password or by alice_token.
  SmtpSink sink = require(SmtpSink::start(certificates, {.users = {{.name = alice, .password = alice_password}},
                                                         .tokens = {{alice_token, alice}}}));
  orvo::storage::TempFolder attachment_folder = require(orvo::storage::TempFolder::create("orvo-send-attachments-"));
  // Blobs are stored in the temporary folder, with message::max_attachment_size passed as the
  // store's size bound.
  orvo::storage::BlobStore attachments{attachment_folder.path(), message::max_attachment_size};
};

TEST_F(LiveBackendSendTest, DeliversToEveryRecipientNamingBccOnlyInTheEnvelopeAndFilesTheCopyInSent) {
  // Two To addresses, one Cc, and a Bcc with a display name. The body holds a lone-dot line and a
  // line that starts with a dot.
  const DraftData draft{.to = "Bob <bob@example.test>; carol@example.test",
                        .cc = "dan@example.test",
                        .bcc = "Eve <eve@example.test>",
                        .subject = "Launch plan",
                        // A line of a lone dot would end the message early if sent as it is.
                        .body = "Hello all,\n.\n.hidden line\nThe end.\n"};
  const RequestId id = RequestId::generate();
  const auto events = handle(request::Send{id, account(), draft});

  const SinkDelivery delivery = delivered(events);
  EXPECT_EQ(std::get<event::Sent>(events.at(0)).id, id);
  EXPECT_EQ(std::get<event::Sent>(events.at(0)).copy_problem, std::nullopt);
  EXPECT_EQ(delivery.port, sink.implicit_tls_port());
  EXPECT_EQ(delivery.user, alice);
  EXPECT_EQ(delivery.mechanism, "PLAIN");
  EXPECT_EQ(delivery.mail_from, alice);
  // Envelope recipients come in To, Cc, Bcc order with names dropped, yet Eve appears nowhere in
  // the message itself.
  EXPECT_THAT(delivery.recipients,
              ElementsAre("bob@example.test", "carol@example.test", "dan@example.test", "eve@example.test"));
  EXPECT_THAT(delivery.message, Not(HasSubstr("eve@")));
  EXPECT_THAT(delivery.message, Not(HasSubstr("Eve")));
  EXPECT_TRUE(in_crlf_lines(delivery.message));
  const auto content = message::read_mime(delivery.message);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->subject, "Launch plan");
  // Both dot lines arrive as written, so the message was neither cut short nor altered in
  // transfer.
  EXPECT_EQ(content->plain_body, draft.body);

  // The copy is the message as submitted, read already, in the mailbox the server
  // lists for Sent.
  const auto sent = require(dovecot.read_back(alice, "Sent"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].flags, std::vector<std::string>{"\\Seen"});
  EXPECT_EQ(sent[0].message_id, "<" + content->message_id.value_or("") + ">");
  // The APPEND literal has the same size as the delivered message. Only NAMESPACE, the special-use
  // LIST, APPEND and LOGOUT reach the observer.
  EXPECT_THAT(commands, ElementsAre("NAMESPACE", "LIST \"\" * RETURN (SPECIAL-USE)",
                                    StartsWith("APPEND \"Sent\" (\\Seen) {" +
                                               std::to_string(delivery.message.size()) + "}\r\n"),
                                    "LOGOUT"));
}

TEST_F(LiveBackendSendTest, ThePortDecidesBetweenImplicitTlsAndRequiredStartTls) {
  // Port 465 and port 0 both reach the implicit-TLS listener, while the STARTTLS port is used as
  // configured.
  const struct {
    std::uint16_t configured;
    std::uint16_t reached;
  } cases[] = {
      {smtps, sink.implicit_tls_port()},
      {0, sink.implicit_tls_port()},
      {sink.starttls_port(), sink.starttls_port()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured);
    AccountConfig config = account();
    config.smtp_port = c.configured;
    const auto events = handle(request::Send{RequestId::generate(), config, {.to = "bob@example.test"}});
    ASSERT_THAT(events, ElementsAre(::testing::VariantWith<event::Sent>(::testing::_))) << failure_text(events);
    EXPECT_EQ(require(sink.deliveries()).back().port, c.reached);
  }
  // The sink offers nothing in the clear: a port that does not offer STARTTLS is
  // never used.
  AccountConfig clear = account();
  // The cleartext port offers no STARTTLS, so the send fails with the TLS wording instead of going
  // out in the clear.
  clear.smtp_port = sink.cleartext_port();
  EXPECT_EQ(failure(handle(request::Send{RequestId::generate(), clear, {.to = "bob@example.test"}})).error,
            "TLS/certificate error — the server's certificate wasn't trusted");
  // Still the three deliveries from the loop: the cleartext attempt delivered nothing.
  EXPECT_EQ(require(sink.deliveries()).size(), 3u);
}

TEST_F(LiveBackendSendTest, AnHtmlMessageWithAPdfAndAnInvitationArrivesWholeAndInItsShape) {
  const DraftData draft{.to = "bob@example.test",
                        .subject = "Report and review",
                        .body = "The report, and an invitation to discuss it.",
                        .html_body = "<p>The <b>report</b>, and an invitation to discuss it.</p>",
                        .calendar_ics = invitation,
                        .attachments = {stage(pdf_bytes, "report.pdf", "application/pdf")}};
  const SinkDelivery delivery = delivered(handle(request::Send{RequestId::generate(), account(), draft}));

  // The alternative of text and HTML first, then the files in order.
  const auto order = positions_in_order(
      delivery.message, {"Content-Type: multipart/mixed", "Content-Type: multipart/alternative",
                         "Content-Type: text/plain", "Content-Type: text/html", "Content-Type: application/pdf",
                         "Content-Type: text/calendar", "invitation.ics"});
  // Each marker is searched for from the previous match, so an npos means a part is absent or out
  // of order. The expected order is mixed, then alternative with text before HTML, then the PDF,
  // then the calendar file.
  EXPECT_THAT(order, Not(::testing::Contains(std::string_view::npos))) << delivery.message;
  EXPECT_THAT(delivery.message, HasSubstr("method=REQUEST"));
  EXPECT_TRUE(in_crlf_lines(delivery.message));
  const auto content = message::read_mime(delivery.message);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->html_body, draft.html_body);
  ASSERT_EQ(content->attachments.size(), 2u);
  EXPECT_EQ(content->attachments[0].filename, "report.pdf");
  // Compared byte for byte, so the PDF's NUL, high bytes and ".\r\n" line must survive encoding
  // and decoding.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(content->attachments[0].content.data()),
                        content->attachments[0].content.size()),
            pdf_bytes);
  EXPECT_EQ(content->attachments[1].filename, "invitation.ics");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(content->attachments[1].content.data()),
                        content->attachments[1].content.size()),
            invitation);
}

TEST_F(LiveBackendSendTest, AnOAuthAccountSubmitsWithXOAuth2AndFilesWithTheSameToken) {
  // The token is granted for alice at the introspection server and stored in the vault valid for
  // an hour. Clearing the password leaves the token as the only credential.
  tokens->grant(alice_token, alice);
  const std::uint64_t now = unix_seconds(std::chrono::system_clock::now());
  require(
      oauth::store_tokens(vault.path(), alice, {.access_token = alice_token, .expires_in = 3600, .obtained_at = now}));
  AccountConfig oauth = account();
  oauth.auth = AuthKind::OAuth;
  oauth.password.clear();

  const SinkDelivery delivery =
      delivered(handle(request::Send{RequestId::generate(), oauth, {.to = "bob@example.test"}}));
  EXPECT_EQ(delivery.mechanism, "XOAUTH2");
  EXPECT_EQ(delivery.user, alice);
  // The Sent copy was filed too, with Dovecot checking the same token.
  EXPECT_EQ(require(dovecot.read_back(alice, "Sent")).size(), 1u);
}

TEST_F(LiveBackendSendTest, AMessageTheServerTookIsSentEvenWhenItsCopyCannotBeFiled) {
  const auto closed = require(orvo::test_servers::reserve_closed_port());
  AccountConfig config = account();
  // IMAP points at a closed port, so submission succeeds but filing the copy is refused.
  config.imap_port = closed.port;
  const orvo::log::Capture log;

  const auto events = handle(request::Send{RequestId::generate(), config, {.to = "bob@example.test"}});

  delivered(events);
  // The filing failure travels in copy_problem rather than as a Failed event, because delivered
  // expects a single Sent.
  EXPECT_EQ(std::get<event::Sent>(events.at(0)).copy_problem, "connection refused — check the host and port");
  EXPECT_TRUE(log.contains(orvo::log::Level::Warn, "mail: message sent, but no copy was filed in Sent"));
}

TEST_F(LiveBackendSendTest, ASendThatFailsDeliversNothingAndFilesNothing) {
  // Builds a change that replaces only the To line. The reject, unwanted and stall addresses get
  // the sink answers the expected errors below show.
  const auto change_draft = [](std::string to) { return [to](AccountConfig&, DraftData& draft) { draft.to = to; }; };
  const struct {
    std::string name;
    std::function<void(AccountConfig&, DraftData&)> change;
    std::string error;
    SessionTimeouts timeouts;
  } cases[] = {
      {"a recipient is refused", change_draft("bob@example.test, reject@example.test"),
       "the server answered RCPT TO with 550 5.1.1 <reject@example.test>: Recipient address rejected (test)"},
      // Not "connection refused — check the host and port": the server's words stand.
      {"the message is refused", change_draft("unwanted@example.test"),
       "the server answered the message with 554 5.7.1 Message refused (test)"},
      {"the server never answers the message's content", change_draft("stall@example.test"),
       "connection timed out — the server didn't respond", {.acceptance = 300ms}},
      {"the password is wrong", [](AccountConfig& config, DraftData&) { config.password = "not-alice-secret"; },
       "authentication failed — check the username and password"},
      {"no recipient is an address", change_draft("Bob, not an address"), "no valid recipients"},
      {"no SMTP host", [](AccountConfig& config, DraftData&) { config.smtp_host = " "; }, "no SMTP host"},
      {"no password", [](AccountConfig& config, DraftData&) { config.password.clear(); },
       "no password set for this account"},
  };
  // In the first case one recipient is accepted and one refused, and still nothing is delivered.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AccountConfig config = account();
    DraftData draft{.to = "bob@example.test", .subject = "Not to be sent"};
    c.change(config, draft);
    // Each case gets a fresh backend, so only the stalling case has the 300 ms acceptance limit.
    // Every failed send must give exactly one Failed event with operation smtp.
    const auto events = answers_of(*sending_backend(c.timeouts), request::Send{RequestId::generate(), config, draft});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(failure(events).kind, RequestKind::Send);
    EXPECT_EQ(failure(events).operation, "smtp");
    EXPECT_EQ(failure(events).error, c.error);
  }
  // Checked once after all the cases: none of them reached the sink or Sent.
  EXPECT_THAT(require(sink.deliveries()), IsEmpty());
  EXPECT_THAT(require(dovecot.read_back(alice, "Sent")), IsEmpty());
}

TEST_F(LiveBackendSendTest, TheWorkerAnswersASendWithSentThenFinished) {
  auto [request_sender, request_receiver] = orvo::thread::make_channel<EngineRequest>();
  auto [event_sender, event_receiver] = orvo::thread::make_channel<EngineEvent>();
  // run_worker keeps reading until the request channel is closed below.
  std::jthread worker(
      [&, &requests = request_receiver, &events = event_sender] { run_worker(*backend, requests, events); });
  const RequestId sent = RequestId::generate();
  const RequestId refused = RequestId::generate();
  request_sender.send(request::Send{sent, account(), {.to = "bob@example.test"}});
  request_sender.send(request::Send{refused, account(), {.to = "reject@example.test"}});
  { auto gone = std::move(request_sender); }
  // The sender was dropped after both requests were queued, so the worker handles both and then
  // returns.
  worker.join();

  // Each request's own answer is followed by a Finished with its id, and the refused send yields
  // Failed instead of Sent.
  EXPECT_THAT(event_receiver.drain(),
              ElementsAre(::testing::VariantWith<event::Sent>(::testing::Field(&event::Sent::id, sent)),
                          ::testing::VariantWith<event::Finished>(::testing::Field(&event::Finished::id, sent)),
                          ::testing::VariantWith<event::Failed>(::testing::Field(&event::Failed::id, refused)),
                          ::testing::VariantWith<event::Finished>(::testing::Field(&event::Finished::id, refused))));
}

}  // namespace
}  // namespace mail::engine::live
