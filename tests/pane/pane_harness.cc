/*
 * Builds the test fixtures. MailFixture creates a MailState with numbered accounts and inserts
 * messages with predictable sender, subject and body. PaneHarness lays one pane out in a fixed
 * rect and drives it with events, region lookups and recorded drawing. The harness, the pane and
 * the fixture share one MailState, so tests change the state directly and the pane sees the change
 * on its next event or draw.
 */
#include "pane/pane_harness.h"

#include <algorithm>
#include <stdexcept>

namespace mail::pane {

MailFixture::MailFixture(std::size_t accounts) {
  std::vector<state::AccountEntry> entries;
  // Account i gets an id and address built from i and the display name User i; zero accounts gives
  // an empty list.
  for (std::size_t i = 0; i < accounts; ++i) {
    const std::string email = "user" + std::to_string(i) + "@example.org";
    entries.push_back(
        {.id = email,
         .config = {.display_name = "User " + std::to_string(i), .email = email, .imap_host = "imap.example.org"}});
  }
  state_ = std::make_shared<state::MailState>(std::move(entries), 0, nullptr, 0);
}

// Only the fields in Message vary; sender, subject and body come from n. For example, n = 3 gives
// Sender 3, Subject 3 and a two-line body whose second line is indented. An empty message_id or
// thread_ref leaves the record's default, so such a message forms its own conversation.
message::MessageId MailFixture::add(std::uint64_t n, const Message& message) {
  message::MessageRecord record;
  record.id = {0, n};
  record.from = {.address = "sender" + std::to_string(n) + "@example.org", .name = "Sender " + std::to_string(n)};
  record.subject = "Subject " + std::to_string(n);
  record.body = "Body of\n  message " + std::to_string(n);
  record.folder = message.folder;
  record.date = message.date;
  record.read = message.read;
  record.starred = message.starred;
  if (!message.message_id.empty()) record.message_id = message.message_id;
  if (!message.thread_ref.empty()) record.thread_ref = message.thread_ref;
  state_->store.insert(std::move(record));
  return {0, n};
}

PaneHarness::PaneHarness(PaneKind kind, std::shared_ptr<state::MailState> state, orvo::ui::Rect rect, double scale)
    : scale_(scale), theme_(orvo::ui::Theme::dark(scale)), state_(state), pane_(kind, std::move(state), theme_) {
  text_.set_scale(scale);
  orvo::ui::LayoutTree tree;
  const orvo::ui::NodeId leaf = pane_.build_layout(tree, context());
  const orvo::ui::NodeId root = tree.add_node(
      {.width = orvo::ui::Dimension::points(rect.width()), .height = orvo::ui::Dimension::points(rect.height())},
      {leaf});
  tree.compute(root, {rect.width(), rect.height()});
  pane_.apply_layout(tree, leaf, rect.origin());
}

orvo::ui::FrameContext PaneHarness::context() {
  // Every frame reports a 1280 by 800 window, a default time, and the harness's text renderer and
  // scale, whatever the pane's own rect.
  return {.now = {}, .window = {1280, 800}, .text_scale = scale_, .text = text_};
}

orvo::ui::EventOutcome PaneHarness::send(const orvo::ui::Event& event) {
  // A pointer move also records its position in the shared state before the pane handles the
  // event.
  if (const auto* move = std::get_if<orvo::ui::PointerMove>(&event)) state_->pointer = move->position;
  return pane_.handle_event(event, context());
}

orvo::ui::EventOutcome PaneHarness::press(orvo::ui::Point at, orvo::ui::PointerButton button) {
  return send(orvo::ui::PointerPress{.position = at, .button = button});
}

orvo::ui::EventOutcome PaneHarness::press(PaneHitKind kind, std::size_t nth) {
  return press(region(kind, nth).rect.center());
}

std::vector<PaneHit> PaneHarness::regions() {
  // A wheel event rebuilds the regions and changes nothing else.
  pane_.handle_event(orvo::ui::Wheel{}, context());
  return pane_.hits();
}

PaneHit PaneHarness::region(PaneHitKind kind, std::size_t nth) {
  for (const PaneHit& hit : regions()) {
    // nth counts down over regions of the given kind only, so nth 0 is the first one. If none is
    // left, out_of_range is thrown and the test fails.
    if (hit.kind == kind && nth-- == 0) return hit;
  }
  throw std::out_of_range("no such region");
}

std::vector<PaneHitKind> PaneHarness::region_kinds() {
  std::vector<PaneHitKind> kinds;
  std::ranges::transform(regions(), std::back_inserter(kinds), &PaneHit::kind);
  return kinds;
}

draw::RecordingCanvas& PaneHarness::draw() {
  // Each draw replaces the previous canvas, so a reference returned by an earlier draw is left
  // dangling once the next draw runs.
  canvas_ = std::make_unique<draw::RecordingCanvas>(text_);
  pane_.draw(*canvas_);
  return *canvas_;
}

std::vector<std::string> PaneHarness::drawn_texts() const {
  std::vector<std::string> texts;
  // Reads the canvas of the most recent draw; canvas_ stays null until draw() has been called.
  std::ranges::transform(canvas_->texts, std::back_inserter(texts), &draw::DrawnText::text);
  return texts;
}

}  // namespace mail::pane
