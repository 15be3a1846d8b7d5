// texmill.cfg as anyone may have edited it: whatever the bytes, every
// setting comes out within its bounds, every text within its length, and
// saving and reading settle on the same settings.
#include <sstream>
#include <string>

#include "config/config.h"
#include "config/config_keys.h"
#include "config/config_line.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace settings;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  Settings s;
  std::istringstream in(bytes);
  FUZZ_CHECK(read_config(in, s), "a string stream never fails");
  for (const NumberKey& k : number_keys) {
    const Bounds b = bounds_of(k, s);
    FUZZ_CHECK(s.*(k.value) >= b.low && s.*(k.value) <= b.high,
               std::string(k.key) + " out of its bounds: " + std::to_string(s.*(k.value)));
  }
  for (const TextKey& k : text_keys)
    FUZZ_CHECK((s.*(k.value)).size() <= k.max_length, std::string(k.key) + " too long");

  // Saved and read back once, a value may still change: the loader squeezes
  // the blanks inside a line, and a value that began with blanks (a line
  // with blanks before its key, read shifted) has them inside after saving.
  // From then on saving and reading change nothing.
  auto saved_and_read = [](const Settings& from) {
    Settings to;
    std::istringstream back(config_text(from));
    FUZZ_CHECK(read_config(back, to), "reading back failed");
    return to;
  };
  const Settings once = saved_and_read(s);
  const std::string saved = config_text(once);
  FUZZ_CHECK(config_text(saved_and_read(once)) == saved,
             "saved settings read back differently:\n" + saved + "-- became --\n" +
                 config_text(saved_and_read(once)));

  // The line rules on their own: a line never holds a line end or a tab,
  // and never more characters than allowed.
  std::istringstream lines(bytes);
  std::string line;
  for (int n = 0; n < 10000 && read_kit_line(lines, line, config_line_max, config_tab_width); ++n) {
    FUZZ_CHECK(line.size() <= config_line_max, "line longer than its limit");
    FUZZ_CHECK(line.find_first_of("\r\n\t") == std::string::npos, "line end or tab in a line");
  }
  (void)decimal_value(bytes);
  return 0;
}
