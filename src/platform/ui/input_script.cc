/*
 * Turns a text script into input steps. split_steps cuts the script at newlines and at ';' not
 * escaped, and each step is trimmed and skipped when it is empty or starts with '#'. parse_step
 * dispatches on the first word and produces key presses, composition events, pointer events,
 * semantic actions or pauses. One step can yield several, as "type" and "click" do, and all are
 * flattened in order; the first bad step fails the whole script.
 */
#include "platform/ui/input_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/text/ascii.h"
#include "platform/text/utf8.h"

namespace orvo::ui {
namespace {

using Words = std::vector<std::string_view>;

// Steps end at newlines and at ';' not preceded by a backslash.
std::vector<std::string> split_steps(std::string_view script) {
  // Starts with one empty step so the first characters have somewhere to go; separators in a row
  // leave empty steps, which parse_input_script skips.
  std::vector<std::string> steps(1);
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    // Only "\;" is an escape: "type a\;b; key Enter" gives "type a;b" and " key Enter", and any
    // other backslash is kept.
    if (c == '\\' && i + 1 < script.size() && script[i + 1] == ';') {
      steps.back() += ';';
      ++i;
    } else if (c == ';' || c == '\n') {
      steps.emplace_back();
    } else {
      steps.back() += c;
    }
  }
  return steps;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

Words split_words(std::string_view text) {
  Words words;
  std::size_t position = 0;
  // Only spaces separate words, and runs of them yield no empty words: "click  5 6" gives three.
  while ((position = text.find_first_not_of(' ', position)) != std::string_view::npos) {
    const auto end = std::min(text.find(' ', position), text.size());
    words.push_back(text.substr(position, end - position));
    position = end;
  }
  return words;
}

std::optional<double> number(std::string_view text) {
  double value = 0;
  // The whole text must be a number: "12" and "-1.5" pass, while "12px", "+1" and empty text do
  // not.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Key> named_key(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Key>, 25> names{{
      {"enter", Key::Enter},   {"return", Key::Enter},  {"escape", Key::Escape}, {"esc", Key::Escape},
      {"tab", Key::Tab},       {"backspace", Key::Backspace}, {"delete", Key::Delete}, {"up", Key::Up},
      {"down", Key::Down},     {"left", Key::Left},     {"right", Key::Right},   {"home", Key::Home},
      {"end", Key::End},       {"pageup", Key::PageUp}, {"pagedown", Key::PageDown}, {"f1", Key::F1},
      {"f2", Key::F2},         {"f3", Key::F3},         {"f4", Key::F4},         {"f5", Key::F5},
      {"f6", Key::F6},         {"f7", Key::F7},         {"f8", Key::F8},         {"f9", Key::F9},
      {"f10", Key::F10},
  }};
  // Names match in any case; F11 and F12 are checked outside the table.
  const std::string key = text::ascii_lowered(name);
  if (key == "f11") return Key::F11;
  if (key == "f12") return Key::F12;
  const auto found = std::ranges::find(names, key, &std::pair<std::string_view, Key>::first);
  if (found == names.end()) return std::nullopt;
  return found->second;
}

std::expected<KeyPress, std::string> parse_key(std::string_view key_name) {
  KeyPress press;
  // The last part is the key itself, so "Ctrl++" is Ctrl with "+".
  while (key_name.size() > 1) {
    const auto plus = key_name.find('+');
    // Stops at the key: "Ctrl+Shift+a" peels off ctrl and shift and leaves "a", and a trailing
    // '+', as in "a+", is not taken as a separator.
    if (plus == std::string_view::npos || plus == key_name.size() - 1) break;
    const std::string modifier = text::ascii_lowered(key_name.substr(0, plus));
    if (modifier == "shift") press.modifiers.shift = true;
    else if (modifier == "ctrl" || modifier == "control") press.modifiers.ctrl = true;
    else if (modifier == "alt") press.modifiers.alt = true;
    else if (modifier == "meta" || modifier == "cmd" || modifier == "super") press.modifiers.meta = true;
    else return std::unexpected("unknown modifier \"" + std::string(key_name.substr(0, plus)) + "\"");
    key_name.remove_prefix(plus + 1);
  }
  if (key_name.empty()) return std::unexpected("a key needs a name");
  // "space" becomes a press that types " " rather than a named key.
  if (text::ascii_lowered(key_name) == "space") {
    press.text = " ";
    return press;
  }
  // Named keys need more than one character, so a single character falls through to typed text.
  if (auto key = named_key(key_name); key && key_name.size() > 1) {
    press.key = *key;
    return press;
  }
  if (!text::is_valid_utf8(key_name) || text::code_point_count(key_name) != 1) {
    return std::unexpected("unknown key \"" + std::string(key_name) + "\"");
  }
  press.text = std::string(key_name);
  // ASCII letters follow Shift: "Shift+a" and "Shift+A" type "A", and "A" alone types "a"; other
  // characters are kept as given.
  if (press.text.size() == 1 && text::is_ascii_letter(press.text[0])) {
    press.text[0] = press.modifiers.shift ? text::ascii_upper(press.text[0]) : text::ascii_lower(press.text[0]);
  }
  return press;
}

std::vector<ScriptStep> typed(std::string_view characters) {
  std::vector<ScriptStep> steps;
  while (!characters.empty()) {
    // One press without modifiers for each code point: "héllo" gives five presses, the one for "é"
    // carrying two bytes.
    const std::size_t length = text::decode_code_point(characters).length;
    steps.emplace_back(Event{KeyPress{.text = std::string(characters.substr(0, length))}});
    characters.remove_prefix(length);
  }
  return steps;
}

