// The viewer's line index over any file: every line read back by number is
// the model's line (DOS text mode, pieces of at most 514 characters), and
// reading on from a line gives the next one.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "models.h"
#include "viewer/viewer_text.h"

namespace {

// The viewer's lines are the reader's pieces; an empty file is one empty line.
std::vector<std::string> model_lines(std::string_view raw) {
  std::vector<std::string> lines;
  for (auto& piece : fuzz::model::dos_text_pieces(raw, viewer::ViewerText::max_line))
    lines.push_back(piece.text);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::scratch_file("view.txt", raw);
  const std::vector<std::string> want = model_lines(raw);

  viewer::ViewerText v;
  FUZZ_CHECK(v.open(path), "the viewer could not open a plain file");
  FUZZ_CHECK(v.build_index([] { return false; }) == viewer::ViewerText::Index::done,
             "indexing did not finish");
  FUZZ_CHECK(v.last() == int(want.size()) - 1,
             "last line " + std::to_string(v.last()) + ", model " + std::to_string(want.size() - 1));
  std::string line;
  for (int i = v.last(); i >= 0; --i) {  // backwards: every read seeks
    v.read_line(i, line);
    FUZZ_CHECK(line == want[std::size_t(i)], "line " + std::to_string(i) + " differs");
  }
  v.read_line(0, line);
  for (int i = 1; i <= v.last(); ++i) {
    v.read_next(line);
    FUZZ_CHECK(line == want[std::size_t(i)], "next line " + std::to_string(i) + " differs");
  }
  return 0;
}
