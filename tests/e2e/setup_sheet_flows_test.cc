// The account setup sheet through the real program: where it opens from, its
// controls by id, what the rules say, and how it closes. Verification needs servers,
// so no account is saved here.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "program_fixture.h"
#include "setup_sheet_tree.h"

namespace {

using SetupSheet = orvo::e2e::ProgramFixture;
using orvo::e2e::find_node;
using orvo::e2e::setup_control;
using orvo::e2e::setup_field_value;
using orvo::e2e::setup_sheet_error;
using orvo::e2e::setup_sheet_of;

// Returns the node's middle as "x y" text without the click verb; dx shifts it sideways. For
// example, bounds [0, 0, 100, 40] with dx 10 give x 60 and y 20, printed with six decimals.
std::string middle_of(const nlohmann::json& node, double dx = 0) {
  const auto& b = node.at("bounds");
  return std::to_string((b[0].get<double>() + b[2].get<double>()) / 2 + dx) + " " +
         std::to_string((b[1].get<double>() + b[3].get<double>()) / 2);
}

// With no --scene and an empty config the program shows the welcome screen, and both the
// add-account action and Enter open the sheet from it.
TEST_F(SetupSheet, AFirstStartOpensTheSheetFromTheWelcomeScreen) {
  for (const std::string input : {"action mail.add-account", "key Enter"}) {
    SCOPED_TRACE(input);
    // this->run is needed because the local named run hides the fixture's method.
    const orvo::e2e::ProgramRun run = this->run({"--a11y-dump", path("first.json"), "--input", input});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto tree = nlohmann::json::parse(std::ifstream(path("first.json")));
    ASSERT_TRUE(setup_sheet_of(tree).has_value());
    EXPECT_EQ(setup_sheet_of(tree)->value("description", ""),
              "Add account: Enter your email \u2014 server details fill in automatically.");
    // A new account offers no remove control.
    EXPECT_TRUE(setup_control(tree, "mail.setup:remove").is_null());
  }
  // Opening the sheet alone writes no account store.
  EXPECT_FALSE(std::filesystem::exists(config_folder() / "accounts.json"));
}

TEST_F(SetupSheet, AnAccountsGearOpensItsSettings) {
  // The second child of the folder tree is taken as an account row.
  const nlohmann::json account = find_node(dump("wide"), "tree", "Mail folders")->at("children").at(1);
  const auto& row = account.at("bounds");
  const double gear_x = row[2].get<double>() - 21;  // the gear ends 6 before the row's right edge and is 30 wide
  // With those numbers the gear's middle is 6 + 30 / 2 = 21 left of the row's right edge, and y is
  // the row's vertical middle.
  const std::string click = "click " + std::to_string(gear_x) + " " +
                            std::to_string((row[1].get<double>() + row[3].get<double>()) / 2);
  // The gear is the row's last child, so its label is checked and its id is reused below.
  const nlohmann::json gear = account.at("children").back();
  EXPECT_EQ(gear.value("label", ""), "Account settings");
  // The sheet must open in the same way from a click on the gear and from invoking its id.
  for (const std::string& input : {click, "action " + gear.value("id", "") + " invoke"}) {
    SCOPED_TRACE(input);
    const auto tree = dump("wide", {"--input", input});
    ASSERT_TRUE(setup_sheet_of(tree).has_value());
    EXPECT_EQ(setup_sheet_of(tree)->value("description", ""), "Account settings: you@lumenworks.example");
    // Editing an existing account fills the fields from stored settings, and field 7 holds 587
    // here.
    EXPECT_EQ(setup_field_value(tree, 7), "587");
    EXPECT_FALSE(setup_control(tree, "mail.setup:remove").is_null());
  }
}

TEST_F(SetupSheet, TheRulesSpeakBeforeAnythingIsTried) {
  const std::string open = "action mail.add-account; ";
  const struct {
    std::string input;
    std::string error;
  } rows[] = {
      {"action mail.setup:field:1 set ada", "Enter a valid email address"},
      {"action mail.setup:field:1 set ada@fastmail.com; action mail.setup:field:5 set 0", "Port must be 1-65535"},
      {"action mail.setup:field:1 set ada@example.org; action mail.setup:field:4 set imap.example.org; "
       "action mail.setup:field:6 set smtp.example.org",
       "Username is required"},
  };
  // Each row opens a fresh sheet, fills some fields and saves, and the rule's message must show as
  // the sheet's status. Row one fails the address check. Row two sets field 5 to 0, outside
  // 1-65535. Row three gives hosts for an unknown domain but no username.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.input);
    const auto tree = dump("firstrun", {"--input", open + row.input + "; action mail.setup:save"});
    EXPECT_EQ(setup_sheet_error(tree), row.error);
  }
}

