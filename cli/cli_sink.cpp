/*
 * Carries the engines' callbacks to the command line and keeps the state its caller reads back.
 * begin_file resets the match count and the stop flag for each file, while any_match_ stays set
 * and file_failed_ lasts until clear_failure. Messages use the name from set_current, not the one
 * begin_file receives.
 */
#include "cli/cli_sink.h"

#include <string>

#include "cli/cli_texts.h"
#include "cli/progress.h"
#include "texts/messages.h"

namespace cli {

void say(std::ostream& err, std::string_view text) {
  err << "texmill: " << text << '\n';
  err.flush();
}

void CliSink::complain(std::string_view text) {
  if (progress_) progress_->finish();
  say(err_, current_ + ": " + std::string(text));
  file_failed_ = true;
}

void CliSink::begin_file(std::string_view name) {
  file_matches_ = 0;
  stop_file_ = false;
  report_.begin_file(name);
}

void CliSink::matched(std::int64_t line_no, std::string_view line) {
  ++file_matches_;
  any_match_ = true;
  using Form = Request::FgrepForm;
  if (form_ == Form::quiet) {
    // poll_abort returns this flag, so the engine learns of it when it next polls.
    stop_file_ = true;
  } else if (form_ == Form::files) {
    if (out_) *out_ << current_ << '\n';
    stop_file_ = true;
  } else if (form_ == Form::plain && out_) {
    *out_ << current_ << ':' << line_no << ':' << line;
    // A last line without a line end must not run into the next match.
    if (line.empty() || line.back() != '\n') *out_ << '\n';
  }
}

void CliSink::report(std::string_view text) {
  report_.text(text);
  // A file SCRAMBLE or UNSCRAMBLE skips is in the report as on the screen,
  // and a script also learns of it.
  for (const std::string* notice :
       {&notices_.already_scrambled, &notices_.not_scrambled, &notices_.wrong_password}) {
    // An unset notice would otherwise equal an empty report text.
    if (!notice->empty() && text == *notice) complain(text);
  }
}

// The program's own words, then what exactly failed.
void CliSink::error(int error_number, std::string_view detail) {
  // Error numbers start at 1, message indexes at 0.
  std::string line = texts::msg(texts::Group::error_message, error_number - 1);
  if (!detail.empty()) line += " (" + failure_detail_text(detail) + ")";
  complain(line);
}

void CliSink::report_undeletable() {
  const std::string& text = texts::msg(texts::Group::error_message, 15);
  report_.text(text);
  report_.text("\n");
  complain(text);
}

}  // namespace cli
