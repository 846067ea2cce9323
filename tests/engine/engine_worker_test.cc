/*
 * Checks the engine worker, which takes requests off one channel, hands each to a MailBackend and
 * forwards the backend's events, following each request with a Finished event. Requests of one
 * account run in arrival order, while another account's requests are not held up behind them. The
 * worker returns once the request channel is empty and every sender is gone. spawn_engine_worker
 * runs it on its own thread and calls a wake-up callback per event, while run_worker runs it on
 * the calling thread. OfflineBackend is checked to answer each request with one Failed event.
 */
#include "engine/engine_worker.h"
#include "engine/offline_backend.h"
#include "engine/smtp/message_builder.h"
#include "message/attachment_rules.h"
#include "platform/storage/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mail::engine {
namespace {

using namespace std::chrono_literals;

// Answers every request with one event naming it, after a pause that would let a
// second request overtake the first if the worker ran them side by side.
class SlowEcho final : public MailBackend {
 public:
  // The pause would let a later request overtake an earlier one, so receiving them in order shows
  // the worker waited for each.
  void handle(EngineRequest request, const EventSender& events) override {
    std::this_thread::sleep_for(20ms);
    events.send(event::Connected{id_of(request), std::get<request::Connect>(request).account.email});
  }
};

AccountConfig account(std::string email) { return {.email = std::move(email)}; }

// Blocks until count events arrive or the channel closes, so a worker that sends too few yields a
// short vector instead of a hang once it is gone.
std::vector<EngineEvent> receive(orvo::thread::Receiver<EngineEvent>& events, std::size_t count) {
  std::vector<EngineEvent> received;
  while (received.size() < count) {
    auto next = events.receive();
    if (!next) break;  // the worker is gone: fewer events, which the caller checks
    received.push_back(std::move(*next));
  }
  return received;
}

// Counts the worker's wake-up calls. The worker runs a call just after the event it
// announces became visible and may still be inside it when a test has its events, so
// the count lives as long as the worker holds the callback, and is waited for.
class WakeUps {
 public:
  std::function<void()> callback() {
    // The lambda copies the shared_ptr, so the counter outlives this object if the worker calls it
    // late.
    return [state = state_] {
      const std::lock_guard lock(state->mutex);
      ++state->count;
      state->changed.notify_all();
    };
  }
  // Sleeps on the condition variable until at least count calls have run; the callback's
  // notify_all wakes it after each call.
  void wait_for(int count) const {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return state_->count >= count; });
  }
  [[nodiscard]] int count() const {
    const std::lock_guard lock(state_->mutex);
    return state_->count;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
  };
  // Shared so that callbacks the worker still holds never touch a destroyed WakeUps.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

TEST(EngineWorker, AnswersAnAccountsRequestsInOrderEachEndingWithFinished) {
  WakeUps wake_ups;
  // Both requests name the same account, so they must run one after the other.
  EngineHandle engine = spawn_engine_worker(std::make_unique<SlowEcho>(), wake_ups.callback());
  const request::Connect first{RequestId::generate(), account("ann@example.org")};
  const request::Connect second{RequestId::generate(), account("ann@example.org")};
  engine.requests.send(first);
  engine.requests.send(second);

  // Each request yields its Connected event and then a Finished event carrying its id and kind:
  // four in all, the first request's pair first.
  const auto events = receive(engine.events, 4);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(std::get<event::Connected>(events[0]).id, first.id);
  EXPECT_EQ(std::get<event::Finished>(events[1]).id, first.id);
  EXPECT_EQ(std::get<event::Connected>(events[2]).id, second.id);
  const auto& finished = std::get<event::Finished>(events[3]);
  EXPECT_EQ(finished.id, second.id);
  EXPECT_EQ(finished.kind, RequestKind::Connect);
  // One wake-up per event; waiting first is needed because the last call may still be running
  // after its event was received.
  wake_ups.wait_for(4);
  EXPECT_EQ(wake_ups.count(), 4);
}

// Holds every request of one account until released, and answers the others at once,
// each with one event naming it.
class StallingBackend final : public MailBackend {
 public:
  explicit StallingBackend(std::string stalled) : stalled_(std::move(stalled)) {}

  void handle(EngineRequest request, const EventSender& events) override {
    // Bounded only so that a worker that does hold the others up fails the test
    // instead of hanging it.
    if (account_of(request) == stalled_) released_.wait_for(1min);
    events.send(event::Connected{id_of(request), account_of(request)});
  }
  // Fulfills the promise once, after which every handle call waiting on the shared future
  // proceeds.
  void release() { release_.set_value(); }

 private:
  const std::string stalled_;
  std::promise<void> release_;
  // Initialized after release_ because it is declared later, so the promise exists when its future
  // is taken; sharing it lets several handle calls wait at once.
  std::shared_future<void> released_ = release_.get_future().share();
};