// A start scene stays off the network: its discovery finds nothing, so the usual
// hosts are guessed, and it verifies nothing.
TEST_F(SetupSheet, AnUnknownDomainIsGuessedInAScene) {
  const std::string typed = "action mail.add-account; action mail.setup:field:1 set ada@Example.org; "
                            "action mail.setup:save";
  // The first save fills the hosts from the domain; the second save, in a new run, goes on to
  // verification.
  const auto guessed = dump("firstrun", {"--input", typed});
  EXPECT_EQ(setup_field_value(guessed, 4), "imap.example.org");
  EXPECT_EQ(setup_field_value(guessed, 6), "smtp.example.org");
  EXPECT_EQ(setup_field_value(guessed, 2), "ada@Example.org");
  // Guessing the hosts alone raises no error.
  EXPECT_EQ(setup_sheet_error(guessed), "");

  const auto tried = dump("firstrun", {"--input", typed + "; action mail.setup:save"});
  // Verification is refused in a scene, so these tests cannot save an account.
  EXPECT_EQ(setup_sheet_error(tried), "Account verification needs the network, which this preview doesn\u2019t use");
}

TEST_F(SetupSheet, CancelEscapeAndTheBackdropCloseTheSheet) {
  // Each close is followed by a save, and a save after closing must not bring the sheet back.
  for (const std::string close : {"action mail.setup:cancel", "key Escape", "click 5 5"}) {
    SCOPED_TRACE(close);
    const auto tree = dump("setup_add", {"--input", close + "; action mail.setup:save"});
    EXPECT_FALSE(setup_sheet_of(tree).has_value());
  }
  // The cancel button's middle is measured in one run and clicked in another, so this relies on
  // the setup scene laying out the same each time.
  const auto tree = dump("setup", {"--input", "click " + middle_of(setup_control(dump("setup"), "mail.setup:cancel"))});
  EXPECT_FALSE(setup_sheet_of(tree).has_value());
}

TEST_F(SetupSheet, TheScenesShowTheirForms) {
  // setup edits an account, setup_add is a new account with a provider's hosts filled, and
  // setup_oauth has OAuth chosen.
  const auto edit = dump("setup");
  EXPECT_EQ(setup_sheet_of(edit)->value("description", ""), "Account settings: you@orvo.example");
  EXPECT_EQ(setup_field_value(edit, 3), "");  // a password never leaves its field
  EXPECT_FALSE(setup_control(edit, "mail.setup:remove").is_null());

  const auto added = dump("setup_add");
  EXPECT_EQ(setup_field_value(added, 4), "imap.fastmail.com");
  EXPECT_EQ(setup_field_value(added, 2), "mira.quell@fastmail.com");

  const auto oauth = dump("setup_oauth");
  // Choosing OAuth removes field 3 from the sheet.
  EXPECT_TRUE(setup_control(oauth, "mail.setup:field:3").is_null());
  EXPECT_EQ(setup_control(oauth, "mail.setup:auth-oauth").value("value", ""), "selected");
  EXPECT_EQ(setup_control(oauth, "mail.setup:oauth-sign-in").value("value", ""), "Sign in with Google");
  // Sign-in is refused with a status that points back to the password choice.
  const auto signed_in = dump("setup_oauth", {"--input", "action mail.setup:oauth-sign-in"});
  EXPECT_EQ(setup_sheet_error(signed_in),
            "Google sign-in isn\u2019t available here yet. Choose Password to continue with an app password.");

  // The error scene opens with a connection failure in the sheet's status.
  EXPECT_EQ(setup_sheet_error(dump("error")),
            "Couldn\u2019t connect to IMAP. Check the server, port, and TLS settings, then try again.");
}

TEST_F(SetupSheet, TheSwitchesAndSignInChoiceAnswerTheirIds) {
  // Each action flips its switch once. Afterwards the IMAP switch is off, field 5 reads 143, field
  // 7 reads 587, and field 3 is gone because OAuth is chosen.
  const auto tree = dump("setup_add", {"--input", "action mail.setup:imap-tls; action mail.setup:smtp-tls; "
                                                  "action mail.setup:auth-oauth"});
  EXPECT_EQ(setup_control(tree, "mail.setup:imap-tls").value("value", ""), "off");
  EXPECT_EQ(setup_field_value(tree, 5), "143");
  EXPECT_EQ(setup_field_value(tree, 7), "587");
  EXPECT_TRUE(setup_control(tree, "mail.setup:field:3").is_null());
}

// At a large text scale the sheet is taller than a narrow window: focusing a field
// that lies below brings it into view.
TEST_F(SetupSheet, FocusingAFieldScrollsTheSheetToIt) {
  const auto bottom_of = [](const nlohmann::json& tree) {
    // bounds[3] is the bottom edge of the control's box.
    return setup_control(tree, "mail.setup:field:7").at("bounds")[3].get<double>();
  };
  // This matches the 860 height of the narrow scenes in the launcher test.
  const double window_bottom = 860;
  // At scale 1.6, field 7 starts below the window.
  EXPECT_GT(bottom_of(dump("setup_narrow", {"--scale", "1.6"})), window_bottom);
  const auto focused = dump("setup_narrow", {"--scale", "1.6", "--input", "action mail.setup:field:7 focus"});
  EXPECT_LE(bottom_of(focused), window_bottom);
  // A wheel at 280, 400 by -20 also scrolls the sheet far enough.
  const auto wheeled = dump("setup_narrow", {"--scale", "1.6", "--input", "wheel 280 400 -20"});
  EXPECT_LE(bottom_of(wheeled), window_bottom);
}

}  // namespace
