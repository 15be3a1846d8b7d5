/*
 * Ties each subprogram to the code that carries it out: a constant table whose rows name an engine
 * and, for the line engine, the rule that changes one line. Lookups go by code, which is also the
 * row's index, or by command-line name. The run functions switch on a row's entry to pick the
 * scan, scramble or line engine, over paths or over streams.
 */
#include "engines/subprograms.h"

#include <array>

#include "engines/file_engine.h"
#include "engines/muta.h"
#include "engines/scramble.h"
#include "engines/transforms.h"
#include "platform/fileops.h"

namespace textproc {

namespace {

// The rules share one signature so that a row can point at any of them. The view returned may lie
// in dst or in the line, so both buffers must outlive it.
std::string_view untab_line(const LineContext& c, char* line, std::size_t len, char* dst) {
  return tab_convert(std::string_view(line, len), TabMode::expand, c.tab, dst);
}
std::string_view tab_line(const LineContext& c, char* line, std::size_t len, char* dst) {
  return tab_convert(std::string_view(line, len), TabMode::compress, c.tab, dst);
}
std::string_view muta_line(const LineContext& c, char* line, std::size_t len, char* dst) {
  return c.muta->replace_line(std::string_view(line, len), dst);
}
// For both ends the trailing side goes first: it writes the shortened line to dst, and
// strip_leading then only narrows that view. From "  ab  \n" dst gets "  ab\n" and the result is
// "ab\n". A mode other than lead or both strips the trailing side.
std::string_view strip_line(const LineContext& c, char* line, std::size_t len, char* dst) {
  const std::string_view text(line, len);
  if (c.p.strip_mode == strip_lead) return strip_leading(text);
  if (c.p.strip_mode == strip_both) return strip_leading(strip_trailing(text, dst));
  return strip_trailing(text, dst);
}
std::string_view upper_line(const LineContext&, char* line, std::size_t len, char*) {
  to_upper(line, len);
  return std::string_view(line, len);
}
std::string_view lower_line(const LineContext&, char* line, std::size_t len, char*) {
  to_lower(line, len);
  return std::string_view(line, len);
}
std::string_view truncate_line_rule(const LineContext& c, char* line, std::size_t len, char* dst) {
  return truncate_line(std::string_view(line, len), c.p.trunc, dst);
}

using Q = Question;
using H = Heading;
using E = Entry;

// code, name, label, description, help, quick, writes files, question,
// heading, heading notice, leading words, engine, line rule, printed
constexpr std::array<Subprogram, 11> rows{{
    {code_fgrep, "fgrep", 4, 5, "*FGREP", 0, false, Q::fgrep_form, H::fgrep, -1, 1, E::scan,
     nullptr, false},
    {code_untab, "untab", 5, 6, "*UNTAB", 0, true, Q::none, H::notice, 2, 0, E::lines,
     untab_line, false},
    {code_tab, "tab", 6, 36, "*TAB", 0, true, Q::none, H::notice, 3, 0, E::lines, tab_line,
     false},
    {code_muta, "muta", 7, 4, "*MUTA", 0, true, Q::muta_form, H::muta, -1, 2, E::lines,
     muta_line, false},
    {code_strip, "strip", 31, 44, "*RLFTBLNK", 0, true, Q::strip_mode, H::strip_mode, 6, 0,
     E::lines, strip_line, false},
    {code_toupper, "toupper", 32, 45, "*TOUPPER", 2, true, Q::none, H::notice, 5, 0, E::lines,
     upper_line, false},
    {code_tolower, "tolower", 33, 46, "*TOLOWER", 2, true, Q::none, H::notice, 4, 0, E::lines,
     lower_line, false},
    {code_truncate, "truncate", 38, 50, "*TRUNC", 1, true, Q::truncate_form, H::notice, 14, 0,
     E::lines, truncate_line_rule, false},
    {code_print, "print", 39, 51, nullptr, 0, false, Q::none, H::none, -1, 0, E::scan, nullptr,
     true},
    {code_scramble, "scramble", 53, 74, "*TSCRAMBLE", 0, true, Q::password, H::notice, 22, 0,
     E::scramble, nullptr, false},
    {code_unscramble, "unscramble", 54, 76, "*TUNSCRAMBLE", 1, true, Q::password, H::notice, 23,
     0, E::scramble, nullptr, false},
}};

// Evaluated at compile time, so a row out of place stops the build: the lookups by code use it
// directly as an index.
constexpr bool rows_by_code() {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].code != int(i)) return false;
  return true;
}
static_assert(rows_by_code(), "the rows stand in the order of their codes");

// Folds only `a`, and only A-Z, so `b` must be lower case already, as the table's names are:
// "FGrep" matches "fgrep".
bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

std::span<const Subprogram> subprograms() { return rows; }

// A negative code becomes a huge index, so at() throws std::out_of_range for it just as for one
// past the last row.
const Subprogram& subprogram(int code) { return rows.at(std::size_t(code)); }

const Subprogram* find_subprogram(std::string_view name) {
  for (const Subprogram& s : rows)
    if (same_ignoring_case(name, s.name)) return &s;
  return nullptr;
}

// Only the strip row adds the mode: its base 6 with mode 1 gives 7, while untab gives 2 whatever
// the mode. A code without a row gives -1 here, not an exception.
int heading_notice(int code, int strip_mode) {
  if (code < 0 || std::size_t(code) >= rows.size()) return -1;
  const Subprogram& s = rows[std::size_t(code)];
  if (s.heading == Heading::notice) return s.heading_notice;
  if (s.heading == Heading::strip_mode) return s.heading_notice + strip_mode;
  return -1;
}

// Neither the row nor its line rule is handed on: the engine sees only the name, the paths, p and
// the sink, so p must suit the same subprogram.
int run_engine(const Subprogram& sp, std::string_view name, const std::string& input_path,
               const std::string& output_path, const EngineParams& p, RunSink& sink) {
  switch (sp.entry) {
    case Entry::scan: return scan_file(name, input_path, p, sink);
    case Entry::scramble: return scramble_file(name, input_path, output_path, p, sink);
    case Entry::lines: break;
  }
  return process_file(name, input_path, output_path, p, sink);
}

int run_engine_on_stream(const Subprogram& sp, std::string_view name, ByteSource& in,
                         ByteSink& out, const EngineParams& p, RunSink& sink) {
  switch (sp.entry) {
    case Entry::scan: return scan_stream(name, in, p, sink);
    case Entry::scramble: return scramble_stream(name, in, out, p, sink);
    case Entry::lines: break;
  }
  return process_stream(name, in, out, p, sink);
}

namespace {

// Where an engine that writes no file would write.
class NoSink : public ByteSink {
 public:
  bool write_all(const void*, std::size_t) override { return true; }
  int error() const override { return 0; }
};

}  // namespace

int run_engine_on_stream(const Subprogram& sp, std::string_view name,
                         const std::string& input_path, ByteSink* out, const EngineParams& p,
                         RunSink& sink) {
  int err = 0;
  platform::fileops::File in =
      platform::fileops::open_read(input_path, err, platform::fileops::Accept::stream);
  if (!in.is_open()) {
    // The sink hears of the file before its error; no engine runs after that.
    sink.begin_file(name);
    sink.error(error_input, input_path + ": " + platform::fileops::error_text(err));
    return 0;
  }
  FileSource source(in);
  NoSink none;
  // The ByteSource argument selects the overload above, so this does not recurse. That overload
  // takes a reference, hence the discarding sink for a null `out`.
  return run_engine_on_stream(sp, name, source, out ? *out : none, p, sink);
}

}  // namespace textproc
