/*
 * Normalises subjects and builds reply and forward subjects, matching the prefixes Re:, Fwd: and
 * Fw: without regard to ASCII case.
 */
#include "message/subject.h"

#include <array>
#include <optional>

#include "platform/text/ascii.h"

namespace mail::message {
namespace {

constexpr std::array<std::string_view, 3> forward_prefixes{"re:", "fwd:", "fw:"};

std::optional<std::string_view> forward_prefix_of(std::string_view text) {
  for (std::string_view prefix : forward_prefixes) {
    if (orvo::text::starts_with_ignoring_ascii_case(text, prefix)) return prefix;
  }
  return std::nullopt;
}

}  // namespace

std::string_view base_subject(std::string_view subject) {
  std::string_view base = orvo::text::trim_blanks(subject);
  // Removes stacked prefixes one at a time, with the blanks after each, so " RE: Fwd:  Lunch "
  // becomes "Lunch".
  while (const auto prefix = forward_prefix_of(base)) {
    base = orvo::text::trim_leading_blanks(base.substr(prefix->size()));
  }
  return base;
}

std::string reply_subject(std::string_view subject) {
  // The subject is not trimmed here, so a leading blank before "Re:" still gets a second prefix.
  if (orvo::text::starts_with_ignoring_ascii_case(subject, "re:")) return std::string(subject);
  return "Re: " + std::string(subject);
}

std::string forward_subject(std::string_view subject) {
  return "Fwd: " + std::string(base_subject(subject));
}

}  // namespace mail::message
