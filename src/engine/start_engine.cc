/*
 * Builds the mail engine's backend and hands it to a worker. A live backend is tried first. When
 * it cannot be created, the reason is logged and an offline backend over the same attachment store
 * is used instead, so the live backend's failure is never returned to the caller.
 */
#include "engine/start_engine.h"

#include <expected>

#include "engine/live/live_backend.h"
#include "engine/offline_backend.h"
#include "message/attachment_rules.h"
#include "platform/log/log.h"

namespace mail::engine {
namespace {

// Turns the live backend's concrete result into the MailBackend pointer the worker takes, and
// passes the error text through unchanged.
std::expected<std::unique_ptr<MailBackend>, std::string> build_live_backend(orvo::storage::BlobStore attachments,
                                                                           std::size_t max_message_size) {
  auto backend = live::LiveBackend::create(
      {.limits = {.max_body_size = max_message_size}, .attachments = std::move(attachments)});
  if (!backend) return std::unexpected(backend.error());
  return std::move(*backend);
}

}  // namespace

EngineHandle start_engine(const std::optional<std::filesystem::path>& content_root, std::size_t max_message_size,
                          std::function<void()> on_event) {
  // Without a content root, the store is BlobStore::nowhere(). The same store value is given to
  // both backend attempts, so the offline fallback sees the same attachments.
  const orvo::storage::BlobStore attachments =
      content_root ? orvo::storage::BlobStore(*content_root, message::max_attachment_size)
                   : orvo::storage::BlobStore::nowhere();
  auto backend = build_live_backend(attachments, max_message_size);
  if (!backend) {
    orvo::log::warn("mail::engine", "mail: live engine unavailable, using offline backend", {{"error", backend.error()}});
    backend = std::make_unique<OfflineBackend>(attachments);
  }
  return spawn_engine_worker(std::move(*backend), std::move(on_event));
}

}  // namespace mail::engine
