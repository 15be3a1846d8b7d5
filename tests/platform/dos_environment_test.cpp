/*
 * Checks how the resource folder is found and how a command interpreter is started, both of which
 * depend on environment variables. The folder tests build a temporary tree, map drive C: onto its
 * home directory and add texmill.msg in one place after another to see which place wins. The
 * interpreter tests write small shell scripts that note in files what they were given, and read
 * those files once the script has ended.
 */
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/resource_search.h"
#include "temp_tree.h"

namespace dos = platform::dos;

namespace {

class ResourceDir : public ::testing::Test {
 protected:
  void SetUp() override {
    t.dir("cwd");
    t.dir("bin1");
    t.dir("bin2");
    t.dir("home/Res");
    // The root of C: is the last place of the search, so a search that finds nothing must return
    // this home directory.
    map.set('C', t.path("home"));
    map.set('Z', "/");
    dos::init(map, t.path("cwd"));
  }
  TempTree t;
  platform::DriveMap map;
  // A null value unsets TEXMILL, so a setting in the environment that runs the tests cannot decide
  // the result. Tests that need a value set their own.
  EnvVar no_var{"TEXMILL", nullptr};
};

TEST_F(ResourceDir, VariableWinsWithOneFinalSlash) {
  struct Case {
    const char* value;
    std::string dir;
  };
  // The result ends in exactly one slash whether the value ends in none, a slash or a backslash.
  // Values with a drive letter go through the drive map, and RES finds the directory Res whatever
  // the case.
  const Case cases[] = {
      {"/opt/texmill", "/opt/texmill/"},
      {"/opt/texmill/", "/opt/texmill/"},
      {"/opt/texmill\\", "/opt/texmill/"},
      {"C:\\RES\\", t.path("home/Res") + "/"},
      {"C:\\RES", t.path("home/Res") + "/"},
  };
  for (const Case& c : cases) {
    EnvVar v("TEXMILL", c.value);
    EXPECT_EQ(dos::find_resource_dir("texmill"), c.dir) << c.value;
  }
}

// Without TEXMILL the search ends on the home directory, so the path alone
// would name only the last place looked in.
TEST_F(ResourceDir, HintNamesTheFileEveryPlaceAndTheVariable) {
  // rfind with position 0 can match only at the start, so this checks how the hint begins.
  const std::string hint = dos::resource_search_hint("/home/u/texmill.msg");
  EXPECT_EQ(hint.rfind("texmill.msg not found: looked in ../share/texmill from the program", 0),
            0u)
      << hint;
  EXPECT_NE(hint.find("home directory; set TEXMILL to the folder"), std::string::npos) << hint;
  EnvVar v("TEXMILL", "/opt/tm");
  EXPECT_EQ(dos::resource_search_hint("/opt/tm/texmill.msg"),
            "cannot read /opt/tm/texmill.msg (in the folder TEXMILL names)");
}

TEST_F(ResourceDir, SearchOrderIsCurrentDirectoryThenPath) {
  // PATH is replaced so that the folders of the machine running the test are not searched. Files
  // are then added from the weakest place to the strongest and none is removed, so each new answer
  // shows that the later place outranks the earlier ones.
  EnvVar path("PATH", (t.path("bin1") + ":" + t.path("bin2")).c_str());
  std::string home = t.path("home") + "/";
  EXPECT_EQ(dos::find_resource_dir("texmill"), home);  // found nowhere: C:'s root

  t.file("bin2/texmill.msg");
  EXPECT_EQ(dos::find_resource_dir("texmill"), t.path("bin2") + "/");
  t.file("bin1/texmill.msg");
  EXPECT_EQ(dos::find_resource_dir("texmill"), t.path("bin1") + "/");
  t.file("cwd/texmill.msg");
  EXPECT_EQ(dos::find_resource_dir("texmill"), t.path("cwd") + "/");

  EnvVar v("TEXMILL", "");  // set but empty counts as unset
  EXPECT_EQ(dos::find_resource_dir("texmill"), t.path("cwd") + "/");
}

TEST_F(ResourceDir, ADirectoryNamedLikeTheFileDoesNotCount) {
  EnvVar path("PATH", t.path("bin1").c_str());
  // The name matches, but only a file counts, so the search goes on to the home directory.
  t.dir("bin1/texmill.msg");
  EXPECT_EQ(dos::find_resource_dir("texmill"), t.path("home") + "/");
}

TEST_F(ResourceDir, AnUnpackedCopyLooksInTheCurrentDirectoryThenPathThenBesideItself) {
  using platform::dos::detail::search_resource_dir;
  t.dir("unpacked");
  // The arguments are the current directory, PATH, the program's folder and the home directory.
  // Home comes back even though it holds no texmill.msg, because nothing is left to try after it.
  const std::string exe = t.path("unpacked"), home = t.path("home");
  EXPECT_EQ(search_resource_dir(t.path("cwd"), "", exe, home), home + "/");
  t.file("unpacked/texmill.msg");
  EXPECT_EQ(search_resource_dir(t.path("cwd"), "", exe, home), exe + "/");
  t.file("bin2/texmill.msg");  // PATH comes before the executable
  EXPECT_EQ(search_resource_dir(t.path("cwd"), t.path("bin1") + ":" + t.path("bin2"), exe, home),
            t.path("bin2") + "/");
  t.file("cwd/texmill.msg");  // the current directory before everything
  EXPECT_EQ(search_resource_dir(t.path("cwd"), t.path("bin2"), exe, home), t.path("cwd") + "/");
}

// A stray texmill.msg in the working directory or along PATH broke every
// run of an installed copy.
TEST_F(ResourceDir, AnInstalledCopyReadsOnlyItsOwnDataFolder) {
  using platform::dos::detail::search_resource_dir;
  t.dir("usr/bin");
  t.dir("usr/share/texmill");
  const std::string exe = t.path("usr/bin"), home = t.path("home");
  t.file("cwd/texmill.msg");
  t.file("bin2/texmill.msg");
  t.file("usr/bin/texmill.msg");
  // The folder ../share/texmill seen from the program is still empty, so the copy does not count
  // as installed and the usual order applies. Once the file is there, it wins over the three
  // others.
  EXPECT_EQ(search_resource_dir(t.path("cwd"), t.path("bin2"), exe, home), t.path("cwd") + "/");
  t.file("usr/share/texmill/texmill.msg");
  EXPECT_EQ(search_resource_dir(t.path("cwd"), t.path("bin2"), exe, home),
            t.path("usr/share/texmill") + "/");
}

TEST(Environment, GetEnvTellsUnsetFromEmpty) {
  EnvVar a("TEXMILL_TEST_A", "");
  EnvVar b("TEXMILL_TEST_B", nullptr);
  // An empty value comes back as an empty string, an unset variable as no value at all.
  EXPECT_EQ(dos::get_env("TEXMILL_TEST_A"), "");
  EXPECT_FALSE(dos::get_env("TEXMILL_TEST_B"));
}

class CommandInterpreter : public ::testing::Test {
 protected:
  // A shell script that records its argument count and exits with `code`.
  std::string script(const std::string& name, int code) {
    std::string p = t.path(name);
    // $# is the number of arguments, and the exit code tells the caller which script ran.
    std::ofstream(p) << "#!/bin/sh\necho $# > " << t.path(name + ".args") << "\nexit " << code
                     << "\n";
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    return p;
  }
  std::string args_of(const std::string& name) {
    std::string s;
    std::ifstream(t.path(name + ".args")) >> s;
    return s;
  }
  TempTree t;
};

TEST_F(CommandInterpreter, ComspecFirstWithoutArguments) {
  // The codes differ, so 3 proves that COMSPEC was chosen although SHELL was usable too.
  EnvVar comspec("COMSPEC", script("comspec", 3).c_str());
  EnvVar shell("SHELL", script("shell", 4).c_str());
  EXPECT_EQ(dos::run_command_interpreter(), 3);
  EXPECT_EQ(args_of("comspec"), "0");
}

TEST_F(CommandInterpreter, ShellWhenComspecUnsetOrUnusable) {
  EnvVar shell("SHELL", script("shell", 4).c_str());
  {
    EnvVar comspec("COMSPEC", nullptr);
    EXPECT_EQ(dos::run_command_interpreter(), 4);
  }
  // COMSPEC is set here but names nothing that can be run, and that too must lead on to SHELL.
  EnvVar comspec("COMSPEC", "C:\\COMMAND.COM");
  EXPECT_EQ(dos::run_command_interpreter(), 4);
}

// The shell gets its standard streams only, also a descriptor some library
// opened without close-on-exec; and a file size limit (SIGXFSZ ignored in
// the program) is the shell's default again.
TEST_F(CommandInterpreter, TheShellInheritsOnlyItsStandardStreamsAndDefaultSignals) {
  const std::string p = t.path("listing");
  // The script lists which of its descriptors 3 to 9 are open and copies the line of /proc that
  // holds its mask of ignored signals.
  std::ofstream(p) << "#!/bin/sh\nfor fd in 3 4 5 6 7 8 9; do [ -e /proc/$$/fd/$fd ] && echo $fd; done > "
                   << t.path("fds") << "\ngrep SigIgn /proc/$$/status > " << t.path("ignored") << "\n";
  std::filesystem::permissions(p, std::filesystem::perms::owner_all);
  EnvVar comspec("COMSPEC", p.c_str());
  const int leaked = ::open(t.path("listing").c_str(), O_RDONLY);  // no O_CLOEXEC
  ASSERT_LT(leaked, 10);  // the shell keeps its own from 10 up
  // An ignored signal stays ignored across exec, unlike one with a handler, so the shell would
  // inherit this unless it is reset before the start.
  signal(SIGXFSZ, SIG_IGN);
  EXPECT_EQ(dos::run_command_interpreter(), 0);
  signal(SIGXFSZ, SIG_DFL);
  ::close(leaked);
  std::ifstream fds(t.path("fds"));
  // An empty list is the wanted result, so the file must first be seen to exist; otherwise a
  // script that never ran would pass.
  ASSERT_TRUE(fds.good());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(fds), {}), "");
  std::string line;
  std::getline(std::ifstream(t.path("ignored")) >> std::ws, line);
  // The search starts at position 7 to skip the label "SigIgn:". What follows is a hexadecimal
  // mask in which signal n has bit n - 1.
  const unsigned long long ignored = std::stoull(line.substr(line.find_first_of("0123456789abcdef", 7)), nullptr, 16);
  EXPECT_EQ(ignored & (1ULL << (SIGXFSZ - 1)), 0u) << line;
}

TEST_F(CommandInterpreter, BinShLast) {
  EnvVar comspec("COMSPEC", nullptr);
  EnvVar shell("SHELL", nullptr);
  // /bin/sh reads its commands from standard input; give it none.
  int saved = dup(0);
  // The shell inherits descriptor 0, meets the end of input at once and exits with 0. The real
  // standard input is put back before the check, for the tests that follow.
  int null = ::open("/dev/null", O_RDONLY);
  dup2(null, 0);
  int status = dos::run_command_interpreter();
  dup2(saved, 0);
  ::close(null);
  ::close(saved);
  EXPECT_EQ(status, 0);
}

}  // namespace
