/*
 * Tests LoopbackListener against real loopback peers. An accept with nobody calling runs out to
 * nullopt. Each case runs exchange_with_loopback on a jthread while the main thread accepts, reads
 * once, answers and closes, then compares what the peer received. A second test checks that
 * destroying the listener frees its port.
 */
#include "platform/net/loopback_listener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "integration/loopback.h"
#include "integration/results.h"

namespace orvo::net {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test_servers::exchange_with_loopback;
using test_servers::require;

// Long enough never to end a wait on a loaded machine; only the rows about timeouts
// use short ones.
constexpr auto patience = 1h;

TEST(LoopbackListener, ServesOneConnectionAtATimeWithinTheTimeItIsGiven) {
  LoopbackListener listener = require(LoopbackListener::open());
  ASSERT_NE(listener.port(), 0);
  // The outer require unwraps an error; the inner optional is empty when the deadline passes with
  // no connection.
  EXPECT_EQ(require(listener.accept(Clock::now() + 50ms)), std::nullopt) << "nobody came before the deadline";

  const struct {
    const char* name;
    std::string request;
    std::chrono::milliseconds read_timeout;
    std::string read;
  } cases[] = {
      {"a request", "GET / HTTP/1.1\r\n\r\n", patience, "GET / HTTP/1.1\r\n\r\n"},
      {"a peer that sends nothing", "", 100ms, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::expected<std::string, std::string> answer;
    std::jthread peer([&] { answer = exchange_with_loopback(listener.port(), c.request); });
    auto connection = require(listener.accept(Clock::now() + patience));
    ASSERT_TRUE(connection.has_value());
    // For the silent peer, the 100 ms read timeout ends the read with an empty string, while the
    // peer keeps waiting for the answer that follows.
    EXPECT_EQ(connection->read_once(4096, c.read_timeout), c.read);
    connection->answer_and_close("HTTP/1.1 200 OK\r\n\r\nhello", patience);
    // The join must come before the comparison because `answer` is written on the peer thread.
    peer.join();
    EXPECT_EQ(answer, "HTTP/1.1 200 OK\r\n\r\nhello");
  }
}

TEST(LoopbackListener, IsClosedWhenItGoes) {
  std::uint16_t port = 0;
  {
    const LoopbackListener listener = require(LoopbackListener::open());
    port = listener.port();
    EXPECT_TRUE(test_servers::accepts_connections(port));
  }
  EXPECT_FALSE(test_servers::accepts_connections(port));
}

}  // namespace
}  // namespace orvo::net
