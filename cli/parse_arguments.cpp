// The command line: a subprogram, its options (cli/option_table.cpp) and the
// files.
#include <algorithm>
#include <string_view>

#include "cli/option_table.h"
#include "cli/request.h"
#include "engines/subprograms.h"
#include "platform/translate.h"
#include "texts/messages.h"

namespace cli {

namespace {

using namespace textproc;

using platform::tr;

Parsed usage(std::string error) { return Parsed{std::nullopt, std::move(error)}; }

bool applies(const Option& o, const std::string& shown, const Request& r, std::string& error) {
  // Before a subprogram is named r.code is negative, and only options open to every subprogram
  // pass.
  if (!o.applies || (r.code >= 0 && o.applies(r.code))) return true;
  error = texts::fill(tr("option '%1' does not apply to %2"), {shown, r.subprogram});
  return false;
}

// A long option word (and perhaps its value) at args[i]; advances i.
bool take_long(const std::vector<std::string>& args, std::size_t& i, Request& r,
               std::string& error, Lookup& how) {
  how = Lookup::found;
  const std::string& word = args[i];
  const std::size_t eq = word.find('=');
  const std::string name = word.substr(0, eq);
  // Tested before the lookup, where --password would pass as an abbreviation of --password-file
  // and the password itself be taken for a file name. The name is cut at '=', so --password=x is
  // caught too.
  if (name == "--password") {
    error = tr("a password is never taken from the command line; "
               "use --password-file FILE, TEXMILL_PASSWORD or the terminal");
    return false;
  }
  const Option* o = find_option(name, error, how);
  if (!o) return false;
  if (!applies(*o, o->name, r, error)) return false;
  std::string value;
  // Text after '=' counts even when empty, so --report= gives an empty value and does not take the
  // next word. An optional value is taken only this way: in --in-place .bak the word .bak is left
  // as a FILE.
  if (eq != std::string::npos) {
    if (o->value == Value::none) {
      error = texts::fill(tr("option '%1' takes no value"), {o->name});
      return false;
    }
    value = word.substr(eq + 1);
  } else if (o->value == Value::required) {
    if (i + 1 >= args.size()) {
      error = texts::fill(tr("option '%1' needs a value"), {o->name});
      return false;
    }
    value = args[++i];
  }
  ++i;
  return o->handle(r, value, error);
}

// A word of short options ("-q", "-qc", "-i.bak"); advances i. A letter
// that takes a value takes the rest of the word, or else the next word
// (an optional value only the rest of the word, as sed's -iSUFFIX).
bool take_short(const std::vector<std::string>& args, std::size_t& i, Request& r,
                std::string& error) {
  const std::string& word = args[i];
  ++i;
  for (std::size_t k = 1; k < word.size(); ++k) {
    const std::string shown = std::string("-") + word[k];
    const Option* o = find_short_option(word[k], r.code);
    if (!o) {
      error = texts::fill(tr("unknown option '%1'"), {shown});
      return false;
    }
    if (!applies(*o, shown, r, error)) return false;
    if (o->value == Value::none) {
      if (!o->handle(r, "", error)) return false;
      // Help ends the parse, so the letters after h are not looked at.
      if (r.action != Action::run) return true;
      continue;
    }
    // For strip, -bi sets both options, but -ib is --in-place with suffix b, because the value
    // swallows the rest of the word. -j4 and -j 4 both give 4.
    std::string value = word.substr(k + 1);
    if (value.empty() && o->value == Value::required) {
      if (i >= args.size()) {
        error = texts::fill(tr("option '%1' needs a value"), {shown});
        return false;
      }
      value = args[i++];
    }
    return o->handle(r, value, error);
  }
  return true;
}

}  // namespace

int trouble_status(const Request& r) { return r.code == code_fgrep ? 2 : 1; }

int subprogram_code(const std::string& name) {
  const Subprogram* sp = find_subprogram(name);
  return sp ? sp->code : -1;
}

Parsed parse_arguments(const std::vector<std::string>& args) {
  Request r;
  if (args.empty()) return usage(tr("no subprogram named"));
  const std::string& first = args[0];
  r.code = subprogram_code(first);
  // A lone - fails the length test and is reported as an unknown subprogram.
  if (r.code < 0 && first.size() > 1 && first[0] == '-') {
    // Before the subprogram only --help and --version (also abbreviated).
    std::size_t i = 0;
    std::string error;
    Lookup how = Lookup::found;
    const bool ok = first.substr(0, 2) == "--" ? take_long(args, i, r, error, how)
                                               : take_short(args, i, r, error);
    // An option such as --jobs=4 is handled without error but leaves the action at run, so it
    // still ends as an unknown option here. Only an ambiguous abbreviation keeps its own message.
    if (ok && r.action != Action::run) return Parsed{r, ""};
    return usage(how == Lookup::ambiguous ? error
                                          : texts::fill(tr("unknown option '%1'"), {first}));
  }
  if (r.code < 0) return usage(texts::fill(tr("unknown subprogram '%1'"), {first}));
  r.subprogram = subprogram(r.code).name;

  // Options and words may be mixed, because words are gathered first and split into search strings
  // and files only after the loop.
  std::vector<std::string> words;
  bool options_end = false;
  for (std::size_t i = 1; i < args.size();) {
    const std::string& word = args[i];
    // Only the first -- is dropped; after it every word is positional, so fgrep -- -x f searches
    // for -x.
    if (!options_end && word == "--") {
      options_end = true;
      ++i;
    } else if (!options_end && word.size() > 1 && word[0] == '-') {
      std::string error;
      Lookup how = Lookup::found;
      const bool ok =
          word[1] == '-' ? take_long(args, i, r, error, how) : take_short(args, i, r, error);
      if (!ok) return usage(error);
      if (r.action != Action::run) return Parsed{r, ""};
    } else {
      words.push_back(word);
      ++i;
    }
  }

  // Positional words before the files: MUTA's two texts, FGREP's first string.
  const Question asked = subprogram(r.code).question;
  const std::size_t lead = std::size_t(subprogram(r.code).leading_words);
  // The second message assumes fgrep, so a further subprogram with leading words would need its
  // own text.
  if (words.size() < lead)
    return usage(asked == Question::muta_form ? tr("muta needs SEARCH and REPLACE")
                                              : tr("fgrep needs a search string"));
  if (asked == Question::muta_form) {
    r.search_text = words[0];
    r.replace_text = words[1];
  } else if (asked == Question::fgrep_form) {
    r.fgrep_text[0] = words[0];
    // Together with the --and and --or strings already counted this gives the total, 1 to 3.
    ++r.fgrep_count;
  }
  r.files.assign(words.begin() + std::ptrdiff_t(lead), words.end());
  if (r.files0_from && !r.files.empty())
    return usage(tr("file operands cannot be combined with --files0-from"));
  // This also refuses - given twice, since standard input can be read only once.
  if (std::count(r.files.begin(), r.files.end(), "-") > 0 && r.files.size() > 1)
    return usage(tr("'-' (standard input) cannot be mixed with FILE names"));
  // --backup sets in_place too, so it is refused here as well.
  if (r.in_place && (r.output_dir || r.extension))
    return usage(tr("--in-place cannot be combined with --output-dir or --extension"));
  if (r.filter() && (r.in_place || r.output_dir || r.extension))
    return usage(tr("--in-place, --output-dir and --extension need FILE names"));
  return Parsed{r, ""};
}

}  // namespace cli
