// Arbitrary server bytes through both readers of discovery answers: as an
// autoconfiguration document and as a DNS-over-HTTPS JSON answer. Besides not
// crashing and ending, a document may only give settings with both hosts, and the MX
// records must come out in order of preference.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "autoconfig/autoconfig_document.h"
#include "autoconfig/mx_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto settings = mail::autoconfig::parse_autoconfig_document(bytes)) {
    if (settings->imap_host.empty() || settings->smtp_host.empty()) std::abort();
  }
  const auto records = mail::autoconfig::parse_mx_answer(bytes);
  if (!std::ranges::is_sorted(records, {}, &mail::autoconfig::MxRecord::preference)) std::abort();
  return 0;
}
