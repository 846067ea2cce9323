/*
 * status_tone maps each StatusKind to a number, with Unavailable and Refusal sharing 2. The tests
 * check that table, then two paths that set a status: a Failed event from the engine passed
 * through EngineLink, and a refused bulk purge in the bulk scene.
 */
#include "app/status_tone.h"

#include <gtest/gtest.h>

#include "app/engine_link.h"
#include "app/mail_app.h"
#include "app/root_factories.h"
#include "platform/ui/frame_driver.h"
#include "platform/ui/gui_session.h"

namespace mail::app {
namespace {

using state::StatusKind;

TEST(StatusTone, EachKindHasItsOwnTone) {
  const std::pair<StatusKind, int> cases[] = {
      {StatusKind::Progress, 0}, {StatusKind::Success, 1}, {StatusKind::Unavailable, 2},
      {StatusKind::Refusal, 2},  {StatusKind::Failure, 3}, {StatusKind::Info, 4},
  };
  // The kind's number is printed with any failure to name the case.
  for (const auto& [kind, tone] : cases) EXPECT_EQ(status_tone(kind), tone) << static_cast<int>(kind);
}

TEST(StatusTone, AServerFailureShowsAsAFailure) {
  // The link gets the request sender and the event receiver. The test keeps the other ends and
  // acts as the engine by sending events.
  auto [request_sender, request_receiver] = orvo::thread::make_channel<engine::EngineRequest>();
  auto [event_sender, event_receiver] = orvo::thread::make_channel<engine::EngineEvent>();
  EngineLink link(engine::EngineHandle{std::move(request_sender), std::move(event_receiver)}, std::nullopt);
  const engine::AccountConfig account{.email = "a@example.org"};
  state::MailState state({{.id = account.email, .config = account}}, 0, nullptr, 0);
  const auto sync = *link.send(engine::request::Sync{engine::RequestId::generate(), account, message::FolderKind::Inbox}, state);

  event_sender.send(
      engine::event::Failed{sync, engine::RequestKind::Sync, "fetch", "Mailbox does not exist, or must be subscribed to."});
  orvo::storage::Document document;
  // The failure is shown as "stage: message", here "fetch: " followed by the server's text. Its
  // kind is Failure, so its tone is 3.
  link.apply_arrived_events(state, document);
  EXPECT_EQ(state.status, "fetch: Mailbox does not exist, or must be subscribed to.");
  EXPECT_EQ(status_tone(state.status_kind), 3);
}

TEST(StatusTone, ARefusedPermanentDeletionIsNotShownAsASuccess) {
  const orvo::ui::GuiSession session;
  const auto root = make_scene_root({.scene = "bulk"});  // the whole Inbox selected
  orvo::ui::FrameDriver driver(*root, {1280, 800}, 1);
  driver.sync();
  ASSERT_TRUE(driver.perform({.id = "mail.bulk:purge"}));

  const state::MailState& state = static_cast<MailApp&>(*root).state();
  EXPECT_EQ(state.status, "Permanent deletion requires an all-Trash selection");
  EXPECT_EQ(state.status_kind, StatusKind::Refusal);
  EXPECT_EQ(status_tone(state.status_kind), 2);
}

}  // namespace
}  // namespace mail::app
