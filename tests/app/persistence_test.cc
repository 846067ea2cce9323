// Decisions about mail survive a restart on the same configuration folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "actions/mail_action_handler.h"
#include "app/mail_app.h"
#include "app/sample_state.h"
#include "doc/document_layout.h"
#include "doc/user_folders.h"
#include "engine/sample_mailbox.h"
#include "platform/storage/document_persist.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/frame_driver.h"
#include "platform/ui/gui_session.h"

namespace mail::app {
namespace {

// Each test gets a fresh temporary configuration folder, because config_ is created per fixture
// instance. One GUI session is shared by the whole suite.
class PersistenceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { session_ = new orvo::ui::GuiSession(); }
  static void TearDownTestSuite() { delete session_; }

  // A window over the sample mailbox whose local state lives in `folder_`.
  std::unique_ptr<MailApp> start() const {
    // Every call builds the sample state anew. So a second window starts from the mailbox as
    // delivered, and anything it shows differently must come from the local state read from
    // folder().
    auto state = test::sample_state();
    return std::make_unique<MailApp>(std::move(state), LocalStateLocation::at(folder()), std::nullopt);
  }

  // The program's configuration folder, where the real program run below keeps its files too.
  [[nodiscard]] std::filesystem::path folder() const { return config_.path() / "orvo-mail"; }

