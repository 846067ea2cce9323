/*
 * Replaces placeholders one name at a time, each name at every place it occurs, left to right.
 */
#include "integration/text_template.h"

namespace orvo::test_servers {

std::string fill_template(std::string_view pattern, TemplateValues values) {
  std::string text(pattern);
  for (const auto& [name, value] : values) {
    const std::string placeholder = "{" + std::string(name) + "}";
    std::size_t at = 0;
    while ((at = text.find(placeholder, at)) != std::string::npos) {
      text.replace(at, placeholder.size(), value);
      // Resuming after the inserted value means a value that contains its own placeholder is not
      // replaced again and cannot loop forever.
      at += value.size();
    }
  }
  return text;
}

}  // namespace orvo::test_servers
