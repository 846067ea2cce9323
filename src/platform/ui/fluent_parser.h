#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/fluent_pattern.h"

namespace orvo::ui {

struct FluentMessage {
  std::string key;
  FluentPattern pattern;
};

// Reads the part of the Fluent syntax that the program's resources use: messages
// "key = value" whose values may hold `{ $variable }` placeables and select
// expressions on a variable, comment lines starting with "#", "##" or "###", and blank
// lines. A select expression runs over the lines that follow its "->", one variant a
// line, up to its closing brace:
//
//   synced = { $count ->
//       [one] Synced one message
//      *[other] Synced { $count } messages
//   }
//
// Anything else (text over several lines, attributes, terms, functions) is refused
// with the line it appears on, rather than shown half-read.
std::expected<std::vector<FluentMessage>, std::string> parse_fluent(std::string_view resource);

}  // namespace orvo::ui
