#pragma once

#include <map>
#include <optional>
#include <string>
#include <thread>

#include "engine/mail_backend.h"
#include "platform/thread/channel.h"

namespace mail::engine {

// Serves each account on a lane of its own: a thread that takes the account's
// requests one at a time, in the order they were dispatched, and ends each with
// `Finished`. A server that stalls so holds up only its own account, while every
// lane answers on the one event channel.
class AccountLanes {
 public:
  AccountLanes(MailBackend& backend, EventSender events);
  AccountLanes(const AccountLanes&) = delete;
  AccountLanes& operator=(const AccountLanes&) = delete;
  // Lets every lane finish the requests it was given, and waits for them all.
  ~AccountLanes();

  // Queues `request` behind the earlier ones of its account.
  void dispatch(EngineRequest request);

 private:
  struct Lane {
    std::optional<orvo::thread::Sender<EngineRequest>> requests;  // none once the lane is closing
    std::jthread thread;
  };
  using Lanes = std::map<std::string, Lane>;

  Lanes::iterator open_lane(const std::string& account);

  MailBackend& backend_;
  const EventSender events_;
  Lanes lanes_;
};

}  // namespace mail::engine
