#pragma once

#include "engine/engine_event.h"
#include "platform/thread/channel.h"

namespace mail::engine {

using EventSender = orvo::thread::Sender<EngineEvent>;

// Does the work of one request: sends its result events or one `Failed`, with any
// `ServerAlert` placed as engine_event.h says, and returns
// when the request is complete. The worker adds `Finished`. Requests of different
// accounts are handled on threads of their own, so `handle` may run on several
// threads at once, though never twice at once for one account.
class MailBackend {
 public:
  virtual ~MailBackend() = default;
  virtual void handle(EngineRequest request, const EventSender& events) = 0;
};

}  // namespace mail::engine
