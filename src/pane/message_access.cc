#include "pane/message_access.h"

#include "draw/body_excerpt.h"
#include "message/contact_format.h"
#include "message/date_format.h"
#include "pane/row_text.h"
#include "platform/format/bytes.h"

namespace mail::pane {
namespace {

using orvo::ui::AccessNode;
using orvo::ui::AccessRole;

AccessNode field(std::string label, std::string value) {
  return {.role = AccessRole::Text, .label = std::move(label), .value = std::move(value)};
}

AccessNode attachment_list(const std::vector<message::AttachmentRecord>& attachments) {
  AccessNode list{.role = AccessRole::List, .label = "Attachments"};
  for (const message::AttachmentRecord& attachment : attachments) {
    list.children.push_back(
        {.role = AccessRole::ListItem, .label = attachment.filename, .value = orvo::format::bytes(attachment.size)});
  }
  return list;
}

// What the reader shows of the body, in the same words: a listener is not handed
// more text than a screen could show.
std::string shown_body(std::string_view body) {
  const draw::BodyExcerpt shown = draw::body_excerpt(body);
  std::string text(shown.text);
  if (shown.note) text += "\n\n" + *shown.note;
  return text;
}

}  // namespace

AccessNode message_access_node(const message::MessageRecord& message) {
  const std::string date = message::format_full_date(message.date);
  AccessNode node{.role = AccessRole::Group, .label = "Message from " + sender_text(message.from) + ", " + date};
  node.children.push_back(field("From", message::format_contact(message.from)));
  if (!message.to.empty()) node.children.push_back(field("To", joined_contacts(message.to, message::format_contact)));
  if (!message.cc.empty()) node.children.push_back(field("Cc", joined_contacts(message.cc, message::format_contact)));
  node.children.push_back(field("Date", date));
  if (!message.attachments.empty()) node.children.push_back(attachment_list(message.attachments));
  // The record's text body is what the safe text view shows of an HTML message.
  node.children.push_back(field("Message text", shown_body(message.body)));
  return node;
}

}  // namespace mail::pane
