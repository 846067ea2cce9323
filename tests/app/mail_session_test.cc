/*
 * Checks MailSession, which drives the engine over time. It connects and fetches the Inbox on the
 * first update, refreshes the current folder after an interval, and passes over folders the server
 * lacks. It also applies actions invoked by other programs to its document, store and engine
 * requests. The fixture plays the engine: sent() drains requests and remembers them, finish_all
 * answers each with Finished, and the next sync(state, clock) applies the answers.
 * InvokedChangeTest adds an Inbox message, a Trash message and a registry of mail actions.
 */
#include "app/mail_session.h"

#include <gtest/gtest.h>

#include <functional>

#include "actions/mail_action_handler.h"

namespace mail::app {
namespace {

using message::FolderKind;
// The requests the engine was sent, each as its kind and the folder of a Sync.
using Sent = std::vector<std::pair<engine::RequestKind, std::optional<FolderKind>>>;

// A session whose engine the test plays: it sees every request and answers them.
class MailSessionTest : public ::testing::Test {
 protected:
  MailSessionTest() {
    auto [request_sender, request_receiver] = orvo::thread::make_channel<engine::EngineRequest>();
    auto [event_sender, event_receiver] = orvo::thread::make_channel<engine::EngineEvent>();
    requests_.emplace(std::move(request_receiver));
    events_.emplace(std::move(event_sender));
    session_.emplace(engine::EngineHandle{std::move(request_sender), std::move(event_receiver)}, std::nullopt, state_);
  }

  // What was sent since the last look.
  Sent sent() {
    Sent kinds;
    // Drained requests are kept in answered_, so finish_all can still answer requests a test has
    // already inspected.
    for (engine::EngineRequest& request : requests_->drain()) {
      const auto* sync = std::get_if<engine::request::Sync>(&request);
      kinds.emplace_back(engine::kind_of(request), sync ? std::optional(sync->folder) : std::nullopt);
      answered_.push_back(std::move(request));
    }
    return kinds;
  }

  // The engine finishes every request it was sent.
  void finish_all() {
    sent();
    // Exchanging with an empty vector means each request is answered only once.
    for (const engine::EngineRequest& request : std::exchange(answered_, {})) {
      events_->send(engine::event::Finished{engine::id_of(request), engine::kind_of(request)});
    }
  }

