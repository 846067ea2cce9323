/*
 * Replaces a file in a single step and reads a file back within a size limit. write() creates a
 * hidden temporary file beside the destination, sets its mode, then writes, flushes and closes it.
 * It then renames the temporary over the destination and flushes the folder. If any step fails,
 * the temporary is removed and the destination stays as it was. FileDescriptor closes a descriptor
 * when it goes out of scope unless it was released. read() checks the file's kind and size before
 * reading and checks the size again after.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/format/bytes.h"
#include "platform/storage/file_handle.h"

namespace orvo::atomic_file {
namespace {

// Reads errno, so it has to be called right after the failing call, before anything else can
// change errno.
std::string system_error(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Copying is deleted so that only one object ever closes a given descriptor.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  // Hands the descriptor over and leaves -1 behind, so the destructor no longer closes it.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::expected<void, std::string> write_all(int fd, std::span<const std::byte> bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    // write() may accept only part of the bytes, so the loop continues with the rest. A call
    // interrupted by a signal is retried.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(system_error("could not write", path));
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

// Makes the rename itself durable.
void sync_folder(const std::filesystem::path& folder) {
  const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // If the folder cannot be opened, or flushing it fails, that is ignored, because the rename has
  // already happened.
  if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

std::expected<void, std::string> write(const std::filesystem::path& path, std::span<const std::byte> bytes,
                                       std::filesystem::perms mode) {
  // The temporary lives in the destination's folder so that rename() moves it within one file
  // system, where it replaces the destination in one step.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  // mkstemp() replaces the trailing XXXXXX in the buffer, so temporary then holds the real name
  // for unlink() and rename().
  FileDescriptor fd(::mkstemp(temporary.data()));
  if (fd.get() < 0) return std::unexpected(system_error("could not create a temporary file in", folder));

  // The error text is built before discard's body runs, so unlink() cannot change the errno that
  // the message reports.
  auto discard = [&](std::string error) -> std::expected<void, std::string> {
    ::unlink(temporary.c_str());
    return std::unexpected(std::move(error));
  };
  // fchmod() sets exactly the given mode, without the process umask narrowing it.
  if (::fchmod(fd.get(), static_cast<mode_t>(mode)) != 0) return discard(system_error("could not set the mode of", path));
  if (auto written = write_all(fd.get(), bytes, path); !written) return discard(written.error());
  // Flushing before the rename ensures the destination never names content that is not yet on
  // disk.
  if (::fsync(fd.get()) != 0) return discard(system_error("could not flush", path));
  // release() comes first, so a failing close is reported here and is not repeated by the
  // destructor.
  if (::close(fd.release()) != 0) return discard(system_error("could not close", path));
  if (::rename(temporary.c_str(), path.c_str()) != 0) return discard(system_error("could not replace", path));
  sync_folder(folder);
  return {};
}

std::expected<void, std::string> write(const std::filesystem::path& path, std::string_view text,
                                       std::filesystem::perms mode) {
  return write(path, std::as_bytes(std::span(text.data(), text.size())), mode);
}

std::expected<std::string, std::string> read(const std::filesystem::path& path, std::uint64_t max_size) {
  auto file = storage::FileHandle::open_for_reading(path);
  if (!file) return std::unexpected(file.error());
  const auto info = file->info();
  if (!info) return std::unexpected("could not inspect " + path.string() + ": " + info.error());
  if (!info->regular) return std::unexpected("could not read " + path.string() + ": it is not a regular file");
  const std::string too_large = "could not read " + path.string() + ": it is larger than " + format::bytes(max_size);
  // The size from inspection rejects a large file before any of it is read.
  if (info->size > max_size) return std::unexpected(too_large);
  // One byte past the limit tells a file that grew since it was inspected.
  auto content = file->read_at_most(static_cast<std::size_t>(max_size) + 1);
  if (!content) return std::unexpected("could not read " + path.string() + ": " + content.error());
  if (content->size() > max_size) return std::unexpected(too_large);
  return content;
}

}  // namespace orvo::atomic_file
