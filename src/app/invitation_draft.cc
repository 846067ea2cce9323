/*
 * Validates a calendar invitation operation and turns it into a draft, returning the first failed
 * check as an error string.
 */
#include "app/invitation_draft.h"

#include <algorithm>

#include "doc/invitation_payload.h"
#include "platform/text/ascii.h"
#include "platform/text/character_class.h"
#include "platform/text/utf8.h"

namespace mail::app {
namespace {

constexpr std::size_t longest_recipient = 8192;
constexpr std::size_t longest_subject = 998;
constexpr std::size_t longest_message = 262'144;

bool has_control_character(std::string_view text) {
  return std::ranges::any_of(orvo::text::decode_utf8(text), orvo::text::is_control_character);
}

}  // namespace

std::expected<message::DraftData, std::string> invitation_draft(
    const actions::operation::PrepareCalendarInvitation& invitation) {
  const std::string_view to = orvo::text::trim_blanks(invitation.to);
  // Limits apply to the trimmed recipient, which must contain '@' and no control character after
  // UTF-8 decoding; an empty recipient fails the '@' test.
  if (to.size() > longest_recipient || to.find('@') == std::string_view::npos || has_control_character(to)) {
    return std::unexpected("invitation recipient is invalid");
  }
  const std::string_view subject = orvo::text::trim_blanks(invitation.subject);
  // The trimmed subject must be non-empty, at most 998 bytes and free of control characters.
  if (subject.empty() || subject.size() > longest_subject || has_control_character(subject)) {
    return std::unexpected("invitation subject is invalid");
  }
  // The body is checked untrimmed and copied as is; only its byte length and NUL bytes are tested.
  if (invitation.body.size() > longest_message || invitation.body.find('\0') != std::string::npos) {
    return std::unexpected("invitation message is too large or invalid");
  }
  if (!doc::is_invitation_payload(invitation.calendar_ics)) {
    return std::unexpected("calendar invitation is not a bounded METHOD:REQUEST VCALENDAR");
  }
  // The draft keeps the trimmed recipient and subject.
  return message::DraftData{.to = std::string(to),
                            .subject = std::string(subject),
                            .body = invitation.body,
                            .calendar_ics = invitation.calendar_ics};
}

}  // namespace mail::app
