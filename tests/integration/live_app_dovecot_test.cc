/*
 * Integration tests running the mail app's live engine against a real Dovecot server, or a
 * scripted IMAP server, over TLS with test certificates. ServerCommands records every IMAP command
 * the engine sends and can park the worker at its next command. EventCount counts engine events,
 * so that update_until sleeps until new events arrive instead of spinning. OwnedWorker runs the
 * engine on a thread the test joins, and each fixture orders its members so that the holder of the
 * engine handle goes before the worker. LiveWindowTest drives the whole window, LiveSessionTest a
 * MailSession with a test-set minute clock, and ConfiguredAccountsTest a program started from
 * saved account and vault files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "actions/mail_action_handler.h"
#include "app/mail_app.h"
#include "app/mail_session.h"
#include "engine/engine_worker.h"
#include "engine/live/live_backend.h"
#include "integration/dovecot_server.h"
#include "integration/results.h"
#include "integration/scripted_imap_server.h"
#include "integration/token_endpoint_server.h"
#include "integration/token_introspection_server.h"
#include "oauth/curl_token_endpoint.h"
#include "oauth/scoped_variable.h"
#include "oauth/token_vault.h"
#include "platform/accounts/account_store.h"
#include "platform/actions/invoke_at.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/frame_driver.h"
#include "platform/ui/gui_session.h"
#include "state/account_list.h"
#include "state/message_commands.h"

namespace mail::app {
namespace {

using message::FolderKind;
using orvo::test_servers::DovecotServer;
using orvo::test_servers::require;
using orvo::test_servers::SeedMessage;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The Dovecot user that LiveAppTest creates, and the account every LiveAppTest logs in as.
const std::string alice = "alice@example.test";
const std::string alice_password = "alice-secret";

// A minimal message with Subject "About <id>" and Message-ID "<id>". Tests find it either by
// subject or by Message-ID.
SeedMessage seed(const std::string& message_id) {
  return {.raw = "From: Bob <bob@example.test>\r\nTo: " + alice + "\r\nSubject: About " + message_id +
                 "\r\nMessage-ID: <" + message_id + ">\r\nDate: Tue, 14 Nov 2023 22:13:20 +0000\r\n\r\nHello.\r\n"};
}

// What the engine sent the server, seen on the worker thread. A test can hold the
// worker at its next command, to act while a request is in flight.
class ServerCommands {
 public:
  engine::live::CommandObserver observer() {
    // The callback runs seen on the thread that reports the command, which the class comment gives
    // as the worker thread.
    return [this](std::string_view command) { seen(command); };
  }

  std::vector<std::string> take() {
    const std::lock_guard lock(mutex_);
    // Returns and clears the commands so far, so each check sees only the commands sent since the
    // previous take.
    return std::exchange(commands_, {});
  }

  void hold_next() {
    // Arms a single hold: the next command parks the worker, and later ones pass once release
    // clears holding_.
    const std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void wait_until_held() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return held_; });
  }
  // Clearing held_ as well makes a later hold_next and wait_until_held pair wait for a new hold,
  // rather than returning at once on the old one.
  void release() {
    const std::lock_guard lock(mutex_);
    holding_ = held_ = false;
    changed_.notify_all();
  }

 private:
  void seen(std::string_view command) {
    std::unique_lock lock(mutex_);
    // The command is recorded before the worker parks, so a take after release includes the held
    // command.
    commands_.emplace_back(command);
    if (!holding_) return;
    held_ = true;
    changed_.notify_all();
    // The wait releases the mutex while parked, which lets the test call release.
    changed_.wait(lock, [&] { return !holding_; });
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> commands_;
  bool holding_ = false;
  bool held_ = false;
};

// Counts the events the worker sent. The worker touches the count after each event,
// possibly after the test is done with it, so the count is shared with the worker.
class EventCount {
 public:
  std::function<void()> callback() const {
    // Captures a copy of the shared pointer, so the State lives as long as the channel holding
    // this callback, even after the EventCount is gone.
    return [state = state_] {
      const std::lock_guard lock(state->mutex);
      ++state->count;
      state->changed.notify_all();
    };
  }
  [[nodiscard]] std::uint64_t now() const {
    const std::lock_guard lock(state_->mutex);
    return state_->count;
  }
  void wait_beyond(std::uint64_t seen) const {
    std::unique_lock lock(state_->mutex);
    // Returns at once if the count is already past `seen`.
    state_->changed.wait(lock, [&] { return state_->count > seen; });
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t count = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Updates until `done`, sleeping between rounds until the engine sends something the
// last update could not have seen yet.
void update_until(const EventCount& events, const std::function<void()>& update, const std::function<bool()>& done) {
  for (;;) {
    // The count is read before update. An event arriving during update or done therefore makes
    // wait_beyond return at once. For example, with seen 5 and one event during update, the count
    // is 6 and no wakeup is lost.
    const std::uint64_t seen = events.now();
    update();
    if (done()) return;
    events.wait_beyond(seen);
  }
}

// A live engine on a thread the test owns, so that it can wait for the worker to end:
// the worker ends once the window that holds its handle is gone.
class OwnedWorker {
 public:
  OwnedWorker(std::unique_ptr<engine::MailBackend> backend, const EventCount& events) {
    auto [request_sender, request_receiver] = orvo::thread::make_channel<engine::EngineRequest>();
    // The event channel calls the EventCount callback on each event. The handle keeps the request
    // sender and event receiver, and the thread keeps the other two ends with the backend.
    auto [event_sender, event_receiver] = orvo::thread::make_channel<engine::EngineEvent>(events.callback());
    handle_.emplace(engine::EngineHandle{std::move(request_sender), std::move(event_receiver)});
    thread_ = std::thread([backend = std::move(backend), requests = std::move(request_receiver),
                           events = std::move(event_sender)]() mutable {
      engine::run_worker(*backend, requests, events);
    });
  }
  OwnedWorker(const OwnedWorker&) = delete;
  OwnedWorker& operator=(const OwnedWorker&) = delete;
  // Waits for the worker to end, so whatever holds the handle must already be gone.
  ~OwnedWorker() { join(); }

  // Hands the handle out once and leaves handle_ empty.
  engine::EngineHandle take_handle() { return *std::exchange(handle_, std::nullopt); }
  void join() {
    // The joinable check lets a test join explicitly and the destructor join again.
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::optional<engine::EngineHandle> handle_;
  std::thread thread_;
};

class LiveAppTest : public ::testing::Test {
 protected:
  // One GUI session for the whole suite, created before the first test and deleted after the last.
  static void SetUpTestSuite() { gui_ = new orvo::ui::GuiSession(); }
  static void TearDownTestSuite() { delete gui_; }

  void TearDown() override {
    // Dovecot's log is printed only for a failed test.
    if (HasFailure()) std::cerr << "Dovecot's log:\n" << dovecot.log();
  }

  // The password parameter lets a test log in with a wrong password.
  [[nodiscard]] engine::AccountConfig account(std::string password = alice_password) const {
    return {.email = alice, .imap_host = "localhost", .imap_port = dovecot.imaps_port(), .password = std::move(password)};
  }

  [[nodiscard]] std::unique_ptr<engine::MailBackend> live_backend() {
    // The backend trusts the test CA, keeps its vault in the temporary folder, and reports each
    // command to `commands`.
    return require(engine::live::LiveBackend::create(
        {.extra_trust_anchor = certificates.ca(), .vault_folder = vault.path(), .observer = commands.observer()}));
  }

  [[nodiscard]] std::shared_ptr<state::MailState> state_for(const engine::AccountConfig& config) const {
    return std::make_shared<state::MailState>(std::vector{state::AccountEntry{.id = alice, .config = config}}, 0,
                                              orvo::ui::ImageStore::create(), 100);
  }

  // The message of the store that carries `message_id`.
  [[nodiscard]] static std::optional<message::MessageId> stored_id(const state::MailState& state,
                                                                   const std::string& message_id) {
    for (const message::MessageId& id : state.store.order()) {
      // Returns the first message in store order whose Message-ID matches.
      if (state.store.find(id)->message_id == message_id) return id;
    }
    return std::nullopt;
  }

  [[nodiscard]] std::vector<std::string> server_flags(std::string_view mailbox, const std::string& message_id) const {
    for (const auto& message : require(dovecot.read_back(alice, mailbox))) {
      if (message.message_id == "<" + message_id + ">") return message.flags;
    }
    // A missing message gives the one-element marker "(not in MAILBOX)". An IsEmpty or ElementsAre
    // check then fails and names the mailbox, instead of passing on an empty flag list.
    return {"(not in " + std::string(mailbox) + ")"};
  }

  static inline orvo::ui::GuiSession* gui_ = nullptr;
  // Declared before dovecot, which starts with these certificates.
  orvo::test_servers::TestCertificates certificates = require(orvo::test_servers::TestCertificates::create());
  DovecotServer dovecot =
      require(DovecotServer::start(certificates, {.users = {{.name = alice, .password = alice_password}}}));
  orvo::storage::TempFolder vault = require(orvo::storage::TempFolder::create("orvo-live-app-vault-"));
  ServerCommands commands;
  EventCount events;
};

// What a server marks [ALERT] must reach people, even on a sync that succeeds.
TEST_F(LiveAppTest, AServerAlertDuringASyncIsWhatTheStatusLineEndsOn) {
  // Every command gets OK, but the SELECT answer carries an untagged [ALERT]. The status line must
  // still end on the alert.
  const auto server = require(orvo::test_servers::ScriptedImapServer::start(
      certificates.server(),
      {{.command = "LOGIN", .reply = "{tag} OK logged in\r\n"},
       {.command = "LIST", .reply = "* LIST () \"/\" INBOX\r\n{tag} OK\r\n"},
       {.command = "SELECT", .reply = "* OK [ALERT] Mailbox nearly full\r\n{tag} OK [READ-WRITE] selected\r\n"},
       {.command = "UID SEARCH", .reply = "* SEARCH\r\n{tag} OK\r\n"},
       {.command = "LOGOUT", .reply = "* BYE\r\n{tag} OK\r\n", .hang_up = true}}));
  state::MailState state =
      *state_for({.email = alice, .imap_host = "localhost", .imap_port = server->port(), .password = "secret"});
  OwnedWorker worker(live_backend(), events);
  // No configuration folder here. ConfiguredAccountsTest passes one.
  MailSession session(worker.take_handle(), std::nullopt, state);

  // Syncs at minute 100 on each round until the engine has no request in flight.
  update_until(events, [&] { session.sync(state, 100); }, [&] { return !session.engine().busy(); });

  EXPECT_EQ(state.status, "Server alert: Mailbox nearly full");
}

// The window with a live engine, driven frame by frame as the launcher drives it.
class LiveWindowTest : public LiveAppTest {
 protected:
  void open(const engine::AccountConfig& config) {
    // The worker starts first, because the window takes its handle.
    worker.emplace(live_backend(), events);
    app = std::make_unique<MailApp>(state_for(config),
                                    LocalStateLocation::owned(require(orvo::storage::TempFolder::create("orvo-live-app-"))),
                                    worker->take_handle());
    driver = std::make_unique<orvo::ui::FrameDriver>(*app, orvo::ui::Size{1280, 800}, 1);
  }

  void close() {
    // Window pieces go before the worker. The handle is then gone and the worker's destructor can
    // join.
    driver.reset();
    app.reset();
    worker.reset();
  }

  // The first update connects; this waits until every request is answered.
  void update_until_idle() {
    update_until(events, [&] { driver->sync(); }, [&] { return !app->busy(); });
  }

  orvo::actions::Invocation invoke(const std::string& resource, const std::string& action,
                                   const nlohmann::ordered_json& args = nlohmann::ordered_json::object()) {
    // Invokes as another program would, under the Shell application's identity.
    return orvo::actions::invoke_at(*app, registry, {resource, action}, require(orvo::actions::ActionArgs::from_json(args)),
                                    {.application_id = "org.orvo.Shell", .application_label = "Shell"});
  }

  orvo::actions::ActionResult collect(orvo::actions::Invocation invocation) {
    // The invocation must be pending, or std::get throws. Each frame then asks the app for the
    // operation's result until one is there.
    const auto operation = std::get<orvo::actions::PendingOperation>(invocation);
    std::optional<orvo::actions::ActionResult> result;
    update_until(events, [&] { driver->sync(); }, [&] { return (result = app->collect(operation)).has_value(); });
    return std::move(*result);
  }

  // Built by an immediately invoked lambda so that registration runs once per fixture.
  orvo::actions::ActionRegistry registry = [] {
    orvo::actions::ActionRegistry mail_registry;
    require(actions::register_mail_actions(mail_registry));
    return mail_registry;
  }();
  // Declared before the window, so that the window and its handle go first and the
  // worker can end.
  std::optional<OwnedWorker> worker;
  std::unique_ptr<MailApp> app;
  std::unique_ptr<orvo::ui::FrameDriver> driver;
};

TEST_F(LiveWindowTest, ChangesInvokedByAnotherProgramReachTheServer) {
  require(dovecot.seed(alice, "INBOX", std::vector{seed("star@example.test"), seed("read@example.test"),
                                                   seed("archive@example.test")}));
  require(dovecot.seed(alice, "Trash", std::vector{seed("purge@example.test")}));
  open(account());
  update_until_idle();
  app->state().open_folder(FolderKind::Trash);
  app->drain_effects();
  update_until_idle();

  // Message actions act on their own resource; bulk actions on the mailbox, with ids.
  const struct {
    std::string message_id;
    std::string action;
    bool bulk = false;
  } cases[] = {
      {"star@example.test", "star"},
      {"read@example.test", "read"},
      {"archive@example.test", "archive"},
      {"purge@example.test", "purge-trashed-messages", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // Each message must already be in the store from the earlier syncs.
    const auto id = stored_id(app->state(), c.message_id);
    ASSERT_TRUE(id.has_value());
    // Cleared so that a status left after this case can come only from its own request.
    app->state().status.reset();
    // Bulk actions go to the mailbox with an id array. Message actions go to "mail.message:<id>".
    const auto invoked = c.bulk ? invoke("mail.mailbox", c.action, {{"ids", nlohmann::ordered_json::array({id->to_string()})}})
                                : invoke("mail.message:" + id->to_string(), c.action);
    // These actions return a result at once, unlike refresh, which is collected later.
    const auto& result = std::get<orvo::actions::ActionResult>(invoked);
    ASSERT_TRUE(result.has_value()) << result.error().message;
    EXPECT_TRUE(app->needs_idle_sync()) << "a one-shot invoker waits for the request that left with the invocation";
    update_until_idle();
    EXPECT_EQ(app->state().status, std::nullopt) << "no request failed";
  }

  // On the server: the starred message is flagged, the read one is seen, the archived one sits in
  // Archive with no flags, and Trash is empty.
  EXPECT_THAT(server_flags("INBOX", "star@example.test"), ElementsAre("\\Flagged"));
  EXPECT_THAT(server_flags("INBOX", "read@example.test"), ElementsAre("\\Seen"));
  EXPECT_THAT(server_flags("Archive", "archive@example.test"), IsEmpty());
  EXPECT_THAT(require(dovecot.read_back(alice, "Trash")), IsEmpty());
}

// The records the window keeps know where each message was fetched from, so a change
// reaches that message without a search: even one without a Message-ID, and never one
// whose Message-ID merely contains the record's.
TEST_F(LiveWindowTest, ChangesAfterASyncReachTheMessagesFetched) {
  const SeedMessage without_id{.raw = "From: Bob <bob@example.test>\r\nSubject: Without an id\r\n\r\nHi.\r\n"};
  require(dovecot.seed(alice, "INBOX", std::vector{seed("7@collide.example"), without_id, seed("17@collide.example")}));
  open(account());
  update_until_idle();
  // Discards the initial sync's commands, so the final check sees only those caused by the star
  // toggles.
  commands.take();

  for (const std::string subject : {"About 7@collide.example", "Without an id"}) {
    SCOPED_TRACE(subject);
    const auto& order = app->state().store.order();
    const auto found = std::ranges::find(order, subject, [&](const message::MessageId& id) {
      return app->state().store.find(id)->subject;
    });
    ASSERT_NE(found, order.end());
    // Starting from no flag, each toggle adds \Flagged.
    ASSERT_TRUE(state::run_message_command(app->state(), state::MessageCommand::ToggleStar, *found));
    app->drain_effects();
    update_until_idle();
    // A failed flag request would leave a status containing "flag:".
    EXPECT_THAT(app->state().status, Not(::testing::Optional(::testing::HasSubstr("flag:"))));
  }

  const auto stored = require(dovecot.read_back(alice, "INBOX"));
  ASSERT_EQ(stored.size(), 3U);
  EXPECT_THAT(stored[0].flags, Contains("\\Flagged"));
  EXPECT_THAT(stored[1].flags, Contains("\\Flagged"));
  EXPECT_THAT(stored[2].flags, Not(Contains("\\Flagged")));
  // No UID SEARCH shows that the changes reached the messages by where they were fetched from.
  EXPECT_THAT(commands.take(), Not(Contains(::testing::StartsWith("UID SEARCH"))));
}

TEST_F(LiveWindowTest, ARefreshAnotherProgramAsksForEndsWithTheFetch) {
  const struct {
    std::string password;
    std::optional<std::string> error;
  } cases[] = {
      {alice_password, std::nullopt},
      {"not-alice-secret", "fetch: authentication failed \u2014 check the username and password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.password);
    open(account(c.password));
    update_until_idle();
    // Seeded after the first sync, so only the refresh can bring this message into the store.
    require(dovecot.seed(alice, "INBOX", std::vector{seed("late-" + c.password + "@example.test")}));

    const auto result = collect(invoke("mail.mailbox", "refresh"));
    // Turns the result into an optional error message, so one expectation covers both cases.
    EXPECT_EQ(result ? std::nullopt : std::optional(result.error().message), c.error);
    EXPECT_EQ(stored_id(app->state(), "late-" + c.password + "@example.test").has_value(), !c.error);
    // Each case gets a fresh worker and window, because the next case logs in with another
    // password.
    close();
  }
}

TEST_F(LiveWindowTest, ShowsItselfBusyWhileRequestsArePending) {
  open(account());
  // Parks the first request, so the window can be inspected while it is in flight.
  commands.hold_next();
  driver->sync();
  commands.wait_until_held();
  EXPECT_TRUE(app->busy());
  EXPECT_TRUE(app->needs_idle_sync());
  // While busy, the accessibility tree carries a node labelled "Syncing mail".
  EXPECT_THAT(app->accessibility()->children, Contains(::testing::Field(&orvo::ui::AccessNode::label, "Syncing mail")));

  commands.release();
  update_until_idle();
  EXPECT_FALSE(app->needs_idle_sync());
  EXPECT_THAT(app->accessibility()->children,
              Not(Contains(::testing::Field(&orvo::ui::AccessNode::label, "Syncing mail"))));
}

TEST_F(LiveWindowTest, TheWorkerFinishesItsRequestAfterTheWindowIsGone) {
  open(account());
  commands.hold_next();
  driver->sync();
  commands.wait_until_held();

  // The window and its handle go while the worker is parked. After release, join returns only once
  // the worker has ended.
  driver.reset();
  app.reset();
  commands.release();
  worker->join();
  const auto sent = commands.take();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), "LOGOUT") << "the session in flight ends as usual";
}

// The session with a live engine and a minute clock the test moves.
class LiveSessionTest : public LiveAppTest {
 protected:
  // Members initialize in declaration order: state, worker, then session. The session is emplaced
  // in the body because it needs the worker's handle. It is declared last so that it goes first.
  LiveSessionTest() : state(*state_for(account())), worker(live_backend(), events) {
    session.emplace(worker.take_handle(), std::nullopt, state);
  }

  void update_until_idle(message::Minutes now) {
    update_until(events, [&] { session->sync(state, now); }, [&] { return !session->engine().busy(); });
  }

  state::MailState state;
  OwnedWorker worker;
  std::optional<MailSession> session;
};

TEST_F(LiveSessionTest, TheFirstUpdateLogsInThenFetchesTheInbox) {
  require(dovecot.seed(alice, "INBOX", std::vector{seed("first@example.test"), seed("second@example.test")}));
  // Archive is the current folder, yet the first update fetches the inbox.
  state.current_folder = FolderKind::Archive;

  session->sync(state, 100);
  EXPECT_TRUE(session->engine().busy());
  EXPECT_EQ(state.status, "Syncing\u2026");
  update_until_idle(100);

  // The first LOGOUT ends the session of the connect request. The inbox fetch then searches, reads
  // sizes, and only then reads full bodies, with the UIDs listed newest first.
  EXPECT_THAT(commands.take(), ElementsAre("NAMESPACE", "LIST \"\" * RETURN (SPECIAL-USE)", "LOGOUT",
                                           "SELECT \"INBOX\"", "UID SEARCH ALL",
                                           "UID FETCH 2,1 (UID RFC822.SIZE)",
                                           "UID FETCH 2,1 (UID FLAGS INTERNALDATE BODY.PEEK[])", "LOGOUT"));
  EXPECT_EQ(state.store.order().size(), 2u);
  EXPECT_EQ(state.status, "Synced 2 messages");
}

TEST_F(LiveSessionTest, RefreshesTheCurrentFolderAfterFourMinutesOnlyWhileIdle) {
  update_until_idle(100);
  commands.take();
  state.current_folder = FolderKind::Archive;
  const std::vector<std::string> archive_fetch{"NAMESPACE", "LIST \"\" * RETURN (SPECIAL-USE)", "SELECT \"Archive\"",
                                               "UID SEARCH ALL", "LOGOUT"};

  // At minute 104, four minutes have passed since 100, which is not more than four, so no refresh
  // starts. At 105 the current folder, Archive, is refreshed.
  session->sync(state, 104);
  EXPECT_FALSE(session->engine().busy()) << "four minutes are not more than four";
  session->sync(state, 105);
  update_until_idle(105);
  EXPECT_EQ(commands.take(), archive_fetch);
  EXPECT_EQ(state.status, "Archive up to date");

  // A request in flight when the interval has passed again: the refresh waits for it.
  commands.hold_next();
  // A Connect sent directly and parked at its first command keeps a request in flight.
  session->engine().send(engine::request::Connect{engine::RequestId::generate(), account()}, state);
  commands.wait_until_held();
  state.status.reset();
  // 95 minutes have passed since 105, but the refresh waits. After release the Connect's commands
  // come first, followed by the Archive fetch.
  session->sync(state, 200);
  EXPECT_EQ(state.status, std::nullopt) << "no refresh while a request is pending";
  commands.release();
  update_until_idle(200);
  std::vector<std::string> expected{"NAMESPACE", "LIST \"\" * RETURN (SPECIAL-USE)", "LOGOUT"};
  expected.insert(expected.end(), archive_fetch.begin(), archive_fetch.end());
  EXPECT_EQ(commands.take(), expected);
}


// The program as it runs on a configuration folder: the account list and the vault
// are real files there, read at the start as the program reads them.
class ConfiguredAccountsTest : public ::testing::Test {
 protected:
  ConfiguredAccountsTest() {
    // Dovecot's OAuth check accepts refreshed-token as alice. stale-token is never granted here,
    // so logging in needs a refresh first.
    introspection->grant("refreshed-token", alice);
    // The address differs from the IMAP username, alice, and the account signs in by OAuth.
    engine::AccountConfig gmail{.email = gmail_address,
                                .imap_host = "localhost",
                                .imap_port = dovecot.imaps_port(),
                                .username = alice,
                                .auth = engine::AuthKind::OAuth};
    engine::AccountConfig other{.email = bob, .imap_host = "localhost", .imap_port = dovecot.imaps_port()};
    const state::AccountList accounts{{{.id = gmail_address, .config = gmail}, {.id = bob, .config = other}}, 0};
    // Bob's password is saved with the account list. The Gmail tokens are stored separately, by
    // email.
    require(state::save_account_list(config.path(), accounts, state::SavedPassword{bob, bob_password}));
    // Signed in an hour ago; the access token has just run out.
    require(oauth::store_tokens(config.path(), gmail_address,
                                {.access_token = "stale-token", .refresh_token = "refresh-1", .expires_in = 3600}));
  }

  // Groups one program run. The session is declared last so that it goes before the worker.
  struct Run {
    Run(state::MailState state, std::unique_ptr<engine::MailBackend> backend, const EventCount& events,
        const std::filesystem::path& folder)
        : state(std::move(state)), worker(std::move(backend), events) {
      // this->state is the member; the parameter of the same name has already been moved from.
      session.emplace(worker.take_handle(), folder, this->state);
    }

    state::MailState state;
    OwnedWorker worker;
    std::optional<MailSession> session;  // goes first, so that the worker can end
  };

  void start() {
    // The account list and vault are read from the configuration folder, and the token endpoint
    // points at the test server.
    const auto store = require(orvo::accounts::AccountStore::load_in(config.path()));
    const auto vault = require(orvo::accounts::SecretVault::open_in(config.path()));
    state::AccountList list = state::load_account_list(store, &vault);
    engine::live::LiveBackendOptions options{.extra_trust_anchor = certificates.ca(), .vault_folder = config.path()};
    options.token_endpoint = std::make_shared<oauth::CurlTokenEndpoint>(endpoint->url());
    run = std::make_unique<Run>(state::MailState(std::move(list.entries), list.active, nullptr, 100),
                                require(engine::live::LiveBackend::create(std::move(options))), events, config.path());
  }

  void update_until_idle() {
    update_until(events, [&] { run->session->sync(run->state, 100); }, [&] { return !run->session->engine().busy(); });
  }

  void switch_to(std::size_t account) {
    // Selects the account by index and syncs once at minute 100.
    run->state.current_account = account;
    run->session->sync(run->state, 100);
  }

  [[nodiscard]] oauth::OAuthTokens stored_tokens() const {
    return require(oauth::load_tokens(config.path(), gmail_address));
  }

  const std::string gmail_address = "alice@gmail.com";
  const std::string bob = "bob@example.test";
  const std::string bob_password = "bob-secret";
  const oauth::ScopedVariable client_id{"ORVO_MAIL_GOOGLE_CLIENT_ID", "test client"};
  orvo::test_servers::TestCertificates certificates = require(orvo::test_servers::TestCertificates::create());
  std::unique_ptr<orvo::test_servers::TokenIntrospectionServer> introspection =
      require(orvo::test_servers::TokenIntrospectionServer::start());
  // The provider hands out a new refresh token with every new access token.
  std::unique_ptr<orvo::test_servers::TokenEndpointServer> endpoint =
      require(orvo::test_servers::TokenEndpointServer::start(
          R"({"access_token":"refreshed-token","refresh_token":"refresh-2","expires_in":3600})"));
  // Two users, with OAuth access tokens checked against the introspection server.
  DovecotServer dovecot = require(DovecotServer::start(
      certificates, {.users = {{.name = alice, .password = alice_password}, {.name = bob, .password = bob_password}},
                     .oauth_introspection_url = introspection->url()}));
  orvo::storage::TempFolder config = require(orvo::storage::TempFolder::create("orvo-live-app-config-"));
  EventCount events;
  // Declared last, so the run and its worker go before the servers they talk to.
  std::unique_ptr<Run> run;
};

TEST_F(ConfiguredAccountsTest, ATokenTheEngineRefreshedSurvivesAnAccountSwitchAndARestart) {
  // The first sync must refresh exactly once and store refresh-2. Switching away and back must not
  // overwrite the stored tokens. A restart must find the fresh token in the vault without
  // refreshing again, and bob's password must stay there.
  start();
  update_until_idle();
  ASSERT_EQ(run->state.status, "Inbox up to date");
  ASSERT_EQ(endpoint->forms().size(), 1u);
  ASSERT_EQ(stored_tokens().refresh_token, "refresh-2");

  switch_to(1);
  switch_to(0);
  EXPECT_EQ(stored_tokens().access_token, "refreshed-token");
  EXPECT_EQ(stored_tokens().refresh_token, "refresh-2");

  run.reset();
  start();
  EXPECT_EQ(run->state.accounts[0].config.password, "") << "the tokens stay in the vault";
  update_until_idle();
  EXPECT_EQ(run->state.status, "Inbox up to date");
  EXPECT_EQ(endpoint->forms().size(), 1u) << "the refreshed token is still fresh";
  EXPECT_EQ(stored_tokens().refresh_token, "refresh-2");
  EXPECT_EQ(require(orvo::accounts::SecretVault::open_in(config.path())).get({bob}), bob_password);
}

}  // namespace
}  // namespace mail::app
