// The composer inside the window: what a send hands to the engine and how its answer
// ends, saving and reopening a draft, and the format the composer is left in.
#include <gtest/gtest.h>

#include <fstream>

#include "actions/mail_action_handler.h"
#include "actions/mail_operation.h"
#include "app/mail_app.h"
#include "app/sample_state.h"
#include "compose/scripted_chooser.h"
#include "engine/sample_mailbox.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/frame_driver.h"
#include "platform/ui/gui_session.h"
#include "state/local_preferences.h"

namespace mail::app {
namespace {

using compose::ComposerFocus;
using orvo::ui::SemanticKind;

// Each test drives a real MailApp through a FrameDriver over the sample state. Local state lives
// in a temp folder, and the test plays the engine by hand: requests_ takes what the app asks for,
// and events_ feeds answers back. After sending events, tests run frame() before checking the
// window.
class ComposeFlowTest : public ::testing::Test {
 protected:
  // One GUI session serves the whole suite; it is made before the first test and deleted after the
  // last.
  static void SetUpTestSuite() { session_ = new orvo::ui::GuiSession(); }
  static void TearDownTestSuite() { delete session_; }

  // A window over the sample mailbox with an engine whose both ends the test holds.
  void start(std::filesystem::path location) {
    auto state = test::sample_state();
    auto [request_sender, request_receiver] = orvo::thread::make_channel<engine::EngineRequest>();
    auto [event_sender, event_receiver] = orvo::thread::make_channel<engine::EngineEvent>();
    // These holders are optional so that a second start replaces the previous channel ends along
    // with the app.
    requests_.emplace(std::move(request_receiver));
    events_.emplace(std::move(event_sender));
    app_ = std::make_unique<MailApp>(std::move(state), LocalStateLocation::at(std::move(location)),
                                     engine::EngineHandle{std::move(request_sender), std::move(event_receiver)});
    driver_ = std::make_unique<orvo::ui::FrameDriver>(*app_, orvo::ui::Size{1180, 820}, 1);
    frame();
    // The first connection and sync end at once, so that nothing is held back.
    for (const auto& request : sent_requests()) {
      events_->send(engine::event::Finished{engine::id_of(request), engine::kind_of(request)});
    }
    frame();
  }
  // The temp folder is where local preferences such as the compose format are written.
  void SetUp() override { start(folder_.path()); }

