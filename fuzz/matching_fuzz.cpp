// MUTA and FGREP on any line, search texts and settings, against plain
// models: MUTA replaces left to right without overlap and keeps a line that
// would grow past LINELENGTH; FGREP reports exactly the lines whose hits
// satisfy the condition as grouped.
#include <array>
#include <string>
#include <vector>

#include "engine_sink.h"
#include "engines/fgrep.h"
#include "engines/muta.h"
#include "engines/pattern.h"
#include "fuzz_support.h"
#include "models.h"

namespace {

bool model_qualifies(const std::array<bool, 3>& h, bool op1, bool op2, bool group) {
  auto join = [](bool a, bool b, bool is_and) { return is_and ? a && b : a || b; };
  if (group) return join(join(h[0], h[1], op1), h[2], op2);
  return join(h[0], join(h[1], h[2], op2), op1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  textproc::EngineParams p;
  p.match.caseflag = in.flag();
  p.match.wild_char = static_cast<char>(in.byte());
  p.linelength = in.in_range(1, 512);
  p.tab_width = in.in_range(1, 80);
  p.search_text = in.text(40);
  p.replace_text = in.text(40);
  for (std::string& t : p.fgrep.text) t = in.text(20);
  p.fgrep.op1 = in.flag();
  p.fgrep.op2 = in.flag();
  p.fgrep.group = in.flag();
  const std::string line(in.rest().substr(0, std::size_t(p.linelength) + 1));

  // MUTA, the bare replacement.
  const std::string_view search = textproc::unquote(p.search_text);
  const std::string_view replacement = textproc::unquote(p.replace_text);
  const textproc::Pattern pattern(search, p.match);
  std::vector<char> out(std::size_t(p.linelength));
  const textproc::Replaced r =
      textproc::replace_matches(line, pattern, replacement, std::size_t(p.linelength), out.data());
  const fuzz::model::Replaced want =
      fuzz::model::replace(line, search, replacement, std::size_t(p.linelength), p.match);
  FUZZ_CHECK(r.matched == want.matched, "MUTA match flag differs");
  FUZZ_CHECK(r.text == want.text, "MUTA result differs from the model");

  // MUTA as the engine runs it: the report names the line when it matched.
  fuzz::RecordingSink muta_sink;
  textproc::Muta muta(p, muta_sink, "File : X");
  FUZZ_CHECK(muta.replace_line(line, out.data()) == want.text, "Muta::replace_line differs");
  FUZZ_CHECK(muta_sink.report_text.empty() == !want.matched, "MUTA report without a match");

  // FGREP.
  std::array<bool, 3> hit{};
  for (int k = 0; k < 3; ++k) {
    // Blank as typed: "' '" searches for a blank.
    hit[k] = !textproc::is_blank(p.fgrep.text[k]) &&
             fuzz::model::find(line, textproc::unquote(p.fgrep.text[k]), p.match) != std::string_view::npos;
  }
  const bool qualifies = model_qualifies(hit, p.fgrep.op1, p.fgrep.op2, p.fgrep.group);
  FUZZ_CHECK(textproc::fgrep_qualifies(hit, p.fgrep.op1, p.fgrep.op2, p.fgrep.group) == qualifies,
             "fgrep_qualifies differs from the model");
  fuzz::RecordingSink fgrep_sink;
  textproc::Fgrep fgrep(p, fgrep_sink, "File : X");
  fgrep.fgrep_line(line);
  FUZZ_CHECK(fgrep_sink.report_text.empty() == !qualifies,
             qualifies ? "FGREP missed a qualifying line" : "FGREP reported a line that fails");
  return 0;
}
