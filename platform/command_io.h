#pragma once
#include <optional>
#include <string>
#include <string_view>

// What the command-line front end needs of the system beyond the file
// operations: whether a path is standard input, a password read from the
// terminal without echo, and a private scratch directory for filter runs.
namespace platform::command_io {

// True when `path` names the file standard input reads (the same device and
// inode, also through a link).
bool is_standard_input(const std::string& path);

// Writes `prompt` to the controlling terminal and reads one line from it with
// echo off (restored afterwards, also when the read fails). The line end is
// not part of the result. Nothing when there is no terminal or reading failed.
std::optional<std::string> read_secret(std::string_view prompt);

// A new directory only this user can enter, under $TMPDIR (an absolute value)
// or /tmp. Nothing when it could not be made; `err` gets the reason.
std::optional<std::string> make_scratch_dir(int& err);
// A file that will be made in the scratch directory: a fatal signal (see
// handle_fatal_signals) removes it and the directory. At most four.
void guard_scratch_file(const std::string& path);
// Removes the files directly inside `dir`, then `dir` itself; the guard ends.
void remove_scratch_dir(const std::string& dir);

// The command line's signals, on top of platform/exit_handlers.h: SIGINT,
// SIGTERM, SIGHUP and SIGQUIT also remove the guarded scratch files, and a
// broken pipe (a reader such as `head` that has seen enough) ends the process
// as it would, but only after the emergency cleanup has removed an
// unfinished output.
void handle_fatal_signals();

}  // namespace platform::command_io