TEST(EngineWorker, AStalledAccountHoldsUpOnlyItsOwnRequests) {
  StallingBackend backend("stalled@example.org");
  // The worker runs over channels the test owns, so the test can close the request side itself and
  // join.
  auto [request_sender, request_receiver] = orvo::thread::make_channel<EngineRequest>();
  auto [event_sender, event_receiver] = orvo::thread::make_channel<EngineEvent>();
  std::jthread worker(
      [&, &requests = request_receiver, &events = event_sender] { run_worker(backend, requests, events); });
  const request::Connect stalled_first{RequestId::generate(), account("stalled@example.org")};
  const request::Connect other{RequestId::generate(), account("other@example.org")};
  const request::Connect stalled_second{RequestId::generate(), account("stalled@example.org")};
  // The other account's request sits between the two stalled ones and must still be answered
  // first.
  for (const request::Connect& request : {stalled_first, other, stalled_second}) request_sender.send(request);

  // Only the other account's Connected and Finished can arrive before the release.
  const auto while_stalled = receive(event_receiver, 2);
  backend.release();
  // After the release, the stalled account's two requests finish in the order they were sent.
  const auto once_released = receive(event_receiver, 4);
  { auto gone = std::move(request_sender); }
  worker.join();

  const auto ids = [](const std::vector<EngineEvent>& events) {
    std::vector<RequestId> ids;
    for (const EngineEvent& event : events) ids.push_back(id_of(event));
    return ids;
  };
  EXPECT_EQ(ids(while_stalled), (std::vector{other.id, other.id}));
  ASSERT_EQ(ids(once_released),
            (std::vector{stalled_first.id, stalled_first.id, stalled_second.id, stalled_second.id}));
  // The first request's Finished comes second, so each request's events stay together.
  EXPECT_TRUE(std::holds_alternative<event::Finished>(once_released[1]));
}

TEST(EngineWorker, EndsWhenTheApplicationLetsGo) {
  auto [request_sender, request_receiver] = orvo::thread::make_channel<EngineRequest>();
  auto [event_sender, event_receiver] = orvo::thread::make_channel<EngineEvent>();
  SlowEcho backend;
  // The request is queued and the sender destroyed before the worker starts; the worker must still
  // answer what was sent before returning.
  request_sender.send(request::Connect{RequestId::generate(), account("a@example.org")});
  { auto gone = std::move(request_sender); }
  run_worker(backend, request_receiver, event_sender);  // returns once the queue is empty and closed
  // One Connected and one Finished.
  EXPECT_EQ(event_receiver.drain().size(), 2u);
}

TEST(OfflineBackend, FailsEveryRequestSayingWhatWasNotDone) {
  const AccountConfig you = account("you@example.org");
  const message::MessageRecord record;
  const std::pair<EngineRequest, std::pair<std::string, std::string>> cases[] = {
      {request::Connect{RequestId::generate(), you},
       {"offline", "IMAP is unavailable for you@example.org; rebuild with the live mail backend to connect"}},
      {request::Sync{RequestId::generate(), you, message::FolderKind::Starred},
       {"offline", "Cannot refresh Starred for you@example.org while IMAP is offline"}},
      {request::SetFlags{RequestId::generate(), you, record},
       {"offline", "Local change saved; it was not synchronized to IMAP"}},
      {request::Move{RequestId::generate(), you, record, message::FolderKind::Archive},
       {"offline", "Local change saved; it was not synchronized to IMAP"}},
      {request::Purge{RequestId::generate(), you, record},
       {"offline", "Local change saved; it was not synchronized to IMAP"}},
      {request::OAuthSignIn{RequestId::generate(), "you@example.org", "you@example.org", OAuthProvider::Microsoft},
       {"oauth", "OAuth sign-in for you@example.org requires the live build"}},
  };
  OfflineBackend backend(orvo::storage::BlobStore::nowhere());
  auto [sender, receiver] = orvo::thread::make_channel<EngineEvent>();
  for (const auto& [request, expected] : cases) {
    // handle answers synchronously: its event is in the channel when it returns, which is why
    // drain right after it finds it.
    backend.handle(request, sender);
    const auto events = receiver.drain();
    ASSERT_EQ(events.size(), 1u);
    const auto& failed = std::get<event::Failed>(events[0]);
    EXPECT_EQ(failed.id, id_of(request));
    EXPECT_EQ(failed.kind, kind_of(request));
    EXPECT_EQ(failed.operation, expected.first);
    EXPECT_EQ(failed.error, expected.second);
  }
}

TEST(OfflineBackend, SendingBuildsTheMessageAndReportsItsSize) {
  auto folder = *orvo::storage::TempFolder::create("orvo-offline-send-");
  orvo::storage::BlobStore store(folder.path(), message::max_attachment_size);
  // put returns the key the bytes were stored under; the draft names the attachment by the content
  // id prefix plus that key.
  const std::string key = *store.put("%PDF-1.4 notes");
  const message::DraftData draft{.to = "mira@example.org",
                                 .bcc = "hidden@example.org",
                                 .subject = "Notes",
                                 .body = "See the attached notes.",
                                 .html_body = "<p>See the attached notes.</p>",
                                 .attachments = {{"mail-attachment:blake3:" + key, "notes.pdf", "application/pdf", 14}}};
  const AccountConfig you{.display_name = "You", .email = "you@example.org"};
  // The message is built the same way beforehand to learn the byte count the offline error must
  // quote.
  const auto built = smtp::build_message(smtp::sender_of(you), draft, store);
  ASSERT_TRUE(built.has_value()) << built.error();

  OfflineBackend backend(store);
  auto [sender, receiver] = orvo::thread::make_channel<EngineEvent>();
  backend.handle(request::Send{RequestId::generate(), you, draft}, sender);
  // try_receive does not wait, so the Failed event must already be queued when handle returns.
  const auto failed = std::get<event::Failed>(*receiver.try_receive());
  EXPECT_EQ(failed.operation, "send");
  EXPECT_EQ(failed.error, "SMTP is offline; validated " + std::to_string(built->size()) +
                              " MIME bytes locally but did not send");

  message::DraftData unavailable = draft;
  // This key was never put into the store, so sending fails on the missing attachment, which the
  // error names by its file name.
  unavailable.attachments[0].content_id = "mail-attachment:blake3:" + std::string(64, 'a');
  backend.handle(request::Send{RequestId::generate(), you, unavailable}, sender);
  EXPECT_EQ(std::get<event::Failed>(*receiver.try_receive()).error,
            "attachment notes.pdf is not available on this device yet");
}

}  // namespace
}  // namespace mail::engine
