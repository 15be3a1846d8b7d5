#include "cli/option_table.h"

#include <charconv>
#include <vector>

#include "engines/engine_params.h"
#include "engines/subprograms.h"

namespace cli {

namespace {

using namespace textproc;

bool writes_files(int code) { return subprogram(code).writes_files; }

// The options that answer a question take the subprograms that ask it.
std::function<bool(int)> answers(Question q) {
  return [q](int code) { return subprogram(code).question == q; };
}

bool printed(int code) { return subprogram(code).printed; }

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

// The value into a text field of the request.
template <class Field>
Handler store(Field Request::*field) {
  return [field](Request& r, const std::string& v, std::string&) {
    r.*field = v;
    return true;
  };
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
      {"--report", true, nullptr, store(&Request::report_path)},
      {"--in-place", false, writes_files,
       [](Request& r, const std::string&, std::string&) {
         r.in_place = true;
         return true;
       }},
      {"--output-dir", true, writes_files, store(&Request::output_dir)},
      {"--extension", true, writes_files, store(&Request::extension)},
      {"--and", true, answers(Question::fgrep_form),
       [](Request& r, const std::string& v, std::string& e) { return add_fgrep_string(r, v, true, e); }},
      {"--or", true, answers(Question::fgrep_form),
       [](Request& r, const std::string& v, std::string& e) { return add_fgrep_string(r, v, false, e); }},
      {"--group", true, answers(Question::fgrep_form),
       [](Request& r, const std::string& v, std::string& error) {
         if (v != "first" && v != "last") {
           error = "--group takes 'first' or 'last', not '" + v + "'";
           return false;
         }
         r.fgrep_group_first = v == "first";
         return true;
       }},
      {"--leading", false, answers(Question::strip_mode), strip_as(strip_lead)},
      {"--trailing", false, answers(Question::strip_mode), strip_as(strip_trail)},
      {"--both", false, answers(Question::strip_mode), strip_as(strip_both)},
      {"--length", true, answers(Question::truncate_form),
       [](Request& r, const std::string& v, std::string& error) {
         int n = 0;
         if (!whole_number(v, n) || n < 1) {
           error = "--length needs a whole number of at least 1, not '" + v + "'";
           return false;
         }
         r.trunc_length = n;
         return true;
       }},
      {"--fill", true, answers(Question::truncate_form),
       [](Request& r, const std::string& v, std::string& error) {
         if (v.size() != 1) {
           error = "--fill takes one character, not '" + v + "'";
           return false;
         }
         r.fill_char = v[0];
         return true;
       }},
      {"--password-file", true, answers(Question::password),
       store(&Request::password_file)},
      {"--header", true, printed, store(&Request::header_text)},
      {"--footer", true, printed, store(&Request::footer_text)},
  };
  return table;
}

}  // namespace

const Option* find_option(std::string_view name) {
  for (const Option& o : options())
    if (name == o.name) return &o;
  return nullptr;
}

}  // namespace cli
