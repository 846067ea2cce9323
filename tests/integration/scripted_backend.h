/*
 * Helpers for tests that run a LiveBackend against a ScriptedImapServer. script wraps an
 * operation's replies in a LOGIN at the front and a LOGOUT at the end that hangs up. serve starts
 * a server with that script and the test CA's certificate, and the fixture's backends trust that
 * CA. handle runs one request and collects its events, and failure picks out the single Failed
 * event.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/live/live_backend.h"
#include "integration/live_backend_fixture.h"
#include "integration/results.h"
#include "integration/scripted_imap_server.h"
#include "integration/test_certificates.h"

namespace mail::engine::live::scripted {

using orvo::test_servers::ScriptedReply;

// Answers any command that begins with LOGIN with OK, whatever credentials are sent.
inline const ScriptedReply logged_in{.command = "LOGIN", .reply = "{tag} OK logged in\r\n"};

// The commands every scripted session starts and ends with.
inline std::vector<ScriptedReply> script(std::vector<ScriptedReply> operation, ScriptedReply login = logged_in) {
  // The server answers with the first script entry whose command is a prefix of what it received,
  // so an operation entry starting with LOGIN would be shadowed by this one.
  operation.insert(operation.begin(), std::move(login));
  // The reply ends the session as soon as the backend logs out.
  operation.push_back({.command = "LOGOUT", .reply = "* BYE\r\n{tag} OK\r\n", .hang_up = true});
  return operation;
}

// The folder list of a server that has an Archive, which an operation on it asks for
// first.
inline const ScriptedReply archive_listed{
    .command = "LIST", .reply = "* LIST () \"/\" INBOX\r\n* LIST () \"/\" Archive\r\n{tag} OK listed\r\n"};

// An IMAP synchronizing literal whose count is in bytes; "abc" gives {3}\r\nabc.
inline std::string literal(const std::string& text) { return "{" + std::to_string(text.size()) + "}\r\n" + text; }

// A LiveBackend that trusts the scripted servers it is pointed at.
class ScriptedBackendTest : public ::testing::Test {
 protected:
  // Takes the backend explicitly for tests that need one with other timeouts, from backend_with.
  std::vector<EngineEvent> handle(EngineRequest request, LiveBackend& by) {
    return answers_of(by, std::move(request));
  }
  std::vector<EngineEvent> handle(EngineRequest request) { return handle(std::move(request), *backend); }

  static AccountConfig account(std::uint16_t port) {
    return {.email = "alice@example.test", .imap_host = "localhost", .imap_port = port, .password = "secret"};
  }

  std::unique_ptr<orvo::test_servers::ScriptedImapServer> serve(
      std::vector<ScriptedReply> operation, ScriptedReply greeting = orvo::test_servers::standard_greeting,
      ScriptedReply login = logged_in) {
    return orvo::test_servers::require(orvo::test_servers::ScriptedImapServer::start(
        certificates.server(), script(std::move(operation), std::move(login)), std::move(greeting)));
  }

  std::unique_ptr<LiveBackend> backend_with(SessionTimeouts timeouts) {
    return orvo::test_servers::require(
        LiveBackend::create({.extra_trust_anchor = certificates.ca(), .timeouts = timeouts}));
  }

  // Declared before backend, so it is initialized first; backend's initializer reads
  // certificates.ca().
  orvo::test_servers::TestCertificates certificates =
      orvo::test_servers::require(orvo::test_servers::TestCertificates::create());
  std::unique_ptr<LiveBackend> backend =
      orvo::test_servers::require(LiveBackend::create({.extra_trust_anchor = certificates.ca()}));
};

// The one event of a request that failed.
inline event::Failed failure(const std::vector<EngineEvent>& events) {
  // EXPECT, not ASSERT, so a wrong count is reported, and the fallback value lets the caller's
  // later checks fail instead of reading a missing event.
  EXPECT_EQ(events.size(), 1u);
  if (events.size() != 1 || !std::holds_alternative<event::Failed>(events[0])) return {.error = "(no failure)"};
  return std::get<event::Failed>(events[0]);
}

}  // namespace mail::engine::live::scripted
