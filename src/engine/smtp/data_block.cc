/*
 * Turns a message into the bytes sent after DATA: line breaks made canonical, leading dots
 * doubled, and the terminating "." line appended.
 */
#include "engine/smtp/data_block.h"

#include "engine/smtp/crlf_lines.h"

namespace mail::engine::smtp {

namespace {

constexpr std::string_view line_end = "\r\n";
constexpr std::string_view end_of_data = ".\r\n";

}  // namespace

std::string data_block(std::string_view message) {
  std::string lines = with_crlf_line_breaks(message);
  // An empty message gets no line end, so its block is just ".\r\n".
  if (!lines.empty() && !lines.ends_with(line_end)) lines += line_end;
  std::string block;
  block.reserve(lines.size() + end_of_data.size());
  for (std::size_t start = 0; start < lines.size();) {
    // Every line ends in CRLF by now, so find never returns npos here.
    const std::size_t next = lines.find(line_end, start) + line_end.size();
    // Trace: "a\r\n.b\r\n" becomes "a\r\n..b\r\n.\r\n".
    if (lines[start] == '.') block += '.';
    block.append(lines, start, next - start);
    start = next;
  }
  return block += end_of_data;
}

}  // namespace mail::engine::smtp
