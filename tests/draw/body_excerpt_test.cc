/*
 * Tests body_excerpt, which cuts a message body to a byte limit for display. The table pins where
 * each cut falls, at a line end in some cases and between characters in others, and expects a note
 * exactly when something was cut. The last test checks the default limit and the note's wording
 * for a very large body.
 */
#include "draw/body_excerpt.h"

#include <gtest/gtest.h>

namespace mail::draw {
namespace {

struct ExcerptCase {
  std::string_view name;
  std::string_view body;
  std::string_view shown;
  bool cut;
};

// Every case is cut at 12 bytes.
const ExcerptCase excerpt_cases[] = {
    {"short-body-whole", "Hello\nworld", "Hello\nworld", false},
    {"exactly-the-limit-whole", "0123456789ab", "0123456789ab", false},
    {"cut-after-the-last-line-end", "Hello\nworld\nand more", "Hello\nworld\n", true},
    {"crlf-kept-whole", "Hi\r\nworld\r\nmore", "Hi\r\nworld\r\n", true},
    {"early-line-end-ignored-for-an-endless-line", "Hi\nabcdefghijklmnop", "Hi\nabcdefghi", true},
    {"cut-between-characters", "aaaaaaaaaaa\xc3\xa9zz", "aaaaaaaaaaa", true},
    {"four-byte-character-kept-out-whole", "aaaaaaaaa\xf0\x9f\x93\x8ezz", "aaaaaaaaa", true},
    {"stray-continuation-bytes-cut-anyway", "aaaaaa\x80\x80\x80\x80\x80\x80\x80\x80", "aaaaaa\x80\x80\x80", true},
};

TEST(BodyExcerpt, Table) {
  for (const ExcerptCase& c : excerpt_cases) {
    SCOPED_TRACE(c.name);
    // Every case uses a 12-byte limit, so a body of exactly 12 bytes is kept whole with no note.
    const BodyExcerpt excerpt = body_excerpt(c.body, 12);
    EXPECT_EQ(excerpt.text, c.shown);
    EXPECT_EQ(excerpt.note.has_value(), c.cut);
  }
}

TEST(BodyExcerpt, NoteGivesTheWholeBodysSize) {
  // A 45 MiB body gives an excerpt of exactly longest_shown_body bytes and a note saying 45 MB, so
  // the size is reported in units of 1024 × 1024 bytes.
  const std::string body(45 * 1024 * 1024, 'a');
  const BodyExcerpt excerpt = body_excerpt(body);
  EXPECT_EQ(excerpt.text.size(), longest_shown_body);
  EXPECT_EQ(excerpt.note, "Message shown in part — 45 MB is too long to display");
}

}  // namespace
}  // namespace mail::draw
