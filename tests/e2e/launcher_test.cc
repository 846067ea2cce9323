// The real program, run headless through the launcher's own options.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "program_fixture.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using Launcher = orvo::e2e::ProgramFixture;
using orvo::e2e::has_label;
using orvo::e2e::png_size;
using orvo::e2e::ProgramRun;

TEST_F(Launcher, FirstRunShowsTheWelcomeScreen) {
  // One run writes both the screenshot and the accessibility dump, so the size and the labels
  // describe the same window.
  const ProgramRun result = run({"--scene", "firstrun", "--screenshot", path("f.png"), "--a11y-dump", path("f.json")});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  // png_size reads the width and height from the PNG header; here the window must be 1100 by 780.
  EXPECT_EQ(png_size(path("f.png")), (std::pair<std::uint32_t, std::uint32_t>{1100, 780}));
  const auto tree = nlohmann::json::parse(std::ifstream(path("f.json")));
  // has_label searches the whole tree at any depth and ignores roles.
  for (const char* label : {"Welcome to Mail", "Add your email account to start reading and sending mail.",
                            "Add account"}) {
    EXPECT_TRUE(has_label(tree, label)) << label;
  }
}

TEST_F(Launcher, SceneWindowsHaveTheirSizesAndLayouts) {
  // Each row names a scene, its window width and height, and the root's "value", which states the
  // panes in view. The three narrow scenes share a 560 by 860 window but show one pane each.
  const std::tuple<std::string, std::uint32_t, std::uint32_t, std::string> cases[] = {
      {"wide", 1280, 800, "Current view: folders, message list, and reading pane"},
      {"narrow", 560, 860, "Current view: message list"},
      {"narrow_detail", 560, 860, "Current view: reading pane"},
      {"narrow_drawer", 560, 860, "Current view: folder drawer"},
  };
  for (const auto& [scene, width, height, view] : cases) {
    SCOPED_TRACE(scene);
    // Files are named after the scene so the rows do not overwrite one another in the shared
    // temporary folder.
    const ProgramRun result = run({"--scene", scene, "--screenshot", path(scene + ".png"), "--a11y-dump", path(scene + ".json")});
    ASSERT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(png_size(path(scene + ".png")), (std::pair{width, height}));
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(path(scene + ".json")))["value"], view);
  }
}

TEST_F(Launcher, ScenesOpenOnTheSampleMailbox) {
  const auto tree = dump("wide");
  // These sample mailbox labels show in the wide scene. The first-run scene shows the welcome
  // screen instead, so "You" must be absent there.
  for (const char* label : {"You", "You at Lumen Works", "Inbox", "Junk"}) EXPECT_TRUE(has_label(tree, label)) << label;
  EXPECT_FALSE(has_label(dump("firstrun"), "You"));
}

TEST_F(Launcher, PublishesTheMailboxAndInvokesItsActions) {
  // --actions-dump writes the action tree: the mailbox at the root and folders as its children.
  // Each folder's children are threads, and each thread's children are messages.
  ASSERT_EQ(run({"--scene", "wide", "--actions-dump", path("actions.json")}).exit_code, 0);
  const auto tree = nlohmann::json::parse(std::ifstream(path("actions.json")));
  EXPECT_EQ(tree["id"], "mail.mailbox");
  std::string message;
  // The loop does not stop at the inbox. If no folder matches, message stays empty and the
  // assertion below ends the test.
  for (const auto& folder : tree["children"]) {
    if (folder["id"] != "mail.folder:inbox") continue;
    message = folder["children"][0]["children"][0]["id"].get<std::string>();  // a thread's first message
  }
  ASSERT_FALSE(message.empty());

  // An action is invoked as the node's id, then "#", then the action name, with JSON arguments.
  // Success exits 0 and prints the result with an "applied" field.
  const ProgramRun starred = run({"--scene", "wide", "--invoke", message + "#star", "--args", "{}"});
  EXPECT_EQ(starred.exit_code, 0) << starred.output;
  EXPECT_NE(starred.output.find(R"("applied":"Set starred")"), std::string::npos) << starred.output;

  // A value of two spaces counts as an empty label and is refused with exit code 1 and a message.
  const ProgramRun blank = run({"--scene", "wide", "--invoke", message + "#add-label", "--args", R"({"value":"  "})"});
  EXPECT_EQ(blank.exit_code, 1);
  EXPECT_NE(blank.output.find("Label must not be empty"), std::string::npos) << blank.output;

  // Refresh fails with exit code 1 in this scene; the output is not checked.
  const ProgramRun offline = run({"--scene", "wide", "--invoke", "mail.mailbox#refresh", "--args", "{}"});
  EXPECT_EQ(offline.exit_code, 1);
}

TEST_F(Launcher, InputScriptDrivesTheWindow) {
  // Input steps are separated by "; ". Here a click at 30,30 in the narrow window, then a wait of
  // 300, leaves the folder drawer open.
  const auto tree = dump("narrow", {"--input", "click 30 30; wait 300"});
  EXPECT_EQ(tree["value"], "Current view: folder drawer");
  // At scale 1.5 the wide scene shows only the message list instead of all three panes.
  EXPECT_EQ(dump("wide", {"--scale", "1.5"})["value"], "Current view: message list");
}

