/*
 * Reads the screen back as strings that tests can compare. The public plane functions differ only
 * in where a cell comes from, the kit's own screen or the frame last given to a terminal, and in
 * how it is written out; one template walks the rectangle for them all. The fixture ties the kit
 * to a terminal for the length of a test, and temporary files share one folder that lasts as long
 * as the program.
 */
#include "kit_fixture.h"

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace kit_test {
namespace {

template <typename CellAt, typename Format>
std::string plane(int row, int col, int nrows, int ncols, CellAt at, Format format) {
  std::string out;
  for (int r = row; r < row + nrows; ++r) {
    if (r > row) out += '\n';
    for (int c = col; c < col + ncols; ++c) format(out, at(r, c), c == col);
  }
  return out;
}

// A wide character's second cell adds nothing: the text reads as the screen shows it.
void text_cell(std::string& out, const platform::Cell& cell, bool) {
  if (cell.ch == platform::wide_tail) return;
  out += kit::utf8(std::u32string(1, cell.ch));
  // Zero entries in marks are unused and add nothing.
  for (char32_t m : cell.marks)
    if (m) out += kit::utf8(std::u32string(1, m));
}

// The blank goes before every cell but the first of a row, so rows neither start nor end with one.
void hex_cell(std::string& out, const platform::Cell& cell, bool first) {
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02X", cell.attr);
  if (!first) out += ' ';
  out += hex;
}

// Static, so it outlives the terminal of each test, which is destroyed after TearDown() has
// pointed the kit here.
platform::ScriptedTerminal& idle_terminal() {
  static platform::ScriptedTerminal idle;
  return idle;
}

}  // namespace

void KitTest::SetUp() { kit::kit_init(term); }
void KitTest::TearDown() { kit::kit_init(idle_terminal()); }

std::string text_plane(int row, int col, int nrows, int ncols) {
  return plane(row, col, nrows, ncols, kit::screen_cell, text_cell);
}

std::string attr_plane(int row, int col, int nrows, int ncols) {
  return plane(row, col, nrows, ncols, kit::screen_cell, hex_cell);
}

std::string attr_map(int row, int col, int nrows, int ncols,
                     const std::map<std::uint8_t, char>& legend) {
  return plane(row, col, nrows, ncols, kit::screen_cell,
               [&](std::string& out, const platform::Cell& cell, bool) {
                 auto it = legend.find(cell.attr);
                 out += it == legend.end() ? '?' : it->second;
               });
}

std::string term_text_plane(const platform::ScriptedTerminal& t, int row, int col, int nrows,
                            int ncols) {
  return plane(row, col, nrows, ncols, [&](int r, int c) { return t.cell(r, c); }, text_cell);
}

std::string term_attr_plane(const platform::ScriptedTerminal& t, int row, int col, int nrows,
                            int ncols) {
  return plane(row, col, nrows, ncols, [&](int r, int c) { return t.cell(r, c); }, hex_cell);
}

std::string lines(std::initializer_list<std::string_view> rows) {
  std::string out;
  // A flag, because testing out for emptiness would lose the line break after an empty first row.
  bool first = true;
  for (auto r : rows) {
    if (!first) out += '\n';
    out += r;
    first = false;
  }
  return out;
}

// One scratch folder per test program, made on first use and removed with
// everything in it when the program ends.
class ScratchFolder {
 public:
  const std::string& path() {
    if (path_.empty()) {
      std::string tmpl = ::testing::TempDir() + "texmill-kit-XXXXXX";
      // mkdtemp() replaces the X's in place. On failure path_ stays empty and the next call tries
      // again.
      if (mkdtemp(tmpl.data())) path_ = tmpl + "/";
    }
    return path_;
  }
  ~ScratchFolder() {
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }

 private:
  std::string path_;
};

std::string write_temp_file(const std::string& name, std::string_view bytes) {
  static ScratchFolder scratch;
  const std::string path = scratch.path() + name;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace kit_test
