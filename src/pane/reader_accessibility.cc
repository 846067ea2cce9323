/*
 * Builds the reading pane's accessibility tree from the mail state alone. reader_accessibility
 * picks one of three shapes: a selection notice while bulk mode is on, a document for the selected
 * message while the store still holds it, or a placeholder. The message document carries one
 * action per fixed toolbar command and one per attachment, each identified by a string that embeds
 * the message id. It also has one child node for each message of its conversation.
 */
#include "pane/reader_accessibility.h"

#include <array>
#include <string_view>

#include "pane/message_access.h"
#include "pane/reader_conversation.h"
#include "pane/reader_notices.h"
#include "pane/row_text.h"
#include "platform/format/bytes.h"
#include "state/message_commands.h"

namespace mail::pane {
namespace {

using orvo::ui::AccessNode;
using orvo::ui::AccessRole;

// Pairs the label a listener hears with the command word that ends the action id.
struct ReaderAction {
  std::string_view label;
  std::string_view command;
};

// Actions are offered in this order.
constexpr std::array<ReaderAction, 5> message_actions{{
    {"Reply", "reply"},
    {"Archive", "archive"},
    {"Delete", "delete"},
    {"Toggle star", "star"},
    {"Toggle read", "read"},
}};

// Example: the command archive on a message whose id prints as X yields mail.reader:X:archive.
orvo::ui::AccessAction action(std::string label, const message::MessageId& id, std::string_view command) {
  return {std::move(label), "mail.reader:" + id.to_string() + ":" + std::string(command)};
}

std::string message_description(const state::MailState& state, const message::MessageRecord& message,
                                std::size_t conversation_size) {
  // Preview is mentioned only while preview mode is on and this very message is the previewed one.
  const bool previewing = state.preview && state.previewed == message.id;
  return "Current message from " + sender_text(message.from) + "; " + state::messages_phrase(conversation_size) +
         " in this conversation" + (previewing ? "; previewing without changing its read state" : "");
}

AccessNode reading(const state::MailState& state, const message::MessageRecord& message) {
  // The conversation is gathered from the store around the message, and its size feeds the
  // description.
  const Conversation conversation = reader_conversation(state.store, message.id);
  AccessNode node{.role = AccessRole::Document,
                  .label = "Reading: " + message.subject,
                  .description = message_description(state, message, conversation.size())};
  for (const ReaderAction& command : message_actions) {
    node.actions.push_back(action(std::string(command.label), message.id, command.command));
  }
  // Attachments are addressed by their position in the message's list, so the command for the
  // third one is save-attachment:2.
  for (std::size_t index = 0; index < message.attachments.size(); ++index) {
    const message::AttachmentRecord& attachment = message.attachments[index];
    node.actions.push_back(
        action("Save attachment " + attachment.filename + " (" + orvo::format::bytes(attachment.size) + ")",
               message.id, "save-attachment:" + std::to_string(index)));
  }
  // Every message is there in full, folded or not: a listener cannot glance at a snippet.
  for (const message::MessageRecord* shown : conversation) node.children.push_back(message_access_node(*shown));
  return node;
}

// The value gives the bare count, and the label gives the notice title drawn on screen.
AccessNode selecting(std::size_t selected) {
  return {.role = AccessRole::Document,
          .label = bulk_notice_title(selected),
          .value = std::to_string(selected) + " selected",
          .description = std::string(bulk_notice_hint)};
}

}  // namespace

AccessNode reader_accessibility(const state::MailState& state) {
  // Bulk mode is checked before the selection, in the same order the pane draws them.
  if (state.bulk_mode) return selecting(state.bulk_selection.size());
  // A selected id the store no longer holds falls through to the placeholder.
  const message::MessageRecord* message = state.selected ? state.store.find(*state.selected) : nullptr;
  if (message != nullptr) return reading(state, *message);
  return {.role = AccessRole::Document,
          .label = "No conversation selected",
          .description = std::string(no_conversation_hint)};
}

}  // namespace mail::pane
