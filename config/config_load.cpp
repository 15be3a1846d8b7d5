#include <filesystem>
#include <istream>
#include <new>
#include <streambuf>
#include <vector>

#include "config/config.h"
#include "config/config_keys.h"
#include "platform/fileops.h"

namespace settings {
namespace {

enum class Presence { missing, regular, unusable };

// Only a missing file means "use the defaults quietly"; anything else that is
// there but cannot be read (a directory, a FIFO, no permission) is reported.
// The file is opened by the platform's reader, which never waits on a FIFO.
Presence presence_of(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return Presence::missing;
  if (ec || status.type() != std::filesystem::file_type::regular) return Presence::unusable;
  return Presence::regular;
}

// The opened file as a stream for read_config: read in large blocks, and a
// read error kept (the stream would only see the end of the input).
class FileReadBuf : public std::streambuf {
 public:
  explicit FileReadBuf(platform::fileops::File& file) : file_(file), block_(64 * 1024) {}
  bool failed() const { return failed_; }

 protected:
  int_type underflow() override {
    const std::int64_t n = file_.read(block_.data(), block_.size());
    started_ = true;
    if (n < 0) failed_ = true;
    if (n <= 0) return traits_type::eof();
    setg(block_.data(), block_.data(), block_.data() + n);
    return traits_type::to_int_type(block_[0]);
  }
  // The loader rewinds before it reads; nothing has been read then.
  pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
    if (pos == pos_type(0) && !started_) return pos;
    return pos_type(off_type(-1));
  }
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    if (off == 0 && dir == std::ios_base::beg && !started_) return pos_type(0);
    return pos_type(off_type(-1));
  }

 private:
  platform::fileops::File& file_;
  std::vector<char> block_;
  bool started_ = false, failed_ = false;
};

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
  // One pass over the file for all the keys (a large file took a pass per key).
  std::vector<std::string_view> keys;
  for (const NumberKey& k : number_keys) keys.push_back(k.key);
  for (const TextKey& k : text_keys) keys.push_back(k.key);
  const std::vector<std::optional<std::string>> values = find_key_values(stream, keys);
  if (stream.bad()) return false;
  std::size_t i = 0;
  for (const NumberKey& k : number_keys)
    if (const auto& value = values[i++]) loaded.*(k.value) = decimal_value(*value);
  for (const TextKey& k : text_keys) {
    const auto& value = values[i++];
    loaded.*(k.value) = value && value->size() <= k.max_length ? *value : defaults.*(k.value);
  }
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
    int err = 0;
    platform::fileops::File file = platform::fileops::open_read(path, err);
    if (file.is_open()) {
      FileReadBuf buf(file);
      std::istream in(&buf);
      const Settings before = s;
      try {
        restore_defaults(false);
        loaded = read_config(in, s) && !buf.failed();
      } catch (const std::bad_alloc&) {
        // A file too big for the memory left changes nothing: the settings
        // stay as they were, and whoever called says it.
        s = before;
        take_print_choices(s);
        call_hook(h.set_output_mark, s.scrfilprt);
        end_load();
        throw;
      }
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
