/*
 * Splits buffered server bytes into complete SMTP replies. next rescans the buffer from its start
 * on each call and erases bytes only once a whole reply is parsed. A reply that has only partly
 * arrived is therefore read again after the next feed. Limits on line and reply size are checked
 * before waiting for more.
 */
#include "engine/smtp/reply_reader.h"

#include <algorithm>

#include "platform/text/ascii.h"

namespace mail::engine::smtp {
namespace {

// A line of only the three digits keeps the default last = true and has empty text.
struct ReplyLine {
  int code = 0;
  bool last = true;
  std::string_view text;
};

std::string malformed(std::string_view line) {
  return "the server sent something that is not an SMTP reply: " + std::string(line);
}

// "250-text" or "250 text"; a bare "250" ends a reply too.
std::expected<ReplyLine, std::string> parse_line(std::string_view line) {
  // Exactly three leading digits, the first not zero: "099" and "25x" are refused.
  if (line.size() < 3 || !std::all_of(line.begin(), line.begin() + 3, orvo::text::is_ascii_digit) || line[0] == '0') {
    return std::unexpected(malformed(line));
  }
  // For "354-go": 3*100 + 5*10 + 4 = 354.
  const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
  if (line.size() == 3) return ReplyLine{.code = code};
  if (line[3] != ' ' && line[3] != '-') return std::unexpected(malformed(line));
  return ReplyLine{.code = code, .last = line[3] == ' ', .text = line.substr(4)};
}

}  // namespace

std::expected<std::optional<Reply>, std::string> ReplyReader::next() {
  Reply reply;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = buffer_.find('\n', start);
    const std::size_t line_end = end == std::string::npos ? buffer_.size() : end + 1;
    // Checked before the test for a line end, so a line that never ends is refused once it passes
    // the limit instead of buffering without bound; the length counts the LF.
    if (line_end - start > max_reply_line) {
      return std::unexpected("the server sent a reply line longer than " + std::to_string(max_reply_line) + " bytes");
    }
    // line_end is measured from the buffer's start, so this bounds the whole reply so far, lines
    // already parsed included.
    if (line_end > max_reply_size) {
      return std::unexpected("the server sent a reply longer than " + std::to_string(max_reply_size) + " bytes");
    }
    // Nothing is consumed; the caller feeds more bytes and calls again, and parsing restarts from
    // the first line.
    if (end == std::string::npos) return std::nullopt;
    std::string_view line(buffer_.data() + start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto parsed = parse_line(line);
    if (!parsed) return std::unexpected(parsed.error());
    // Every line of one reply must carry the first line's code.
    if (!reply.lines.empty() && parsed->code != reply.code) {
      return std::unexpected("the server sent a reply whose lines carry different codes: " + std::string(line));
    }
    reply.code = parsed->code;
    reply.lines.emplace_back(parsed->text);
    start = line_end;
    if (parsed->last) {
      // Only this reply's bytes are removed; any that follow stay for the next call.
      buffer_.erase(0, start);
      return reply;
    }
  }
}

}  // namespace mail::engine::smtp
