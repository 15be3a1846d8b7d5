#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "runs/run_pace.h"

// What a run knows, in three parts by how long each lives.
namespace textproc {

// The answers to the questions before a run. The forms edit them in place
// and show them again at the next run, so they are kept for the whole
// program run (not saved). The run forms own them (run_answers()).
struct RunAnswers {
  std::string search_text;  // MUTA, as typed (44 characters)
  std::string replace_text;
  std::string fgrep_text1, fgrep_text2, fgrep_text3;
  std::uint8_t fgrep_op1 = 0;    // nonzero AND, 0 OR
  std::uint8_t fgrep_op2 = 0;
  std::uint8_t fgrep_group = 0;  // nonzero "(1 2) 3", 0 "1 (2 3)"
  std::int16_t trunc_length = 80;
  std::uint8_t trunc_fill = 0;   // 1 = Yes
  std::string trunc_fill_char = " ";
  std::string password;          // SCRAMBLE, UNSCRAMBLE
  int strip_mode = 9;            // 0 leading, 1 trailing, 2 both; 9 not chosen
};

// The answers of the report destination's questions, kept between runs too
// (the output forms own them: output_answers()).
struct OutputAnswers {
  std::uint8_t append_choice = 1;  // file-exists answer: 1 = Yes = append
  std::uint8_t printer_ready = 0;  // printer answer
};

// The report's page layout on its way to out_stream (print_text.cpp).
struct PrintState;

// One run: the batch driver owns it and starts it afresh for every run, and
// hands it to the sink, the report output, the key poll and the result
// screen. Nothing else keeps a run's state.
struct RunContext {
  // Subprogram code (-1 outside runs): only PRINT's report is laid out on pages.
  int code = -1;
  // Esc (in the run, a pause or the result screen), a file that failed or a
  // report that could not be written: the run stops after the current line.
  int aborted = 0;
  // The report destination besides the screen (SCRFILPRT 2 and 3).
  std::FILE* out_stream = nullptr;
  bool out_stream_is_printer = false;
  int result_lines = 0;    // report texts with a newline since the start or the last wrap
  int result_wrapped = 0;  // 48 such texts have been written in this run
  // A write to out_stream failed in this run (reported once; nothing more
  // is written), and whether it was the user's Esc while the printer waited.
  bool report_write_failed = false;
  bool printer_given_up = false;
  // When the key poll next asks the terminal and refreshes the screen.
  RunGates gates;
  // The cursor as out_open found it: the menus run with it hidden, and
  // out_close must not leave it standing on the screen after the run.
  bool cursor_was_visible = false;
  // Between print_open and print_close, with SCRFILPRT 2 or 3.
  std::shared_ptr<PrintState> print;

  void abort() { aborted = 1; }
};

}  // namespace textproc
