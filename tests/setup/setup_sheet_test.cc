/*
 * Tests the account setup sheet from opening to saving or removing an account. The fixture joins a
 * MailState with two accounts, a SetupHost with an optional storage folder and an engine flag, and
 * a sheet driven by ScriptedServices. Discovery and verification therefore finish only when a test
 * answers or drops them, and the sheet's poll picks the result up. Saving checks the rules first.
 * It then starts discovery when an unknown domain has no hosts, or verification otherwise. Only a
 * successful verification of unchanged settings updates the list, the store and the vault and
 * queues connect and sync requests.
 */
#include "setup/setup_sheet.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/storage/temp_folder.h"
#include "scripted_services.h"
#include "setup/account_list_edit.h"
#include "state/account_list.h"

namespace mail::setup {
namespace {

using engine::AuthKind;
using state::StatusKind;

// Servers distinct from those type_new_account types, so a test can tell which set was verified.
const autoconfig::DiscoveredSettings example_servers{.imap_host = "mail.example.org",
                                                     .smtp_host = "out.example.org",
                                                     .imap_port = 993,
                                                     .smtp_port = 587};

// Builds a saved entry whose id is its address. The display name "Old" shows later whether an
// entry was kept or overwritten.
state::AccountEntry account(std::string email, std::string password = "pw") {
  return {.id = email,
          .config = {.display_name = "Old", .email = email, .imap_host = "imap.example.org",
                     .smtp_host = "smtp.example.org", .username = email, .password = std::move(password)}};
}

// Reads a whole file so a test can check that a password or an old id does not appear in it.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class SetupSheetTest : public ::testing::Test {
 protected:
  // Starts with two saved accounts, a@ at index 0 and b@ at index 1.
  SetupSheetTest() : state_({account("a@example.org"), account("b@example.org")}, 0, nullptr, 0) {}

  // A new account at a domain the provider table does not know, with its hosts typed.
  void type_new_account(std::string address = "ada@example.org") {
    sheet_.open_for_adding();
    sheet_.set_text(SetupField::Email, std::move(address));
    sheet_.set_text(SetupField::Username, "ada");
    sheet_.set_text(SetupField::Password, "pw");
    sheet_.set_text(SetupField::ImapHost, "imap.example.org");
    sheet_.set_text(SetupField::SmtpHost, "smtp.example.org");
  }
  void use_folder() {
    // Only tests that call this have storage. They later read the store back from folder_, while
    // the others run with folder_ empty.
    scratch_ = *orvo::storage::TempFolder::create("orvo-setup-sheet-test-");
    folder_ = scratch_->path();
  }
  // Runs one full save. save must start verification, the scripted success is written, and poll
  // must report that it took the result.
  void verify_and_answer(VerificationResult result = {}) {
    sheet_.save(host_);
    ASSERT_TRUE(sheet_.verifying());
    scripted_.answer_verification(std::move(result));
    EXPECT_TRUE(sheet_.poll(host_));
  }
  [[nodiscard]] state::AccountList stored() const {
    // Reads the list from disk with passwords joined back from the vault, independently of state_.
    const auto store = *orvo::accounts::AccountStore::load_in(*folder_);
    const auto vault = *orvo::accounts::SecretVault::open_in(*folder_);
    return state::load_account_list(store, &vault);
  }