TEST_F(Launcher, UnknownSceneStartsWithAWarning) {
  // An unknown scene is not fatal: the program warns, exits 0 and opens a 1280 by 800 window, the
  // same size as the wide scene.
  const ProgramRun result = run({"--scene", "no-such-scene", "--screenshot", path("u.png")});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_NE(result.output.find("unknown start scene"), std::string::npos) << result.output;
  EXPECT_EQ(png_size(path("u.png")), (std::pair<std::uint32_t, std::uint32_t>{1280, 800}));
}

TEST_F(Launcher, BadOptionsAndScriptsAreRefusedWithUsage) {
  // Exit code 2 marks refused options, and the printed usage text names --screenshot.
  ProgramRun result = run({"--frobnicate", "x"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_NE(result.output.find("--screenshot"), std::string::npos);
  // A bad modifier inside an --input script is refused in the same way, with exit code 2.
  result = run({"--input", "key Hyper+x", "--screenshot", path("x.png")});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_NE(result.output.find("unknown modifier"), std::string::npos);
}

std::string stored_account() {
  // The store holds one enabled account that is also set as active. Tests write it to
  // accounts.json to start on the mail instead of the welcome screen.
  return R"({"accounts":[{"id":"a@example.org","type":"email","label":"A","settings":{"display_name":"A",)"
         R"("email":"a@example.org","imap_host":"imap.example.org","imap_port":993,"imap_tls":true,)"
         R"("smtp_host":"smtp.example.org","smtp_port":465,"smtp_tls":true,"username":""},"disabled":false}],)"
         R"("active":{"email":"a@example.org"}})";
}

std::string contents(const fs::path& file) {
  // Binary mode and istreambuf_iterator keep every byte, so the comparison with the damaged text
  // is exact.
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

// Each file is named in the window (on the welcome screen, or in the status line
// over the mail), left as it was, and the changes it would hold are refused.
TEST_F(Launcher, DamagedFilesAreNamedInTheWindowAndLeftAlone) {
  // config_folder is the program's folder under the fixture's XDG_CONFIG_HOME, so files written
  // here are what the program reads at start.
  const fs::path config = config_folder();
  // This is a truncated JSON fragment, and the same bytes also go into the database file.
  const std::string damaged = "{\"accounts\": [ oops";
  const std::string account_warning = "Account changes aren\u2019t being saved: couldn\u2019t read ";
  const std::string document_warning = "Changes aren\u2019t being saved: couldn\u2019t read ";
  const struct {
    const char* damaged_file;
    std::string other_files;  // the account store, when the damaged file is another
    std::string warning;
    const char* logged;
    const char* shown;  // what tells the welcome screen from the mail
  } cases[] = {
      {"accounts.json", "", account_warning, "mail: could not load the account store", "Welcome to Mail"},
      {"vault.json", stored_account(), account_warning, "mail: could not open the secret vault", "Inbox"},
      {"mail-document.sqlite", stored_account(), document_warning, "mail: could not open the mail document", "Inbox"},
  };
  for (const auto& [file, accounts, warning, logged, shown] : cases) {
    SCOPED_TRACE(file);
    // The folder is wiped and recreated for each case, so one case's damaged file does not carry
    // into the next.
    fs::remove_all(config);
    fs::create_directories(config);
    // The vault and document cases also get a readable account store, so the program gets past the
    // welcome screen and shows Inbox.
    if (!accounts.empty()) std::ofstream(config / "accounts.json") << accounts;
    std::ofstream(config / file) << damaged;

    // With no --scene, the program starts from the files in config.
    const ProgramRun result = run({"--a11y-dump", path("n.json")});
    ASSERT_EQ(result.exit_code, 0) << result.output;
    EXPECT_NE(result.output.find(logged), std::string::npos) << result.output;
    const auto tree = nlohmann::json::parse(std::ifstream(path("n.json")));
    // The label is the warning, then the damaged file's full path, then a fixed ending, as in
    // "...couldn't read <config>/vault.json, which was left untouched".
    const std::string expected = warning + (config / file).string() + ", which was left untouched";
    EXPECT_TRUE(has_label(tree, expected)) << expected;
    EXPECT_TRUE(has_label(tree, shown));
    // The file must still hold the damaged bytes after the run.
    EXPECT_EQ(contents(config / file), damaged);
  }
  // After the loop the folder still holds the last case: a valid account store and a damaged mail
  // document. Creating a folder is therefore refused with the document warning and exit code 1.
  const ProgramRun invoked = run({"--invoke", "mail.mailbox#new-folder", "--args", R"({"value":"Receipts"})"});
  EXPECT_EQ(invoked.exit_code, 1);
  EXPECT_NE(invoked.output.find(document_warning), std::string::npos) << invoked.output;
  EXPECT_EQ(contents(config / "mail-document.sqlite"), damaged);
}

TEST_F(Launcher, StoredAccountsOpenTheShell) {
  // With a readable account store and no scene, the program opens the full three-pane view.
  const fs::path config = config_folder();
  fs::create_directories(config);
  std::ofstream(config / "accounts.json") << stored_account();

  const ProgramRun result = run({"--a11y-dump", path("s.json")});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(path("s.json")))["value"],
            "Current view: folders, message list, and reading pane");
}

}  // namespace