  state::MailState state_{{state::AccountEntry{.id = "a@example.org", .config = {.email = "a@example.org"}}},
                          0, nullptr, 0};
  std::optional<orvo::thread::Receiver<engine::EngineRequest>> requests_;
  std::optional<orvo::thread::Sender<engine::EngineEvent>> events_;
  std::vector<engine::EngineRequest> answered_;
  std::optional<MailSession> session_;
};

TEST_F(MailSessionTest, ConnectsAndFetchesTheInboxOnTheFirstUpdateOnly) {
  state_.current_folder = FolderKind::Archive;
  // At clock 100 the first update sends a Connect and a Sync of the Inbox, even though the current
  // folder is Archive, and shows "Syncing…". A second update at the same clock sends nothing.
  session_->sync(state_, 100);
  EXPECT_EQ(sent(), (Sent{{engine::RequestKind::Connect, std::nullopt}, {engine::RequestKind::Sync, FolderKind::Inbox}}));
  EXPECT_EQ(state_.status, "Syncing\u2026");

  session_->sync(state_, 100);
  EXPECT_TRUE(sent().empty());
}

TEST_F(MailSessionTest, AFirstUpdateWithoutAnAccountNeverConnects) {
  // The first update happens with no account, so adding the account afterwards never brings a
  // connect.
  const std::vector<state::AccountEntry> accounts = std::exchange(state_.accounts, {});
  session_->sync(state_, 100);
  state_.accounts = accounts;
  session_->sync(state_, 100);
  EXPECT_TRUE(sent().empty());
}

TEST_F(MailSessionTest, RefreshesTheCurrentFolderOnceMoreThanFourMinutesHavePassed) {
  session_->sync(state_, 100);
  finish_all();
  // The interval is counted from the update that applies the answers, here at 100.
  session_->sync(state_, 100);  // the answers arrive; the interval starts now
  state_.current_folder = FolderKind::Archive;
  state_.status.reset();

  session_->sync(state_, 104);
  EXPECT_TRUE(sent().empty()) << "four minutes are not more than four";
  // 105 is more than four past 100, so the current folder, now Archive, is synced and the clock
  // and status are updated.
  session_->sync(state_, 105);
  EXPECT_EQ(sent(), (Sent{{engine::RequestKind::Sync, FolderKind::Archive}}));
  EXPECT_EQ(state_.clock, 105);
  EXPECT_EQ(state_.status, "Syncing\u2026");

  // The Archive sync was never answered, so even at 200 nothing more is sent.
  session_->sync(state_, 200);
  EXPECT_TRUE(sent().empty()) << "nothing is fetched again while a request is pending";
}

// What a Connect reports of a server whose folders include no Archive.
engine::MailboxMap without_archive() {
  engine::MailboxMap mailboxes;
  for (const FolderKind folder : {FolderKind::Sent, FolderKind::Drafts, FolderKind::Trash, FolderKind::Junk}) {
    // Maps Sent, Drafts, Trash and Junk to "INBOX." plus their display names and leaves Archive
    // out.
    mailboxes.assign(folder, "INBOX." + std::string(message::display_name(folder)));
  }
  return mailboxes;
}

TEST_F(MailSessionTest, AFolderTheServerLacksIsNeitherRefreshedNorSyncedWhenAsked) {
  session_->sync(state_, 100);
  const auto requests = requests_->drain();
  const auto& connect = std::get<engine::request::Connect>(requests.at(0));
  // The mailbox map rides on a FoldersListed event answering the Connect. Once every request is
  // finished, the update at 100 stores the map in the account.
  events_->send(engine::event::FoldersListed{connect.id, "a@example.org", {"INBOX", "INBOX.Sent"}, without_archive()});
  for (const engine::EngineRequest& request : requests) {
    events_->send(engine::event::Finished{engine::id_of(request), engine::kind_of(request)});
  }
  session_->sync(state_, 100);
  ASSERT_EQ(state_.accounts[0].server_mailboxes, without_archive());
  state_.current_folder = FolderKind::Archive;
  state_.status.reset();

  // The interval has passed, but the current folder is missing from the map, so nothing is sent
  // and no status is set.
  session_->sync(state_, 105);
  EXPECT_TRUE(sent().empty()) << "the periodic refresh passes over it";
  EXPECT_EQ(state_.status, std::nullopt);

  // An explicit refresh returns no id and explains the missing folder in the status.
  EXPECT_EQ(session_->refresh(state_), std::nullopt);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(state_.status, "Archive isn't available: this account's server has no Archive folder");

  state_.current_folder = FolderKind::Junk;
  // Junk is in the map, so the update at 110 syncs it.
  session_->sync(state_, 110);
  EXPECT_EQ(sent(), (Sent{{engine::RequestKind::Sync, FolderKind::Junk}}));
}

TEST_F(MailSessionTest, AChangeAnotherProgramMadeReachesTheStoreOnTheNextUpdate) {
  const message::MessageId id{0, 1};
  state_.store.insert({.id = id});
  session_->sync(state_, 100);
  orvo::actions::ActionRegistry registry;
  ASSERT_TRUE(actions::register_mail_actions(registry).has_value());

  // The encoded Move comes in as an action invoked by another application. The store is checked
  // only after the next update.
  const auto applied = session_->apply_invoked_action(state_,
      registry, actions::encode(actions::action::Move{{id.to_string()}, "archive"}), {.application_id = "org.orvo.Shell"});
  ASSERT_TRUE(applied.has_value()) << applied.error().message;
  session_->sync(state_, 100);
  EXPECT_EQ(state_.store.find(id)->folder, FolderKind::Archive);
}

// The requests the state queued for the engine since the last look: each request's
// kind and the message it names.
std::vector<std::pair<engine::RequestKind, message::MessageId>> queued_requests(state::MailState& state) {
  std::vector<std::pair<engine::RequestKind, message::MessageId>> requests;
  // Takes every queued effect out of the state and keeps only Request effects whose request names
  // a message, as its kind and message id. All other effects are discarded with the rest.
  for (state::UiEffect& effect : std::exchange(state.effects, {})) {
    const auto* queued = std::get_if<state::effect::Request>(&effect);
    if (queued == nullptr) continue;
    std::visit(
        [&](const auto& request) {
          if constexpr (requires { request.message; }) requests.emplace_back(engine::kind_of(queued->request), request.message.id);
        },
        queued->request);
  }
  return requests;
}

class InvokedChangeTest : public MailSessionTest {
 protected:
  InvokedChangeTest() {
    // The effects from the first update are cleared, so later checks see only the requests an
    // action queues.
    state_.store.insert({.message_id = "inbox@example.org", .id = inbox, .folder = FolderKind::Inbox});
    state_.store.insert({.message_id = "trashed@example.org", .id = trashed, .folder = FolderKind::Trash});
    session_->sync(state_, 100);
    state_.effects.clear();
    EXPECT_TRUE(actions::register_mail_actions(registry_).has_value());
  }

