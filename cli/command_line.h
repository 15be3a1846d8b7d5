#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engines/byte_stream.h"

// The command-line front end: `texmill SUBPROGRAM [OPTIONS] [FILE...]`,
// `--help`, `--version`. It runs the engines with the settings record and
// never touches the screen, so it works in pipes and cron without a terminal.
namespace cli {

// Exit statuses, as coreutils use them.
enum ExitStatus : int { exit_ok = 0, exit_failed = 1, exit_usage = 2 };

// Where a run reads and writes; the real ones are the standard streams,
// the environment and the terminal.
struct Io {
  textproc::ByteSource& in;  // read as it comes, never copied to a disk
  std::ostream& out;
  std::ostream& err;
  std::function<std::optional<std::string>(const char* name)> getenv;
  // The password typed at the terminal without echo; nothing without one.
  std::function<std::optional<std::string>()> ask_password;
  // True when `in` reads the file at this path (a report file must not be it).
  std::function<bool(const std::string& path)> reads_file = [](const std::string&) {
    return false;
  };
  // The error number of a failed write to `out`, when known.
  std::function<int()> out_error;
  // `err` is a terminal (and `out` is not): a long run shows its progress there.
  bool err_is_terminal = false;
};

// args: argv[1] onwards; argv0 for the resource search. Returns the exit status.
int run_command_line(const std::vector<std::string>& args, const std::string& argv0, Io& io);

// True when the arguments ask for the command line rather than the screen
// program (which takes none, or one starting with "/m").
bool wants_command_line(int argc, char** argv);

// The real standard streams, environment and terminal.
int main(int argc, char** argv);

}  // namespace cli
