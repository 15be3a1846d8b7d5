/*
 * Looks the upper-cased key up among the number keys, then the text keys; the first entry whose
 * name matches settles the result, and its field is assigned only once the value has passed that
 * entry's checks.
 */
#include "cli/set_option.h"

#include <charconv>

#include "config/config_keys.h"
#include "config/config_line.h"
#include "platform/translate.h"
#include "texts/messages.h"

namespace cli {

namespace {

// "TAB_WIDTH" matches the table's "TAB_WIDTH=".
bool names(const char* table_key, const std::string& key) {
  const std::string_view k(table_key);
  // The length test makes the match exact: TAB fails against "TAB_WIDTH=", and so does a key typed
  // with its own "=".
  return k.size() == key.size() + 1 && k.substr(0, key.size()) == key;
}

}  // namespace

bool apply_set(settings::Settings& s, const std::string& key_typed, const std::string& value,
               std::string& error) {
  std::string key = key_typed;
  settings::upper_ascii(key);
  for (const settings::NumberKey& k : settings::number_keys) {
    if (!names(k.key, key)) continue;
    const settings::Bounds b = settings::bounds_of(k, s);
    int n = 0;
    const char* end = value.data() + value.size();
    // Parsing stops after the digits, so "80x" leaves ptr short of end and is refused; a leading
    // "+" or blank gives an error at once.
    const auto [ptr, ec] = std::from_chars(value.data(), end, n);
    if (value.empty() || ec != std::errc() || ptr != end || n < b.low || n > b.high) {
      error = texts::fill(platform::tr("--set %1 needs a whole number from %2 to %3, not '%4'"),
                          {key, std::to_string(b.low), std::to_string(b.high), value});
      return false;
    }
    s.*(k.value) = static_cast<std::int16_t>(n);
    return true;
  }
  for (const settings::TextKey& k : settings::text_keys) {
    if (!names(k.key, key)) continue;
    if (value.size() > k.max_length) {
      error = texts::fill(platform::tr("--set %1 takes at most %2 characters"),
                          {key, std::to_string(k.max_length)});
      return false;
    }
    s.*(k.value) = value;
    return true;
  }
  error = texts::fill(platform::tr("unknown configuration key '%1'"), {key_typed});
  return false;
}

}  // namespace cli