  orvo::actions::ActionResult invoke(const actions::MailAction& action) {
    return session_->apply_invoked_action(state_, registry_, actions::encode(action),
                                          {.application_id = "org.orvo.Shell"});
  }

  const message::MessageId inbox{0, 1};
  const message::MessageId trashed{0, 2};
  orvo::actions::ActionRegistry registry_;
};

TEST_F(InvokedChangeTest, AChangeToMessagesReachesTheStoreAndQueuesItsServerRequestAtOnce) {
  using Kind = engine::RequestKind;
  const std::string shown = inbox.to_string();
  const struct {
    actions::MailAction action;
    Kind request;
    message::MessageId id;
    std::function<bool(const state::MessageStore&)> in_store;
  } cases[] = {
      {actions::action::SetStarred{{shown}, true}, Kind::SetFlags, inbox,
       [&](const auto& store) { return store.find(inbox)->starred; }},
      {actions::action::SetRead{{shown}, true}, Kind::SetFlags, inbox,
       [&](const auto& store) { return store.find(inbox)->read; }},
      {actions::action::Move{{shown}, "archive"}, Kind::Move, inbox,
       [&](const auto& store) { return store.find(inbox)->folder == FolderKind::Archive; }},
      {actions::action::Purge{{trashed.to_string()}}, Kind::Purge, trashed,
       [&](const auto& store) { return store.find(trashed) == nullptr; }},
  };
  // The cases run one after another on the same state, so the Move acts on a message already
  // starred and read. Each must return the document's heads, change the store at once, queue
  // exactly one request naming its message, and leave no unrecorded changes.
  for (const auto& c : cases) {
    SCOPED_TRACE(actions::to_json(c.action).dump());
    const auto result = invoke(c.action);
    ASSERT_TRUE(result.has_value()) << result.error().message;
    EXPECT_EQ((*result)["heads"], session_->document().heads());
    EXPECT_TRUE(c.in_store(state_.store));
    EXPECT_EQ(queued_requests(state_), (std::vector{std::pair{c.request, c.id}}));
    EXPECT_TRUE(state_.unrecorded_changes.empty()) << "the document holds the change already";
  }
}

TEST_F(InvokedChangeTest, ARefusedOrDocumentOnlyChangeSendsNothing) {
  const std::string shown = inbox.to_string();
  const struct {
    actions::MailAction action;
    std::optional<std::string> error;
  } cases[] = {
      {actions::action::Purge{{shown, trashed.to_string()}},
       "every message must still be present in Trash before permanent deletion"},
      {actions::action::SetStarred{{message::MessageId{0, 9}.to_string()}, true}, "none of these messages is present"},
      {actions::action::Move{{shown}, "folder-7"},
       "messages can only be moved to a standard folder, not \"folder-7\""},
      {actions::action::AddLabel{{shown}, "Travel"}, std::nullopt},
      {actions::action::Move{{shown}, "archive"}, "Not moved to Archive: this account's server has no Archive folder"},
  };
  // Without an Archive on the server, a Move to archive is refused.
  state_.accounts[0].server_mailboxes = without_archive();
  // Purging the Inbox message together with the trashed one is refused as a whole, and so are an
  // unknown id and a non-standard folder. Adding a label succeeds but queues no server request.
  for (const auto& c : cases) {
    SCOPED_TRACE(actions::to_json(c.action).dump());
    const auto result = invoke(c.action);
    EXPECT_EQ(result ? std::nullopt : std::optional(result.error().message), c.error);
    EXPECT_TRUE(queued_requests(state_).empty());
  }
  // The refused changes leave the store as it was: the trashed message is kept, and the Inbox
  // message is unstarred and still in the Inbox.
  EXPECT_NE(state_.store.find(trashed), nullptr);
  EXPECT_FALSE(state_.store.find(inbox)->starred);
  EXPECT_EQ(state_.store.find(inbox)->folder, FolderKind::Inbox);
  // Unlike the message changes above, the label reaches the store only on the next update.
  session_->sync(state_, 100);
  EXPECT_EQ(state_.store.find(inbox)->labels, std::vector<std::string>{"Travel"});
}

}  // namespace
}  // namespace mail::app
