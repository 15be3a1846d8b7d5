// texmill.scn of any length and any values: the bars are read as stored and
// drawn clipped to the screen, never beyond it.
#include <string>

#include "fuzz_support.h"
#include "kit/screen.h"
#include "platform/scripted_terminal.h"
#include "shell/splash.h"
#include "shell/splash_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedTerminal term;
  // The fuzzer calls this function many times in one process, so the static initialiser sets the
  // kit up only on the first call.
  static const bool ready = (kit::kit_init(term), true);
  (void)ready;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::scratch_file("texmill.scn", bytes);

  shell::SplashBars bars;
  FUZZ_CHECK(shell::read_splash(path, bars), "an existing file could not be read");
  for (int k = 0; k < shell::splash_bar_count; ++k) {
    const std::size_t at = static_cast<std::size_t>(k) * 6;
    // Bar k takes six bytes from k * 6, its length in the last two. With 10 bytes, bar 1 must have
    // length 0; with 11, half its length is there and nothing is checked.
    if (at + 4 >= size) {
      FUZZ_CHECK(bars[k].length == 0, "a missing bar has a length");
    } else if (at + 6 <= size) {
      // Low byte first, and signed: FF FF is -1.
      const auto stored = static_cast<std::int16_t>(data[at + 4] | data[at + 5] << 8);
      FUZZ_CHECK(bars[k].length == stored, "a bar's length is not the stored one");
    }
  }
  FUZZ_CHECK(shell::show_splash(path), "show_splash failed on an existing file");
  FUZZ_CHECK(kit::screen_cells().size() == 80u * 25u, "screen changed size");
  return 0;
}
