/*
 * Holds one message being written: four one-line inputs for To, Cc, Bcc and Subject, a body that
 * switches between plain and rich editing, the attachments, an optional link prompt and the focus.
 * Every way of opening first empties everything through open_empty, then fills fields and chooses
 * the focus. Closing only clears the open flag, the link prompt and the focus, so the text
 * survives. draft() reads the record back from the same inputs and body.
 */
#include "compose/composer.h"

#include <algorithm>

#include "doc/draft_normalization.h"
#include "strings/strings.h"

namespace mail::compose {
namespace {

constexpr std::string_view blanks = " \t\r\n";
constexpr std::string_view link_start = "https://";

// To through Subject (1 to 4) map to slots 0 to 3. Body gives 4 and None wraps to the largest
// size_t, so at() throws for both.
std::size_t index_of(ComposerFocus field) { return static_cast<std::size_t>(field) - 1; }

// Relies on To, Cc, Bcc and Subject having the consecutive values 1 to 4.
bool is_line_field(ComposerFocus field) { return field >= ComposerFocus::To && field <= ComposerFocus::Subject; }

std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(blanks);
  if (start == std::string_view::npos) return {};
  // For "  a b \n", start is 2 and the last non-blank is at 4, so the length is 4 + 1 - 2 = 3 and
  // the result is "a b".
  return text.substr(start, text.find_last_not_of(blanks) + 1 - start);
}

orvo::ui::TextInput line_input(const orvo::ui::Theme& theme, std::string placeholder = {}) {
  return orvo::ui::TextInput::local(theme).with_placeholder(std::move(placeholder));
}

}  // namespace

Composer::Composer(const orvo::ui::Theme& theme)
    : inputs_{line_input(theme, strings::text("mail-compose-placeholder-to")), line_input(theme), line_input(theme),
              line_input(theme)},
      body_(theme),
      theme_(theme) {}

void Composer::reset() {
  open_empty();
  set_focus(ComposerFocus::To);
}

void Composer::open_empty() {
  open_ = true;
  frame.placed = false;
  for (orvo::ui::TextInput& input : inputs_) input.set_text("");
  body_.set_text("");
  show_cc_bcc_ = false;
  attachments_.clear();
  // Each opening drops any link prompt and the title subject, and leaves the body's format as it
  // was.
  link_prompt_.reset();
  title_subject_.clear();
}

void Composer::fill(const ComposerFill& fill) {
  open_empty();
  set_text(ComposerFocus::To, fill.to);
  set_text(ComposerFocus::Cc, fill.cc);
  set_text(ComposerFocus::Subject, fill.subject);
  body_.set_text(fill.body);
  // A reply or forward body begins with two blank lines before the quoted text, so the caret goes
  // to the start, where the user writes.
  body_.put_caret_at_start();
  show_cc_bcc_ = fill.show_cc_bcc;
  title_subject_ = fill.subject;
  set_focus(ComposerFocus::Body);
}

void Composer::fill_draft(const message::DraftData& draft) {
  open_empty();
  set_text(ComposerFocus::To, draft.to);
  set_text(ComposerFocus::Cc, draft.cc);
  set_text(ComposerFocus::Bcc, draft.bcc);
  set_text(ComposerFocus::Subject, draft.subject);
  body_.set_text(draft.body);
  // Entries that normalization leaves out are dropped silently here, while add_attachment refuses
  // in the same case.
  attachments_ = doc::normalize_attachments(draft.attachments);
  show_cc_bcc_ = !draft.cc.empty() || !draft.bcc.empty();
  title_subject_ = draft.subject;
  set_focus(ComposerFocus::Body);
}

void Composer::close() {
  open_ = false;
  link_prompt_.reset();
  // Setting None also takes the keyboard from every input and from the body.
  set_focus(ComposerFocus::None);
}

orvo::ui::TextInput& Composer::input(ComposerFocus field) { return inputs_.at(index_of(field)); }

const orvo::ui::TextInput& Composer::input(ComposerFocus field) const { return inputs_.at(index_of(field)); }

std::string Composer::text(ComposerFocus field) const {
  if (field == ComposerFocus::Body) return body_.text();
  return is_line_field(field) ? input(field).text() : std::string();
}

