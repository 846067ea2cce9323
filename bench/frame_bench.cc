// One frame of the wide window over a large mailbox, at the top of the list and
// scrolled to its middle, and the conversation list of a large folder. Figures are
// medians and 95th percentiles over many runs.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "app/mail_app.h"
#include "platform/ui/frame_driver.h"
#include "platform/ui/gui_session.h"
#include "sample_timing.h"
#include "state/conversation_list.h"

namespace {

using mail::message::FolderKind;
using mail::message::MessageRecord;
using orvo::bench::time_each;

constexpr std::size_t message_count = 100'000;

// Threads of one to six messages; most in the Inbox, some elsewhere.
std::vector<MessageRecord> generated_mailbox() {
  std::mt19937 random(42);
  std::vector<MessageRecord> messages;
  std::size_t thread = 0;
  while (messages.size() < message_count) {
    const std::size_t replies = random() % 6;
    const std::string root = "thread-" + std::to_string(thread++) + "@bench.example";
    for (std::size_t i = 0; i <= replies && messages.size() < message_count; ++i) {
      MessageRecord record;
      record.message_id = i == 0 ? root : "reply-" + std::to_string(messages.size()) + "@bench.example";
      if (i > 0) record.thread_ref = "<" + root + ">";
      record.id = *mail::message::MessageId::from_message_id(*record.message_id);
      record.from = {"person" + std::to_string(random() % 500) + "@bench.example", "Person " + std::to_string(random() % 500)};
      record.subject = (i > 0 ? "Re: " : "") + std::string("Topic number ") + std::to_string(thread);
      record.body = "A short body for the snippet line of message " + std::to_string(messages.size());
      record.date = 29'000'000 + static_cast<mail::message::Minutes>(random() % 500'000);
      record.read = random() % 3 != 0;
      record.folder = random() % 10 == 0 ? FolderKind::Archive : FolderKind::Inbox;
      messages.push_back(std::move(record));
    }
  }
  return messages;
}

std::shared_ptr<mail::state::MailState> state_of(std::vector<MessageRecord> messages) {
  auto state = std::make_shared<mail::state::MailState>(
      std::vector<mail::state::AccountEntry>{{.id = "you@bench.example", .config = {.email = "you@bench.example"}}}, 0,
      orvo::ui::ImageStore::create(), 29'500'000);
  for (MessageRecord& record : messages) state->store.insert(std::move(record));
  state->repair_selection();
  return state;
}

std::shared_ptr<mail::state::MailState> large_state() { return state_of(generated_mailbox()); }

// One message whose plain body is 45 MB of short lines, just within what the engine downloads.
std::shared_ptr<mail::state::MailState> huge_message_state() {
  MessageRecord huge;
  huge.id = *mail::message::MessageId::from_message_id("huge@bench.example");
  huge.from = {"sender@bench.example", "Sender"};
  huge.subject = "A very large message";
  const std::string line = std::string(78, 'A') + "\r\n";
  while (huge.body.size() < 45 * 1024 * 1024) huge.body += line;
  huge.date = 29'400'000;
  std::vector<MessageRecord> messages;
  messages.push_back(std::move(huge));
  return state_of(std::move(messages));
}

void draw_frame(orvo::ui::FrameDriver& driver) {
  driver.layout();
  driver.render();
}

void time_frames(benchmark::State& state, orvo::ui::FrameDriver& driver) {
  time_each(state, [&] { draw_frame(driver); });
}

void BM_WideFrameLayoutAndDraw(benchmark::State& state) {
  orvo::ui::GuiSession session;
  mail::app::MailApp app(large_state(), mail::app::LocalStateLocation::none(), std::nullopt);
  orvo::ui::FrameDriver driver(app, {1280, 800}, 1);
  driver.sync();
  draw_frame(driver);  // the list is computed here once, as on the first frame
  time_frames(state, driver);
}
BENCHMARK(BM_WideFrameLayoutAndDraw)->Iterations(200)->Unit(benchmark::kMillisecond);

// The list lays out only the rows in view, so the middle of the folder costs what
// its top does.
void BM_WideFrameScrolledToTheMiddle(benchmark::State& state) {
  orvo::ui::GuiSession session;
  mail::app::MailApp app(large_state(), mail::app::LocalStateLocation::none(), std::nullopt);
  orvo::ui::FrameDriver driver(app, {1280, 800}, 1);
  driver.sync();
  draw_frame(driver);
  const std::vector<mail::state::ListItem>& rows = app.state().visible_list();
  const std::string middle = "mail.message:" + rows[rows.size() / 2].representative.to_string();
  if (!driver.perform({.id = middle, .kind = orvo::ui::SemanticKind::Focus})) state.SkipWithError("focus refused");
  draw_frame(driver);
  time_frames(state, driver);
}
BENCHMARK(BM_WideFrameScrolledToTheMiddle)->Iterations(200)->Unit(benchmark::kMillisecond);

// The reader lays out only the start of a body, so a message of tens of megabytes
// costs a frame what a long letter does.
void BM_WideFrameReadingA45MegabyteMessage(benchmark::State& state) {
  orvo::ui::GuiSession session;
  mail::app::MailApp app(huge_message_state(), mail::app::LocalStateLocation::none(), std::nullopt);
  orvo::ui::FrameDriver driver(app, {1280, 800}, 1);
  driver.sync();
  draw_frame(driver);  // the body is wrapped here once, as when the message is opened
  time_frames(state, driver);
}
BENCHMARK(BM_WideFrameReadingA45MegabyteMessage)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ConversationListOfALargeFolder(benchmark::State& state) {
  const auto mailbox = large_state();
  time_each(state, [&] { benchmark::DoNotOptimize(mail::state::conversation_list(mailbox->store, FolderKind::Inbox)); });
}
BENCHMARK(BM_ConversationListOfALargeFolder)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
