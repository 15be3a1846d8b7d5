// Any file read as DOS text mode read it, against a model: CR LF is one
// newline, Ctrl-Z ends the input, and a line comes in pieces of at most
// max_chars characters including its newline.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/fileops.h"
#include "textproc/engines/line_reader.h"

namespace {

struct Piece {
  std::string text;
  bool cr_lf;
};

std::vector<Piece> model_pieces(std::string_view raw, std::size_t max_chars) {
  if (max_chars < 1) max_chars = 1;
  raw = raw.substr(0, raw.find('\x1A'));
  std::string text;
  std::vector<bool> from_cr_lf;  // per '\n' of `text`
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
      text += '\n';
      from_cr_lf.push_back(true);
      ++i;
    } else {
      text += raw[i];
      if (raw[i] == '\n') from_cr_lf.push_back(false);
    }
  }
  std::vector<Piece> out;
  std::size_t nl_seen = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::size_t len = std::min(end - pos, max_chars);
    Piece p{text.substr(pos, len), false};
    if (p.text.back() == '\n') p.cr_lf = from_cr_lf[nl_seen++];
    out.push_back(p);
    pos += len;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  const std::size_t max_chars = std::size_t(in.in_range(0, 600));
  const std::string raw(in.rest());
  const std::string path = fuzz::scratch_file("input.txt", raw);
  int err = 0;
  platform::fileops::File file = platform::fileops::open_read(path, err);
  FUZZ_CHECK(file.is_open(), "cannot open the scratch file");
  textproc::LineReader reader(file, max_chars);
  const std::vector<Piece> want = model_pieces(raw, max_chars);
  std::size_t n = 0;
  std::string_view line;
  while (reader.next(line)) {
    FUZZ_CHECK(n < want.size(), "more pieces than the model");
    FUZZ_CHECK(line == want[n].text, "piece " + std::to_string(n) + " differs");
    FUZZ_CHECK(reader.ended_in_cr_lf() == want[n].cr_lf, "CR LF flag of piece " + std::to_string(n));
    ++n;
  }
  FUZZ_CHECK(!reader.failed(), "read error on a scratch file");
  FUZZ_CHECK(n == want.size(), "fewer pieces than the model");
  const std::size_t mark = raw.find('\x1A');
  FUZZ_CHECK(reader.eof_mark_offset() == (mark == std::string::npos ? -1 : std::int64_t(mark)),
             "Ctrl-Z offset");
  return 0;
}
