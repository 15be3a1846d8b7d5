#pragma once
#include <array>
#include <memory>
#include <string>

// Plain parameter records of the text engines. The driver fills them from
// the settings record and the run's forms; the engines never see either.
namespace textproc {

struct OutputTail;

// Subprogram codes, as the subprogram pull-down numbers its items.
enum Code : int {
  code_fgrep = 0,
  code_untab = 1,
  code_tab = 2,
  code_muta = 3,
  code_strip = 4,
  code_toupper = 5,
  code_tolower = 6,
  code_truncate = 7,
  code_print = 8,
  code_scramble = 9,
  code_unscramble = 10,
};

// STRIP BLANKS modes.
enum StripMode : int { strip_lead = 0, strip_trail = 1, strip_both = 2 };

struct TabParams {
  int tab_width = 4;     // distance between tab stops (values below 1 count as 1)
  int linelength = 255;  // LINELENGTH
  bool embspace = false; // EMBSPACEFLAG nonzero: blanks inside quotes stay blanks
};

struct TruncParams {
  int trunc_length = 80;        // 1..LINELENGTH
  bool trunc_fill = false;      // pad shorter lines
  char trunc_fill_char = ' ';
};

struct MatchParams {
  int caseflag = 0;      // 0: exact; nonzero: ignore case, wild character active
  char wild_char = '.';  // first character of WILD_CHARACTER
};

struct FgrepParams {
  std::array<std::string, 3> text;  // as typed (quotes still on)
  bool op1 = false;                 // between 1 and 2: true AND, false OR
  bool op2 = false;                 // between 2 and 3
  bool group = false;               // when they differ: true "(1 2) 3", false "1 (2 3)"
};

// SCRAMBLE, UNSCRAMBLE: the password as typed (the engine uses at most its
// first 8 characters, without trailing blanks) and the notices reported when
// a file is skipped.
struct ScrambleParams {
  std::string password;
  std::string already_scrambled;  // SCRAMBLE: the file begins with the signature
  std::string not_scrambled;      // UNSCRAMBLE: no signature (or no complete header)
  std::string wrong_password;     // UNSCRAMBLE: another password is stored
};

// Everything one per-file engine call needs.
struct EngineParams {
  int code = code_untab;
  int strip_mode = strip_trail;
  int linelength = 255;  // LINELENGTH: the limit of UNTAB's and MUTA's results, TRUNCATE's length
  int tab_width = 4;     // TAB_WIDTH
  int embspace = 0;      // EMBSPACEFLAG
  MatchParams match;     // CASEFLAG, WILD_CHARACTER
  std::string search_text;   // MUTA, as typed (quotes still on)
  std::string replace_text;  // MUTA, as typed; the driver clears a blank one
  FgrepParams fgrep;
  TruncParams trunc;
  ScrambleParams scramble;
  // Reported, with the Ctrl-Z's byte position after it, when a Ctrl-Z ended
  // the input before its end and the output was written beside it.
  std::string eof_mark_notice;
  int date_time = 0;        // DATE_TIME 0: the output gets the input's times
  bool temporary = false;   // DIRFLAG and EXTENTIONFLAG both nonzero
  // With `temporary`: the input is kept as input + this before it is
  // replaced (the command line's --in-place=SUFFIX); empty for none.
  std::string backup_suffix;
  // PRINT to the printer redraws the bar after every line, not every 64.
  bool progress_every_line = false;
  // When set, an engine that writes a file leaves the rest of its work on a
  // complete output (OutputTail: sync, rename) here and returns 1; the run
  // finishes it, and the file's result is then the tail's.
  std::unique_ptr<OutputTail>* later = nullptr;

  TabParams tab() const { return TabParams{tab_width, linelength, embspace != 0}; }
};

}  // namespace textproc
