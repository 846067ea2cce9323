/*
 * Decides whether a message may be sent by checking, in order, for a pending send, a sending
 * address and a sending engine; the first that fails gives the refusal.
 */
#include "compose/send_check.h"

namespace mail::compose {

std::optional<state::effect::Status> send_refusal(const SendConditions& conditions) {
  if (conditions.sending) return state::effect::Status{"Message is still sending\u2026", state::StatusKind::Refusal};
  const std::string_view address = conditions.sender_address.value_or("");
  // A missing address is read as "", so no account and an all-blank address give the same refusal.
  if (address.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return state::effect::Status{"Add a sending account before sending this message", state::StatusKind::Refusal};
  }
  if (!conditions.has_engine) {
    return state::effect::Status{"Sending is unavailable in this offline preview; save a draft instead",
                                 state::StatusKind::Unavailable};
  }
  return std::nullopt;
}

}  // namespace mail::compose
