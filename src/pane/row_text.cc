#include "pane/row_text.h"

#include "message/subject.h"
#include "pane/reader_conversation.h"
#include "platform/text/ascii.h"
#include "platform/text/utf8.h"

namespace mail::pane {
namespace {

// A row never shows more than a line's width; the rest of a long body need not be read.
constexpr std::size_t preview_limit = 512;
// Rows are painted every frame: a body of blank lines is read only this many times the
// limit far, not to its end, in search of something to show.
constexpr std::size_t blank_allowance = 16;

}  // namespace

std::string one_line(std::string_view text, std::size_t limit) {
  std::string line;
  bool pending_blank = false;
  const std::size_t read_limit = limit * blank_allowance;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if ((line.size() >= limit || at >= read_limit) && !orvo::text::is_continuation_byte(c)) break;
    if (orvo::text::is_ascii_blank(c)) {
      pending_blank = !line.empty();
      continue;
    }
    if (pending_blank) line += ' ';
    pending_blank = false;
    line += c;
  }
  return line;
}

std::string sender_text(const message::Contact& sender) {
  return sender.name && !sender.name->empty() ? *sender.name : sender.address;
}

std::string joined_contacts(const std::vector<message::Contact>& contacts,
                            std::string (*write)(const message::Contact&)) {
  std::string text;
  for (const message::Contact& contact : contacts) {
    if (!text.empty()) text += ", ";
    text += write(contact);
  }
  return text;
}

std::string subject_text(const message::MessageRecord& message) {
  return one_line(message::base_subject(message.subject), preview_limit);
}

std::string snippet_text(const message::MessageRecord& message) { return one_line(message.body, preview_limit); }

}  // namespace mail::pane
