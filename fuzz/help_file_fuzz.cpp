// texmill.hlp as anyone may have written it, and any keys pressed while its
// topics are shown: rows keep the line rules, a topic lies inside the file,
// and leaving help puts the screen back as it was.
#include <string>

#include "fuzz_support.h"
#include "kit/help_window.h"
#include "kit/keys.h"
#include "kit/memfile.h"
#include "kit/mf_load.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "platform/scripted_terminal.h"

namespace {

const int help_keys[] = {key::up,   key::down, key::pgup,  key::pgdn, key::home, key::end,
                         key::left, key::right, key::f1,   key::alt_f1, 'x',     key::f5};

std::string screen_text() {
  std::string s;
  for (const auto& cell : kit::screen_cells()) s += std::to_string(cell.ch) + ",";
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedTerminal term;
  kit::kit_init(term);
  fuzz::Bytes in(data, size);
  const int max_rows = in.in_range(1, 600);
  const bool zoomed = in.flag();
  std::string keyword = "*" + in.text(10);
  const std::string key_bytes = in.text(40);
  const std::string file(in.rest());
  const std::string path = fuzz::scratch_file("texmill.hlp", file);

  // The reader on its own.
  kit::MemFile* mf = kit::mf_create(max_rows, kit::help_row_width);
  kit::mf_rd(path, mf);
  FUZZ_CHECK(kit::mf_rows(mf) <= max_rows, "more rows than the memory file holds");
  for (int r = 0; r < kit::mf_rows(mf); ++r) {
    const std::string row = kit::mf_rowget(mf, r);
    FUZZ_CHECK(row.size() <= static_cast<std::size_t>(kit::help_row_width), "row too long");
    FUZZ_CHECK(row.find_first_of(std::string("\r\n\t\x1A", 4)) == std::string::npos,
               "line end, tab or Ctrl-Z kept in a row");
  }
  if (kit::mf_kwdset(keyword.c_str(), mf)) {
    FUZZ_CHECK(kit::mf_topic_first(mf) >= 0 &&
                   kit::mf_topic_first(mf) + kit::mf_topic_rows(mf) <= kit::mf_rows(mf),
               "topic outside the file");
  }
  kit::mf_free(mf);

  // The window, with the text installed, as F1 shows it.
  kit::help_text_install(nullptr);
  kit::mf_load(path, max_rows);
  if (zoomed) kit::win_place(kit::help_window(), 16, 0, 7, 80);
  const std::string before = screen_text();
  for (char c : key_bytes)
    term.feed(help_keys[static_cast<unsigned char>(c) % (sizeof help_keys / sizeof help_keys[0])]);
  term.feed({key::esc, key::esc, key::esc});  // after F1 to a general topic, one Esc each
  term.starve_limit = 1;
  term.on_starved = [] { fuzz::fail(__FILE__, __LINE__, "help waited for more keys after Esc"); };
  kit::help_show(keyword, "*G");
  FUZZ_CHECK(screen_text() == before, "leaving help did not restore the screen");
  kit::help_text_install(nullptr);
  return 0;
}