std::optional<Point> point(const Words& words) {
  if (words.size() < 3) return std::nullopt;
  const auto x = number(words[1]);
  const auto y = number(words[2]);
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

PointerButton button(const Words& words) {
  // Any fourth word other than "right", "left" included, means the primary button.
  return words.size() > 3 && words[3] == "right" ? PointerButton::Secondary : PointerButton::Primary;
}

std::expected<std::vector<ScriptStep>, std::string> pointer_steps(const Words& words) {
  const auto at = point(words);
  // Checked for every pointer verb, so a bare "wheel" reports missing X and Y before its DY.
  if (!at) return std::unexpected("\"" + std::string(words[0]) + "\" needs X and Y");
  const std::string_view verb = words[0];
  if (verb == "move") return std::vector<ScriptStep>{Event{PointerMove{*at}}};
  if (verb == "press") return std::vector<ScriptStep>{Event{PointerPress{*at, button(words)}}};
  if (verb == "release") return std::vector<ScriptStep>{Event{PointerRelease{*at, button(words)}}};
  // A click is a move to the point, followed by a press and a release there.
  if (verb == "click") {
    return std::vector<ScriptStep>{Event{PointerMove{*at}}, Event{PointerPress{*at, button(words)}},
                                   Event{PointerRelease{*at, button(words)}}};
  }
  // wheel X Y DY [DX] [pixels]
  Wheel wheel{.position = *at};
  const auto dy = words.size() > 3 ? number(words[3]) : std::nullopt;
  if (!dy) return std::unexpected("\"wheel\" needs X, Y and DY");
  wheel.dy = *dy;
  // The extra words may come in any order: "wheel 10 20 -3 1 pixels" gives dy -3 and dx 1 in
  // pixels, and a later number replaces an earlier DX.
  for (std::size_t i = 4; i < words.size(); ++i) {
    if (words[i] == "pixels") wheel.unit = WheelUnit::Pixels;
    else if (auto dx = number(words[i])) wheel.dx = *dx;
    else return std::unexpected("unknown wheel argument \"" + std::string(words[i]) + "\"");
  }
  return std::vector<ScriptStep>{Event{wheel}};
}

std::expected<SemanticAction, std::string> semantic_action(std::string_view rest) {
  const Words words = split_words(rest);
  if (words.empty()) return std::unexpected("\"action\" needs an id");
  SemanticAction action{.id = std::string(words[0])};
  // An id alone leaves the kind at its default.
  if (words.size() == 1) return action;
  const std::string kind = text::ascii_lowered(words[1]);
  if (kind == "invoke") action.kind = SemanticKind::Invoke;
  else if (kind == "focus") action.kind = SemanticKind::Focus;
  else if (kind == "expand") action.kind = SemanticKind::Expand;
  else if (kind == "collapse") action.kind = SemanticKind::Collapse;
  else if (kind == "set") {
    action.kind = SemanticKind::SetValue;
    // The words are views into `rest`; searching for "set" would find it inside an id.
    const auto value_start = static_cast<std::size_t>(words[1].data() - rest.data()) + words[1].size() + 1;
    action.value = value_start < rest.size() ? std::string(rest.substr(value_start)) : std::string();
  } else {
    return std::unexpected("unknown action kind \"" + std::string(words[1]) + "\"");
  }
  return action;
}

std::expected<std::vector<ScriptStep>, std::string> parse_step(std::string_view step) {
  // Only the first space separates the verb, so "type  a" types " a"; the step was already
  // trimmed, so no trailing spaces remain.
  const auto space = step.find(' ');
  const std::string_view verb = step.substr(0, space);
  const std::string_view rest = space == std::string_view::npos ? std::string_view() : step.substr(space + 1);
  if (verb == "type") return typed(rest);
  if (verb == "compose") return std::vector<ScriptStep>{Event{Composition{.preedit = std::string(rest)}}};
  if (verb == "commit") return std::vector<ScriptStep>{Event{Composition{.commit = std::string(rest)}}};
  if (verb == "key") {
    auto press = parse_key(trimmed(rest));
    if (!press) return std::unexpected(press.error());
    return std::vector<ScriptStep>{Event{*press}};
  }
  if (verb == "action") {
    auto action = semantic_action(rest);
    if (!action) return std::unexpected(action.error());
    return std::vector<ScriptStep>{*action};
  }
  if (verb == "wait") {
    const auto ms = number(trimmed(rest));
    if (!ms || *ms < 0) return std::unexpected("\"wait\" needs milliseconds");
    // Fractions are truncated: "wait 2.7" pauses 2 ms.
    return std::vector<ScriptStep>{Pause{std::chrono::milliseconds(static_cast<long>(*ms))}};
  }
  if (verb == "move" || verb == "click" || verb == "press" || verb == "release" || verb == "wheel") {
    // The whole step is split again so that words[0] is the verb, with X and Y after it.
    return pointer_steps(split_words(step));
  }
  return std::unexpected("unknown step \"" + std::string(verb) + "\"");
}

}  // namespace

std::expected<std::vector<ScriptStep>, std::string> parse_input_script(std::string_view script) {
  std::vector<ScriptStep> steps;
  for (const std::string& raw : split_steps(script)) {
    const std::string_view step = trimmed(raw);
    if (step.empty() || step.front() == '#') continue;
    auto parsed = parse_step(step);
    // The message quotes the trimmed step that failed.
    if (!parsed) return std::unexpected("input script: " + parsed.error() + " in \"" + std::string(step) + "\"");
    std::ranges::move(*parsed, std::back_inserter(steps));
  }
  return steps;
}

}  // namespace orvo::ui
