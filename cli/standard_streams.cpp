// Standard input into a file and a file onto standard output, for the
// filters: the engines read and write files only.
#include "cli/standard_streams.h"

#include <cstdint>
#include <vector>

#include "cli/cli_sink.h"
#include "engines/run_sink.h"
#include "platform/fileops.h"
#include "texts/messages.h"

namespace cli {

using textproc::error_input;
using textproc::error_output;
using texts::Group;
using texts::msg;

bool spool_input(std::istream& in, const std::string& path, const std::string& name,
                 std::ostream& err) {
  int e = 0;
  platform::fileops::File f = platform::fileops::create(path, e);
  if (!f.is_open()) {
    say(err, name + ": " + platform::fileops::error_text(e));
    return false;
  }
  std::vector<char> buf(1 << 16);
  while (in) {
    in.read(buf.data(), std::streamsize(buf.size()));
    const std::size_t n = std::size_t(in.gcount());
    if (n > 0 && !f.write_all(buf.data(), n)) {
      say(err, name + ": " + platform::fileops::error_text(f.error()));
      return false;
    }
  }
  if (in.bad() || !f.close()) {
    say(err, name + ": " + msg(Group::error_message, error_input - 1));
    return false;
  }
  return true;
}

bool copy_out(const std::string& path, std::ostream& out, std::ostream& err) {
  int e = 0;
  platform::fileops::File f = platform::fileops::open_read(path, e);
  if (!f.is_open()) {
    say(err, platform::fileops::error_text(e));
    return false;
  }
  std::vector<char> buf(1 << 16);
  for (;;) {
    const std::int64_t n = f.read(buf.data(), buf.size());
    if (n < 0) {
      say(err, platform::fileops::error_text(f.error()));
      return false;
    }
    if (n == 0) break;
    out.write(buf.data(), std::streamsize(n));
  }
  out.flush();
  if (!out.good()) say(err, "standard output: " + msg(Group::error_message, error_output - 1));
  return out.good();
}

}  // namespace cli
