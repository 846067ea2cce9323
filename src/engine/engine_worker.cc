/*
 * Starts the engine: a detached thread drains the request channel into per-account lanes and
 * answers on an event channel. The sending end of the request channel and the receiving end of the
 * event channel go back to the caller as the handle.
 */
#include "engine/engine_worker.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "engine/account_lanes.h"

namespace mail::engine {

void run_worker(MailBackend& backend, orvo::thread::Receiver<EngineRequest>& requests, const EventSender& events) {
  // The lanes are destroyed when this returns, which waits for every lane to finish its queued
  // requests.
  AccountLanes lanes(backend, events);
  while (std::optional<EngineRequest> request = requests.receive()) lanes.dispatch(std::move(*request));
}

EngineHandle spawn_engine_worker(std::unique_ptr<MailBackend> backend, std::function<void()> on_event) {
  auto [request_sender, request_receiver] = orvo::thread::make_channel<EngineRequest>();
  auto [event_sender, event_receiver] = orvo::thread::make_channel<EngineEvent>(std::move(on_event));
  try {
    std::thread([backend = std::move(backend), requests = std::move(request_receiver),
                 events = std::move(event_sender)]() mutable {
      ::pthread_setname_np(::pthread_self(), "mail-engine");
      run_worker(*backend, requests, events);
    }).detach();
  } catch (const std::system_error& error) {
    // Without the worker no request would ever be answered, so the process stops.
    std::fprintf(stderr, "spawn mail engine worker: %s\n", error.what());
    std::exit(EXIT_FAILURE);
  }
  return EngineHandle{std::move(request_sender), std::move(event_receiver)};
}

}  // namespace mail::engine
