// The command line's steps: read the arguments, find the resources as the
// screen program does, load texmill.cfg, apply --set and the options, get the
// password, run.
#include "cli/command_line.h"

#include <cstring>
#include <iostream>
#include <new>
#include <utility>

#include "cli/cli_sink.h"
#include "cli/cli_texts.h"
#include "cli/file_list.h"
#include "cli/help_text.h"
#include "cli/request.h"
#include "cli/run_files.h"
#include "cli/set_option.h"
#include "config/config.h"
#include "config/config_line.h"
#include "engines/pattern.h"
#include "engines/scramble.h"
#include "engines/subprograms.h"
#include "platform/command_io.h"
#include "platform/dos.h"
#include "platform/fd_stream.h"
#include "platform/fileops.h"
#include "platform/translate.h"
#include "platform/wipe.h"
#include "texts/message_file.h"
#include "texts/messages.h"

namespace cli {

namespace {

using namespace textproc;

int usage_error(std::ostream& err, const std::string& text) {
  say(err, text);
  err << platform::tr("Try 'texmill --help' for more information.\n");
  return exit_usage;
}

// The message file, found where the screen program finds it.
bool load_resources(const std::string& argv0, std::ostream& err) {
  const std::string dir = platform::dos::find_resource_dir(argv0);
  if (!texts::load_messages_in(dir).empty()) {
    settings::locate_config(dir);
    return true;
  }
  const platform::dos::ResourceHint hint = platform::dos::resource_hint_parts(dir + "texmill.msg");
  say(err, texts::fill(platform::tr(hint.form), {hint.file}));
  return false;
}

// texmill.cfg as the screen program loads it; a file that cannot be read is
// said and the defaults apply.
void load_settings(std::ostream& err) {
  settings::ConfigHooks& hooks = settings::config_hooks();
  hooks.show_error = [&err](int n) {
    say(err, settings::config_location().path + ": " +
                 texts::msg(texts::Group::error_message, n - 1));
  };
  settings::load_config();
  hooks.show_error = [](int) {};
}

// The keys of the screen's output naming.
bool names_outputs(std::string key) {
  settings::upper_ascii(key);
  return key == "DIRFLAG" || key == "EXTENTIONFLAG" || key == "DIRECTORY" || key == "EXTENTION";
}

// --set, then the naming options, checked against the settings they meet.
bool settings_of_run(const Request& r, settings::Settings& s, std::string& error) {
  for (const auto& [key, value] : r.sets) {
    if (names_outputs(key)) {
      error = texts::fill(platform::tr("--set %1: on the command line the outputs are named by "
                                       "--in-place, --output-dir and --extension"),
                          {key});
      return false;
    }
    if (!apply_set(s, key, value, error)) return false;
  }
  // The outputs are named by the options alone, never by texmill.cfg: a
  // DIRFLAG or EXTENTIONFLAG saved on the screen must not make a plain
  // `texmill toupper FILE` replace FILE.
  s.dirflag = r.output_dir ? 0 : 1;
  s.extentionflag = r.extension ? 0 : 1;
  if (r.extension) {
    if (r.extension->empty() || r.extension->size() > 3 ||
        r.extension->find_first_of("./") != std::string::npos) {
      error = platform::tr("--extension takes one to three characters without '.' or '/'");
      return false;
    }
    s.extentionflag = 0;
    s.extention = *r.extension;
  }
  // --header and --footer show their text without a --set of the layout.
  if (r.header_text) {
    s.header_text = *r.header_text;
    if (s.pageheader != 4 && s.pageheader != 5) s.pageheader = 4;
    s.formatprint = 1;
  }
  if (r.footer_text) {
    s.footer_text = *r.footer_text;
    s.pagefooter = 1;
    s.formatprint = 1;
  }
  if (r.ignore_case) s.caseflag = 1;
  const Question asked = subprogram(r.code).question;
  if (asked == Question::truncate_form && r.trunc_length.value_or(80) > s.linelength) {
    error = texts::fill(platform::tr("--length must not exceed LINELENGTH (%1)"), {std::to_string(s.linelength)});
    return false;
  }
  // Only an empty search text is refused: unlike the form's padded field,
  // the command line can say ' ', and then a blank is what is searched for.
  if (asked == Question::muta_form && r.search_text.empty()) {
    error = "muta: " + texts::msg(texts::Group::error_message, 9);
    return false;
  }
  if (asked == Question::muta_form) {
    for (const std::string* text : {&r.search_text, &r.replace_text})
      if (text->size() > textproc::search_field) {
        error = texts::fill(text == &r.search_text
                                ? platform::tr("muta: the search text can have at most %1 bytes "
                                               "(a letter beyond ASCII takes two or more)")
                                : platform::tr("muta: the replacement text can have at most %1 bytes "
                                               "(a letter beyond ASCII takes two or more)"),
                            {std::to_string(textproc::search_field)});
        return false;
      }
  }
  return true;
}

// In place, so no shortened copy of a password is left behind.
void trim_line(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// The longest first line of a password file that is read: far more than a
// password with trailing blanks needs; one byte more shows a longer line is
// too long, so a huge file (or an endless pipe) is never read whole.
constexpr std::size_t password_line_limit = 4096;

// The first line of the password file (a regular file or a pipe), at most
// password_line_limit + 1 bytes of it. Nothing when it cannot be read.
std::optional<std::string> read_password_line(const std::string& path) {
  int err = 0;
  platform::fileops::File f =
      platform::fileops::open_read(path, err, platform::fileops::Accept::regular_or_pipe);
  if (!f.is_open()) return std::nullopt;
  char buf[password_line_limit + 1];
  std::size_t got = 0;
  bool failed = false;
  while (got < sizeof buf) {
    const std::int64_t n = f.read(buf + got, sizeof buf - got);
    if (n < 0) failed = true;
    if (n <= 0) break;
    const void* end = std::memchr(buf + got, '\n', std::size_t(n));
    got += std::size_t(n);
    if (end) {
      got = std::size_t(static_cast<const char*>(end) - buf);
      break;
    }
  }
  std::optional<std::string> line;
  if (!failed) line.emplace(buf, got);
  platform::wipe(buf, sizeof buf);
  return line;
}

// The password of SCRAMBLE and UNSCRAMBLE: --password-file, TEXMILL_PASSWORD,
// the terminal. Trailing blanks do not count, as in the password form.
std::optional<std::string> password_of(const Request& r, Io& io, std::string& error) {
  std::optional<std::string> pw;
  if (r.password_file) {
    pw = read_password_line(*r.password_file);
    if (!pw) {
      error = texts::fill(platform::tr("%1: the password file cannot be read"), {*r.password_file});
      return std::nullopt;
    }
  } else if (auto env = io.getenv("TEXMILL_PASSWORD")) {
    pw = std::move(env);
  } else if (io.ask_password) {
    pw = io.ask_password();
  }
  if (!pw) {
    error = platform::tr("no password: use --password-file FILE, TEXMILL_PASSWORD or a terminal");
    return std::nullopt;
  }
  trim_line(*pw);
  if (pw->empty()) {
    error = platform::tr("the password must not be empty");
    return std::nullopt;
  }
  // The scrambled file keeps 8 bytes of it: a longer one would be cut without
  // a word, and the screen's password field could not type it.
  if (pw->size() > textproc::password_field) {
    platform::wipe(*pw);
    error = texts::fill(platform::tr("the password can have at most %1 bytes "
                                     "(a letter beyond ASCII takes two or more)"),
                        {std::to_string(textproc::password_field)});
    return std::nullopt;
  }
  return pw;
}

}  // namespace

namespace {

int run_parsed(const Request& request, const std::string& argv0, Io& io) {
  const Request& r = request;
  if (r.action == Action::help) {
    io.out << platform::tr(usage_text.data());
    return exit_ok;
  }
  if (r.action == Action::version) {
    io.out << version_text;
    return exit_ok;
  }

  if (!load_resources(argv0, io.err)) return trouble_status(r);
  load_settings(io.err);
  settings::Settings s = settings::current();
  std::string error;
  if (!settings_of_run(r, s, error)) return usage_error(io.err, error);
  Request listed = request;
  if (!expand_files(listed, io, error)) {
    say(io.err, error);
    return trouble_status(r);
  }

  std::string password;
  if (subprogram(r.code).question == Question::password) {
    auto pw = password_of(r, io, error);
    if (!pw) return usage_error(io.err, error);
    password = std::move(*pw);
  }
  const int status = run_request(listed, s, password, io);
  platform::wipe(password);
  return status;
}

}  // namespace

int run_command_line(const std::vector<std::string>& args, const std::string& argv0, Io& io) {
  platform::start_translation(argv0);
  const Parsed parsed = parse_arguments(args);
  if (!parsed.request) return usage_error(io.err, parsed.error);
  int status = exit_ok;
  // Memory that runs out outside a file's run (a file's own shortage is said
  // by its name) still ends the program with a line and status 1, not abort.
  try {
    status = run_parsed(*parsed.request, argv0, io);
  } catch (const std::bad_alloc&) {
    say(io.err, platform::tr("out of memory"));
    return exit_failed;
  }
  // As coreutils' close_stdout: output that never arrived is a failure,
  // said with its cause, also after --help.
  io.out.flush();
  if (!io.out.good()) {
    say(io.err, write_error_text(io.out_error ? io.out_error() : 0));
    return status == exit_ok ? trouble_status(*parsed.request) : status;
  }
  return status;
}

bool wants_command_line(int argc, char** argv) {
  if (argc < 2) return false;
  // Only the switch itself: "/media/usb/x" is a path, not monochrome.
  const std::string first = argv[1];
  const bool mono = first == "/m" || first == "/M";
  return !(argc == 2 && mono);
}

int main(int argc, char** argv) {
  // Ctrl-C, a kill or a closed pipe in the middle of a file removes its
  // unfinished output (and a filter's copies of its input and output).
  platform::command_io::handle_fatal_signals();
  std::ios::sync_with_stdio(false);
  platform::command_io::widen_standard_pipes();
  std::vector<std::string> args(argv + 1, argv + argc);
  // Standard output through a buffer that keeps the cause of a failed write.
  platform::FdOutBuf out_buf(1);
  std::ostream out(&out_buf);
  platform::fileops::File in_file = platform::fileops::standard_input();
  textproc::FileSource in(in_file);
  Io io{in, out, std::cerr,
        [](const char* name) -> std::optional<std::string> {
          return platform::dos::get_env(name);
        },
        []() -> std::optional<std::string> {
          return platform::command_io::read_secret(platform::tr("Password: "));
        },
        platform::command_io::is_standard_input};
  io.out_error = [&out_buf] { return out_buf.error(); };
  // Progress goes where a person looks, but not into text on the same screen.
  io.err_is_terminal = platform::command_io::standard_error_is_terminal() &&
                       !platform::command_io::standard_output_is_terminal();
  return run_command_line(args, argc > 0 ? argv[0] : "texmill", io);
}

}  // namespace cli
