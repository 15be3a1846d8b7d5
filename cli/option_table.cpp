/*
 * Keeps the options as one table of rows and finds the row for a word or letter typed by the user.
 * A row's handler checks the value and stores it in the request, or sets an error and returns
 * false; it does not check whether the subprogram takes the option. That test is the row's applies
 * function, which the argument parser calls after the lookup and before the handler. Handlers run
 * in the order of the command line, so a repeated --length replaces the earlier value, while
 * --set, --and and --or add up.
 */
#include "cli/option_table.h"

#include <charconv>
#include <vector>

#include "engines/engine_params.h"
#include "engines/subprograms.h"
#include "platform/translate.h"
#include "texts/messages.h"

namespace cli {

namespace {

using namespace textproc;
using platform::tr;

bool writes_files(int code) { return subprogram(code).writes_files; }

// The options that answer a question take the subprograms that ask it.
std::function<bool(int)> answers(Question q) {
  // q is captured by copy because the returned function lives on in the table after this call.
  return [q](int code) { return subprogram(code).question == q; };
}

bool printed(int code) { return subprogram(code).printed; }

bool whole_number(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  // from_chars takes no leading blank or plus sign and reports overflow in ec; ptr == end refuses
  // trailing text. "12" passes, while "12x" fails although out is then already 12, so callers use
  // out only on true.
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// The --and and --or strings follow the first one, whichever comes first on
// the line: they fill places 2 and 3, the positional string place 1.
bool add_fgrep_string(Request& r, const std::string& text, bool and_op, std::string& error) {
  // fgrep_count holds only the extra strings at this stage; the parser adds the positional one at
  // the end. For fgrep a --and b --or c, b goes to fgrep_text[1] with fgrep_and[0] true, c to
  // fgrep_text[2] with fgrep_and[1] false, and the count is 2 until a makes it 3.
  const int extra = r.fgrep_count;
  if (extra >= 2) {
    error = tr("fgrep takes at most three search strings");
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

Handler fgrep_form(Request::FgrepForm form) {
  return [form](Request& r, const std::string&, std::string&) {
    r.fgrep_form = form;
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
  // Built once on first use and never changed, so the row pointers handed out by the lookups stay
  // valid.
  static const std::vector<Option> table = {
      {"--help", 'h', Value::none, nullptr,
       [](Request& r, const std::string&, std::string&) {
         r.action = Action::help;
         return true;
       }},
      {"--version", 0, Value::none, nullptr,
       [](Request& r, const std::string&, std::string&) {
         r.action = Action::version;
         return true;
       }},
      {"--set", 0, Value::required, nullptr,
       [](Request& r, const std::string& v, std::string& error) {
         const std::size_t eq = v.find('=');
         if (eq == std::string::npos || eq == 0) {
           error = texts::fill(tr("--set needs KEY=VALUE, not '%1'"), {v});
           return false;
         }
         // The split is at the first '=', so A=B=C gives key A and value B=C, and A= gives an
         // empty value. Key names are not checked here.
         r.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
         return true;
       }},
      {"--report", 0, Value::required, nullptr, store(&Request::report_path)},
      {"--files0-from", 0, Value::required, nullptr, store(&Request::files0_from)},
      {"--jobs", 'j', Value::required, nullptr,
       [](Request& r, const std::string& v, std::string& error) {
         int n = 0;
         if (!whole_number(v, n) || n < 1 || n > 256) {
           error = texts::fill(tr("--jobs needs a whole number from 1 to 256, not '%1'"), {v});
           return false;
         }
         r.jobs = unsigned(n);
         return true;
       }},
      {"--recursive", 'r', Value::none, nullptr,
       [](Request& r, const std::string&, std::string&) {
         r.recursive = true;
         return true;
       }},
      // sed's forms: -i, -iSUFFIX, --in-place, --in-place=SUFFIX
      {"--in-place", 'i', Value::optional, writes_files,
       [](Request& r, const std::string& v, std::string& error) {
         if (v.find('/') != std::string::npos) {
           error = tr("the backup SUFFIX of --in-place cannot hold '/'");
           return false;
         }
         r.in_place = true;
         // A bare -i keeps a suffix set before it, so -b -i still ends with the suffix ~.
         if (!v.empty()) r.backup_suffix = v;
         return true;
       }},
      {"--backup", 'b', Value::none, writes_files,
       [](Request& r, const std::string&, std::string&) {
         r.in_place = true;
         // An explicit suffix wins in either order: -i.bak -b and -b -i.bak both end with .bak.
         if (r.backup_suffix.empty()) r.backup_suffix = "~";
         return true;
       }},
      {"--output-dir", 0, Value::required, writes_files, store(&Request::output_dir)},
      {"--extension", 0, Value::required, writes_files, store(&Request::extension)},
      {"--and", 0, Value::required, answers(Question::fgrep_form),
       [](Request& r, const std::string& v, std::string& e) { return add_fgrep_string(r, v, true, e); }},
      {"--or", 0, Value::required, answers(Question::fgrep_form),
       [](Request& r, const std::string& v, std::string& e) { return add_fgrep_string(r, v, false, e); }},
      {"--group", 0, Value::required, answers(Question::fgrep_form),
       [](Request& r, const std::string& v, std::string& error) {
         if (v != "first" && v != "last") {
           error = texts::fill(tr("--group takes 'first' or 'last', not '%1'"), {v});
           return false;
         }
         r.fgrep_group_first = v == "first";
         return true;
       }},
      {"--ignore-case", 'i', Value::none, answers(Question::fgrep_form),
       [](Request& r, const std::string&, std::string&) {
         r.ignore_case = true;
         return true;
       }},
      {"--quiet", 'q', Value::none, answers(Question::fgrep_form), fgrep_form(Request::FgrepForm::quiet)},
      {"--silent", 0, Value::none, answers(Question::fgrep_form), fgrep_form(Request::FgrepForm::quiet)},
      {"--files-with-matches", 'l', Value::none, answers(Question::fgrep_form),
       fgrep_form(Request::FgrepForm::files)},
      {"--count", 'c', Value::none, answers(Question::fgrep_form), fgrep_form(Request::FgrepForm::count)},
      {"--plain", 0, Value::none, answers(Question::fgrep_form), fgrep_form(Request::FgrepForm::plain)},
      {"--leading", 0, Value::none, answers(Question::strip_mode), strip_as(strip_lead)},
      {"--trailing", 0, Value::none, answers(Question::strip_mode), strip_as(strip_trail)},
      {"--both", 0, Value::none, answers(Question::strip_mode), strip_as(strip_both)},
      {"--length", 0, Value::required, answers(Question::truncate_form),
       [](Request& r, const std::string& v, std::string& error) {
         int n = 0;
         if (!whole_number(v, n) || n < 1) {
           error = texts::fill(tr("--length needs a whole number of at least 1, not '%1'"), {v});
           return false;
         }
         r.trunc_length = n;
         return true;
       }},
      {"--fill", 0, Value::required, answers(Question::truncate_form),
       [](Request& r, const std::string& v, std::string& error) {
         // size() counts bytes, so a character that UTF-8 encodes in several bytes is refused.
         if (v.size() != 1) {
           error = texts::fill(tr("--fill takes one character, not '%1'"), {v});
           return false;
         }
         r.fill_char = v[0];
         return true;
       }},
      {"--password-file", 0, Value::required, answers(Question::password),
       store(&Request::password_file)},
      {"--header", 0, Value::required, printed, store(&Request::header_text)},
      {"--footer", 0, Value::required, printed, store(&Request::footer_text)},
  };
  return table;
}

}  // namespace

const Option* find_option(std::string_view name, std::string& error, Lookup& how) {
  how = Lookup::found;
  const Option* found = nullptr;
  std::string candidates;
  int count = 0;
  for (const Option& o : options()) {
    const std::string_view full(o.name);
    // An exact name wins at once, even if it also begins a longer name.
    if (name == full) return &o;
    // The length test keeps a bare -- from matching every row. --rep finds --report, but --re also
    // begins --recursive and is ambiguous. Rows of other subprograms count too, so --i is
    // ambiguous between --in-place and --ignore-case whatever the subprogram.
    if (name.size() > 2 && full.substr(0, name.size()) == name) {
      found = &o;
      candidates += std::string(" '") + o.name + "'";
      ++count;
    }
  }
  if (count == 1) return found;
  how = count == 0 ? Lookup::unknown : Lookup::ambiguous;
  error = count == 0 ? texts::fill(tr("unknown option '%1'"), {std::string(name)})
                     : texts::fill(tr("option '%1' is ambiguous; possibilities:%2"),
                                   {std::string(name), candidates});
  return nullptr;
}

const Option* find_short_option(char letter, int code) {
  const Option* any = nullptr;
  for (const Option& o : options()) {
    if (o.short_name != letter) continue;
    // The same letter can stand in several rows, so the search goes on past a row that does not
    // apply: for fgrep, -i passes over --in-place and reaches --ignore-case. A negative code means
    // that no subprogram is known yet, and applies is not asked then.
    if (!o.applies || (code >= 0 && o.applies(code))) return &o;
    any = &o;
  }
  return any;  // the caller says it does not apply
}

}  // namespace cli