  std::optional<orvo::storage::TempFolder> scratch_;
  std::optional<std::filesystem::path> folder_;
  ScriptedServices scripted_;
  state::MailState state_;
  // Members are built in declaration order, so state_, folder_ and scripted_ exist before host_
  // and sheet_ are given them.
  SetupHost host_{state_, folder_, false};
  SetupSheet sheet_{scripted_.services()};
};

// Adding starts with the address focused and a form that reads back as the blank config.
TEST_F(SetupSheetTest, OpensBlankForAddingAndFilledForEditing) {
  sheet_.open_for_adding();
  EXPECT_TRUE(sheet_.is_open());
  EXPECT_EQ(sheet_.focus(), SetupField::Email);
  EXPECT_EQ(read_form(sheet_.form()), blank_config());

  // Editing fills the form from the chosen entry, and it reads back as that entry's config
  // exactly. Index 2 is past the two accounts, so that open leaves the sheet closed.
  sheet_.open_for_editing(1, state_.accounts);
  EXPECT_EQ(sheet_.mode(), SetupMode::editing(1));
  EXPECT_EQ(read_form(sheet_.form()), state_.accounts[1].config);
  EXPECT_EQ(sheet_.edited_name(), "b@example.org");

  sheet_.close();
  sheet_.open_for_editing(2, state_.accounts);
  EXPECT_FALSE(sheet_.is_open());
}

// Saving with no hosts at an unknown domain only starts the search; once it has
// answered, saving again verifies what it found.
TEST_F(SetupSheetTest, AnUnknownDomainIsLookedUpBeforeAnythingIsVerified) {
  sheet_.open_for_adding();
  sheet_.set_text(SetupField::Email, "ada@example.org");
  sheet_.set_text(SetupField::Password, "pw");
  EXPECT_FALSE(sheet_.discovering());  // typing does not search
  sheet_.save(host_);
  EXPECT_TRUE(sheet_.discovering());
  EXPECT_FALSE(sheet_.verifying());
  EXPECT_EQ(scripted_.looked_up, std::vector<std::string>{"ada@example.org"});

  // The user left these fields empty, so the answer fills hosts and ports, the full address as
  // username and the part before @ as display name.
  scripted_.answer_discovery(example_servers);
  EXPECT_TRUE(sheet_.poll(host_));
  EXPECT_EQ(sheet_.form()[SetupField::ImapHost], "mail.example.org");
  EXPECT_EQ(sheet_.form()[SetupField::SmtpPort], "587");
  EXPECT_EQ(sheet_.form()[SetupField::Username], "ada@example.org");
  EXPECT_EQ(sheet_.form()[SetupField::DisplayName], "ada");

  // The second save verifies with the discovered servers and the password typed before the search.
  sheet_.save(host_);
  ASSERT_TRUE(sheet_.verifying());
  EXPECT_EQ(scripted_.verified.back().smtp_host, "out.example.org");
  EXPECT_EQ(scripted_.verified.back().password, "pw");
}

TEST_F(SetupSheetTest, DiscoveryAnswersForAnotherAddressOrNoneAtAll) {
  sheet_.open_for_adding();
  sheet_.set_text(SetupField::Email, "ada@example.org");
  sheet_.set_focus(SetupField::Username);  // leaving the address looks it up
  ASSERT_TRUE(sheet_.discovering());
  // Kept before the address changes, because the sheet gives up its task at that change.
  const auto cancelled = scripted_.discovery->cancelled;
  // A new address cancels the search for the old one and ends discovering.
  sheet_.set_text(SetupField::Email, "ada@example.net");
  EXPECT_TRUE(*cancelled);
  EXPECT_FALSE(sheet_.discovering());

  // This save starts a search for the new address. Dropping it makes poll report the error and
  // leaves the hosts empty.
  sheet_.save(host_);
  scripted_.drop_discovery();
  EXPECT_TRUE(sheet_.poll(host_));
  EXPECT_EQ(sheet_.error(), "Provider discovery ended without a result; enter server details manually");
  EXPECT_EQ(sheet_.form()[SetupField::ImapHost], "");
}

TEST_F(SetupSheetTest, RulesRefuseASaveAndMarkTheFieldsUntilMended) {
  sheet_.open_for_adding();
  sheet_.set_text(SetupField::Email, "ada");
  EXPECT_TRUE(sheet_.fields_in_error().empty());
  sheet_.save(host_);
  EXPECT_EQ(sheet_.error(), "Enter a valid email address");
  EXPECT_EQ(state_.status, "Enter a valid email address");
  EXPECT_EQ(state_.status_kind, StatusKind::Failure);
  // Nothing is marked before the first save. After the failed save, the address, both hosts and
  // the username are marked, in this order.
  EXPECT_EQ(sheet_.fields_in_error(),
            (std::vector{SetupField::Email, SetupField::ImapHost, SetupField::SmtpHost, SetupField::Username}));
  EXPECT_FALSE(sheet_.verifying());

  // A provider-table address fills the hosts and username, which clears every mark. From then on
  // marks follow each edit, as port 0 shows.
  sheet_.set_text(SetupField::Email, "ada@fastmail.com");
  EXPECT_TRUE(sheet_.fields_in_error().empty());
  sheet_.set_text(SetupField::SmtpPort, "0");
  EXPECT_EQ(sheet_.fields_in_error(), std::vector{SetupField::SmtpPort});
  sheet_.save(host_);
  // The port rule refuses 0 even though read_form accepts it, and the sheet stays open.
  EXPECT_EQ(sheet_.error(), "Port must be 1-65535");
  EXPECT_TRUE(sheet_.is_open());
}

TEST_F(SetupSheetTest, AVerificationAnswerCountsOnlyForTheSettingsItTested) {
  // A verification counts only if it succeeds and the form still reads as it did when verification
  // began. A port edit or a sign-in switch made meanwhile discards even a success.
  const struct {
    std::string name;
    std::function<void(SetupSheet&, ScriptedServices&)> then;
    std::string error;
  } rows[] = {
      {"failed", [](SetupSheet&, ScriptedServices& s) { s.answer_verification(std::unexpected("IMAP login failed: no")); },
       "IMAP login failed: no"},
      {"ended silently", [](SetupSheet&, ScriptedServices& s) { s.drop_verification(); },
       "Account verification ended without a result"},
      {"settings changed",
       [](SetupSheet& sheet, ScriptedServices& s) {
         sheet.set_text(SetupField::ImapPort, "143");
         s.answer_verification({});
       },
       "Account settings changed; verify them again before saving"},
      {"switch changed",
       [](SetupSheet& sheet, ScriptedServices& s) {
         sheet.choose_auth(AuthKind::OAuth);
         s.answer_verification({});
       },
       "Account settings changed; verify them again before saving"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    type_new_account();
    sheet_.save(host_);
    ASSERT_TRUE(sheet_.verifying());
    sheet_.save(host_);  // a second save waits for the first
    // Still one recorded verification, so the second save started nothing.
    EXPECT_EQ(scripted_.verified.size(), 1u);
    row.then(sheet_, scripted_);
    EXPECT_TRUE(sheet_.poll(host_));
    EXPECT_FALSE(sheet_.verifying());
    EXPECT_EQ(sheet_.error(), row.error);
    EXPECT_TRUE(sheet_.is_open());
    // No row adds a third account.
    EXPECT_EQ(state_.accounts.size(), 2u);
    // Cleared so the next row's count starts from zero; type_new_account reopens the sheet for
    // adding.
    scripted_.verified.clear();
  }
}

TEST_F(SetupSheetTest, AVerifiedAccountGoesToTheStoreItsPasswordOnlyToTheVault) {
  use_folder();
  type_new_account();
  sheet_.set_text(SetupField::Password, "hunter2");
  verify_and_answer();

  // Success closes the sheet, appends the account at index 2 and makes it current.
  EXPECT_FALSE(sheet_.is_open());
  EXPECT_EQ(state_.status, "Account saved");
  ASSERT_EQ(state_.accounts.size(), 3u);
  EXPECT_EQ(state_.accounts[2].id, "ada@example.org");
  EXPECT_EQ(state_.current_account, 2u);
  // Two requests are queued in order: connect with the full config, password included, then a sync
  // of the Inbox.
  ASSERT_EQ(state_.effects.size(), 2u);
  const auto& connect = std::get<engine::request::Connect>(std::get<state::effect::Request>(state_.effects[0]).request);
  const auto& sync = std::get<engine::request::Sync>(std::get<state::effect::Request>(state_.effects[1]).request);
  EXPECT_EQ(connect.account.password, "hunter2");
  EXPECT_EQ(sync.account.email, "ada@example.org");
  EXPECT_EQ(sync.folder, message::FolderKind::Inbox);

  // On disk the entry and active index match, and the password comes back only through the vault;
  // accounts.json never holds it.
  const state::AccountList saved = stored();
  ASSERT_EQ(saved.entries.size(), 3u);
  EXPECT_EQ(saved.active, 2u);
  EXPECT_EQ(saved.entries[2].config.password, "hunter2");
  EXPECT_EQ(file_text(*folder_ / "accounts.json").find("hunter2"), std::string::npos);
  // Only the permission bits of vault.json are compared: 0600 means only the owner may read and
  // write it.
  struct stat vault {};
  ASSERT_EQ(::stat((*folder_ / "vault.json").c_str(), &vault), 0);
  EXPECT_EQ(vault.st_mode & 0777, 0600u);
}

// An empty address cannot serve as id, so the id is "account-" followed by 36 generated
// characters.
TEST(AccountListEdit, AnAccountWithoutAnAddressGetsARandomId) {
  state::AccountList list = with_saved_account({}, SetupMode::adding(), {.email = ""});
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_TRUE(list.entries[0].id.starts_with("account-"));
  EXPECT_EQ(list.entries[0].id.size(), std::string("account-").size() + 36);
}

TEST_F(SetupSheetTest, EditingTheAddressMovesTheAccountToItsNewId) {
  use_folder();
  // collapsed is set before saving to show that an edit keeps the entry's other state. The vault
  // starts with a password under the old id.
  state_.accounts[0].collapsed = true;
  ASSERT_TRUE(state::save_account_list(folder_, {state_.accounts, 0}, state::SavedPassword{"a@example.org", "pw"}).has_value());
  sheet_.open_for_editing(0, state_.accounts);
  sheet_.set_text(SetupField::Email, "a@example.net");
  verify_and_answer();

  // The entry takes the new address as id in place and keeps its collapsed state. Its password
  // moves to the new id, the old id leaves the vault, and the store still lists two email
  // accounts, not three.
  ASSERT_EQ(state_.accounts.size(), 2u);
  EXPECT_EQ(state_.accounts[0].id, "a@example.net");
  EXPECT_TRUE(state_.accounts[0].collapsed);
  const state::AccountList saved = stored();
  ASSERT_EQ(saved.entries.size(), 2u);
  EXPECT_EQ(saved.entries[0].id, "a@example.net");
  EXPECT_EQ(saved.entries[0].config.password, "pw");
  EXPECT_EQ(file_text(*folder_ / "vault.json").find("a@example.org"), std::string::npos);
  EXPECT_EQ(orvo::accounts::AccountStore::load_in(*folder_)->list(orvo::accounts::AccountTypeId::from("email")).size(),
            2u);
}

// Giving b the address of a leaves one entry. The test expects display name "Old" and index 0
// current.
TEST_F(SetupSheetTest, EditingAnAddressIntoAnotherAccountsLeavesOneAccount) {
  sheet_.open_for_editing(1, state_.accounts);
  sheet_.set_text(SetupField::Email, "a@example.org");
  verify_and_answer();
  ASSERT_EQ(state_.accounts.size(), 1u);
  EXPECT_EQ(state_.accounts[0].config.display_name, "Old");
  EXPECT_EQ(state_.current_account, 0u);
}

// Removing account 0 while account 2 is shown shifts the indices. The current index must follow c@
// to its new place, in memory and on disk, and the removed id must leave the vault.
TEST_F(SetupSheetTest, RemovingAnAccountKeepsTheOneShown) {
  use_folder();
  state_.accounts.push_back(account("c@example.org"));
  state_.current_account = 2;
  ASSERT_TRUE(state::save_account_list(folder_, {state_.accounts, 2}, state::SavedPassword{"a@example.org", "pw"}).has_value());
  sheet_.open_for_editing(0, state_.accounts);
  sheet_.remove(host_);

  EXPECT_FALSE(sheet_.is_open());
  EXPECT_EQ(state_.status, "Account removed");
  ASSERT_EQ(state_.accounts.size(), 2u);
  EXPECT_EQ(state_.accounts[state_.current_account].id, "c@example.org");
  const state::AccountList saved = stored();
  ASSERT_EQ(saved.entries.size(), 2u);
  EXPECT_EQ(saved.entries[saved.active].id, "c@example.org");
  EXPECT_EQ(file_text(*folder_ / "vault.json").find("a@example.org"), std::string::npos);

  sheet_.open_for_adding();
  sheet_.remove(host_);  // only an edited account can go
  EXPECT_EQ(state_.accounts.size(), 2u);
}

// Removing the only entry leaves an empty list. Removing the active index 1 makes 0 active, and
// removing 0 before active 1 shifts active down to 0.
TEST(AccountListEdit, RemovalKeepsTheActiveIndexInTheList) {
  EXPECT_EQ(without_account({{account("a@example.org")}, 0}, 0).entries.size(), 0u);
  const state::AccountList list{{account("a@example.org"), account("b@example.org")}, 1};
  EXPECT_EQ(without_account(list, 1).active, 0u);
  EXPECT_EQ(without_account(list, 0).active, 0u);
}

// With no folder, saving and removing change only state_. The new account sits at index 2, and
// removing it leaves two.
TEST_F(SetupSheetTest, WithoutAStorageFolderSavingAndRemovingSucceed) {
  type_new_account();
  verify_and_answer();
  EXPECT_EQ(state_.status, "Account saved");
  sheet_.open_for_editing(2, state_.accounts);
  sheet_.remove(host_);
  EXPECT_EQ(state_.status, "Account removed");
  EXPECT_EQ(state_.accounts.size(), 2u);
}

// A corrupt accounts.json makes both save and remove fail. The error shows in the sheet and, for
// the save, in the status too, while the list keeps its two entries and the sheet stays open.
TEST_F(SetupSheetTest, AStoreThatCannotBeWrittenKeepsTheListAndTheSheet) {
  use_folder();
  std::ofstream(*folder_ / "accounts.json") << "not json";
  type_new_account();
  verify_and_answer();
  EXPECT_TRUE(sheet_.is_open());
  ASSERT_TRUE(sheet_.error().has_value());
  EXPECT_TRUE(sheet_.error()->starts_with("Couldn\u2019t save account: ")) << *sheet_.error();
  EXPECT_EQ(state_.status, sheet_.error());
  EXPECT_EQ(state_.accounts.size(), 2u);

  sheet_.open_for_editing(0, state_.accounts);
  sheet_.remove(host_);
  ASSERT_TRUE(sheet_.error().has_value());
  EXPECT_TRUE(sheet_.error()->starts_with("Couldn\u2019t remove account: ")) << *sheet_.error();
  EXPECT_EQ(state_.accounts.size(), 2u);
}

// Opening another account while verifying cancels that task; the sheet then edits account 0.
TEST_F(SetupSheetTest, ClosingOrReopeningCancelsWhatRuns) {
  type_new_account();
  sheet_.save(host_);
  const auto cancelled = scripted_.verification->cancelled;
  sheet_.open_for_editing(0, state_.accounts);
  EXPECT_TRUE(*cancelled);
  EXPECT_FALSE(sheet_.verifying());

  // With an empty IMAP host at a non-table domain, saving searches instead of verifying. Closing
  // cancels the search and clears focus, and poll then has nothing to report.
  sheet_.set_text(SetupField::ImapHost, "");
  sheet_.set_text(SetupField::Email, "ada@example.org");
  sheet_.save(host_);
  ASSERT_TRUE(sheet_.discovering());
  const auto discovery_cancelled = scripted_.discovery->cancelled;
  sheet_.close();
  EXPECT_TRUE(*discovery_cancelled);
  EXPECT_FALSE(sheet_.is_open());
  EXPECT_EQ(sheet_.focus(), std::nullopt);
  EXPECT_FALSE(sheet_.poll(host_));
}

// Each refusal names the task that failed to start. Saving tries verification, and leaving the
// address field with only a blank IMAP host tries discovery, so one blank counts as no host.
TEST_F(SetupSheetTest, TasksThatCannotStartSayWhy) {
  scripted_.refusal = "Resource temporarily unavailable";
  type_new_account();
  sheet_.save(host_);
  EXPECT_EQ(sheet_.error(), "Couldn\u2019t start account verification: Resource temporarily unavailable");
  sheet_.set_text(SetupField::ImapHost, " ");
  sheet_.set_focus(SetupField::Email);
  sheet_.set_focus(SetupField::Username);
  EXPECT_EQ(sheet_.error(), "Couldn\u2019t start provider discovery: Resource temporarily unavailable");
}

// Typing a Google address switches to OAuth and hides the focused Password field. Focus is
// cleared, typing into the field and focusing it are refused, and the form reads an empty password
// until Password sign-in is chosen again.
TEST_F(SetupSheetTest, SigningInByOAuthHidesThePassword) {
  sheet_.open_for_adding();
  sheet_.set_focus(SetupField::Password);
  sheet_.set_text(SetupField::Email, "ada@gmail.com");
  EXPECT_EQ(sheet_.form().auth, AuthKind::OAuth);
  EXPECT_EQ(sheet_.focus(), std::nullopt);
  EXPECT_FALSE(sheet_.set_text(SetupField::Password, "pw"));
  sheet_.set_focus(SetupField::Password);
  EXPECT_EQ(sheet_.focus(), std::nullopt);
  EXPECT_EQ(read_form(sheet_.form()).password, "");
  sheet_.choose_auth(AuthKind::Password);
  EXPECT_TRUE(sheet_.set_text(SetupField::Password, "pw"));
}

// Enter on a field moves on in Tab order; on SmtpPort, the last field, it saves and starts
// verification.
TEST_F(SetupSheetTest, EnterMovesOnAndSavesFromTheLastField) {
  type_new_account();
  sheet_.set_focus(SetupField::SmtpHost);
  sheet_.press_enter(host_);
  EXPECT_EQ(sheet_.focus(), SetupField::SmtpPort);
  EXPECT_FALSE(sheet_.verifying());
  sheet_.press_enter(host_);
  EXPECT_TRUE(sheet_.verifying());
}

// sign_in asks the engine only with a provider address, a client id in the environment and a
// running engine. Each missing condition gives its own message, either as the status or as the
// sheet error.
TEST_F(SetupSheetTest, SignInIsAskedOfTheEngineOnlyWhenItCanHappen) {
  // Each row sets or clears this variable, and the test clears it at the end so later tests do not
  // see it.
  const char* const variable = "ORVO_MAIL_GOOGLE_CLIENT_ID";
  const struct {
    std::string address;
    bool client_id;
    bool engine;
    std::optional<std::string> status;
    std::optional<std::string> error;
    bool requested;
  } rows[] = {
      {"ada@example.org", true, true, "Enter a Gmail or Outlook address to sign in", std::nullopt, false},
      {"", true, true, "Enter a Gmail or Outlook address to sign in", std::nullopt, false},
      {"ada@gmail.com", false, true, std::nullopt,
       "Google sign-in isn\u2019t available here yet. Choose Password to continue with an app password.", false},
      {"ada@gmail.com", true, false, "Sign-in isn't available in this mode", std::nullopt, false},
      {" ada@gmail.com ", true, true, "Opening Google sign-in in your browser\u2026", std::nullopt, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address + (row.client_id ? " with id" : "") + (row.engine ? " with engine" : ""));
    if (row.client_id) {
      ::setenv(variable, "client", 1);
    } else {
      ::unsetenv(variable);
    }
    host_.engine_running = row.engine;
    // Reset so each row sees only the status and effects it caused.
    state_.status.reset();
    state_.effects.clear();
    sheet_.open_for_adding();
    sheet_.set_text(SetupField::Email, row.address);
    sheet_.sign_in(host_);
    EXPECT_EQ(state_.status, row.status);
    EXPECT_EQ(sheet_.error(), row.error);
    ASSERT_EQ(state_.effects.size(), row.requested ? 1u : 0u);
    if (row.requested) {
      const auto& request =
          std::get<engine::request::OAuthSignIn>(std::get<state::effect::Request>(state_.effects[0]).request);
      // The request carries the address trimmed of its blanks, as both account key and login hint.
      EXPECT_EQ(request.account_key, "ada@gmail.com");
      EXPECT_EQ(request.login_hint, "ada@gmail.com");
      EXPECT_EQ(request.provider, engine::OAuthProvider::Google);
    }
  }
  ::unsetenv(variable);
}

}  // namespace
}  // namespace mail::setup
