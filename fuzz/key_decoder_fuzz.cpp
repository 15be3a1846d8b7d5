// Whatever the terminal sends (escape sequences cut short, unknown ones,
// function keys in odd places), the decoder settles after a timeout, gives
// at most one key per unit fed, and an ordinary character fed in the ground
// state comes out as itself.
#include <string>

#include "fuzz_support.h"
#include "platform/key_decoder.h"
#include "platform/keycodes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  platform::KeyDecoder decoder({{0x300, key::ctrl_home}, {0x301, key::ctrl_end}});
  std::size_t fed = 0, out = 0;
  while (!in.empty()) {
    const std::uint8_t b = in.byte();
    if (b == 0xFF) {
      decoder.timeout();
      FUZZ_CHECK(!decoder.pending(), "still pending after a timeout");
    } else if (b == 0xFE) {
      decoder.feed({true, 0x100 + in.in_range(0, 0x280)});  // ncurses key codes
      ++fed;
    } else if (b == 0xFD) {
      decoder.feed({false, in.in_range(128, 0x10FFFF)});  // characters beyond ASCII
      ++fed;
    } else {
      decoder.feed({false, b});
      ++fed;
    }
    while (decoder.has_key()) {
      (void)decoder.take();
      ++out;
    }
    FUZZ_CHECK(out <= fed, "more keys out than units in");
  }
  decoder.timeout();
  while (decoder.has_key()) {
    (void)decoder.take();
    ++out;
  }
  FUZZ_CHECK(!decoder.pending() && out <= fed, "did not settle at the end");

  // A letter in the ground state is the letter.
  decoder.reset();
  for (int c : {'a', 'Z', '5', ' '}) {
    decoder.feed({false, c});
    FUZZ_CHECK(decoder.has_key() && decoder.take() == c, "an ordinary key changed");
  }
  return 0;
}
