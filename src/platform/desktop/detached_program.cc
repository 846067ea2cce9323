#include "platform/desktop/detached_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ranges>
#include <system_error>

namespace orvo::desktop {
namespace {

using Clock = std::chrono::steady_clock;

// How the program fared, as the process watching it reports over a pipe.
struct Outcome {
  enum class Kind : int { NotStarted, Exited, Killed };
  Kind kind = Kind::NotStarted;
  int value = 0;  // the error number, the exit status or the signal
};

bool reaped(pid_t process, int& status) {
  pid_t waited = 0;
  while ((waited = ::waitpid(process, &status, 0)) < 0 && errno == EINTR) {
  }
  return waited == process;
}

void report(int pipe, const Outcome& outcome) {
  // One write below the pipe's atomic size: the reader gets all of it or nothing.
  [[maybe_unused]] const ssize_t written = ::write(pipe, &outcome, sizeof outcome);
}

// The processes forked below are copies of a threaded program: until they exec, they
// call only what is safe there (no allocation, no locks).
[[noreturn]] void run_program(const char* path, char* const* argv, int pipe) {
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC); null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
  }
  // Sockets and files of ours must not live on in a browser that outlasts us.
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  ::execve(path, argv, environ);
  report(pipe, {Outcome::Kind::NotStarted, errno});
  ::_exit(127);
}

// Keeps nothing of ours but the pipe to report on: a copy of a listening socket held
// here would keep it open for as long as the program runs.
void let_go_of_our_files(int pipe) {
  if (const int null = ::open("/dev/null", O_RDWR); null >= 0) {
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(null, standard);
  }
  ::close_range(3, static_cast<unsigned>(pipe) - 1, 0);
  ::close_range(static_cast<unsigned>(pipe) + 1, ~0U, 0);
}

[[noreturn]] void watch_program(const char* path, char* const* argv, int pipe) {
  const pid_t program = ::_Fork();
  if (program == 0) run_program(path, argv, pipe);
  const int fork_error = errno;
  // Standard descriptors are about to be replaced; the pipe must not be one of them.
  if (pipe <= STDERR_FILENO) pipe = ::fcntl(pipe, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  let_go_of_our_files(pipe);
  Outcome outcome{Outcome::Kind::NotStarted, fork_error};
  int status = 0;
  if (program > 0 && reaped(program, status)) {
    outcome = WIFEXITED(status) ? Outcome{Outcome::Kind::Exited, WEXITSTATUS(status)}
                                : Outcome{Outcome::Kind::Killed, WTERMSIG(status)};
  }
  // Nobody may be reading any more; the write then fails, and that is all.
  report(pipe, outcome);
  ::_exit(0);
}

// The watcher's report, or none when it has not come within `grace`.
std::optional<Outcome> await_outcome(int pipe, std::chrono::milliseconds grace) {
  const auto deadline = Clock::now() + grace;
  pollfd readable{.fd = pipe, .events = POLLIN, .revents = 0};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const int ready = ::poll(&readable, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (ready > 0) break;
    if (ready == 0 || errno != EINTR) return std::nullopt;
  }
  Outcome outcome;
  if (::read(pipe, &outcome, sizeof outcome) != sizeof outcome) return std::nullopt;
  return outcome;
}

std::string not_started(const std::string& name, int error) {
  return "could not start " + name + ": " + std::generic_category().message(error);
}

std::expected<void, std::string> judged(const Outcome& outcome, const std::string& name) {
  switch (outcome.kind) {
    case Outcome::Kind::NotStarted:
      return std::unexpected(not_started(name, outcome.value));
    case Outcome::Kind::Exited:
      if (outcome.value == 0) return {};
      return std::unexpected(name + " ended with status " + std::to_string(outcome.value));
    case Outcome::Kind::Killed:
      return std::unexpected(name + " was ended by signal " + std::to_string(outcome.value));
  }
  return {};
}

}  // namespace

std::optional<std::filesystem::path> find_program(std::string_view name, std::string_view search_path) {
  for (const auto folder : std::views::split(search_path, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(std::string_view(folder)) / name;
    if (!std::string_view(folder).empty() && ::access(candidate.c_str(), X_OK) == 0 &&
        std::filesystem::is_regular_file(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::expected<void, std::string> start_detached(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments,
                                                std::chrono::milliseconds grace) {
  const std::string name = program.filename().string();
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return std::unexpected(not_started(name, errno));
  const pid_t launcher = ::fork();
  if (launcher == 0) {
    // The launcher leaves at once, so the watcher and the program are handed to the
    // system, which collects them when they end.
    ::close(pipe[0]);
    const pid_t watcher = ::_Fork();
    if (watcher == 0) watch_program(program.c_str(), argv.data(), pipe[1]);
    ::_exit(watcher > 0 ? 0 : 1);
  }
  const int fork_error = errno;
  ::close(pipe[1]);
  int status = 0;
  const bool launched = launcher > 0 && reaped(launcher, status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const std::optional<Outcome> outcome = launched ? await_outcome(pipe[0], grace) : std::nullopt;
  ::close(pipe[0]);
  // A launcher that could not fork its watcher ran out of processes.
  if (!launched) return std::unexpected(not_started(name, launcher < 0 ? fork_error : EAGAIN));
  if (!outcome) return {};
  return judged(*outcome, name);
}

}  // namespace orvo::desktop
