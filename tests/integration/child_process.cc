/*
 * Starts a program in a forked child whose stdin is an in-memory file holding given text, and
 * whose stdout and stderr go to two more in-memory files. start prepares the argument array and
 * the three files before fork; the child side rewires its descriptors and execs, and the parent
 * keeps the pid and both output files in a ChildProcess. running polls waitpid without blocking
 * and caches the status, wait polls running until a deadline, and stop escalates from SIGTERM to
 * SIGKILL. The destructor and move assignment call stop. run_command chains these for a program
 * that is expected to end by itself.
 */
#include "integration/child_process.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace orvo::test_servers {
namespace {

std::string system_error(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

// The child's side of fork(). The test process has other threads, so only
// async-signal-safe calls may happen here before exec.
[[noreturn]] void become(char* const* argv, const char* folder, pid_t parent, int input, int output, int errors) {
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // A changed parent pid means the parent died before prctl took effect, so the death signal would
  // never come; the child exits rather than run orphaned.
  if (::getppid() != parent) ::_exit(127);
  // A process group of its own: Cyrus's master, stopping, signals its whole group,
  // which would otherwise take the test, and every server it started, with it.
  if (::setpgid(0, 0) != 0) ::_exit(127);
  // dup2 gives the new descriptor no close-on-exec flag, so descriptors 0, 1 and 2 survive exec
  // while the MFD_CLOEXEC originals do not, and close_range below closes every other descriptor
  // from 3 upward.
  if (::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(errors, 2) < 0) ::_exit(127);
  ::close_range(3, ~0U, 0);
  if (folder[0] != '\0' && ::chdir(folder) != 0) ::_exit(127);
  ::execvp(argv[0], argv);
  constexpr char message[] = "could not execute the program\n";
  // This is reached only when execvp failed, and the child exits with 127 like every earlier
  // failure.
  [[maybe_unused]] const auto written = ::write(2, message, sizeof message - 1);
  ::_exit(127);
}

// A file in memory holding `content`, read from its start.
UniqueFd memory_file_with(std::string_view content) {
  UniqueFd file(::memfd_create("stdin", MFD_CLOEXEC));
  if (!file) return file;
  // write may take only part of the buffer, so the loop resumes at the first unwritten byte; empty
  // content skips the loop and leaves an empty file.
  for (std::size_t written = 0; written < content.size();) {
    const ssize_t wrote = ::write(file.get(), content.data() + written, content.size() - written);
    if (wrote < 0) return UniqueFd();
    written += static_cast<std::size_t>(wrote);
  }
  // The child inherits this file offset, so without the rewind the program would read from the end
  // and see nothing.
  if (::lseek(file.get(), 0, SEEK_SET) != 0) return UniqueFd();
  return file;
}

std::string read_all(const UniqueFd& file) {
  std::string content;
  char chunk[4096];
  ssize_t got;
  // pread at an offset equal to what was read so far leaves the shared file offset alone, which
  // the child's writes go on using. Output can therefore be read while the program runs, and each
  // call reads again from the start; the loop stops at end of file or on an error.
  while ((got = ::pread(file.get(), chunk, sizeof chunk, static_cast<off_t>(content.size()))) > 0) {
    content.append(chunk, static_cast<std::size_t>(got));
  }
  return content;
}

std::string describe_status(int status) {
  // A program ending with exit(1) reads as "exit status 1", and one killed by SIGKILL reads as
  // "signal 9".
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}

}  // namespace

std::expected<ChildProcess, std::string> ChildProcess::start(const std::vector<std::string>& argv,
                                                             const std::filesystem::path& folder,
                                                             std::string_view input) {
  std::vector<char*> arguments;
  // execvp wants non-const pointers; they stay valid because argv outlives the fork.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  const std::string folder_text = folder.string();

  const UniqueFd stdin_file(memory_file_with(input));
  UniqueFd output(::memfd_create("stdout", MFD_CLOEXEC));
  UniqueFd errors(::memfd_create("stderr", MFD_CLOEXEC));
  if (!stdin_file || !output || !errors) {
    return std::unexpected(system_error("could not prepare to start " + argv[0]));
  }

  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) return std::unexpected(system_error("could not start " + argv[0]));
  // become never returns, so only the parent reaches the return; the parent's copy of the stdin
  // file closes when stdin_file leaves scope.
  if (pid == 0) become(arguments.data(), folder_text.c_str(), parent, stdin_file.get(), output.get(), errors.get());
  return ChildProcess(pid, std::move(output), std::move(errors));
}

ChildProcess::ChildProcess(pid_t pid, UniqueFd output, UniqueFd errors)
    : pid_(pid), output_(std::move(output)), errors_(std::move(errors)) {}

// The moved-from object gets pid -1, so its destructor's stop sees nothing running and signals
// nobody.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      status_(other.status_),
      output_(std::move(other.output_)),
      errors_(std::move(other.errors_)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    stop();
    pid_ = std::exchange(other.pid_, -1);
    status_ = other.status_;
    output_ = std::move(other.output_);
    errors_ = std::move(other.errors_);
  }
  return *this;
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::running() {
  // Once a status is cached, waitpid is not called again, because that pid has already been
  // reaped.
  if (pid_ < 0 || status_) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
  return !status_;
}

std::expected<int, std::string> ChildProcess::wait(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (running()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::unexpected("did not end within " + std::to_string(limit.count()) + " ms");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Only an object with pid -1, moved from, ends here without a status.
  if (!status_) return std::unexpected("was never started");
  return *status_;
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
  if (!running()) return;
  ::kill(pid_, SIGTERM);
  // wait returns a value once the child ended within grace, so SIGKILL is sent only when it did
  // not.
  if (wait(grace)) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  status_ = status;
}

std::string ChildProcess::output() const { return read_all(output_); }

std::string ChildProcess::errors() const { return read_all(errors_); }

std::expected<std::string, std::string> run_command(const std::vector<std::string>& argv,
                                                    const std::filesystem::path& folder, std::string_view input) {
  auto child = ChildProcess::start(argv, folder, input);
  if (!child) return std::unexpected(child.error());
  // A program still running after 30 s is stopped by the child's destructor when run_command
  // returns.
  const auto status = child->wait(std::chrono::seconds(30));
  if (!status) return std::unexpected(argv[0] + " " + status.error());
  if (*status != 0) {
    return std::unexpected(argv[0] + " failed with " + describe_status(*status) + ": " + child->errors());
  }
  return child->output();
}

}  // namespace orvo::test_servers
