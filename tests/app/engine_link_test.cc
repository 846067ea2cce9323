/*
 * Checks EngineLink, which sends requests to a mail engine, keeps them pending, and applies the
 * engine's answering events to MailState and a storage Document while writing each account's sync
 * status file. The fixture makes both channels itself and keeps the request receiver and the event
 * sender, so a test can play the engine. A test sends a request through the link, pushes the
 * events an engine would send, and then calls apply_arrived_events. The sync status is read back
 * from the JSON file the reporter keeps under the temporary folder.
 */
#include "app/engine_link.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "app/sync_report.h"
#include "doc/message_marks.h"
#include "platform/log/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/temp_folder.h"

namespace mail::app {
namespace {

using orvo::accounts::SyncState;

// An engine whose both ends the test holds.
class EngineLinkTest : public ::testing::Test {
 protected:
  // account_ and folder_ are declared before state_ and link_, so both are built before state_'s
  // initializer and this body use them. The single account id must match the id carried by events
  // and the id sync_state reads.
  EngineLinkTest() : state_({state::AccountEntry{.id = "a@example.org", .config = account_}}, 0, nullptr, 0) {
    auto [request_sender, request_receiver] = orvo::thread::make_channel<engine::EngineRequest>();
    auto [event_sender, event_receiver] = orvo::thread::make_channel<engine::EngineEvent>();
    // Keeping the receiving end as a member lets a test drop it with requests_.reset(), so the
    // link has no worker to send to.
    requests_.emplace(std::move(request_receiver));
    events_.emplace(std::move(event_sender));
    link_.emplace(engine::EngineHandle{std::move(request_sender), std::move(event_receiver)}, folder_.path());
  }

  // Unwraps the request id unchecked, so it suits only sends that are expected to succeed.
  engine::RequestId send(engine::EngineRequest request) { return *link_->send(std::move(request), state_); }

  std::string sync_state() const {
    const auto path = orvo::accounts::AccountSyncReporter(folder_.path()).status_path("a@example.org");
    // Reads at most 4096 bytes. A missing file gives an empty string, so "" means no status was
    // ever written.
    const auto text = orvo::atomic_file::read(path, 4096);
    return text ? nlohmann::json::parse(*text)["state"].get<std::string>() : "";
  }

