// The line subprograms on whole files (UNTAB, TAB, MUTA, STRIP BLANKS,
// TOUPPER, TOLOWER, TRUNCATE), into an output file or replacing the input:
// the output is the model's lines of the input (whole, whatever LINELENGTH
// says), each through its line rule,
// a CR LF line written with CR LF again; no temporary file is left; an input
// with text after its Ctrl-Z is never replaced.
#include <filesystem>
#include <string>
#include <vector>

#include "engine_sink.h"
#include "engines/file_engine.h"
#include "engines/line_reader.h"
#include "engines/pattern.h"
#include "engines/transforms.h"
#include "fuzz_support.h"
#include "models.h"

namespace {

namespace fs = std::filesystem;
using namespace textproc;

std::string expected_line(const std::string& piece, const EngineParams& p) {
  const TabParams tab = p.tab();
  std::vector<char> out(tab_capacity(piece.size(), tab) + 1);
  switch (p.code) {
    // The tab rules against their own model in line_engines_fuzz.cpp.
    case code_untab: return std::string(tab_convert(piece, TabMode::expand, tab, out.data()));
    case code_tab: return std::string(tab_convert(piece, TabMode::compress, tab, out.data()));
    case code_muta:
      return fuzz::model::replace(piece, unquote(p.search_text), unquote(p.replace_text),
                                  std::size_t(p.linelength), p.match)
          .text;
    case code_strip:
      if (p.strip_mode == strip_lead) return fuzz::model::strip_leading(piece);
      if (p.strip_mode == strip_both)
        return fuzz::model::strip_leading(fuzz::model::strip_trailing(piece));
      return fuzz::model::strip_trailing(piece);
    case code_toupper: return fuzz::model::change_case(piece, true);
    case code_tolower: return fuzz::model::change_case(piece, false);
    default: return fuzz::model::truncate(piece, p.trunc);
  }
}

bool temp_files_left() {
  for (const auto& e : fs::directory_iterator(fuzz::scratch_dir()))
    if (e.path().filename().string().rfind("TMP", 0) == 0) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  static const int codes[] = {code_untab, code_tab,     code_muta,    code_strip,
                              code_toupper, code_tolower, code_truncate};
  EngineParams p;
  p.code = codes[in.in_range(0, 6)];
  p.strip_mode = in.in_range(0, 2);
  p.linelength = in.in_range(1, 512);
  p.tab_width = in.in_range(1, 80);
  p.embspace = in.flag();
  p.match.caseflag = in.flag();
  p.match.wild_char = static_cast<char>(in.byte());
  p.search_text = in.text(20);
  p.replace_text = in.text(20);
  if (textproc::is_blank(p.search_text)) p.search_text = "x";  // the form refuses a blank one
  if (textproc::is_blank(p.replace_text)) p.replace_text.clear();
  p.trunc.trunc_length = in.in_range(1, p.linelength);
  p.trunc.trunc_fill = in.flag();
  p.trunc.trunc_fill_char = static_cast<char>(in.byte());
  p.date_time = 1;
  p.temporary = in.flag();
  const std::string raw(in.rest());

  std::string want;
  for (const fuzz::model::Piece& piece :
       fuzz::model::dos_text_pieces(raw, textproc::LineReader::whole_line_limit)) {
    std::string line = expected_line(piece.text, p);
    if (piece.cr_lf && !line.empty() && line.back() == '\n') line.insert(line.size() - 1, "\r");
    want += line;
  }

  const std::string input = fuzz::scratch_file("in.txt", raw);
  const std::string output = fuzz::scratch_dir() + "/out.txt";
  fs::remove(output);
  fuzz::RecordingSink sink;
  process_file("IN.TXT", input, output, p, sink);
  FUZZ_CHECK(!temp_files_left(), "a temporary file was left");
  FUZZ_CHECK(!sink.bad_progress, "progress beyond the total");

  const std::size_t mark = raw.find('\x1A');
  const bool text_after_mark = mark != std::string::npos && mark + 1 < raw.size();
  if (p.temporary && text_after_mark) {
    FUZZ_CHECK(sink.errors.size() == 1 && sink.errors[0].rfind("7", 0) == 0,
               "text after Ctrl-Z: no error 7");
    FUZZ_CHECK(fuzz::read_whole_file(input) == raw, "text after Ctrl-Z was lost");
    return 0;
  }
  FUZZ_CHECK(sink.errors.empty(), "an error: " + (sink.errors.empty() ? "" : sink.errors[0]));
  const std::string got = fuzz::read_whole_file(p.temporary ? input : output);
  FUZZ_CHECK(got == want, "code " + std::to_string(p.code) + ": output " + fuzz::shown(got) +
                              ", model " + fuzz::shown(want));
  if (!p.temporary) FUZZ_CHECK(fuzz::read_whole_file(input) == raw, "the input changed");
  return 0;
}
