#pragma once
#include <cstdio>
#include <string>
#include <vector>

// The printer ports of the print setup on Linux. A label (LPT1, LPT2, COM1,
// COM2) names a destination: the value of TEXMILL_<label>, else the default.
// A value beginning with "|" is a command fed on its standard input: run by
// /bin/sh when it holds shell syntax (redirections, pipes, quotes), else
// split into words and run without a shell; any other value is a path opened
// for writing. Defaults: LPT1 the `lp` spooler, LPT2 /dev/lp0, COM1 and COM2
// /dev/ttyS0 and /dev/ttyS1 at 9600 baud, 8 data bits, no parity, 1 stop bit.
namespace platform::printer {

struct Destination {
  bool command = false;
  std::vector<std::string> argv;  // command: the words
  std::string path;               // otherwise: the path
  bool serial = false;            // a COM label: a terminal device gets 9600 8N1
};

// What a label names; `env_value` is TEXMILL_<label> when it is set.
Destination destination_of(const std::string& label, const std::string* env_value);

// Opens the destination of `label` (reading TEXMILL_<label>) for writing.
// nullptr on failure, with `error` saying why. The stream is line buffered
// and never blocks for good: while a command or device does not take the
// text, the write waits in steps of 100 ms and asks the wait hook at each;
// when the hook gives up the write fails (ECANCELED). A command that has
// ended fails the next write at once (EPIPE, never SIGPIPE).
std::FILE* open(const std::string& label, std::string& error);
// Closes a stream from open(). A command is then waited for (asking the wait
// hook; when it gives up the command is ended), or after a failed write ended
// at once: SIGTERM, a second later SIGKILL; it is always reaped. False when a
// write or the close failed, or the command ended unsuccessfully or had to be
// ended; `error` says which.
bool close(std::FILE* stream, std::string& error);

// Asked while a printer write or a command's end waits: true = go on
// waiting, false = give up. nullptr (the start): wait as long as it takes.
using WaitHook = bool (*)();
void set_wait_hook(WaitHook hook);

}  // namespace platform::printer
