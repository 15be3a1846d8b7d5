// Any file read as DOS text mode read it, against a model: CR LF is one
// newline, Ctrl-Z ends the input, and a line comes in pieces of at most
// max_chars characters including its newline, each knowing whether it
// begins and ends its line.
#include <string>
#include <vector>

#include "engines/line_reader.h"
#include "fuzz_support.h"
#include "models.h"
#include "platform/fileops.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  const std::size_t max_chars = std::size_t(in.in_range(0, 600));
  const std::string raw(in.rest());
  const std::string path = fuzz::scratch_file("input.txt", raw);
  int err = 0;
  platform::fileops::File file = platform::fileops::open_read(path, err);
  FUZZ_CHECK(file.is_open(), "cannot open the scratch file");
  textproc::LineReader reader(file, max_chars);
  const std::vector<fuzz::model::Piece> want = fuzz::model::dos_text_pieces(raw, max_chars);
  std::size_t n = 0;
  std::string_view line;
  while (reader.next(line)) {
    FUZZ_CHECK(n < want.size(), "more pieces than the model");
    FUZZ_CHECK(line == want[n].text, "piece " + std::to_string(n) + " differs");
    FUZZ_CHECK(reader.ended_in_cr_lf() == want[n].cr_lf, "CR LF flag of piece " + std::to_string(n));
    const bool begins = n == 0 || want[n - 1].text.back() == '\n';
    const bool ends = want[n].text.back() == '\n' || n + 1 == want.size();
    FUZZ_CHECK(reader.line_begins() == begins, "piece " + std::to_string(n) + ": begins its line");
    FUZZ_CHECK(reader.line_ends() == ends, "piece " + std::to_string(n) + ": ends its line");
    ++n;
  }
  FUZZ_CHECK(!reader.failed(), "read error on a scratch file");
  FUZZ_CHECK(n == want.size(), "fewer pieces than the model");
  const std::size_t mark = raw.find('\x1A');
  FUZZ_CHECK(reader.eof_mark_offset() == (mark == std::string::npos ? -1 : std::int64_t(mark)),
             "Ctrl-Z offset");
  return 0;
}
