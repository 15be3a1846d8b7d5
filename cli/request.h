#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engines/engine_params.h"

// One command line, read but not yet checked against the settings.
namespace cli {

enum class Action { run, help, version };

// How the password of SCRAMBLE and UNSCRAMBLE is to be had. Never an
// argument: the command line of a process is visible to every user.
enum class PasswordSource { none, file, environment, terminal };

struct Request {
  Action action = Action::run;
  int code = -1;                 // subprogram code
  std::string subprogram;        // as typed, for messages
  std::vector<std::pair<std::string, std::string>> sets;  // --set KEY=VALUE, in order
  bool in_place = false;
  std::string backup_suffix;  // with in_place: the original is kept as FILE + it
  std::optional<std::string> output_dir;  // a host path
  std::optional<std::string> extension;
  std::optional<std::string> report_path;
  std::vector<std::string> files;  // empty, or {"-"}: a filter
  std::optional<std::string> files0_from;  // the FILEs, NUL-separated, in this file ("-": stdin)
  bool recursive = false;
  unsigned jobs = 1;                       // -j N: files at work at once                  // a directory FILE stands for the files below it
  bool from_list = false;                  // files came from --files0-from or -r: never a filter
  // MUTA
  std::string search_text, replace_text;
  // FGREP: up to three strings; fgrep_and[i] joins string i+1 to string i+2
  // (true AND, false OR), as the FGREP form's operators do
  std::array<std::string, 3> fgrep_text;
  int fgrep_count = 0;  // strings given
  std::array<bool, 2> fgrep_and{};
  bool fgrep_group_first = false;  // "(1 2) 3" instead of "1 (2 3)"
  // FGREP's forms for scripts, as grep's -i, -q, -l, -c and a FILE:LINE:TEXT
  // line per match; the report is the default.
  bool ignore_case = false;
  enum class FgrepForm { report, quiet, files, count, plain } fgrep_form = FgrepForm::report;
  // STRIP BLANKS
  int strip_mode = textproc::strip_trail;
  // TRUNCATE
  std::optional<int> trunc_length;
  std::optional<char> fill_char;  // pad shorter lines with it
  // SCRAMBLE, UNSCRAMBLE
  std::optional<std::string> password_file;
  // PRINT: the texts of PAGEHEADER 4 and 5 and of the footer
  std::optional<std::string> header_text, footer_text;

  bool filter() const {
    return !from_list && !files0_from && (files.empty() || (files.size() == 1 && files[0] == "-"));
  }
  // The outputs of a transform are files only with --in-place, --output-dir
  // or --extension; else they go to standard output, one after another.
  bool writes_to_stdout() const { return !in_place && !output_dir && !extension; }
};

// The exit status of trouble (a file that could not be read, a write that
// failed): 1, but 2 for FGREP, whose 1 means "no line matched", as grep's.
int trouble_status(const Request& r);

struct Parsed {
  std::optional<Request> request;
  std::string error;  // the usage error when there is no request
};

// argv[1] onwards.
Parsed parse_arguments(const std::vector<std::string>& args);

// The subprogram code of a name (any case); -1 for none.
int subprogram_code(const std::string& name);

}  // namespace cli
