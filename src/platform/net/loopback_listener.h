#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvo::net {

// One connection a LoopbackListener accepted. Each call blocks the calling thread for
// at most the time it is given.
class LoopbackConnection {
 public:
  // What arrives in one read of at most `max_bytes` within `timeout`: empty when
  // nothing does, the read fails or the peer has closed.
  std::string read_once(std::size_t max_bytes, std::chrono::milliseconds timeout);

  // Sends `bytes`, giving up after `timeout`, and closes the connection. A peer that has
  // gone or stopped reading only misses the answer.
  void answer_and_close(std::string_view bytes, std::chrono::milliseconds timeout);

  LoopbackConnection(LoopbackConnection&&) noexcept;
  LoopbackConnection& operator=(LoopbackConnection&&) noexcept;
  ~LoopbackConnection();

 private:
  friend class LoopbackListener;
  struct Impl;
  explicit LoopbackConnection(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

// A TCP listener on 127.0.0.1, at a port the system picks, for a program on the same
// machine (a browser coming back from a sign-in) to connect to. It serves one
// connection at a time, runs on the calling thread alone, and closes when it goes.
class LoopbackListener {
 public:
  static std::expected<LoopbackListener, std::string> open();

  [[nodiscard]] std::uint16_t port() const;

  // The next connection; none when `deadline` passes first. Errors carry the
  // system's own words.
  std::expected<std::optional<LoopbackConnection>, std::string> accept(
      std::chrono::steady_clock::time_point deadline);

  LoopbackListener(LoopbackListener&&) noexcept;
  LoopbackListener& operator=(LoopbackListener&&) noexcept;
  ~LoopbackListener();

 private:
  struct Impl;
  explicit LoopbackListener(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace orvo::net
