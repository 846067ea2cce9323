/*
 * Reads MX records from a DNS-over-HTTPS JSON answer. Each entry of the "Answer" array is checked
 * for the MX type and string data, the data is split into preference and host, and the records are
 * then ordered by preference.
 */
#include "autoconfig/mx_records.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/text/ascii.h"

namespace mail::autoconfig {
namespace {

// The DNS record type number of MX.
constexpr int mx_record_type = 15;

std::optional<std::uint16_t> parse_preference(std::string_view text) {
  std::uint16_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Signs, blanks and values above 65535 all make the preference invalid, so the record is
  // dropped.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "10 mx.example.com.": the preference, then the host after the first blank.
std::optional<MxRecord> parse_record_data(std::string_view data) {
  data = orvo::text::trim_blanks(data);
  // With no blank in the data, the split falls at its end. For example, "10" gives preference 10
  // and an empty host, which no provider suffix later matches.
  const auto blank = std::ranges::find_if(data, orvo::text::is_ascii_blank);
  const auto split = static_cast<std::size_t>(blank - data.begin());
  const auto preference = parse_preference(data.substr(0, split));
  if (!preference) return std::nullopt;
  return MxRecord{.preference = *preference, .host = std::string(orvo::text::trim_blanks(data.substr(split)))};
}

std::optional<MxRecord> parse_entry(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto type = entry.find("type");
  const auto data = entry.find("data");
  // An entry missing either field, or whose fields have the wrong JSON type, is skipped rather
  // than failing the whole answer.
  if (type == entry.end() || !type->is_number() || *type != mx_record_type) return std::nullopt;
  if (data == entry.end() || !data->is_string()) return std::nullopt;
  return parse_record_data(data->get_ref<const std::string&>());
}

}  // namespace

std::vector<MxRecord> parse_mx_answer(std::string_view json_text) {
  // With exceptions off, malformed text parses to a discarded value, which is not an object, so it
  // gives no records.
  const auto answer = nlohmann::json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (!answer.is_object()) return {};
  const auto entries = answer.find("Answer");
  if (entries == answer.end() || !entries->is_array()) return {};
  std::vector<MxRecord> records;
  for (const auto& entry : *entries) {
    if (auto record = parse_entry(entry)) records.push_back(std::move(*record));
  }
  // A stable sort keeps answer order among equal preferences. For example, [20 a, 10 b, 10 c]
  // becomes [10 b, 10 c, 20 a].
  std::ranges::stable_sort(records, {}, &MxRecord::preference);
  return records;
}

}  // namespace mail::autoconfig
