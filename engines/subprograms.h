#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engines/byte_stream.h"
#include "engines/engine_params.h"
#include "engines/run_sink.h"

// The eleven subprograms, one row each: what the menus, the run driver, the
// command line and the report heading know of a subprogram is here and
// nowhere else. A twelfth is a row and its engine.
namespace textproc {

// The questions the screen asks before a run (the command line takes the
// same answers as words and options).
enum class Question {
  none,
  fgrep_form,     // up to three strings and their operators
  muta_form,      // the search and the replacement text
  strip_mode,     // leading, trailing or both
  truncate_form,  // length and fill character
  password,       // SCRAMBLE, UNSCRAMBLE
};

// What heads the report of a run.
enum class Heading {
  none,        // PRINT: the pages are the report
  notice,      // one notice, then an empty line
  strip_mode,  // the notice heading_notice + the STRIP BLANKS mode
  muta,        // the two texts
  fgrep,       // the strings and the condition
};

// Which per-file engine runs a file (file_engine.h, scramble.h).
enum class Entry { scan, lines, scramble };

class Muta;

// What the line step hands a line rule: the run's parameters, the tab stops
// and MUTA's per-file state.
struct LineContext {
  const EngineParams& p;
  const TabParams& tab;
  Muta* muta;  // MUTA only
};
// One line's result; it may be written to `dst` (room enough for any result)
// or be (part of) the line itself, which may be changed in place.
using LineRule = std::string_view (*)(const LineContext& c, char* line, std::size_t len, char* dst);

struct Subprogram {
  int code;               // as the subprogram pull-down numbers its items
  const char* name;       // on the command line (any case)
  int label;              // menu label: message of the label group
  int description;        // its line at the bottom: message of the description group
  const char* help;       // help page of the menu item; nullptr: the menu's own
  int quick;              // quick letter: its position in the label, where the label marks none
  bool writes_files;      // false: only reports (FGREP, PRINT)
  Question question;
  Heading heading;
  int heading_notice;     // notice group message for Heading::notice and strip_mode
  int leading_words;      // command-line words before the files (MUTA's texts, FGREP's string)
  Entry entry;
  LineRule line;          // Entry::lines: what a line becomes; nullptr otherwise
  bool printed;           // the report is paged (PRINT): a file ends with its footer
};

// All rows, by code.
std::span<const Subprogram> subprograms();
// The row of `code` (0..10); codes outside are a programming error.
const Subprogram& subprogram(int code);
// The row named `name` (any case) on the command line, or nullptr.
const Subprogram* find_subprogram(std::string_view name);

// Number of the notice that heads the report of `code` with STRIP BLANKS
// mode `strip_mode`; -1 where the heading is none or its own (MUTA, FGREP).
int heading_notice(int code, int strip_mode);

// One file through the engine of its row. `output_path` is ignored by the
// engines that write no file. Result as process_file's.
int run_engine(const Subprogram& sp, std::string_view name, const std::string& input_path,
               const std::string& output_path, const EngineParams& p, RunSink& sink);
// The same over a stream (file_engine.h): `out` takes a transform's result
// and is not used by the engines that write no file.
int run_engine_on_stream(const Subprogram& sp, std::string_view name, ByteSource& in,
                         ByteSink& out, const EngineParams& p, RunSink& sink);
// `input_path` opened as a stream (anything but a directory: a FIFO is read
// as it comes) through run_engine_on_stream; `out` null for the engines that
// write no file. An input that cannot be opened is error 6.
int run_engine_on_stream(const Subprogram& sp, std::string_view name,
                         const std::string& input_path, ByteSink* out, const EngineParams& p,
                         RunSink& sink);

}  // namespace textproc
