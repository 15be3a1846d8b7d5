// The command line: a subprogram, its options (cli/option_table.cpp) and the
// files.
#include <algorithm>
#include <string_view>

#include "cli/option_table.h"
#include "cli/request.h"
#include "engines/subprograms.h"

namespace cli {

namespace {

using namespace textproc;

Parsed usage(std::string error) { return Parsed{std::nullopt, std::move(error)}; }

// One option word (and perhaps its value) at args[i]; advances i.
bool take_option(const std::vector<std::string>& args, std::size_t& i, Request& r,
                 std::string& error) {
  const std::string& word = args[i];
  const std::size_t eq = word.find('=');
  const std::string name = word.substr(0, eq);
  if (name == "--password") {
    error = "a password is never taken from the command line; "
            "use --password-file FILE, TEXMILL_PASSWORD or the terminal";
    return false;
  }
  const Option* o = find_option(name);
  if (!o) {
    error = "unknown option '" + name + "'";
    return false;
  }
  if (o->applies && !o->applies(r.code)) {
    error = "option '" + name + "' does not apply to " + r.subprogram;
    return false;
  }
  std::string value;
  if (eq != std::string::npos) {
    if (!o->takes_value) {
      error = "option '" + name + "' takes no value";
      return false;
    }
    value = word.substr(eq + 1);
  } else if (o->takes_value) {
    if (i + 1 >= args.size()) {
      error = "option '" + name + "' needs a value";
      return false;
    }
    value = args[++i];
  }
  ++i;
  return o->handle(r, value, error);
}

}  // namespace

int subprogram_code(const std::string& name) {
  const Subprogram* sp = find_subprogram(name);
  return sp ? sp->code : -1;
}

Parsed parse_arguments(const std::vector<std::string>& args) {
  Request r;
  if (args.empty()) return usage("no subprogram named");
  const std::string& first = args[0];
  if (first == "--help" || first == "-h") {
    r.action = Action::help;
    return Parsed{r, ""};
  }
  if (first == "--version") {
    r.action = Action::version;
    return Parsed{r, ""};
  }
  r.code = subprogram_code(first);
  if (r.code < 0) {
    if (first.size() > 1 && first[0] == '-') return usage("unknown option '" + first + "'");
    return usage("unknown subprogram '" + first + "'");
  }
  r.subprogram = subprogram(r.code).name;

  std::vector<std::string> words;
  bool options_end = false;
  for (std::size_t i = 1; i < args.size();) {
    const std::string& word = args[i];
    if (!options_end && word == "--") {
      options_end = true;
      ++i;
    } else if (!options_end && word.size() > 1 && word[0] == '-') {
      if (word == "--help" || word == "-h") {
        r.action = Action::help;
        return Parsed{r, ""};
      }
      std::string error;
      if (!take_option(args, i, r, error)) return usage(error);
    } else {
      words.push_back(word);
      ++i;
    }
  }

  // Positional words before the files: MUTA's two texts, FGREP's first string.
  const Question asked = subprogram(r.code).question;
  const std::size_t lead = std::size_t(subprogram(r.code).leading_words);
  if (words.size() < lead)
    return usage(asked == Question::muta_form ? "muta needs SEARCH and REPLACE"
                                              : "fgrep needs a search string");
  if (asked == Question::muta_form) {
    r.search_text = words[0];
    r.replace_text = words[1];
  } else if (asked == Question::fgrep_form) {
    r.fgrep_text[0] = words[0];
    ++r.fgrep_count;
  }
  r.files.assign(words.begin() + std::ptrdiff_t(lead), words.end());
  if (std::count(r.files.begin(), r.files.end(), "-") > 0 && r.files.size() > 1)
    return usage("'-' (standard input) cannot be mixed with FILE names");
  if (r.in_place && (r.output_dir || r.extension))
    return usage("--in-place cannot be combined with --output-dir or --extension");
  if (r.filter() && (r.in_place || r.output_dir || r.extension))
    return usage("--in-place, --output-dir and --extension need FILE names");
  return Parsed{r, ""};
}

}  // namespace cli