  // Runs SQL on the mail document as another program would.
  void run_sql(const char* sql) const {
    sqlite3* db = nullptr;
    // The document file is opened directly, not through the window. An ASSERT inside a void helper
    // returns from the helper only, so the calling test carries on after a failed open.
    ASSERT_EQ(sqlite3_open((folder() / orvo::storage::persist::document_file_name).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }

  // Starts the real program, headless, to create one folder in the same configuration.
  FILE* start_new_folder_invocation(int n) const {
    // The offscreen platform lets the program run without a display, and pointing XDG_CONFIG_HOME
    // at config_ makes the program's configuration folder equal folder(). stderr is merged into
    // the pipe so finish() captures both streams. For n = 3 the argument is {"value":"Folder 3"}.
    const std::string command = "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + config_.path().string() + "' " +
                                ORVO_MAIL_BINARY + " --invoke mail.mailbox#new-folder --args '{\"value\":\"Folder " +
                                std::to_string(n) + "\"}' 2>&1";
    // popen returns while the program is still running, so several can run at once. Each pipe must
    // be handed to finish(), which reads it to the end and waits for the exit.
    return ::popen(command.c_str(), "r");
  }

  // Drives one frame at 1280 by 800, scale 1, syncing before layout. The tests call this after
  // other writers have touched the document, and they expect the window to have taken in those
  // changes and refreshed its storage warning by the end.
  static void settle(MailApp& app) {
    orvo::ui::FrameDriver driver(app, {1280, 800}, 1);
    driver.sync();
    driver.layout();
  }

  static inline orvo::ui::GuiSession* session_ = nullptr;
  orvo::storage::TempFolder config_ = *orvo::storage::TempFolder::create("orvo-persist-test-");
};

// exit_code stays -1 unless the process exited normally, so a run ended by a signal never compares
// equal to 0.
struct Finished {
  int exit_code = -1;
  std::string output;
};

Finished finish(FILE* pipe) {
  Finished finished;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) finished.output += buffer.data();
  const int status = ::pclose(pipe);
  finished.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return finished;
}

message::MessageId unstarred_in_inbox(const state::MailState& state) {
  const auto inbox = state.store.folder(message::FolderKind::Inbox);
  // The find_if result is dereferenced unchecked, so this needs at least one unstarred message in
  // the Inbox.
  return *std::ranges::find_if(inbox, [&](const auto& id) { return !state.store.find(id)->starred; });
}

std::vector<std::string> folder_names(const orvo::storage::Document& document) {
  std::vector<std::string> names;
  for (const doc::UserFolder& folder : doc::list_folders(document)) names.push_back(folder.name);
  // Sorting makes the comparison independent of the order in which the concurrently running
  // programs created their folders.
  std::ranges::sort(names);
  return names;
}

TEST_F(PersistenceTest, ReadStarredMovedAndPurgedStayThatWayAfterARestart) {
  message::MessageId read_id;
  message::MessageId archived_id;
  message::MessageId purged_id;
  {
    auto app = start();
    settle(*app);
    state::MailState& state = app->state();
    const auto inbox = state.store.folder(message::FolderKind::Inbox);
    read_id = *std::ranges::find_if(inbox, [&](const auto& id) { return !state.store.find(id)->read; });
    archived_id = inbox.back();
    purged_id = state.store.folder(message::FolderKind::Junk).front();
    state.open_message(read_id);
    state.apply({.kind = state::LocalChange::Kind::Move, .ids = {archived_id}, .destination = message::FolderKind::Archive});
    state.apply({.kind = state::LocalChange::Kind::Move, .ids = {purged_id}, .destination = message::FolderKind::Trash});
    // The message is moved to Trash before the purge, because permanent deletion is refused unless
    // everything selected is in Trash.
    state.apply({.kind = state::LocalChange::Kind::Purge, .ids = {purged_id}});
    // Effects are drained while the first window still exists. The scope then closes, destroying
    // that window before the second one opens the same folder.
    app->drain_effects();
  }
  auto app = start();  // the sample mailbox arrives as delivered: unread, in the Inbox, not purged
  settle(*app);
  const state::MessageStore& store = app->state().store;
  EXPECT_TRUE(store.find(read_id)->read);
  EXPECT_EQ(store.find(archived_id)->folder, message::FolderKind::Archive);
  // A purged message is gone from the restored store altogether, so find returns null rather than
  // a record in Trash.
  EXPECT_EQ(store.find(purged_id), nullptr);
}

TEST_F(PersistenceTest, ProgramsInvokedBesideTheWindowAndTheWindowKeepEveryChange) {
  constexpr int invocations = 20;
  auto app = start();
  settle(*app);
  std::vector<FILE*> running;
  // All twenty programs are started before the window makes its own change, so their writes and
  // the window's save can overlap.
  for (int n = 0; n < invocations; ++n) running.push_back(start_new_folder_invocation(n));
  state::MailState& state = app->state();
  const message::MessageId starred = unstarred_in_inbox(state);
  state.apply({.kind = state::LocalChange::Kind::SetStarred, .ids = {starred}, .value = true});
  app->drain_effects();
  std::vector<std::string> expected;
  for (int n = 0; n < invocations; ++n) {
    const Finished finished = finish(running[static_cast<std::size_t>(n)]);
    EXPECT_EQ(finished.exit_code, 0) << finished.output;
    EXPECT_NE(finished.output.find(R"("applied":"Create folder")"), std::string::npos) << finished.output;
    expected.push_back("Folder " + std::to_string(n));
  }
  std::ranges::sort(expected);
  // A change the window makes before it has seen theirs is saved on top of them.
  const message::MessageId read = *std::ranges::find_if(state.store.folder(message::FolderKind::Inbox),
                                                        [&](const auto& id) { return !state.store.find(id)->read; });
  state.apply({.kind = state::LocalChange::Kind::SetRead, .ids = {read}, .value = true});
  app->drain_effects();

  settle(*app);
  EXPECT_EQ(folder_names(app->document()), expected);
  EXPECT_EQ(state.storage_warnings.document, std::nullopt);
  const auto saved = orvo::storage::persist::open(folder());
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(folder_names(*saved), expected);
  EXPECT_TRUE(*saved->get<bool>(doc::flags_path(starred, "starred")));
  EXPECT_TRUE(*saved->get<bool>(doc::flags_path(read, "read")));
}

// A row the document cannot read is added to operations, numbered one past the window document's
// heads(). While it remains, the status line reports a failure, the starred change stays in the
// window, and an invoked action is refused with the same message. Deleting the row then lets the
// pending change reach disk.
TEST_F(PersistenceTest, TheWindowSaysChangesAreNotSavedUntilTheyAre) {
  auto app = start();
  settle(*app);
  state::MailState& state = app->state();
  // Another program left a change that cannot be read.
  run_sql(("INSERT INTO operations VALUES (" + std::to_string(app->document().heads() + 1) + ", x'c1')").c_str());
  const message::MessageId id = unstarred_in_inbox(state);
  state.apply({.kind = state::LocalChange::Kind::SetStarred, .ids = {id}, .value = true});
  app->drain_effects();
  const std::string warning = "Changes aren\u2019t being saved: ";
  ASSERT_TRUE(state.status);
  EXPECT_EQ(state.status->substr(0, warning.size()), warning) << *state.status;
  EXPECT_EQ(state.status_kind, state::StatusKind::Failure);

  // Clearing the status and settling shows that the warning is put back from
  // storage_warnings.document for as long as saving keeps failing.
  state.status.reset();  // as when the status line clears itself
  settle(*app);
  EXPECT_EQ(state.status, state.storage_warnings.document);
  EXPECT_TRUE(state.store.find(id)->starred) << "the change stays in the window";

  orvo::actions::ActionRegistry registry;
  ASSERT_TRUE(actions::register_mail_actions(registry));
  // std::get throws if invoke returned its other alternative, which gtest reports as a failure of
  // this test.
  const auto invoked = std::get<orvo::actions::ActionResult>(app->invoke(
      actions::encode(actions::action::CreateFolder{"f1", "Receipts"}), actions::mail_context(), registry));
  ASSERT_FALSE(invoked) << "an invoked change that cannot be saved is not reported as made";
  EXPECT_EQ(invoked.error().message, *state.storage_warnings.document);

  run_sql("DELETE FROM operations WHERE bytes = x'c1'");
  // Once the row is gone, settling clears both the warning and the status. The starred change made
  // while saving failed is then found on disk.
  settle(*app);
  EXPECT_EQ(state.storage_warnings.document, std::nullopt);
  EXPECT_EQ(state.status, std::nullopt);
  const auto saved = orvo::storage::persist::open(folder());
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_TRUE(*saved->get<bool>(doc::flags_path(id, "starred")));
}

}  // namespace
}  // namespace mail::app
