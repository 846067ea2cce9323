#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/live/live_backend.h"
#include "integration/results.h"
#include "integration/seed_message.h"
#include "integration/stored_message.h"
#include "integration/test_certificates.h"
#include "platform/storage/temp_folder.h"

namespace mail::engine::live {

// A LiveBackend that trusts the test CA and notes every command it sends, for tests
// that drive it against a real server they start themselves.
class LiveBackendFixture : public ::testing::Test {
 protected:
  // What the backend answers to `request`, once it has finished with it.
  std::vector<EngineEvent> handle(EngineRequest request);

  [[nodiscard]] LiveBackendOptions options();

  orvo::test_servers::TestCertificates certificates =
      orvo::test_servers::require(orvo::test_servers::TestCertificates::create());
  orvo::storage::TempFolder vault = orvo::test_servers::require(orvo::storage::TempFolder::create("orvo-live-vault-"));
  std::vector<std::string> commands;
  std::unique_ptr<LiveBackend> backend = orvo::test_servers::require(LiveBackend::create(options()));
};

// What `backend` answers to `request`, once it has finished with it.
std::vector<EngineEvent> answers_of(LiveBackend& backend, EngineRequest request);

// A short message from Bob to Alice. Message-IDs are given as records carry them,
// without their angle brackets.
std::string raw_message(const std::string& message_id, const std::string& subject);

// Its subject is "About " and the Message-ID.
orvo::test_servers::SeedMessage seed(const std::string& message_id, std::string flags = "");

message::MessageRecord record(const std::string& message_id, message::FolderKind folder, bool read = false,
                              bool starred = false);

orvo::test_servers::StoredMessage stored(std::uint32_t uid, const std::string& message_id,
                                         std::vector<std::string> flags = {});

// The first event, of the kind the name says.
const event::MessagesFetched& fetched(const std::vector<EngineEvent>& events);
const event::Failed& failure(const std::vector<EngineEvent>& events);

// What went wrong when the first event is a failure, for the message of an assertion
// that expected success; empty otherwise.
std::string failure_text(const std::vector<EngineEvent>& events);

std::vector<std::string> subjects(const std::vector<message::MessageRecord>& records);

}  // namespace mail::engine::live
