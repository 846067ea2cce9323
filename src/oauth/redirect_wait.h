#pragma once

#include <chrono>
#include <expected>
#include <string>
#include <string_view>

#include "platform/net/loopback_listener.h"

namespace mail::oauth {

// Serves the requests that reach `listener`, one at a time, until one brings the
// browser back from the provider's page, and answers each with a page. The result is
// the authorization code of a redirect that carries `state`; a redirect with an error
// or another state, the deadline passing or the listener failing ends the wait with a
// sentence for the user. Requests that carry neither a code nor an error (an icon) are
// answered and the wait goes on; a connection that sends nothing is given up on
// after 2 seconds.
std::expected<std::string, std::string> wait_for_authorization_code(orvo::net::LoopbackListener& listener,
                                                                    std::string_view state,
                                                                    std::chrono::steady_clock::time_point deadline);

}  // namespace mail::oauth
