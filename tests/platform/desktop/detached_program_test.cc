/*
 * Tests starting a program detached from this process. The result is empty after a successful
 * start, or an error text saying how the program ended or why it could not start. A string full of
 * shell syntax must arrive as one unchanged argument. None of our descriptors or sockets may reach
 * the program, and no child may be left for us to collect. A last test covers finding an
 * executable in a colon-separated search path.
 */
#include "platform/desktop/detached_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "integration/loopback.h"
#include "integration/results.h"
#include "platform/net/loopback_listener.h"
#include "platform/storage/temp_folder.h"

namespace orvo::desktop {
namespace {

using namespace std::chrono_literals;

// Long enough never to be reached on a loaded machine: these programs end by themselves.
constexpr auto patience = std::chrono::hours(1);

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(DetachedProgram, ReportsWhetherTheProgramStartedAndLeavesNoChildBehind) {
  const auto folder = *storage::TempFolder::create("orvo-detached-test-");
  const auto written = folder.path() / "argument";
  // A descriptor of ours that a careless start would hand down.
  const int ours = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(ours, 0);
  // Quotes, an ampersand, a semicolon and a command substitution: any shell re-reading of the
  // argument would split it or create the pwned file.
  const std::string tricky = "https://example.org/?a=1&b=$(touch pwned);c='\"";
  // Run by the started shell, it succeeds only if our descriptor's number is not open there and
  // standard input is /dev/null.
  const std::string no_files_of_ours = "test ! -e /proc/self/fd/" + std::to_string(ours) +
                                       " && [ \"$(readlink /proc/self/fd/0)\" = /dev/null ]";
  const struct {
    const char* name;
    std::filesystem::path program;
    std::vector<std::string> arguments;
    // Going by the cases, a program still running when this runs out counts as started, while one
    // that ends within it reports its exit status or signal.
    std::chrono::milliseconds grace;
    const char* error;  // none when it started
  } cases[] = {
      {"ends well", "/bin/true", {}, patience, ""},
      {"ends with a failure", "/bin/false", {}, patience, "false ended with status 1"},
      {"is killed", "/bin/sh", {"-c", "kill -9 $$"}, patience, "sh was ended by signal 9"},
      {"does not exist", folder.path() / "missing", {}, patience, "could not start missing: No such file or directory"},
      // Away from our standard error, which a test runner waits on until every holder is gone.
      {"still runs after the grace", "/bin/sh", {"-c", "exec sleep 10 2>/dev/null"}, 100ms, ""},
      {"gets its arguments as they are", "/bin/sh", {"-c", "printf %s \"$1\" > \"$2\"", "sh", tricky, written},
       patience, ""},
      {"inherits none of our files", "/bin/sh", {"-c", no_files_of_ours}, patience, ""},
  };
  for (const auto& c : cases) {
    const auto started = start_detached(c.program, c.arguments, c.grace);
    // A successful start compares as an empty string, which matches the cases' empty error.
    EXPECT_EQ(started ? "" : started.error(), c.error) << c.name;
  }
  ::close(ours);
  // Checked after the loop, through the file that the argument case wrote via $2.
  EXPECT_EQ(read_file(written), tricky);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));
  // With no children left, waitpid fails with ECHILD; a running child would give 0 and an unreaped
  // one its pid.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD) << "every process started is the system's to collect";
}

TEST(DetachedProgram, KeepsNoSocketOfOursOpenWhileItRuns) {
  auto listener = test_servers::require(net::LoopbackListener::open());
  const std::uint16_t port = listener.port();
  const auto started = start_detached("/bin/sh", {"-c", "exec sleep 10 2>/dev/null"}, 100ms);
  ASSERT_TRUE(started.has_value()) << started.error();
  { const net::LoopbackListener closed = std::move(listener); }
  EXPECT_FALSE(test_servers::accepts_connections(port));
}

TEST(DetachedProgram, IsFoundInTheFirstFolderOfTheSearchPathThatHoldsAnExecutable) {
  const auto first = *storage::TempFolder::create("orvo-path-first-");
  const auto second = *storage::TempFolder::create("orvo-path-second-");
  std::ofstream(first.path() / "tool") << "#!/bin/sh\n";
  std::filesystem::create_directory(first.path() / "folder");
  for (const auto& folder : {first.path(), second.path()}) {
    std::ofstream(folder / "script") << "#!/bin/sh\n";
    // Only the scripts become executable, so tool is refused even though it exists.
    std::filesystem::permissions(folder / "script", std::filesystem::perms::owner_all);
  }
  // A missing folder and an empty entry come first, so the search has to get past both to reach
  // first.
  const std::string search_path = "/nonexistent-orvo::" + first.path().string() + ":" + second.path().string();
  EXPECT_EQ(find_program("script", search_path), first.path() / "script");
  EXPECT_EQ(find_program("tool", search_path), std::nullopt) << "not executable";
  EXPECT_EQ(find_program("folder", search_path), std::nullopt);
  EXPECT_EQ(find_program("script", ""), std::nullopt);
}

}  // namespace
}  // namespace orvo::desktop
