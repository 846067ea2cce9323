/*
 * Checks how raw server text is made fit to show. Control characters, C1 controls, DEL and
 * reading-direction overrides each become '?', and invalid UTF-8 becomes U+FFFD. Text is limited
 * to 200 code points, where overlong text keeps 199 and ends in an ellipsis. The connection
 * wording passes on server text only through that same bound.
 */
#include "engine/shown_server_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/connection_wording.h"
#include "platform/text/utf8.h"

namespace mail::engine {
namespace {

// The ellipsis is one code point but three UTF-8 bytes, so a cut result is 199 kept characters
// plus this, 200 in all.
const std::string ellipsis = "\u2026";

TEST(ShownServerText, KeepsShortTextAndMasksControlCharacters) {
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } rows[] = {
      {"plain", "[ALERT] Mailbox is full", "[ALERT] Mailbox is full"},
      {"line-breaks-and-escape", "over\r\nquota\x1b[2J", "over??quota?[2J"},
      {"c1-control-and-delete", "a\u0085b\x7f", "a?b?"},
      {"reading-direction-override", "file\u202Egpj.exe", "file?gpj.exe"},
      {"not-utf8", "caf\xe9", "caf\uFFFD"},
      {"exactly-200-characters", std::string(199, 'x') + "\u00e9", std::string(199, 'x') + "\u00e9"},
      {"201-characters", std::string(201, 'x'), std::string(199, 'x') + ellipsis},
      {"20-mb", std::string(20'000'000, 'N'), std::string(199, 'N') + ellipsis},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(shown_server_text(row.text), row.shown);
  }
}

// The limit covers only the server's part, not the prefix. "Broken pipe" plus '?' for the newline
// is 12 characters, plus 187 'z' and the ellipsis, makes 200.
TEST(ShownServerText, BoundsTheRawTextTheConnectionWordingPassesOn) {
  const std::string shown = connection_problem_wording("Broken pipe\n" + std::string(5000, 'z'));
  EXPECT_EQ(shown, "connection failed: Broken pipe?" + std::string(187, 'z') + ellipsis);
  EXPECT_EQ(orvo::text::code_point_count(shown), std::string("connection failed: ").size() + max_shown_server_text);
}

}  // namespace
}  // namespace mail::engine
