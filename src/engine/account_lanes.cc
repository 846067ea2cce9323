#include "engine/account_lanes.h"

#include <pthread.h>

#include <system_error>
#include <utility>

#include "platform/log/log.h"

namespace mail::engine {
namespace {

void serve(MailBackend& backend, EngineRequest request, const EventSender& events) {
  const RequestKind kind = kind_of(request);
  const RequestId id = id_of(request);
  backend.handle(std::move(request), events);
  events.send(event::Finished{id, kind});
}

}  // namespace

AccountLanes::AccountLanes(MailBackend& backend, EventSender events) : backend_(backend), events_(std::move(events)) {}

AccountLanes::~AccountLanes() {
  // Every lane is closed before any is waited for, so that they finish side by side.
  for (auto& [account, lane] : lanes_) lane.requests.reset();
}

void AccountLanes::dispatch(EngineRequest request) {
  auto lane = lanes_.find(account_of(request));
  if (lane == lanes_.end()) lane = open_lane(account_of(request));
  if (lane == lanes_.end()) {
    // Without a thread of its own the account is served here, in turn: slower for the
    // others, but every request is still answered.
    serve(backend_, std::move(request), events_);
    return;
  }
  lane->second.requests->send(std::move(request));
}

AccountLanes::Lanes::iterator AccountLanes::open_lane(const std::string& account) {
  auto [sender, receiver] = orvo::thread::make_channel<EngineRequest>();
  try {
    std::jthread thread([this, requests = std::move(receiver)]() mutable {
      ::pthread_setname_np(::pthread_self(), "mail-account");
      while (std::optional<EngineRequest> request = requests.receive()) serve(backend_, std::move(*request), events_);
    });
    return lanes_.emplace(account, Lane{std::move(sender), std::move(thread)}).first;
  } catch (const std::system_error& error) {
    orvo::log::warn("mail::engine", "mail: could not start a thread for an account", {{"error", error.what()}});
    return lanes_.end();
  }
}

}  // namespace mail::engine
