// The command line: a subprogram, its options and the files, read by one
// table of options.
#include <algorithm>
#include <charconv>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "cli/request.h"

namespace cli {

namespace {

using namespace textproc;

struct Subprogram {
  const char* name;
  int code;
};
constexpr Subprogram subprograms[] = {
    {"fgrep", code_fgrep},       {"untab", code_untab},         {"tab", code_tab},
    {"muta", code_muta},         {"strip", code_strip},         {"toupper", code_toupper},
    {"tolower", code_tolower},   {"truncate", code_truncate},   {"print", code_print},
    {"scramble", code_scramble}, {"unscramble", code_unscramble},
};

bool writes_files(int code) { return code != code_fgrep && code != code_print; }

using Handler = std::function<bool(Request&, const std::string& value, std::string& error)>;

struct Option {
  const char* name;
  bool takes_value;
  // Which subprograms take it; nullptr: every one.
  std::function<bool(int code)> applies;
  Handler handle;
};

std::function<bool(int)> only(std::initializer_list<int> codes) {
  std::vector<int> list(codes);
  return [list](int code) { return std::find(list.begin(), list.end(), code) != list.end(); };
}

bool whole_number(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// The --and and --or strings follow the first one, whichever comes first on
// the line: they fill places 2 and 3, the positional string place 1.
bool add_fgrep_string(Request& r, const std::string& text, bool and_op, std::string& error) {
  const int extra = r.fgrep_count;
  if (extra >= 2) {
    error = "fgrep takes at most three search strings";
    return false;
  }
  r.fgrep_and[std::size_t(extra)] = and_op;
  r.fgrep_text[std::size_t(extra + 1)] = text;
  ++r.fgrep_count;
  return true;
}

Handler strip_as(int mode) {
  return [mode](Request& r, const std::string&, std::string&) {
    r.strip_mode = mode;
    return true;
  };
}

const std::vector<Option>& options() {
  static const std::vector<Option> table = {
      {"--set", true, nullptr,
       [](Request& r, const std::string& v, std::string& error) {
         const std::size_t eq = v.find('=');
         if (eq == std::string::npos || eq == 0) {
           error = "--set needs KEY=VALUE, not '" + v + "'";
           return false;
         }
         r.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
         return true;
       }},
      {"--report", true, nullptr,
       [](Request& r, const std::string& v, std::string&) {
         r.report_path = v;
         return true;
       }},
      {"--in-place", false, writes_files,
       [](Request& r, const std::string&, std::string&) {
         r.in_place = true;
         return true;
       }},
      {"--output-dir", true, writes_files,
       [](Request& r, const std::string& v, std::string&) {
         r.output_dir = v;
         return true;
       }},
      {"--extension", true, writes_files,
       [](Request& r, const std::string& v, std::string&) {
         r.extension = v;
         return true;
       }},
      {"--and", true, only({code_fgrep}),
       [](Request& r, const std::string& v, std::string& e) { return add_fgrep_string(r, v, true, e); }},
      {"--or", true, only({code_fgrep}),
       [](Request& r, const std::string& v, std::string& e) { return add_fgrep_string(r, v, false, e); }},
      {"--group", true, only({code_fgrep}),
       [](Request& r, const std::string& v, std::string& error) {
         if (v != "first" && v != "last") {
           error = "--group takes 'first' or 'last', not '" + v + "'";
           return false;
         }
         r.fgrep_group_first = v == "first";
         return true;
       }},
      {"--leading", false, only({code_strip}), strip_as(strip_lead)},
      {"--trailing", false, only({code_strip}), strip_as(strip_trail)},
      {"--both", false, only({code_strip}), strip_as(strip_both)},
      {"--length", true, only({code_truncate}),
       [](Request& r, const std::string& v, std::string& error) {
         int n = 0;
         if (!whole_number(v, n) || n < 1) {
           error = "--length needs a whole number of at least 1, not '" + v + "'";
           return false;
         }
         r.trunc_length = n;
         return true;
       }},
      {"--fill", true, only({code_truncate}),
       [](Request& r, const std::string& v, std::string& error) {
         if (v.size() != 1) {
           error = "--fill takes one character, not '" + v + "'";
           return false;
         }
         r.fill_char = v[0];
         return true;
       }},
      {"--password-file", true, only({code_scramble, code_unscramble}),
       [](Request& r, const std::string& v, std::string&) {
         r.password_file = v;
         return true;
       }},
      {"--header", true, only({code_print}),
       [](Request& r, const std::string& v, std::string&) {
         r.header_text = v;
         return true;
       }},
      {"--footer", true, only({code_print}),
       [](Request& r, const std::string& v, std::string&) {
         r.footer_text = v;
         return true;
       }},
  };
  return table;
}

const Option* find_option(std::string_view name) {
  for (const Option& o : options())
    if (name == o.name) return &o;
  return nullptr;
}

// Positional words before the files: MUTA's two texts, FGREP's first string.
int leading_words(int code) {
  if (code == code_muta) return 2;
  if (code == code_fgrep) return 1;
  return 0;
}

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

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

}  // namespace

int subprogram_code(const std::string& name) {
  const std::string folded = lower(name);
  for (const Subprogram& s : subprograms)
    if (folded == s.name) return s.code;
  return -1;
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
  r.subprogram = lower(first);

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

  const std::size_t lead = std::size_t(leading_words(r.code));
  if (words.size() < lead)
    return usage(r.code == code_muta ? "muta needs SEARCH and REPLACE" : "fgrep needs a search string");
  if (r.code == code_muta) {
    r.search_text = words[0];
    r.replace_text = words[1];
  } else if (r.code == code_fgrep) {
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
