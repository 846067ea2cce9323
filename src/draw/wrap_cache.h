#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/text_renderer.h"
#include "platform/ui/text_style.h"

namespace mail::draw {

// Wrapped paragraphs kept from one frame to the next. A view that lays out all its
// text each frame to know its height would otherwise measure it word by word every
// time, which costs far more than drawing the rows in sight. What a frame does not ask
// for is forgotten by the end of the next, so the cache holds about what is shown.
class WrapCache {
 public:
  // Starts a frame: what the frame before last used and the last did not is dropped.
  void begin_frame();

  // `wrap_text` of the same arguments, measured by the same `text` renderer each frame.
  // The rows stay valid until the next frame begins.
  const std::vector<std::string>& wrap(const orvo::ui::TextRenderer& text, std::string_view paragraph,
                                       const orvo::ui::TextStyle& style, double max_width);

 private:
  struct Key {
    std::string paragraph;
    orvo::ui::TextStyle style;  // scaled, so a change of text scale wraps again
    double max_width = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  using Rows = std::unordered_map<Key, std::vector<std::string>, KeyHash>;

  Rows current_;
  Rows previous_;
};

}  // namespace mail::draw