  engine::AccountConfig account_{.email = "a@example.org"};
  orvo::storage::TempFolder folder_ = *orvo::storage::TempFolder::create("orvo-link-test-");
  state::MailState state_;
  orvo::storage::Document document_;
  std::optional<orvo::thread::Receiver<engine::EngineRequest>> requests_;
  std::optional<orvo::thread::Sender<engine::EngineEvent>> events_;
  std::optional<EngineLink> link_;
};

TEST_F(EngineLinkTest, AppliesAnsweredEventsAndReportsSyncStatus) {
  const auto sync = send(engine::request::Sync{engine::RequestId::generate(), account_, message::FolderKind::Inbox});
  // Sending a Sync alone marks the link busy and records "started" before any answer arrives.
  EXPECT_TRUE(link_->busy());
  EXPECT_EQ(sync_state(), "started");

  message::MessageRecord fetched;
  fetched.id = {0, 7};
  events_->send(engine::event::MessagesFetched{sync, message::FolderKind::Inbox, "a@example.org", {fetched}});
  events_->send(engine::event::Finished{sync, engine::RequestKind::Sync});
  // MessagesFetched followed by Finished, applied in one call, stores and selects the message,
  // reports "Synced 1 message", marks the status "succeeded" and marks the message present in the
  // document.
  EXPECT_TRUE(link_->apply_arrived_events(state_, document_));
  EXPECT_FALSE(link_->busy());
  EXPECT_EQ(state_.status, "Synced 1 message");
  EXPECT_EQ(state_.selected, (message::MessageId{0, 7}));
  EXPECT_EQ(sync_state(), "succeeded");
  const bool* present = document_.get<bool>({"messages", fetched.id.to_string(), "present"});
  ASSERT_NE(present, nullptr);
  EXPECT_TRUE(*present);
}

TEST_F(EngineLinkTest, FetchedMailEntersTheStoreWithTheUsersDecisionsOnIt) {
  using message::FolderKind;
  const message::MessageId id{0, 9};
  struct Stored {
    bool read;
    FolderKind folder;
  };
  const struct {
    const char* name;
    std::function<void(orvo::storage::Document&)> decide;
    std::optional<Stored> expected;
  } cases[] = {
      {"archived", [&](auto& d) { doc::set_folder(d, id, FolderKind::Archive); }, Stored{false, FolderKind::Archive}},
      {"marked read", [&](auto& d) { doc::set_read(d, id, true); }, Stored{true, FolderKind::Inbox}},
      {"purged", [&](auto& d) { doc::purge(d, id); }, std::nullopt},
      {"no decision yet", [](auto&) {}, Stored{false, FolderKind::Inbox}},
  };
  for (const auto& [name, decide, expected] : cases) {
    SCOPED_TRACE(name);
    // A fresh state and document per case stop one case's decision from reaching the next, while
    // link_ is shared by all cases.
    state::MailState state({}, 0, nullptr, 0);
    orvo::storage::Document document;
    decide(document);
    const auto sync = *link_->send(engine::request::Sync{engine::RequestId::generate(), account_, FolderKind::Inbox}, state);
    events_->send(engine::event::MessagesFetched{sync, FolderKind::Inbox, "a@example.org", {{.id = id}}});
    events_->send(engine::event::Finished{sync, engine::RequestKind::Sync});
    link_->apply_arrived_events(state, document);

    EXPECT_EQ(doc::is_present(document, id), expected.has_value());
    const message::MessageRecord* stored = state.store.find(id);
    ASSERT_EQ(stored != nullptr, expected.has_value());
    if (!expected) continue;
    EXPECT_EQ(stored->read, expected->read);
    EXPECT_EQ(stored->folder, expected->folder);
  }
}

TEST_F(EngineLinkTest, AnEmptyFetchSaysTheFolderIsUpToDate) {
  const auto sync = send(engine::request::Sync{engine::RequestId::generate(), account_, message::FolderKind::Inbox});
  // An empty fetch with no Finished event already sets the "Inbox up to date" status.
  events_->send(engine::event::MessagesFetched{sync, message::FolderKind::Inbox, "a@example.org", {}});
  link_->apply_arrived_events(state_, document_);
  EXPECT_EQ(state_.status, "Inbox up to date");
}

TEST_F(EngineLinkTest, FailuresShowTheOperationAndClassifyTheSyncStatus) {
  const auto connect = send(engine::request::Connect{engine::RequestId::generate(), account_});
  // The status reads "operation: message". "Password rejected" is classified as needing
  // authentication, since password wording counts in any case, as "bad PASSWORD" below also shows.
  events_->send(engine::event::Failed{connect, engine::RequestKind::Connect, "connect", "Password rejected"});
  link_->apply_arrived_events(state_, document_);
  EXPECT_EQ(state_.status, "connect: Password rejected");
  EXPECT_EQ(sync_state(), "needs_authentication");
}

// A server's alert is what a successful request leaves in the status line; after a
// failure it stays beside the failure.
TEST_F(EngineLinkTest, ShowsServerAlertsWithoutHidingFailures) {
  const auto fetched = send(engine::request::Sync{engine::RequestId::generate(), account_, message::FolderKind::Inbox});
  events_->send(engine::event::MessagesFetched{fetched, message::FolderKind::Inbox, "a@example.org", {}});
  events_->send(engine::event::ServerAlert{fetched, engine::RequestKind::Sync, "Mailbox nearly full"});
  events_->send(engine::event::Finished{fetched, engine::RequestKind::Sync});
  link_->apply_arrived_events(state_, document_);
  EXPECT_EQ(state_.status, "Server alert: Mailbox nearly full");
  EXPECT_EQ(sync_state(), "succeeded");

  // On this second request the alert arrives before the failure, yet the status puts the failure
  // first, then a middle dot, then the alert.
  const auto failed = send(engine::request::Sync{engine::RequestId::generate(), account_, message::FolderKind::Junk});
  events_->send(engine::event::ServerAlert{failed, engine::RequestKind::Sync, "Mailbox nearly full"});
  events_->send(engine::event::Failed{failed, engine::RequestKind::Sync, "fetch", "Mailbox doesn't exist: Junk"});
  link_->apply_arrived_events(state_, document_);
  EXPECT_EQ(state_.status, "fetch: Mailbox doesn't exist: Junk \u00b7 Server alert: Mailbox nearly full");
  EXPECT_EQ(sync_state(), "failed");
}

TEST_F(EngineLinkTest, IgnoresEventsThatAnswerNothingPending) {
  const auto connect = send(engine::request::Connect{engine::RequestId::generate(), account_});
  // The capture starts after the send, so the count of 2 covers only the two ignored events.
  orvo::log::Capture log;
  // The first event answers an id never sent. The second answers the Connect with the wrong event
  // kind. Each is logged as a warning and changes no state, and the Connect stays pending, so the
  // link is still busy.
  events_->send(engine::event::Connected{engine::RequestId::generate(), "a@example.org"});  // unknown id
  events_->send(engine::event::MessagesFetched{connect, message::FolderKind::Inbox, "a@example.org", {}});  // wrong kind
  link_->apply_arrived_events(state_, document_);
  EXPECT_FALSE(state_.status.has_value());
  EXPECT_EQ(log.events().size(), 2u);
  EXPECT_TRUE(log.contains(orvo::log::Level::Warn, "mail: ignoring unmatched or wrong-kind engine event"));
  EXPECT_TRUE(link_->busy());
}

TEST_F(EngineLinkTest, AGoneWorkerLeavesNothingPending) {
  // Dropping the receiver makes the send fail: it returns no id, sets "Mail worker is unavailable"
  // and leaves nothing pending.
  requests_.reset();
  EXPECT_FALSE(link_->send(engine::request::Connect{engine::RequestId::generate(), account_}, state_).has_value());
  EXPECT_EQ(state_.status, "Mail worker is unavailable");
  EXPECT_FALSE(link_->busy());
}

TEST(EngineLinkWithoutEngine, DropsRequests) {
  state::MailState state({}, 0, nullptr, 0);
  // With no engine and no folder, requests are dropped without touching the status.
  EngineLink link(std::nullopt, std::nullopt);
  EXPECT_FALSE(link.send(engine::request::Connect{engine::RequestId::generate(), {}}, state).has_value());
  EXPECT_FALSE(link.busy());
  EXPECT_FALSE(state.status.has_value());
}

TEST(SyncReport, AuthenticationWordsAskForASignIn) {
  // Any of the authentication, login, password, OAuth sign-in or credential wordings, matched
  // regardless of case, asks for a sign-in; a refused connection is a plain failure.
  const std::pair<std::string_view, SyncState> cases[] = {
      {"authentication failed \u2014 check the username and password", SyncState::NeedsAuthentication},
      {"LOGIN refused", SyncState::NeedsAuthentication},
      {"bad PASSWORD", SyncState::NeedsAuthentication},
      {"OAuth sign-in for a requires the live build", SyncState::NeedsAuthentication},
      {"stored credential is not an OAuth token", SyncState::NeedsAuthentication},
      {"connection refused \u2014 check the host and port", SyncState::Failed},
  };
  for (const auto& [error, expected] : cases) EXPECT_EQ(sync_state_for_failure(error), expected) << error;
}

}  // namespace
}  // namespace mail::app
