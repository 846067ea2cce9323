#pragma once

#include "message/message_record.h"
#include "platform/ui/access_node.h"

namespace mail::pane {

// One message of the conversation being read, for a listener: its sender, To and Cc
// recipients with their addresses, full date, attachments with their sizes and the
// text of its body. An HTML message gives the same safe text the reader falls back
// to, never its markup.
orvo::ui::AccessNode message_access_node(const message::MessageRecord& message);

}  // namespace mail::pane
