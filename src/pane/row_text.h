#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "message/message_record.h"

namespace mail::pane {

// `text` on one line: every run of white space becomes one blank, none at either
// end. Stops after about `limit` bytes, on a character boundary, or once 16 times
// `limit` bytes of `text` have been read, so a body of blanks costs no more than one of words.
std::string one_line(std::string_view text, std::size_t limit);

// What a list row shows of a message.
std::string sender_text(const message::Contact& sender);
// Contacts joined with ", ", each written by `write` (`sender_text`, or the full form
// with the address).
std::string joined_contacts(const std::vector<message::Contact>& contacts,
                            std::string (*write)(const message::Contact&));
std::string subject_text(const message::MessageRecord& message);
std::string snippet_text(const message::MessageRecord& message);

}  // namespace mail::pane
