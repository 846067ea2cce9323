/*
 * Tests a reader for a small part of the Fluent message format: key = value messages between
 * comments of one to three hashes, with text and { $variable } placeables. Select expressions open
 * on a message's line and run over the following lines until a closing brace. Anything outside
 * that is refused with an error naming the line and the message key.
 */
#include "platform/ui/fluent_parser.h"

#include <gtest/gtest.h>

namespace orvo::ui {
namespace {

TEST(FluentParserTest, ReadsMessagesBetweenComments) {
  // Comments, blank lines and whitespace-only lines give no message. Trailing blanks and a CR are
  // dropped from a value, and spaces inside braces are not part of the variable name.
  const auto messages = parse_fluent(
      "### Strings of the window.\n"
      "###\n"
      "\n"
      "## Setup\n"
      "# $provider is the provider's own name.\n"
      "sign-in = Sign in with { $provider }\n"
      "tight={$a}and{ $b }  \n"
      "crlf = Save & verify\r\n"
      "   \n"
      "attach = 📎 Attach\n");
  ASSERT_TRUE(messages) << messages.error();
  ASSERT_EQ(messages->size(), 4U);

  EXPECT_EQ((*messages)[0].key, "sign-in");
  // Text and variables alternate in the order written, and text keeps its inner spaces.
  EXPECT_EQ((*messages)[0].pattern.elements, (std::vector<FluentElement>{"Sign in with ", FluentVariable{"provider"}}));
  EXPECT_EQ((*messages)[1].pattern.elements,
            (std::vector<FluentElement>{FluentVariable{"a"}, "and", FluentVariable{"b"}}));
  EXPECT_EQ((*messages)[2].pattern.elements, (std::vector<FluentElement>{"Save & verify"}));
  EXPECT_EQ((*messages)[3].pattern.elements, (std::vector<FluentElement>{"📎 Attach"}));
}

TEST(FluentParserTest, ReadsSelectExpressionsOverTheLinesTheyOpen) {
  // Variants may be indented freely and split by blank lines, with trailing blanks and CR dropped;
  // text after the closing brace carries on the pattern.
  const auto messages = parse_fluent(
      "synced = { $count ->\n"
      "        [0] { $folder } up to date\n"
      "    [one]   Synced one message  \r\n"
      "\n"
      "       *[other] Synced { $count } messages\n"
      "    }\n"
      "after = Deleted {$n ->\n"
      " *[other] some\n"
      "}!\n");
  ASSERT_TRUE(messages) << messages.error();
  ASSERT_EQ(messages->size(), 2U);
  const FluentSelect synced{
      .selector = "count",
      .variants = {{"0", {{FluentVariable{"folder"}, " up to date"}}},
                   {"one", {{"Synced one message"}}},
                   {"other", {{"Synced ", FluentVariable{"count"}, " messages"}}}},
      .default_variant = 2};
  EXPECT_EQ((*messages)[0].pattern.elements, (std::vector<FluentElement>{synced}));
  const FluentSelect after{.selector = "n", .variants = {{"other", {{"some"}}}}};
  EXPECT_EQ((*messages)[1].pattern.elements, (std::vector<FluentElement>{"Deleted ", after, "!"}));
}

TEST(FluentParserTest, RefusesWhatItCannotRead) {
  struct Case {
    const char* resource;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"key value", "line 1: expected a comment or a message \"key = value\""},
      {"ok = fine\n\n  indented = x", "line 3: expected a comment or a message \"key = value\""},
      {"1key = x", "line 1: expected a comment or a message \"key = value\""},
      {"-term = x", "line 1: expected a comment or a message \"key = value\""},
      {"#no-blank", "line 1: expected a comment or a message \"key = value\""},
      {"#### deep", "line 1: expected a comment or a message \"key = value\""},
      {"key =", "line 1: message \"key\" has no value"},
      {"key = { $a", "line 1: message \"key\": \"{\" without \"}\""},
      {"key = a } b", "line 1: message \"key\": \"}\" without \"{\""},
      {"key = { other-message }",
       "line 1: message \"key\": only { $variable } placeables are supported, not { other-message }"},
      {"key = { $1 }", "line 1: message \"key\": only { $variable } placeables are supported, not { $1 }"},
      {"key = { $n ->\n  [one] x\n  [other] y\n}",
       "line 1: message \"key\": the select on $n has no default variant *[…]"},
      {"key = { $n ->\n *[one] x\n *[other] y\n}", "line 1: message \"key\": the select on $n has two defaults"},
      {"ok = x\nkey = { $n ->\n  one x\n *[other] y\n}",
       "line 2: message \"key\": the select on $n: expected a variant \"[key] value\""},
      {"key = { $n ->\n  [o ne] x\n *[other] y\n}",
       "line 1: message \"key\": the select on $n: expected a variant \"[key] value\""},
      {"key = { $n ->\n *[other] y\n", "line 1: message \"key\": \"{\" without \"}\""},
      {"key = { $n -> }", "line 1: message \"key\": the select on $n has no default variant *[…]"},
  };
  for (const Case& c : cases) {
    const auto messages = parse_fluent(c.resource);
    ASSERT_FALSE(messages) << c.resource;
    EXPECT_EQ(messages.error(), c.error);
  }
}

}  // namespace
}  // namespace orvo::ui
