// The setup sheet inside the window: where it opens from, what it takes, and a first
// account saved through it.
#include <gtest/gtest.h>

#include "app/mail_app.h"
#include "app/root_factories.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/frame_driver.h"
#include "platform/ui/gui_session.h"
#include "setup/scripted_services.h"
#include "state/account_list.h"

namespace mail::app {
namespace {

using orvo::ui::SemanticKind;

// One GUI session serves the suite. Each test gets a fresh folder for saved accounts, plus
// scripted services that record verification and discovery requests until the test answers them.
class SetupFlowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { session_ = new orvo::ui::GuiSession(); }
  static void TearDownTestSuite() { delete session_; }

  // A window with no account yet, keeping its accounts in `folder_`.
  void start_first_run() {
    auto state = std::make_shared<state::MailState>(std::vector<state::AccountEntry>(), 0, nullptr, 0);
    // Verification and discovery requests from this window go to the scripted services, where the
    // test inspects and answers them.
    root_ = std::make_unique<MailApp>(std::move(state), LocalStateLocation::at(folder_.path()), std::nullopt,
                                      scripted_.services());
    frame();
  }
  void start_scene(std::string scene) {
    // A scene root gets neither the temporary folder nor the scripted services; app() still casts
    // it to MailApp.
    root_ = make_scene_root({.scene = std::move(scene)});
    frame();
  }
  void frame() {
    // Each call replaces the driver, which refers to *root_. driver_ is declared after root_, so
    // it is destroyed first.
    driver_ = std::make_unique<orvo::ui::FrameDriver>(*root_, orvo::ui::Size{1100, 780}, 1);
    driver_->sync();
    driver_->layout();
  }
  MailApp& app() { return static_cast<MailApp&>(*root_); }
  bool perform(std::string id, SemanticKind kind = SemanticKind::Invoke, std::string value = {}) {
    // Returns false when the action cannot be performed, as when cancel is asked of a sheet that
    // is closed.
    return driver_->perform({.id = std::move(id), .kind = kind, .value = std::move(value)});
  }
  // What the sheet's primary button says now.
  [[nodiscard]] std::string primary_button() const {
    // Only the children of top-level nodes are searched, and an empty string means no save button
    // was found.
    const auto tree = root_->accessibility();
    for (const orvo::ui::AccessNode& node : tree->children) {
      for (const orvo::ui::AccessNode& control : node.children) {
        if (control.id == "mail.setup:save") return control.value;
      }
    }
    return "";
  }
  [[nodiscard]] bool shows(const std::string& label) const {
    const auto tree = root_->accessibility();
    return std::ranges::any_of(tree->children, [&](const orvo::ui::AccessNode& node) { return node.label == label; });
  }

