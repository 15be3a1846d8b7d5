// The Shift-F1 page files (texmill.mnu, .frm, ...): any bytes fill at most
// the image, and only with characters of the file.
#include <string>

#include "fuzz_support.h"
#include "kit/image.h"
#include "kit/screen.h"
#include "platform/scripted_terminal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedTerminal term;
  static const bool ready = (kit::kit_init(term), true);
  (void)ready;
  fuzz::Bytes in(data, size);
  const int rows = in.in_range(1, 30);
  const int cols = in.in_range(1, 100);
  const std::string file(in.rest());
  kit::ScreenImage* ms = kit::ms_create(rows, cols, 3);
  FUZZ_CHECK(ms != nullptr, "no image");
  const int ok = kit::ms_rd(fuzz::scratch_file("texmill.mnu", file), ms);
  (void)ok;
  FUZZ_CHECK(kit::ms_rows(ms) == rows && kit::ms_cols(ms) == cols, "image changed size");
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const auto ch = kit::ms_cell(ms, r, c).ch;
      FUZZ_CHECK(ch != U'\t' && ch != U'\r' && ch != U'\n', "control character in a page cell");
    }
  kit::ms_free(ms);
  return 0;
}
