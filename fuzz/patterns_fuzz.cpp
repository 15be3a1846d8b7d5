// Patterns typed by a user: the DOS name patterns of the file list and the
// search strings of MUTA and FGREP, each against a plain model written from
// their rules; the F2 file pattern never completes to one it would refuse.
#include <string>
#include <vector>

#include "engines/pattern.h"
#include "fuzz_support.h"
#include "models.h"
#include "platform/dos.h"
#include "selection/file_spec.h"

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// "*" any run, "?" one character, or none once the part is used up.
// match[i][j]: pattern from i matches name from j (filled from the ends).
bool model_part(std::string_view p, std::string_view s) {
  std::vector<std::vector<char>> match(p.size() + 1, std::vector<char>(s.size() + 1, 0));
  for (std::size_t i = p.size() + 1; i-- > 0;)
    for (std::size_t j = s.size() + 1; j-- > 0;) {
      if (i == p.size()) match[i][j] = j == s.size();
      else if (p[i] == '*') match[i][j] = match[i + 1][j] || (j < s.size() && match[i][j + 1]);
      else if (j == s.size()) match[i][j] = p.find_first_not_of("*?", i) == std::string_view::npos;
      else match[i][j] = (p[i] == '?' || lower(p[i]) == lower(s[j])) && match[i + 1][j + 1];
    }
  return match[0][0];
}

// Split at the last dot; names of dots only have no extension.
std::pair<std::string_view, std::string_view> model_split(std::string_view s) {
  const std::size_t dot = s.rfind('.');
  if (dot == std::string_view::npos || s.find_first_not_of('.') == std::string_view::npos)
    return {s, {}};
  return {s.substr(0, dot), s.substr(dot + 1)};
}

bool model_dos_match(std::string_view pattern, std::string_view name) {
  const auto [pn, pe] = model_split(pattern);
  const auto [nn, ne] = model_split(name);
  return model_part(pn, nn) && model_part(pe, ne);
}

unsigned char upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

bool ascii_printable(std::string_view s) {
  for (unsigned char c : s)
    if (c < 32 || c > 126) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  textproc::MatchParams m;
  m.caseflag = in.flag();
  m.wild_char = static_cast<char>(in.byte());
  const std::string pattern = in.text(40);
  const std::string text(in.rest());

  // MUTA / FGREP search strings.
  const textproc::Pattern p(pattern, m);
  std::size_t got_length = 0;
  const std::size_t got = p.find(text, &got_length), want = fuzz::model::find(text, pattern, m);
  FUZZ_CHECK(got == want, "Pattern::find " + std::to_string(got) + ", model " + std::to_string(want));
  if (want != std::string::npos)
    FUZZ_CHECK(got_length == fuzz::model::hit_at(text, want, pattern, m),
               "Pattern::find covers " + std::to_string(got_length) + " bytes, model more or less");
  (void)textproc::unquote(pattern);
  (void)textproc::is_blank(pattern);

  // DOS name patterns: the model holds for plain ASCII names (the program
  // folds other letters too, the model does not).
  const std::string name = text.substr(0, 40);
  const bool matched = platform::dos::pattern_match(pattern, name);
  if (ascii_printable(pattern) && ascii_printable(name))
    FUZZ_CHECK(matched == model_dos_match(pattern, name),
               "pattern_match(\"" + pattern + "\", \"" + name + "\") = " + std::to_string(matched));

  // The F2 file pattern.
  std::string typed = pattern;
  for (char& c : typed) c = static_cast<char>(upper(static_cast<unsigned char>(c)));
  if (selection::detail::file_spec_error(typed) == 0) {
    const std::string done = selection::detail::completed_file_spec(typed);
    FUZZ_CHECK(selection::detail::file_spec_error(done) == 0,
               "completed typed refused: \"" + typed + "\" -> \"" + done + "\"");
  }
  return 0;
}