  void frame() {
    driver_->sync();
    driver_->layout();
  }
  // Returns whether the window accepted the action on the element with this id; SetValue carries
  // value with it.
  bool perform(std::string id, SemanticKind kind = SemanticKind::Invoke, std::string value = {}) {
    return driver_->perform({.id = std::move(id), .kind = kind, .value = std::move(value)});
  }
  // Takes every queued request without waiting, so each call sees only what was asked since the
  // previous one.
  std::vector<engine::EngineRequest> sent_requests() {
    std::vector<engine::EngineRequest> sent;
    while (auto request = requests_->try_receive()) sent.push_back(std::move(*request));
    return sent;
  }
  // Opens a reply to the selected message and addresses a copy.
  void reply_with_copy() {
    // Replies to the selected message, so the sample state must have one selected, since the
    // optional is dereferenced.
    app_->state().queue(state::effect::Reply{*app_->state().selected});
    app_->drain_effects();
    // An ASSERT here only returns from this helper, and the calling test carries on.
    ASSERT_TRUE(perform("mail.compose:cc", SemanticKind::SetValue, "jonas@orvo.example"));
  }
  std::vector<const message::MessageRecord*> in_folder(message::FolderKind folder) {
    std::vector<const message::MessageRecord*> found;
    for (const auto& id : app_->state().store.order()) {
      // Assumes find succeeds for every id in the store's order.
      if (const auto* record = app_->state().store.find(id); record->folder == folder) found.push_back(record);
    }
    return found;
  }
  // Updates the window as its loop would until the picker's answer is taken.
  void settle_picker() {
    // Frames run with a millisecond's sleep between them for as long as the app asks for idle
    // syncs, which lasts until the picker's answer has been taken.
    while (app_->needs_idle_sync()) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Gives an empty string when no status is showing.
  [[nodiscard]] std::string status() const { return app_->state().status.value_or(""); }

  static inline orvo::ui::GuiSession* session_ = nullptr;
  // Each test gets its own folder, made before SetUp runs.
  orvo::storage::TempFolder folder_ = *orvo::storage::TempFolder::create("orvo-compose-flow-test-");
  std::optional<orvo::thread::Receiver<engine::EngineRequest>> requests_;
  std::optional<orvo::thread::Sender<engine::EngineEvent>> events_;
  std::unique_ptr<MailApp> app_;
  std::unique_ptr<orvo::ui::FrameDriver> driver_;
};

TEST_F(ComposeFlowTest, ADeliveredMessageIsFiledInSentAndClosesTheComposer) {
  reply_with_copy();
  const std::size_t sent_before = in_folder(message::FolderKind::Sent).size();
  ASSERT_TRUE(perform("mail.compose:send"));
  // The send shows its status at once and hands exactly one Send request to the engine.
  EXPECT_EQ(status(), "Sending\u2026");
  auto requests = sent_requests();
  ASSERT_EQ(requests.size(), 1u);
  // std::get throws if the request is not a Send, which fails the test.
  const auto& send = std::get<engine::request::Send>(requests[0]);
  EXPECT_EQ(send.draft.to, "Rhea Lindqvist <rhea.lindqvist@orvo.example>");
  EXPECT_EQ(send.draft.cc, "jonas@orvo.example");
  EXPECT_EQ(send.draft.subject, "Re: Coffee before the standup?");
  EXPECT_EQ(send.account.email, "you@orvo.example");

  // A second send while the first is pending is refused with a status, and nothing is asked of the
  // engine.
  ASSERT_TRUE(perform("mail.compose:send"));
  EXPECT_EQ(status(), "Message is still sending\u2026");
  EXPECT_TRUE(sent_requests().empty());

  // The Sent event carries the byte count that the status shows; Finished then ends the send and
  // closes the composer.
  events_->send(engine::event::Sent{send.id, 1234});
  events_->send(engine::event::Finished{send.id, engine::RequestKind::Send});
  frame();
  EXPECT_FALSE(app_->composer().is_open());
  EXPECT_EQ(status(), "Delivered (1234 bytes)");
  const auto sent = in_folder(message::FolderKind::Sent);
  // The delivered message is filed in Sent, marked read, on top of what the folder already held.
  ASSERT_EQ(sent.size(), sent_before + 1);
  EXPECT_TRUE(std::ranges::any_of(
      sent, [](const auto* record) { return record->subject == "Re: Coffee before the standup?" && record->read; }));
}

TEST_F(ComposeFlowTest, AFailedSendKeepsTheComposerWithItsContent) {
  reply_with_copy();
  ASSERT_TRUE(perform("mail.compose:send"));
  const auto send = std::get<engine::request::Send>(sent_requests().at(0));
  // A failure carries its stage and its message, which the status shows together as "stage:
  // message".
  events_->send(engine::event::Failed{send.id, engine::RequestKind::Send, "SMTP send", "the server said no"});
  events_->send(engine::event::Finished{send.id, engine::RequestKind::Send});
  frame();
  EXPECT_TRUE(app_->composer().is_open());
  EXPECT_EQ(app_->composer().text(ComposerFocus::Cc), "jonas@orvo.example");
  EXPECT_EQ(status(), "SMTP send: the server said no");

  // After Finished, the failed send no longer holds back a new one.
  ASSERT_TRUE(perform("mail.compose:send"));  // the next try is not held back
  EXPECT_EQ(sent_requests().size(), 1u);
}

TEST_F(ComposeFlowTest, AMessageThatCannotBeBuiltIsNotSent) {
  reply_with_copy();
  // The attachment's content id names nothing this test stored, so building the message fails
  // before any request is made.
  ASSERT_TRUE(app_->composer().add_attachment({.content_id = "mail-attachment:blake3:" + std::string(64, 'a'),
                                               .filename = "gone.pdf",
                                               .mime = "application/pdf",
                                               .size = 10}));
  ASSERT_TRUE(perform("mail.compose:send"));
  EXPECT_TRUE(status().starts_with("Send failed: ")) << status();
  EXPECT_TRUE(sent_requests().empty());
  EXPECT_TRUE(app_->composer().is_open());
}

TEST_F(ComposeFlowTest, ASavedDraftShowsInDraftsAndOpensAgainFromTheList) {
  // With the composer closed its actions are refused, so perform returns false.
  ASSERT_TRUE(perform("mail.compose:discard") == false);  // closed: its actions are refused
  app_->state().queue(state::effect::ComposeNew{});
  app_->drain_effects();
  ASSERT_TRUE(perform("mail.compose:to", SemanticKind::SetValue, "tova@orvo.example"));
  ASSERT_TRUE(perform("mail.compose:bcc", SemanticKind::SetValue, "audit@orvo.example"));
  ASSERT_TRUE(perform("mail.compose:subject", SemanticKind::SetValue, "Curves"));
  ASSERT_TRUE(perform("mail.compose:body", SemanticKind::SetValue, "The overshoot is gone.\nSee the sheet."));
  // Saving closes the composer, files one draft in Drafts, and records it as the draft being
  // edited.
  ASSERT_TRUE(perform("mail.compose:save"));
  EXPECT_FALSE(app_->composer().is_open());
  EXPECT_EQ(status(), "Draft saved to Drafts");
  const auto drafts = in_folder(message::FolderKind::Drafts);
  ASSERT_EQ(drafts.size(), 1u);
  EXPECT_EQ(app_->edited_draft(), drafts[0]->id);

  // Opening the draft from the Drafts list puts its fields back in the composer, with focus in the
  // body.
  ASSERT_TRUE(perform("mail.folder:0:drafts"));
  ASSERT_TRUE(perform("mail.message:" + drafts[0]->id.to_string()));
  ASSERT_TRUE(app_->composer().is_open());
  EXPECT_EQ(app_->composer().text(ComposerFocus::To), "tova@orvo.example");
  EXPECT_EQ(app_->composer().text(ComposerFocus::Subject), "Curves");
  EXPECT_EQ(app_->composer().text(ComposerFocus::Body), "The overshoot is gone.\nSee the sheet.");
  EXPECT_EQ(app_->composer().focus(), ComposerFocus::Body);
}

TEST_F(ComposeFlowTest, ARichDraftIsStoredWithItsHtml) {
  app_->state().queue(state::effect::ComposeNew{});
  app_->drain_effects();
  ASSERT_TRUE(perform("mail.compose:subject", SemanticKind::SetValue, "Curves"));
  // Switches to rich text, focuses the body, turns on bold and commits typed text, so the draft
  // holds plain Tuesday and HTML with it in bold.
  ASSERT_TRUE(perform("mail.compose:format"));
  ASSERT_TRUE(perform("mail.compose:body"));
  ASSERT_TRUE(perform("mail.compose:bold"));
  driver_->dispatch(orvo::ui::Composition{.commit = "Tuesday"});
  ASSERT_TRUE(perform("mail.compose:save"));
  const auto drafts = in_folder(message::FolderKind::Drafts);
  ASSERT_EQ(drafts.size(), 1u);
  EXPECT_EQ(drafts[0]->body, "Tuesday");
  ASSERT_TRUE(drafts[0]->html_body.has_value());
  EXPECT_NE(drafts[0]->html_body->find("<b>Tuesday</b>"), std::string::npos) << *drafts[0]->html_body;
}

TEST_F(ComposeFlowTest, TheFormatIsSavedWhenTheComposerChangesIt) {
  app_->state().queue(state::effect::ComposeNew{});
  app_->drain_effects();
  ASSERT_TRUE(perform("mail.compose:format"));
  // Each toggle writes the preference into the location folder at once.
  EXPECT_EQ(state::load_compose_format(folder_.path()), state::ComposeFormat::RichText);
  ASSERT_TRUE(perform("mail.compose:format"));
  EXPECT_EQ(state::load_compose_format(folder_.path()), state::ComposeFormat::PlainText);

  // A location that is a file cannot take the preference.
  const std::filesystem::path blocked = folder_.path() / "blocked";
  // A file now sits where the location folder should be, and the app is started again over it.
  std::ofstream(blocked) << "not a folder";
  start(blocked);
  app_->state().queue(state::effect::ComposeNew{});
  app_->drain_effects();
  ASSERT_TRUE(perform("mail.compose:format"));
  // The change still takes effect in the composer, and the status reports that saving the
  // preference failed.
  EXPECT_TRUE(status().starts_with("Compose format changed, but could not save that preference: ")) << status();
  EXPECT_FALSE(app_->composer().plain_text());
}

TEST_F(ComposeFlowTest, ThePublishedOperationsOpenTheComposer) {
  // Finds the sample message by its Message-ID; the test counts on it being present.
  const message::MessageId latest = *std::ranges::find_if(app_->state().store.order(), [&](const auto& id) {
    return app_->state().store.find(id)->message_id == "sample-launch-plan-latest@orvo.example";
  });
  const std::string id = latest.to_string();
  const struct {
    actions::MailOperation operation;
    std::string to;
    std::string cc;
    std::string subject;
  } cases[] = {
      {actions::operation::ComposeNew{}, "", "", ""},
      {actions::operation::Reply{id}, "Mira Quell <mira.quell@orvo.example>", "",
       "Re: Launch plan for the spatial shell"},
      {actions::operation::ReplyAll{id}, "Mira Quell <mira.quell@orvo.example>", "Jonas Feld <jonas.feld@orvo.example>",
       "Re: Launch plan for the spatial shell"},
      {actions::operation::Forward{id}, "", "", "Fwd: Launch plan for the spatial shell"},
  };
  orvo::actions::ActionRegistry registry;
  ASSERT_TRUE(actions::register_mail_actions(registry));
  // Each row starts from a closed composer and invokes the encoded operation in the mail program's
  // own context.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.subject);
    app_->composer().close();
    // invoke answers with a variant, and this case expects its ActionResult alternative.
    const auto invoked = std::get<orvo::actions::ActionResult>(
        app_->invoke(actions::encode(row.operation), actions::mail_context(), registry));
    ASSERT_TRUE(invoked) << invoked.error().message;
    ASSERT_TRUE(app_->composer().is_open());
    EXPECT_EQ(app_->composer().text(ComposerFocus::To), row.to);
    EXPECT_EQ(app_->composer().text(ComposerFocus::Cc), row.cc);
    EXPECT_EQ(app_->composer().text(ComposerFocus::Subject), row.subject);
  }
}

TEST_F(ComposeFlowTest, APickedFileIsStagedAndShownAsAChip) {
  const std::filesystem::path picked = folder_.path() / "notes.txt";
  std::ofstream(picked) << "the notes";
  // The scripted chooser answers every picker request with picked, and the scope installs it for
  // this test only.
  const auto chooser = std::make_shared<compose::test::ScriptedChooser>(picked);
  const compose::test::ChooserScope scope(chooser);
  const struct {
    const char* name;
    std::string script;  // after the composer opened and the picker was asked
    std::string at_once;
    std::string answered;
    std::size_t attachments;
  } cases[] = {
      {"attached", "to", "Choose a file to attach", "Attached notes.txt", 1},
      {"asked twice", "attach", "Attachment picker is already open", "Attached notes.txt", 1},
      {"closed meanwhile", "discard", "Choose a file to attach",
       "Attachment selection cancelled because the composer was closed", 0},
  };
  // Each row opens a new composer, asks for the picker, then performs the row's action before the
  // answer is taken. Invoking To leaves the request standing, a second attach is refused, and
  // discard cancels the pending pick.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    app_->state().queue(state::effect::ComposeNew{});
    app_->drain_effects();
    ASSERT_TRUE(perform("mail.compose:attach"));
    ASSERT_TRUE(perform("mail.compose:" + row.script));
    EXPECT_EQ(status(), row.at_once);
    settle_picker();
    EXPECT_EQ(status(), row.answered);
    // Only rows whose composer stayed open end with the file attached.
    EXPECT_EQ(app_->composer().attachments().size(), row.attachments);
  }
  // The first recorded request shows the picker's title and accept label.
  ASSERT_FALSE(chooser->asked().empty());
  EXPECT_EQ(chooser->asked().front().request.title, "Attach file");
  EXPECT_EQ(chooser->asked().front().request.accept_label, "Attach");
}

}  // namespace
}  // namespace mail::app
