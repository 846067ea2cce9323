#pragma once

#include <string>
#include <string_view>

#include "message/contact.h"
#include "message/draft_data.h"
#include "message/message_record.h"

namespace mail::compose {

// What the composer shows when it opens on a message: the fields, and whether the
// Cc and Bcc rows are shown.
struct ComposerFill {
  std::string to;
  std::string cc;
  std::string subject;
  std::string body;
  bool show_cc_bcc = false;
  friend bool operator==(const ComposerFill&, const ComposerFill&) = default;
};

// Two blank lines, the attribution and the first line of the source's text, quoted.
std::string quoted_body(const message::MessageRecord& source);

ComposerFill reply_fill(const message::MessageRecord& source);
// The sender in To, every other recipient once in Cc, except the account's own
// address (`own_address`, in any letter case).
ComposerFill reply_all_fill(const message::MessageRecord& source, std::string_view own_address);
ComposerFill forward_fill(const message::MessageRecord& source);

// A message in Drafts as the composer takes it up again: its recipients, its
// subject unless it is the placeholder of a message without one, its text and the
// attachments whose content is kept.
message::DraftData draft_of_message(const message::MessageRecord& message);

}  // namespace mail::compose
