/*
 * Runs a loopback TCP listener and the connections it accepts on one asio io_context per listener,
 * which each connection shares. Every call starts one asynchronous operation and runs the context
 * on the calling thread through run_until() until its handler fires or the deadline passes.
 * Because handlers capture the caller's locals by reference, each handler has finished before its
 * call returns.
 */
#include "platform/net/loopback_listener.h"

#include <asio/buffer.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

namespace orvo::net {
namespace {

using Tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Runs the one operation started on `context`, which no other thread runs, until it
// has called back or `deadline` has passed; then `abandon` cancels it. Its handler has
// run either way when this returns, so that it may write to the caller's stack.
template <class Abandon>
void run_until(asio::io_context& context, const bool& done, Clock::time_point deadline, Abandon abandon) {
  // A stopped context runs nothing until restart(), so without it every call after the first would
  // return at once.
  context.restart();
  context.run_until(deadline);
  if (done) return;
  // After the cancel, the handler still runs, with operation_aborted; run() drains it so that
  // `done` and the caller's locals are no longer touched once this returns.
  abandon();
  context.restart();
  context.run();
}

}  // namespace

struct LoopbackConnection::Impl {
  // `context` is declared before `socket`, so the socket is built on it and destroyed before it;
  // the shared pointer keeps the context alive if this connection outlives its listener.
  explicit Impl(std::shared_ptr<asio::io_context> context) : context(std::move(context)), socket(*this->context) {}

  std::shared_ptr<asio::io_context> context;
  Tcp::socket socket;
};

struct LoopbackListener::Impl {
  std::shared_ptr<asio::io_context> context = std::make_shared<asio::io_context>(1);
  Tcp::acceptor acceptor{*context};
};

LoopbackConnection::LoopbackConnection(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
LoopbackConnection::LoopbackConnection(LoopbackConnection&&) noexcept = default;
LoopbackConnection& LoopbackConnection::operator=(LoopbackConnection&&) noexcept = default;
LoopbackConnection::~LoopbackConnection() = default;

std::string LoopbackConnection::read_once(std::size_t max_bytes, std::chrono::milliseconds timeout) {
  std::string bytes(max_bytes, '\0');
  std::size_t received = 0;
  asio::error_code error;
  bool done = false;
  impl_->socket.async_read_some(asio::buffer(bytes), [&](const asio::error_code& result, std::size_t count) {
    error = result;
    received = count;
    done = true;
  });
  run_until(*impl_->context, done, Clock::now() + timeout, [&] {
    asio::error_code ignored;
    impl_->socket.cancel(ignored);
  });
  // Timeout, end of stream and failure all give an empty string; 100 bytes arriving with max_bytes
  // 4096 give a 100-byte string.
  bytes.resize(error ? 0 : received);
  return bytes;
}

void LoopbackConnection::answer_and_close(std::string_view bytes, std::chrono::milliseconds timeout) {
  bool done = false;
  asio::async_write(impl_->socket, asio::buffer(bytes),
                    [&](const asio::error_code&, std::size_t) { done = true; });
  run_until(*impl_->context, done, Clock::now() + timeout, [&] {
    asio::error_code ignored;
    impl_->socket.cancel(ignored);
  });
  // Shutdown and close happen whatever the write did, including after a cancel.
  asio::error_code ignored;
  impl_->socket.shutdown(Tcp::socket::shutdown_both, ignored);
  impl_->socket.close(ignored);
}

LoopbackListener::LoopbackListener(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
LoopbackListener::LoopbackListener(LoopbackListener&&) noexcept = default;
LoopbackListener& LoopbackListener::operator=(LoopbackListener&&) noexcept = default;
LoopbackListener::~LoopbackListener() = default;

std::expected<LoopbackListener, std::string> LoopbackListener::open() {
  auto impl = std::make_unique<Impl>();
  asio::error_code error;
  impl->acceptor.open(Tcp::v4(), error);
  // Port 0 lets the system pick a free port, read later through port(); each step runs only if the
  // one before succeeded.
  if (!error) impl->acceptor.bind({asio::ip::address_v4::loopback(), 0}, error);
  if (!error) impl->acceptor.listen(Tcp::acceptor::max_listen_connections, error);
  if (error) return std::unexpected(error.message());
  return LoopbackListener(std::move(impl));
}

std::uint16_t LoopbackListener::port() const {
  asio::error_code ignored;
  return impl_->acceptor.local_endpoint(ignored).port();
}

std::expected<std::optional<LoopbackConnection>, std::string> LoopbackListener::accept(
    std::chrono::steady_clock::time_point deadline) {
  auto connection = std::make_unique<LoopbackConnection::Impl>(impl_->context);
  asio::error_code error;
  bool done = false;
  impl_->acceptor.async_accept(connection->socket, [&](const asio::error_code& result) {
    error = result;
    done = true;
  });
  run_until(*impl_->context, done, deadline, [&] {
    asio::error_code ignored;
    impl_->acceptor.cancel(ignored);
  });
  // The deadline's cancel arrives as operation_aborted and is reported as no connection rather
  // than as an error.
  if (error == asio::error::operation_aborted) return std::nullopt;
  if (error) return std::unexpected(error.message());
  return LoopbackConnection(std::move(connection));
}

}  // namespace orvo::net
