#pragma once

#include <functional>
#include <memory>

#include "engine/mail_backend.h"
#include "platform/thread/channel.h"

namespace mail::engine {

// The application's end of the engine: requests go in, events come out.
struct EngineHandle {
  orvo::thread::Sender<EngineRequest> requests;
  orvo::thread::Receiver<EngineEvent> events;
};

// The worker loop: hands each request to its account's lane (AccountLanes) until
// every request sender is gone, then returns once the lanes have served all they
// were given. Each account's requests are answered in order, each ended with
// `Finished`; different accounts are served side by side. Events that nobody
// receives any more are dropped; the loop goes on.
void run_worker(MailBackend& backend, orvo::thread::Receiver<EngineRequest>& requests, const EventSender& events);

// Starts the detached "mail-engine" thread that owns `backend`. `on_event` runs on
// whichever engine thread sent an event, after every event, so the receiving side
// can wake at once.
EngineHandle spawn_engine_worker(std::unique_ptr<MailBackend> backend, std::function<void()> on_event);

}  // namespace mail::engine