void Composer::set_text(ComposerFocus field, std::string_view text) {
  if (field == ComposerFocus::Body) body_.set_text(text);
  // None and any value outside the four fields and Body are ignored.
  if (is_line_field(field)) input(field).set_text(text);
}

void Composer::set_focus(ComposerFocus focus) {
  focus_ = focus;
  for (const ComposerFocus field : {ComposerFocus::To, ComposerFocus::Cc, ComposerFocus::Bcc, ComposerFocus::Subject}) {
    input(field).set_focused(field == focus);
  }
  body_.set_focused(focus == ComposerFocus::Body);
  // The prompt loses the keyboard whenever a real field takes it. set_focus(None) leaves the
  // prompt alone, which open_link_prompt depends on before focusing it.
  if (focus != ComposerFocus::None && link_prompt_) link_prompt_->set_focused(false);
}

void Composer::move_focus(bool backwards) {
  std::vector<ComposerFocus> order{ComposerFocus::To};
  if (show_cc_bcc_) order.insert(order.end(), {ComposerFocus::Cc, ComposerFocus::Bcc});
  order.insert(order.end(), {ComposerFocus::Subject, ComposerFocus::Body});
  const auto current = std::ranges::find(order, focus_);
  // A focus not in the order, such as None, moves to the last entry going backwards and to the
  // first going forwards.
  if (current == order.end()) {
    set_focus(backwards ? order.back() : order.front());
    return;
  }
  const auto index = static_cast<std::size_t>(current - order.begin());
  // Adding size - 1 steps back by one: with five entries and focus on To (index 0), backwards
  // gives (0 + 4) % 5 = 4, the body.
  set_focus(order[(index + (backwards ? order.size() - 1 : 1)) % order.size()]);
}

// Rows that are hidden cannot keep the keyboard.
void Composer::toggle_cc_bcc() {
  show_cc_bcc_ = !show_cc_bcc_;
  if (!show_cc_bcc_ && (focus_ == ComposerFocus::Cc || focus_ == ComposerFocus::Bcc)) set_focus(ComposerFocus::None);
}

void Composer::switch_format() { body_.set_rich(!body_.rich()); }

void Composer::open_link_prompt() {
  link_prompt_ = line_input(theme_);
  link_prompt_->set_text(link_start);
  set_focus(ComposerFocus::None);
  link_prompt_->set_focused(true);
}

void Composer::apply_link_prompt() {
  if (!link_prompt_) return;
  const std::string url(trimmed(link_prompt_->text()));
  // The prompt closes before the URL is checked, so a blank entry simply closes it.
  link_prompt_.reset();
  if (url.empty()) return;
  set_focus(ComposerFocus::Body);
  // In the plain format the focus still moves to the body, but no link is inserted.
  if (body_.rich()) body_.insert_link(url);
}

void Composer::close_link_prompt() { link_prompt_.reset(); }

std::expected<void, std::string> Composer::add_attachment(message::DraftAttachment attachment) {
  // Works on a copy, so a refused attachment leaves attachments_ as it was.
  std::vector<message::DraftAttachment> grown = attachments_;
  grown.push_back(std::move(attachment));
  std::vector<message::DraftAttachment> kept = doc::normalize_attachments(grown);
  // Any entry dropped by normalization refuses the whole addition.
  if (kept.size() < grown.size()) {
    return std::unexpected("Attachment is invalid, duplicated, or exceeds Mail's draft limits");
  }
  attachments_ = std::move(kept);
  return {};
}

message::DraftData Composer::draft() const {
  return {.to = text(ComposerFocus::To),
          .cc = text(ComposerFocus::Cc),
          .bcc = text(ComposerFocus::Bcc),
          .subject = text(ComposerFocus::Subject),
          .body = body_.text(),
          .html_body = body_.rich() ? body_.html() : std::nullopt,
          .attachments = attachments_};
}

// The title follows the subject given at opening, not later edits to the Subject field.
std::string Composer::title() const { return title_subject_.empty() ? "New message" : title_subject_; }

}  // namespace mail::compose
