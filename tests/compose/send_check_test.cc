/*
 * Checks send_refusal. It checks, in order, whether a send is already running, then whether the
 * sender address is missing or blank, then whether there is no engine. It returns the first
 * refusal found, or nothing when none applies.
 */
#include "compose/send_check.h"

#include <gtest/gtest.h>

namespace mail::compose {
namespace {

TEST(SendCheck, SaysWhatStandsInTheWayInOrder) {
  const struct {
    SendConditions conditions;
    std::optional<std::string> refusal;
  } cases[] = {
      {{.sending = true, .sender_address = "you@orvo.example", .has_engine = true}, "Message is still sending\u2026"},
      {{.sending = true, .sender_address = std::nullopt, .has_engine = false}, "Message is still sending\u2026"},
      {{.sender_address = std::nullopt, .has_engine = true}, "Add a sending account before sending this message"},
      {{.sender_address = " \t", .has_engine = true}, "Add a sending account before sending this message"},
      {{.sender_address = "you@orvo.example", .has_engine = false},
       "Sending is unavailable in this offline preview; save a draft instead"},
      {{.sender_address = "you@orvo.example", .has_engine = true}, std::nullopt},
  };
  for (const auto& row : cases) {
    const auto refusal = send_refusal(row.conditions);
    // Only the refusal text is compared.
    EXPECT_EQ(refusal ? std::optional(refusal->text) : std::nullopt, row.refusal);
  }
}

}  // namespace
}  // namespace mail::compose
