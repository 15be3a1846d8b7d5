#include <filesystem>
#include <fstream>

#include "config/config.h"
#include "config/config_keys.h"
#include "config/print_choices.h"

namespace settings {
namespace {

enum class Presence { missing, regular, unusable };

// Only a missing file means "use the defaults quietly"; anything else that is
// there but cannot be read (a directory, a FIFO, no permission) is reported.
// A FIFO is never opened, so loading can never hang on one.
Presence presence_of(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return Presence::missing;
  if (ec || status.type() != std::filesystem::file_type::regular) return Presence::unusable;
  return Presence::regular;
}

void end_load() {
  call_hook(config_hooks().clear_starting_up);
  apply_sound();
}

}  // namespace

void clamp_setting(std::int16_t& setting, std::int16_t low, std::int16_t high,
                   std::int16_t fallback) {
  if (setting < low || setting > high) setting = fallback;
}

bool read_config(std::istream& stream, Settings& s) {
  static const Settings defaults;
  Settings loaded = s;
  bool failed = false;
  auto lookup = [&](const char* key) {
    auto value = find_key_value(stream, key);
    failed = failed || stream.bad();  // the next rewind clears the flag
    return value;
  };
  for (const NumberKey& k : number_keys)
    if (auto value = lookup(k.key)) loaded.*(k.value) = decimal_value(*value);
  for (const TextKey& k : text_keys) {
    const auto value = lookup(k.key);
    loaded.*(k.value) = value && value->size() <= k.max_length ? *value : defaults.*(k.value);
  }
  if (failed) return false;
  for (const NumberKey& k : number_keys) {
    const Bounds b = bounds_of(k, loaded);
    clamp_setting(loaded.*(k.value), b.low, b.high, k.out_of_range);
  }
  s = std::move(loaded);
  return true;
}

namespace {

// The user's file; while there is none, the system-wide one of an installed
// copy (/etc/texmill, then the data folder's).
std::string file_to_load() {
  const ConfigLocation& where = config_location();
  if (presence_of(where.path) != Presence::missing) return where.path;
  for (const std::string* defaults : {&where.system_path, &where.defaults_path})
    if (!defaults->empty() && presence_of(*defaults) == Presence::regular) return *defaults;
  return where.path;
}

}  // namespace

int load_config() {
  const std::string path = file_to_load();
  const ConfigHooks& h = config_hooks();
  Settings& s = current();
  const Presence presence = presence_of(path);
  bool loaded = false;
  if (presence == Presence::regular) {
    std::ifstream in(path, std::ios::binary);
    if (in.is_open()) {
      restore_defaults(false);
      loaded = read_config(in, s);
    }
  }
  if (!loaded) {
    if (presence != Presence::missing) call_hook(h.show_error, config_file_error);
    restore_defaults(false);
    end_load();
    return 0;
  }
  take_print_choices(s);
  call_hook(h.set_output_mark, s.scrfilprt);
  call_hook(h.show_notice, notice_loaded);
  end_load();
  return 0;
}

}  // namespace settings
