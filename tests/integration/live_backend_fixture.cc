/*
 * Helpers for integration tests of LiveBackend. The fixture builds one backend that trusts the
 * test CA, keeps its vault in a temporary folder and records each command it sends into
 * `commands`. The free functions collect a request's events synchronously and build the messages,
 * records and stored copies that tests compare against.
 */
#include "integration/live_backend_fixture.h"

#include <utility>

namespace mail::engine::live {

std::vector<EngineEvent> LiveBackendFixture::handle(EngineRequest request) {
  return answers_of(*backend, std::move(request));
}

std::vector<EngineEvent> answers_of(LiveBackend& backend, EngineRequest request) {
  // The backend writes its events to `sender` inside handle, and drain then returns whatever was
  // queued. This relies on handle having finished the request by the time it returns.
  auto [sender, receiver] = orvo::thread::make_channel<EngineEvent>();
  backend.handle(std::move(request), sender);
  return receiver.drain();
}

// This is called from the initializer of `backend`, so certificates, vault and commands must stay
// declared before it. The observer captures `this` and appends each command to `commands`.
LiveBackendOptions LiveBackendFixture::options() {
  return {.extra_trust_anchor = certificates.ca(),
          .vault_folder = vault.path(),
          .observer = [this](std::string_view command) { commands.emplace_back(command); }};
}

std::string raw_message(const std::string& message_id, const std::string& subject) {
  return "From: Bob <bob@example.test>\r\nTo: alice@example.test\r\nSubject: " + subject + "\r\nMessage-ID: <" +
         message_id + ">\r\nDate: Tue, 14 Nov 2023 22:13:20 +0000\r\n\r\nHello, Alice.\r\n";
}

orvo::test_servers::SeedMessage seed(const std::string& message_id, std::string flags) {
  return {.raw = raw_message(message_id, "About " + message_id), .flags = std::move(flags)};
}

message::MessageRecord record(const std::string& message_id, message::FolderKind folder, bool read, bool starred) {
  return {.message_id = message_id, .read = read, .starred = starred, .folder = folder};
}

orvo::test_servers::StoredMessage stored(std::uint32_t uid, const std::string& message_id,
                                         std::vector<std::string> flags) {
  return {.uid = uid, .flags = std::move(flags), .message_id = "<" + message_id + ">"};
}

const event::MessagesFetched& fetched(const std::vector<EngineEvent>& events) {
  return std::get<event::MessagesFetched>(events.at(0));
}

const event::Failed& failure(const std::vector<EngineEvent>& events) { return std::get<event::Failed>(events.at(0)); }

std::string failure_text(const std::vector<EngineEvent>& events) {
  // Returns an empty string when there are no events or the first event is not Failed. fetched and
  // failure throw in those same cases, from at() or std::get.
  const auto* const failed = events.empty() ? nullptr : std::get_if<event::Failed>(&events.front());
  return failed == nullptr ? "" : failed->operation + ": " + failed->error;
}

std::vector<std::string> subjects(const std::vector<message::MessageRecord>& records) {
  std::vector<std::string> subjects;
  for (const message::MessageRecord& record : records) subjects.push_back(record.subject);
  return subjects;
}

}  // namespace mail::engine::live
