/*
 * Checks how the composer is pre-filled from a stored message for a reply, a reply-all, a forward
 * and a reopened draft. Addresses are written as "Name <address>", or as the bare address when
 * there is no name. Replies quote only the first body line, with whitespace collapsed, under an
 * attribution carrying the message time. Forwards keep the whole body verbatim.
 */
#include "compose/composer_fill.h"

#include <gtest/gtest.h>

namespace mail::compose {
namespace {

using message::Contact;
using message::MessageRecord;

// A count of whole minutes. 29,713,470 = 20,634 × 1440 + 510, and the 510 minutes into the day
// show as 08:30 in the attribution.
constexpr message::Minutes june_30_0830 = 29'713'470;

// The leading blanks, tab, repeated spaces and second line let the tests see the quote trimmed,
// collapsed and cut to one line.
MessageRecord source(std::string subject = "Plans") {
  return {.from = {"mira@orvo.example", "Mira Quell"},
          .to = {{"you@orvo.example", "You"}},
          .subject = std::move(subject),
          .body = "  Tuesday\t works   for me.\nSecond line.",
          .date = june_30_0830};
}

TEST(ComposerFill, RepliesQuoteTheFirstLineUnderTheSubjectOfTheThread) {
  // "RE:" already counts as a reply prefix whatever its case, so the subject is left as it is. A
  // plain subject gets "Re: ".
  const ComposerFill reply = reply_fill(source("RE: Plans"));
  EXPECT_EQ(reply.to, "Mira Quell <mira@orvo.example>");
  EXPECT_EQ(reply.subject, "RE: Plans");
  EXPECT_EQ(reply.body, "\n\nOn Jun 30, 2026, 08:30, Mira Quell wrote:\n> Tuesday works for me.");
  EXPECT_EQ(reply_fill(source("Plans")).subject, "Re: Plans");

  MessageRecord unnamed = source();
  unnamed.from.name = "";
  EXPECT_EQ(reply_fill(unnamed).to, "mira@orvo.example");
  EXPECT_EQ(quoted_body(unnamed), "\n\nOn Jun 30, 2026, 08:30, mira@orvo.example wrote:\n> Tuesday works for me.");
}

// The user's own address is matched without regard to case and left out. So are the sender, who is
// already in To, and empty addresses. A repeated address appears once. The rest keep To order,
// then Cc order, joined by ", ".
TEST(ComposerFill, ReplyAllCopiesEveryOtherRecipientOnce) {
  const struct {
    const char* name;
    std::vector<Contact> to;
    std::vector<Contact> cc;
    std::string expected_cc;
  } cases[] = {
      {"own address in another case",
       {{"YOU@Orvo.Example", "You"}, {"jonas@orvo.example", {}}},
       {},
       "jonas@orvo.example"},
      {"an address repeated in To and Cc",
       {{"jonas@orvo.example", "Jonas"}},
       {{"jonas@orvo.example", "Jonas"}},
       "Jonas <jonas@orvo.example>"},
      {"the sender among the recipients",
       {{"Mira@orvo.example", {}}},
       {{"rhea@orvo.example", {}}},
       "rhea@orvo.example"},
      {"an empty address", {{"", "Nobody"}}, {{"tova@orvo.example", "Tova"}}, "Tova <tova@orvo.example>"},
      {"To before Cc, in order",
       {{"b@x.example", {}}},
       {{"a@x.example", {}}, {"c@x.example", {}}},
       "b@x.example, a@x.example, c@x.example"},
      {"nobody left", {{"you@orvo.example", {}}}, {}, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    MessageRecord message = source();
    message.to = row.to;
    message.cc = row.cc;
    const ComposerFill fill = reply_all_fill(message, "you@orvo.example");
    EXPECT_EQ(fill.to, "Mira Quell <mira@orvo.example>");
    EXPECT_EQ(fill.cc, row.expected_cc);
    // The Cc/Bcc fields open only when reply-all found someone to copy.
    EXPECT_EQ(fill.show_cc_bcc, !row.expected_cc.empty());
  }
}

TEST(ComposerFill, AForwardCarriesTheWholeTextUnderItsHeaders) {
  // The existing "Re: " is dropped before "Fwd: " is added. The header block shows the original
  // subject unchanged.
  const ComposerFill forward = forward_fill(source("Re: Plans"));
  EXPECT_EQ(forward.to, "");
  EXPECT_EQ(forward.subject, "Fwd: Plans");
  EXPECT_EQ(forward.body,
            "\n\n---------- Forwarded message ----------\nFrom: Mira Quell <mira@orvo.example>\nSubject: Re: Plans\n\n"
            "  Tuesday\t works   for me.\nSecond line.");
  EXPECT_FALSE(forward.show_cc_bcc);
}

TEST(ComposerFill, ADraftComesBackWithItsFieldsAndKeptAttachments) {
  // The "(no subject)" placeholder turns back into an empty subject.
  MessageRecord stored = source("(no subject)");
  stored.cc = {{"jonas@orvo.example", "Jonas"}, {"rhea@orvo.example", {}}};
  // Only the attachment with a "mail-attachment:blake3:" content reference survives into the
  // draft; "remote.bin", which has none, is dropped.
  stored.attachments = {{.filename = "plan.pdf",
                         .mime_type = "application/pdf",
                         .content_ref = "mail-attachment:blake3:" + std::string(64, 'a'),
                         .size = 10},
                        {.filename = "remote.bin", .mime_type = "application/octet-stream", .size = 5}};
  const message::DraftData draft = draft_of_message(stored);
  EXPECT_EQ(draft.to, "You <you@orvo.example>");
  EXPECT_EQ(draft.cc, "Jonas <jonas@orvo.example>, rhea@orvo.example");
  EXPECT_EQ(draft.subject, "");
  EXPECT_EQ(draft.body, stored.body);
  ASSERT_EQ(draft.attachments.size(), 1u);
  EXPECT_EQ(draft.attachments[0].filename, "plan.pdf");
  EXPECT_EQ(draft_of_message(source("Plans")).subject, "Plans");
}

}  // namespace
}  // namespace mail::compose
