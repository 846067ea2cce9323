/*
 * Estimates how much memory a parsed response occupies, so that a command's kept answers can be
 * capped. An overload set adds the heap storage behind each string, vector and optional, recursing
 * into vector elements that are not numbers. The HeldElsewhere visitor picks out the fields of
 * each response alternative. held_memory adds the response object's own size on top.
 */
#include "engine/imap/response_memory.h"

#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace mail::engine::imap {
namespace {

// Short strings live inside the string object itself.
std::size_t held_elsewhere(const std::string& text) {
  // A string whose capacity is larger than a default-constructed one's is taken to have left the
  // inline buffer, and its heap block counts as capacity plus one for the terminator. For example,
  // a 100-character string with capacity 100 counts 101, while a short flag counts 0 beyond its
  // object.
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t held_elsewhere(const ResponseCode& code) {
  return held_elsewhere(code.name) + held_elsewhere(code.arguments);
}

std::size_t held_elsewhere(const Namespace& space) { return held_elsewhere(space.prefix); }

template <class T>
std::size_t held_elsewhere(const std::vector<T>& items) {
  // Capacity rather than size, because reserved slots are allocated too. Each slot counts
  // sizeof(T), and a string element's own heap block is added in the loop below.
  std::size_t size = items.capacity() * sizeof(T);
  // Numbers such as SEARCH results hold nothing further and have no overload of their own, so the
  // per-item pass is compiled out for them.
  if constexpr (!std::is_arithmetic_v<T>) {
    for (const T& item : items) size += held_elsewhere(item);
  }
  return size;
}

template <class T>
std::size_t held_elsewhere(const std::optional<T>& value) {
  // An empty optional adds nothing: its inline part is already inside the object that contains it.
  return value ? held_elsewhere(*value) : 0;
}

struct HeldElsewhere {
  std::size_t operator()(const StatusResponse& status) const {
    return held_elsewhere(status.tag) + held_elsewhere(status.code) + held_elsewhere(status.text);
  }
  std::size_t operator()(const ContinuationRequest& request) const { return held_elsewhere(request.text); }
  std::size_t operator()(const Capabilities& capabilities) const { return held_elsewhere(capabilities.names); }
  std::size_t operator()(const MailboxFlags& flags) const { return held_elsewhere(flags.flags); }
  // These carry only fixed-size fields, which sizeof(Response) already covers.
  std::size_t operator()(const MessageCount&) const { return 0; }
  std::size_t operator()(const Expunged&) const { return 0; }
  std::size_t operator()(const FetchedMessage& message) const {
    return held_elsewhere(message.flags) + held_elsewhere(message.body);
  }
  std::size_t operator()(const ListedMailbox& mailbox) const {
    return held_elsewhere(mailbox.attributes) + held_elsewhere(mailbox.name) + held_elsewhere(mailbox.sent_name);
  }
  std::size_t operator()(const Namespaces& spaces) const {
    return held_elsewhere(spaces.personal) + held_elsewhere(spaces.other_users) + held_elsewhere(spaces.shared);
  }
  std::size_t operator()(const SearchResult& result) const { return held_elsewhere(result.numbers); }
  std::size_t operator()(const OtherUntagged& other) const { return held_elsewhere(other.text); }
};

}  // namespace

// sizeof(Response) is the size of the whole variant, so every response counts its largest
// alternative's inline size, whichever alternative it holds.
std::size_t held_memory(const Response& response) { return sizeof(Response) + std::visit(HeldElsewhere{}, response); }

}  // namespace mail::engine::imap
