#pragma once

namespace mail::state {

// What a status line reports. The place that sets a status knows which it is; the
// window shows each kind in its own tone.
enum class StatusKind : unsigned char {
  Progress = 0,     // work has started; its outcome follows
  Success = 1,      // what the user asked for is done
  Info = 2,         // a note that reports neither success nor trouble
  Unavailable = 3,  // a part of the program cannot serve right now (offline, no worker)
  Refusal = 4,      // nothing was done because the request does not fit the mail as it is
  Failure = 5,      // something went wrong: a server, a file or a store failed
};

}  // namespace mail::state
