#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compose/composer_body.h"
#include "compose/composer_fill.h"
#include "message/draft_data.h"
#include "platform/ui/geometry.h"
#include "platform/ui/text_input.h"
#include "platform/ui/theme.h"

namespace mail::compose {

// What has the keyboard in the composer.
enum class ComposerFocus : std::uint8_t { None = 0, To = 1, Cc = 2, Bcc = 3, Subject = 4, Body = 5 };

// Where the sheet lies in the window; `placed` is cleared to place it again on the
// next layout.
struct SheetFrame {
  bool placed = false;
  bool docked = false;
  orvo::ui::Rect rect;
};

// The message being written: its fields, format, attachments and link prompt. It is
// open or closed; closing keeps what it holds, and opening it for another message
// resets it first.
class Composer {
 public:
  explicit Composer(const orvo::ui::Theme& theme);

  [[nodiscard]] bool is_open() const { return open_; }
  // Opens on a new empty message, in the current format.
  void reset();
  // Opens on a reply or a forward.
  void fill(const ComposerFill& fill);
  // Opens on a stored draft: its fields and attachments, with the Cc and Bcc rows
  // shown when either holds anything.
  void fill_draft(const message::DraftData& draft);
  void close();

  // The four one-line fields; `field` is one of To, Cc, Bcc and Subject.
  [[nodiscard]] orvo::ui::TextInput& input(ComposerFocus field);
  [[nodiscard]] const orvo::ui::TextInput& input(ComposerFocus field) const;
  [[nodiscard]] ComposerBody& body() { return body_; }
  [[nodiscard]] const ComposerBody& body() const { return body_; }
  // Any of the four fields or the body.
  [[nodiscard]] std::string text(ComposerFocus field) const;
  void set_text(ComposerFocus field, std::string_view text);

  [[nodiscard]] ComposerFocus focus() const { return focus_; }
  void set_focus(ComposerFocus focus);

  // Tab order: To, Cc and Bcc while shown, Subject, the body, and round again.
  void move_focus(bool backwards);

  [[nodiscard]] bool show_cc_bcc() const { return show_cc_bcc_; }
  void toggle_cc_bcc();

  [[nodiscard]] bool plain_text() const { return !body_.rich(); }
  // Follows the saved preference; the text stays.
  void set_plain_text(bool plain) { body_.set_rich(!plain); }
  // The format button: the body keeps its text and, if it had it, the focus.
  void switch_format();

  [[nodiscard]] const std::optional<orvo::ui::TextInput>& link_prompt() const { return link_prompt_; }
  [[nodiscard]] std::optional<orvo::ui::TextInput>& link_prompt() { return link_prompt_; }
  void open_link_prompt();
  // Closes the prompt; a link that is not blank sends the focus to the body, which
  // inserts it in the rich format.
  void apply_link_prompt();
  void close_link_prompt();

  [[nodiscard]] const std::vector<message::DraftAttachment>& attachments() const { return attachments_; }
  // Adds a staged file, or refuses when the list would then break a draft's rules.
  std::expected<void, std::string> add_attachment(message::DraftAttachment attachment);

  // The record that is saved or sent: the fields as typed, the body and the attachments.
  [[nodiscard]] message::DraftData draft() const;
  // The sheet's title: the subject the composer was opened with, or "New message".
  [[nodiscard]] std::string title() const;

  SheetFrame frame;

 private:
  void open_empty();

  std::array<orvo::ui::TextInput, 4> inputs_;
  ComposerBody body_;
  std::optional<orvo::ui::TextInput> link_prompt_;
  std::vector<message::DraftAttachment> attachments_;
  const orvo::ui::Theme& theme_;
  std::string title_subject_;
  ComposerFocus focus_ = ComposerFocus::None;
  bool open_ = false;
  bool show_cc_bcc_ = false;
};

}  // namespace mail::compose
