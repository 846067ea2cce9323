/*
 * Maps an attachment's filename to a MIME type from its last extension, compared without regard to
 * ASCII case against a fixed table. Any extension the table lacks gives application/octet-stream.
 */
#include "message/mime_type.h"

#include <algorithm>
#include <array>

#include "platform/text/ascii.h"

namespace mail::message {
namespace {

struct ExtensionType {
  std::string_view extension;
  std::string_view mime_type;
};

// The newer office formats deliberately map to the older types.
constexpr std::array<ExtensionType, 23> known_types{{
    {"pdf", "application/pdf"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"svg", "image/svg+xml"},
    {"txt", "text/plain"},
    {"log", "text/plain"},
    {"md", "text/markdown"},
    {"csv", "text/csv"},
    {"html", "text/html"},
    {"htm", "text/html"},
    {"ics", "text/calendar"},
    {"zip", "application/zip"},
    {"tar", "application/x-tar"},
    {"gz", "application/gzip"},
    {"doc", "application/msword"},
    {"docx", "application/msword"},
    {"xls", "application/vnd.ms-excel"},
    {"xlsx", "application/vnd.ms-excel"},
    {"ppt", "application/vnd.ms-powerpoint"},
    {"pptx", "application/vnd.ms-powerpoint"},
    {"json", "application/json"},
}};

// Takes the text after the last dot, so "Report.TAR.GZ" yields "gz". A name with no dot is taken
// whole as its extension, and a trailing dot yields an empty extension that matches no entry.
std::string lowered_extension(std::string_view filename) {
  const std::size_t dot = filename.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? filename : filename.substr(dot + 1);
  return orvo::text::ascii_lowered(extension);
}

}  // namespace

std::string mime_type_for(std::string_view filename) {
  const std::string extension = lowered_extension(filename);
  // Matches the lowered extension exactly against each entry in table order; every entry is
  // lowercase, which is why the lowering is needed.
  const auto found = std::ranges::find(known_types, extension, &ExtensionType::extension);
  if (found == known_types.end()) return "application/octet-stream";
  return std::string(found->mime_type);
}

}  // namespace mail::message
