#include "integration/loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace orvo::test_servers {
namespace {

// Both the address and the port are put in network byte order, so port 8080 (0x1F90) is stored as
// the bytes 0x1F then 0x90.
sockaddr_in loopback_address(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

// Must be called right after the failing call, before anything else can overwrite errno.
std::string socket_error(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::expected<BoundSocket, std::string> bind_loopback() {
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) return std::unexpected(socket_error("could not create a socket"));
  sockaddr_in address = loopback_address(0);
  socklen_t length = sizeof address;
  // Port 0 asks the kernel for any free port. getsockname then overwrites `address` with the port
  // it chose, which is why `length` must start at the buffer's size.
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(fd.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return std::unexpected(socket_error("could not bind to 127.0.0.1"));
  }
  // The descriptor is moved into the result so the socket stays open; closing it would free the
  // port again.
  return BoundSocket{.fd = std::move(fd), .port = ntohs(address.sin_port)};
}

std::expected<BoundSocket, std::string> listen_on_loopback() {
  auto socket = bind_loopback();
  // A failed bind is passed through unchanged, and listen runs only on a socket that is bound.
  if (socket && ::listen(socket->fd.get(), SOMAXCONN) != 0) {
    return std::unexpected(socket_error("could not listen on 127.0.0.1"));
  }
  return socket;
}

// The ports are returned but every socket closes when `sockets` goes out of scope, so a port may
// be taken by someone else before the caller uses it. A count of 0 yields an empty vector.
std::expected<std::vector<std::uint16_t>, std::string> free_loopback_ports(std::size_t count) {
  // Every socket stays bound until all ports are known, so none is handed out twice.
  std::vector<BoundSocket> sockets;
  std::vector<std::uint16_t> ports;
  while (ports.size() < count) {
    auto socket = bind_loopback();
    if (!socket) return std::unexpected(socket.error());
    ports.push_back(socket->port);
    sockets.push_back(std::move(*socket));
  }
  return ports;
}

// Uses a blocking connect that succeeds only when a socket listens there. A failure to create the
// probe socket also counts as not accepting.
bool accepts_connections(std::uint16_t port) {
  const UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const sockaddr_in address = loopback_address(port);
  return fd && ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

std::expected<std::string, std::string> exchange_with_loopback(std::uint16_t port, std::string_view request) {
  const UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const sockaddr_in address = loopback_address(port);
  if (!fd || ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return std::unexpected(socket_error("could not connect"));
  }
  // Without this receive timeout, a server that never closes the connection would keep recv
  // blocked forever.
  const timeval patience{.tv_sec = 30, .tv_usec = 0};
  ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  // An empty request sends nothing, so the peer only connects and waits. MSG_NOSIGNAL turns a
  // closed peer into an error return instead of a SIGPIPE.
  if (!request.empty() && ::send(fd.get(), request.data(), request.size(), MSG_NOSIGNAL) < 0) {
    return std::unexpected(socket_error("could not send"));
  }
  std::string answer;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::recv(fd.get(), chunk, sizeof chunk, 0);
    // Zero bytes means the server closed its side. This is the only successful exit, so the answer
    // is everything read up to that point.
    if (got == 0) return answer;
    if (got < 0) return std::unexpected(socket_error("could not receive"));
    answer.append(chunk, static_cast<std::size_t>(got));
  }
}

// The limit only ends a wait for a server that runs but never listens; one that ends
// is noticed at once. It is generous because a loaded machine starts servers slowly.
std::expected<void, std::string> wait_until_listening(ChildProcess& server, std::uint16_t port) {
  constexpr std::chrono::seconds limit(60);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!accepts_connections(port)) {
    // The server is checked only after a refused probe, so a server that listens and then exits
    // still counts as having listened.
    if (!server.running()) return std::unexpected("the server ended before it listened: " + server.errors());
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::unexpected("the server did not listen on port " + std::to_string(port) + " within " + std::to_string(limit.count()) + " s");
    }
    // Probing every 10 ms keeps the wait short without spinning; a 60 s limit allows about 6000
    // probes.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

}  // namespace orvo::test_servers
