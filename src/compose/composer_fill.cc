/*
 * Builds what the composer opens with for a reply, a reply to all and a forward, and the draft
 * record for a message taken up again from Drafts. Replies quote only the first line that holds
 * anything, with its blanks collapsed, while a forward carries the whole body. reply_all_fill
 * starts from reply_fill and adds a Cc list filtered against the account and the sender.
 */
#include "compose/composer_fill.h"

#include <algorithm>

#include "message/contact_format.h"
#include "message/date_format.h"
#include "message/subject.h"
#include "platform/text/ascii.h"

namespace mail::compose {
namespace {

constexpr std::string_view no_subject = "(no subject)";
constexpr std::string_view blanks = " \t\r\n\f\v";

// The first line of `body` that holds anything, with its runs of blanks made one.
std::string first_line(std::string_view body) {
  // For an empty or all-blank body, npos is clamped to the size, so the line is empty.
  const std::size_t start = std::min(body.find_first_not_of(blanks), body.size());
  // Without a later newline find gives npos, and the length reaches past the end, so the rest is
  // taken: "  Hi  there\r\nmore" gives "Hi  there\r", collapsed to "Hi there".
  const std::string_view line = body.substr(start, body.find('\n', start) - start);
  std::string collapsed;
  for (const char c : line) {
    const bool blank = blanks.find(c) != std::string_view::npos;
    if (!blank) {
      collapsed += c;
    } else if (!collapsed.empty() && collapsed.back() != ' ') {
      collapsed += ' ';
    }
  }
  // The last blank of the line, such as the "\r" before a newline, would leave one trailing space,
  // which is removed here.
  if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

std::string sender_name(const message::Contact& sender) {
  // An empty name falls back to the address, just as a missing one does.
  return sender.name && !sender.name->empty() ? *sender.name : sender.address;
}

// Recipients of the source that a reply to all copies: each address text once,
// none that is empty, the account's own or the sender's.
std::string copied_recipients(const message::MessageRecord& source, std::string_view own_address) {
  const std::string own = orvo::text::ascii_lowered(own_address);
  const std::string sender = orvo::text::ascii_lowered(source.from.address);
  std::vector<std::string> taken;
  // To is read before Cc, and the order of first appearance is kept.
  for (const auto* list : {&source.to, &source.cc}) {
    for (const message::Contact& candidate : *list) {
      const std::string address = orvo::text::ascii_lowered(candidate.address);
      std::string text = message::format_contact(candidate);
      if (address.empty() || address == own || address == sender || std::ranges::find(taken, text) != taken.end())
        continue;
      taken.push_back(std::move(text));
    }
  }
  std::string joined;
  for (const std::string& text : taken) joined += (joined.empty() ? "" : ", ") + text;
  return joined;
}

}  // namespace

std::string quoted_body(const message::MessageRecord& source) {
  return "\n\nOn " + message::format_full_date(source.date) + ", " + sender_name(source.from) + " wrote:\n> " +
         first_line(source.body);
}

ComposerFill reply_fill(const message::MessageRecord& source) {
  return {.to = message::format_contact(source.from),
          .subject = message::reply_subject(source.subject),
          .body = quoted_body(source)};
}

ComposerFill reply_all_fill(const message::MessageRecord& source, std::string_view own_address) {
  ComposerFill fill = reply_fill(source);
  fill.cc = copied_recipients(source, own_address);
  // The Cc row is shown only when the copied list holds more than blanks.
  fill.show_cc_bcc = fill.cc.find_first_not_of(blanks) != std::string::npos;
  return fill;
}

ComposerFill forward_fill(const message::MessageRecord& source) {
  // A forward leaves To empty and places the whole source body after the header lines.
  return {.subject = message::forward_subject(source.subject),
          .body = "\n\n---------- Forwarded message ----------\nFrom: " + message::format_contact(source.from) +
                  "\nSubject: " + source.subject + "\n\n" + source.body};
}

message::DraftData draft_of_message(const message::MessageRecord& message) {
  const auto joined = [](const std::vector<message::Contact>& contacts) {
    std::string text;
    for (const message::Contact& contact : contacts)
      text += (text.empty() ? "" : ", ") + message::format_contact(contact);
    return text;
  };
  message::DraftData draft{.to = joined(message.to),
                           .cc = joined(message.cc),
                           .subject = message.subject == no_subject ? std::string() : message.subject,
                           .body = message.body};
  for (const message::AttachmentRecord& attachment : message.attachments) {
    // Attachments without a content reference are left out of the draft.
    if (!attachment.content_ref) continue;
    draft.attachments.push_back({.content_id = *attachment.content_ref,
                                 .filename = attachment.filename,
                                 .mime = attachment.mime_type,
                                 .size = attachment.size});
  }
  return draft;
}

}  // namespace mail::compose