  static inline orvo::ui::GuiSession* session_ = nullptr;
  orvo::storage::TempFolder folder_ = *orvo::storage::TempFolder::create("orvo-setup-flow-test-");
  setup::ScriptedServices scripted_;
  std::unique_ptr<orvo::ui::Widget> root_;
  std::unique_ptr<orvo::ui::FrameDriver> driver_;
};

TEST_F(SetupFlowTest, AFirstAccountIsVerifiedSavedAndTheWelcomeGoes) {
  start_first_run();
  ASSERT_TRUE(perform("mail.add-account"));
  EXPECT_TRUE(shows("Mail account setup"));
  EXPECT_TRUE(perform("mail.setup:field:1", SemanticKind::SetValue, "ada@fastmail.com"));
  EXPECT_TRUE(perform("mail.setup:field:3", SemanticKind::SetValue, "pw"));
  EXPECT_EQ(primary_button(), "Save & verify");
  EXPECT_TRUE(perform("mail.setup:save"));
  // While verification is unanswered, the window asks for idle syncs. The recorded request already
  // carries imap.fastmail.com, though the test gave no discovery answer.
  EXPECT_TRUE(root_->needs_idle_sync());
  EXPECT_EQ(primary_button(), "Verifying\u2026");
  ASSERT_EQ(scripted_.verified.size(), 1u);
  EXPECT_EQ(scripted_.verified[0].imap_host, "imap.fastmail.com");

  // An empty answer counts as a passed verification. The next sync saves the account, closes the
  // sheet and the welcome screen, and stores the password in the vault in folder_.
  scripted_.answer_verification({});
  driver_->sync();
  EXPECT_FALSE(root_->needs_idle_sync());
  EXPECT_EQ(app().state().status, "Account saved");
  EXPECT_FALSE(shows("Mail account setup"));
  EXPECT_FALSE(shows("Welcome to Mail"));
  const auto store = *orvo::accounts::AccountStore::load_in(folder_.path());
  const auto vault = *orvo::accounts::SecretVault::open_in(folder_.path());
  const state::AccountList saved = state::load_account_list(store, &vault);
  ASSERT_EQ(saved.entries.size(), 1u);
  EXPECT_EQ(saved.entries[0].id, "ada@fastmail.com");
  EXPECT_EQ(saved.entries[0].config.password, "pw");
}

TEST_F(SetupFlowTest, WhileAProviderIsSoughtTheButtonSaysSo) {
  start_first_run();
  perform("mail.add-account");
  perform("mail.setup:field:1", SemanticKind::SetValue, "ada@example.org");
  perform("mail.setup:save");
  EXPECT_EQ(primary_button(), "Finding provider\u2026");
  EXPECT_TRUE(root_->needs_idle_sync());
  scripted_.answer_discovery(std::nullopt);
  driver_->sync();
  EXPECT_EQ(primary_button(), "Save & verify");
  EXPECT_EQ(app().setup_sheet().form()[setup::SetupField::SmtpHost], "smtp.example.org");
}

// The sheet lies over the welcome screen, so keys meant for it are its own.
TEST_F(SetupFlowTest, TheSheetTakesKeysBeforeTheWelcomeScreen) {
  start_scene("firstrun");
  // The first Enter opens the sheet from the welcome screen. The second is taken by the sheet and
  // moves focus to Username, and Escape then closes the sheet, leaving the welcome screen.
  driver_->dispatch(orvo::ui::KeyPress{.key = orvo::ui::Key::Enter});
  ASSERT_TRUE(app().setup_sheet().is_open());
  driver_->dispatch(orvo::ui::KeyPress{.key = orvo::ui::Key::Enter});
  EXPECT_EQ(app().setup_sheet().focus(), setup::SetupField::Username);
  driver_->dispatch(orvo::ui::KeyPress{.key = orvo::ui::Key::Escape});
  EXPECT_FALSE(app().setup_sheet().is_open());
  EXPECT_TRUE(shows("Welcome to Mail"));
}

TEST_F(SetupFlowTest, TheSidebarsEffectsOpenTheSheetAndItsActionsNeedItOpen) {
  start_scene("wide");
  EXPECT_FALSE(perform("mail.setup:cancel"));
  app().state().queue(state::effect::OpenSetup{.edit = true, .account = 1});
  app().drain_effects();
  ASSERT_TRUE(app().setup_sheet().is_open());
  EXPECT_EQ(app().setup_sheet().mode(), setup::SetupMode::editing(1));
  EXPECT_EQ(app().setup_sheet().form()[setup::SetupField::Email], "you@lumenworks.example");
  EXPECT_EQ(root_->tooltip_at({130, 400}), std::nullopt);

  // An edit request for account 7 leaves the sheet editing account 1, while a request to add
  // switches it to adding mode.
  app().state().queue(state::effect::OpenSetup{.edit = true, .account = 7});
  app().drain_effects();
  EXPECT_EQ(app().setup_sheet().mode(), setup::SetupMode::editing(1));
  app().state().queue(state::effect::OpenSetup{.edit = false});
  app().drain_effects();
  EXPECT_EQ(app().setup_sheet().mode(), setup::SetupMode::adding());
  EXPECT_TRUE(perform("mail.setup:cancel"));
  EXPECT_FALSE(app().setup_sheet().is_open());
}

TEST_F(SetupFlowTest, AScenesSheetStaysOffTheNetwork) {
  start_scene("setup_add");
  EXPECT_EQ(app().setup_sheet().focus(), setup::SetupField::ImapHost);
  EXPECT_TRUE(perform("mail.setup:field:1", SemanticKind::SetValue, "ada@example.org"));
  EXPECT_TRUE(perform("mail.setup:field:4", SemanticKind::SetValue, ""));
  EXPECT_TRUE(perform("mail.setup:field:6", SemanticKind::SetValue, ""));
  EXPECT_TRUE(perform("mail.setup:save"));
  driver_->sync();  // the scene's discovery finds nothing, so the usual hosts are guessed
  EXPECT_EQ(app().setup_sheet().form()[setup::SetupField::ImapHost], "imap.example.org");
  // The second save goes on to verification, which the scene refuses with an error rather than
  // using the network.
  EXPECT_TRUE(perform("mail.setup:save"));
  driver_->sync();
  EXPECT_EQ(app().setup_sheet().error(), "Account verification needs the network, which this preview doesn\u2019t use");
}

}  // namespace
}  // namespace mail::app
