/*
 * Checks that start_verification runs the account check on a worker thread, calls the callback
 * from there, and hands out its result through poll just once.
 */
#include "validate/pending_verification.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <future>
#include <string>
#include <variant>

namespace mail::validate {
namespace {

TEST(PendingVerification, AnswersOnceFromAThreadOfItsOwn) {
  std::promise<std::string> answering_thread;
  auto pending = start_verification({.email = "no address"}, {}, [&answering_thread] {
    std::array<char, 16> name{};
    ::pthread_getname_np(::pthread_self(), name.data(), name.size());
    answering_thread.set_value(name.data());
  });
  ASSERT_TRUE(pending.has_value()) << pending.error();
  // Thread names are capped at 16 bytes including the NUL, so this is the whole name.
  EXPECT_EQ(answering_thread.get_future().get(), "mail-account-va");
  pending->wait();

  // After wait() the first poll gets the result; the next poll reports it abandoned.
  auto first = pending->poll();
  ASSERT_TRUE(std::holds_alternative<VerificationResult>(first));
  EXPECT_EQ(std::get<VerificationResult>(first), std::unexpected("Enter a valid email address"));
  EXPECT_TRUE(std::holds_alternative<orvo::thread::Abandoned>(pending->poll()));
}

}  // namespace
}  // namespace mail::validate
