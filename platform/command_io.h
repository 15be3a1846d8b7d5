#pragma once
#include <optional>
#include <string>
#include <string_view>

// What the command-line front end needs of the system beyond the file
// operations: whether a path is standard input, a password read from the
// terminal without echo, and its signals. (A filter keeps nothing on a disk:
// standard input is read as it comes.)
namespace platform::command_io {

// True when `path` names the file standard input reads (the same device and
// inode, also through a link).
bool is_standard_input(const std::string& path);
// Standard error is a terminal (where progress may be shown), and standard
// output is one too (whose text the progress line would run into).
bool standard_error_is_terminal();
bool standard_output_is_terminal();

// Standard input and output that are pipes get a pipe buffer of 1 MB where
// the system allows it: with the usual 64 KB, a filter and its neighbours in
// a pipeline take turns at every 64 KB and spend more time switching than
// working. widen_pipe returns the buffer's size now (0: `fd` is no pipe).
int widen_pipe(int fd);
void widen_standard_pipes();

// Writes `prompt` to the controlling terminal and reads one line from it with
// echo off (restored afterwards, also when the read fails). The line end is
// not part of the result. Nothing when there is no terminal or reading failed.
std::optional<std::string> read_secret(std::string_view prompt);

// The command line's signals, on top of platform/exit_handlers.h: SIGINT,
// SIGTERM, SIGHUP and SIGQUIT end it after the emergency cleanup, and a
// broken pipe (a reader such as `head` that has seen enough) ends the process
// as it would, but only after the emergency cleanup has removed an
// unfinished output.
void handle_fatal_signals();

}  // namespace platform::command_io
