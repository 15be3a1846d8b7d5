// The command line in-process: help, version, usage errors, filters, files,
// the settings of a run, the password sources, exit statuses.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_texts.h"
#include "cli/command_line.h"
#include "engines/failure_texts.h"
#include "platform/dos.h"
#include "cli_fixture.h"
#include "texts/messages.h"
#include "texmill_version.h"

namespace cli_test {
namespace {

const std::string dashes(78, '-');
const std::string try_help = "Try 'texmill --help' for more information.\n";

using CommandLineTest = CliTest;

TEST_F(CommandLineTest, HelpAndVersionGoToStdoutAndNeedNoResources) {
  resources.reset();  // not even a message file
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"untab", "--help"}}) {
    const Outcome o = run_cli(args);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out.rfind("Usage: texmill", 0), 0u) << args[0];
    EXPECT_NE(o.out.find("--password-file"), std::string::npos);
    EXPECT_EQ(o.err, "");
  }
  const Outcome v = run_cli({"--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out.substr(0, v.out.find('\n') + 1), "TexMILL " TEXMILL_VERSION "\n");
  EXPECT_NE(v.out.find("MIT License"), std::string::npos);
}

struct UsageCase {
  std::vector<std::string> args;
  std::string says;
};

class UsageErrorTest : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageErrorTest, OneLineThenTryHelpAndStatus2) {
  make_file("f", "x\n");
  const Outcome o = run_cli(GetParam().args);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  const std::string first = o.err.substr(0, o.err.find('\n') + 1);
  EXPECT_EQ(first.rfind("texmill: ", 0), 0u) << o.err;
  EXPECT_NE(first.find(GetParam().says), std::string::npos) << o.err;
  EXPECT_EQ(o.err.substr(first.size()), try_help);
  EXPECT_EQ(read_file("f"), "x\n");  // nothing ran
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrorTest,
    ::testing::Values(
        UsageCase{{}, "no subprogram"}, UsageCase{{"bogus", "f"}, "unknown subprogram 'bogus'"},
        UsageCase{{"--bogus"}, "unknown option '--bogus'"},
        UsageCase{{"untab", "--bogus", "f"}, "unknown option '--bogus'"},
        UsageCase{{"untab", "--length", "5", "f"}, "does not apply to untab"},
        UsageCase{{"untab", "--output-dir"}, "needs a value"},
        UsageCase{{"untab", "--leading=yes", "f"}, "does not apply"},
        UsageCase{{"strip", "--leading=yes", "f"}, "takes no value"},
        UsageCase{{"untab", "--in-place=a/b", "f"}, "cannot hold '/'"},
        UsageCase{{"fgrep", "a", "--o", "b", "f"},
                  "option '--o' is ambiguous; possibilities: '--output-dir' '--or'"},
        UsageCase{{"print", "--he", "f"}, "'--help' '--header'"},
        UsageCase{{"--he"}, "option '--he' is ambiguous; possibilities: '--help' '--header'"},
        UsageCase{{"untab", "-z", "f"}, "unknown option '-z'"},
        UsageCase{{"untab", "-q", "f"}, "option '-q' does not apply to untab"},
        UsageCase{{"--report", "r"}, "unknown option '--report'"},
        UsageCase{{"untab", "--set", "NOPE=1", "f"}, "unknown configuration key 'NOPE'"},
        UsageCase{{"untab", "--set", "TAB_WIDTH=0", "f"}, "from 1 to 80"},
        UsageCase{{"untab", "--set=TAB_WIDTH=4x", "f"}, "not '4x'"},
        UsageCase{{"untab", "--set", "TAB_WIDTH", "f"}, "KEY=VALUE"},
        UsageCase{{"untab", "--set", "WILD_CHARACTER=ab", "f"}, "at most 1 characters"},
        UsageCase{{"untab", "--set", "dirflag=0", "f"}, "named by --in-place, --output-dir"},
        UsageCase{{"muta", "x"}, "SEARCH and REPLACE"},
        UsageCase{{"muta", "", "y", "f"}, error_text(10)},
        // The form's fields hold 44 bytes; so do the command line's texts.
        UsageCase{{"muta", std::string(45, 's'), "y", "f"}, "search text can have at most 44 bytes"},
        UsageCase{{"muta", "x", std::string(45, 'r'), "f"}, "replacement text can have at most 44"},
        UsageCase{{"fgrep"}, "needs a search string"},
        UsageCase{{"fgrep", "a", "--and", "b", "--or", "c", "--and", "d", "f"}, "at most three"},
        UsageCase{{"fgrep", "a", "--group", "middle", "f"}, "'first' or 'last'"},
        UsageCase{{"truncate", "--length", "0", "f"}, "at least 1"},
        UsageCase{{"truncate", "--length", "300", "f"}, "LINELENGTH (255)"},
        UsageCase{{"truncate", "--length", "256", "f"}, "LINELENGTH (255)"},  // one past
        UsageCase{{"untab", "--extension", "ABCD", "f"}, "one to three characters"},
        UsageCase{{"untab", "--extension", "", "f"}, "one to three characters"},
        UsageCase{{"truncate", "--fill", "ab", "f"}, "one character"},
        UsageCase{{"scramble", "--password", "secret", "f"}, "never taken from the command line"},
        UsageCase{{"scramble", "f"}, "no password"},
        UsageCase{{"untab", "--in-place"}, "need FILE names"},
        UsageCase{{"untab", "--in-place", "--extension", "X", "f"}, "cannot be combined"},
        UsageCase{{"untab", "--extension", "A.B", "f"}, "without '.'"},
        UsageCase{{"untab", "-", "f"}, "cannot be mixed"}));

// A bare blank is a search text on the command line (the form cannot tell it
// from an empty field); only a blank replacement is cleared. 44 bytes is the
// limit, as in the form.
TEST_F(CommandLineTest, MutaSearchesForABareBlankAndTakesTextsUpToTheFormsLimit) {
  EXPECT_EQ(run_cli({"muta", " ", "_"}, "a b c\n").out, "a_b_c\n");
  EXPECT_EQ(run_cli({"muta", "b", " "}, "a b c\n").out, "a  c\n");  // cleared: b is removed
  const std::string longest(44, 'x');
  const Outcome o = run_cli({"muta", longest, "y"}, longest + "\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "y\n");
  EXPECT_EQ(run_cli({"muta", "x", std::string(44, 'y')}, "x\n").out, std::string(44, 'y') + "\n");
}

// As getopt_long: a unique abbreviation names its option; short letters bundle.
TEST_F(CommandLineTest, LongOptionsMayBeAbbreviated) {
  EXPECT_EQ(run_cli({"--vers"}).out.substr(0, 13), "TexMILL 2.07\n");
  EXPECT_EQ(run_cli({"untab", "--hel"}).out.rfind("Usage: texmill", 0), 0u);
  make_file("a.txt", "\tx\n");
  const Outcome o = run_cli({"untab", "--ext", "OUT", "--rep=r.txt", "a.txt"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(read_file("a.OUT"), "    x\n");
  EXPECT_TRUE(file_exists("r.txt"));
  EXPECT_EQ(run_cli({"strip", "--bo"}, "  x  \n").out, "x\n");
}

// As wc and du: the FILEs of --files0-from, NUL-separated, from a file or
// standard input; -r: the regular files below a directory, in name order.
TEST_F(CommandLineTest, FilesFromAListAndFromDirectories) {
  make_file("a.txt", "a\n");
  make_file("b c.txt", "b\n");
  make_file("list", std::string("b c.txt\0a.txt", 13));
  EXPECT_EQ(run_cli({"toupper", "--files0-from=list"}).out, "B\nA\n");
  EXPECT_EQ(run_cli({"toupper", "--files0-from", "-"}, std::string("a.txt\0", 6)).out, "A\n");
  const Outcome empty_name = run_cli({"toupper", "--files0-from=-"}, std::string("a.txt\0\0", 7));
  EXPECT_EQ(empty_name.status, 1);
  EXPECT_NE(empty_name.err.find("zero-length file name"), std::string::npos);
  EXPECT_EQ(run_cli({"toupper", "--files0-from=list", "a.txt"}).status, 2);
  // An empty list is no filter: nothing is read from standard input.
  make_file("none", "");
  EXPECT_EQ(run_cli({"toupper", "--files0-from=none"}, "stdin\n").out, "");

  std::filesystem::create_directories(root + "/d/sub");
  make_file("d/z.txt", "z\n");
  make_file("d/sub/y.txt", "y\n");
  const Outcome r = run_cli({"fgrep", "--plain", "-r", "y", "--or", "z", "d", "a.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "d/sub/y.txt:1:y\nd/z.txt:1:z\n");
  const Outcome no_r = run_cli({"toupper", "d"});
  EXPECT_EQ(no_r.status, 1);  // a directory without -r is a file that cannot be read
  ASSERT_EQ(run_cli({"toupper", "-r", "-i", "d"}).status, 0);
  EXPECT_EQ(read_file("d/sub/y.txt"), "Y\n");
}

// -j N: the files of a run on N workers, and everything that comes out is
// what one at a time gives: data, report, messages, status, files written.
TEST_F(CommandLineTest, JobsGiveTheOutputOfOneAtATime) {
  std::vector<std::string> names;
  for (int i = 0; i < 24; ++i) {
    std::string text;
    for (int k = 0; k <= i * 37; ++k) text += (k % 7 == 0 ? "red\tline " : "blue x ") + std::to_string(k) + "\n";
    names.push_back("f" + std::to_string(i) + ".txt");
    make_file(names.back(), text);
  }
  names.insert(names.begin() + 5, "missing.txt");
  names.push_back("f3.txt");  // the same output twice with --extension: refused
  const std::vector<std::vector<std::string>> runs = {
      {"untab"}, {"toupper", "--extension", "OUT"}, {"fgrep", "red"}, {"fgrep", "--plain", "red"},
      {"fgrep", "-c", "red"}, {"print", "--header", "H"}, {"muta", "red", "green"},
      {"strip", "-i.bak"}};
  for (const auto& base : runs) {
    std::vector<Outcome> got;
    std::vector<std::string> written;
    for (const char* jobs : {"1", "4"}) {
      for (const auto& e : std::filesystem::directory_iterator(root))
        if (e.path().extension() == ".OUT" || e.path().extension() == ".bak")
          std::filesystem::remove(e.path());
      std::vector<std::string> args = base;
      args.insert(args.begin() + 1, {"-j", jobs});
      args.insert(args.end(), names.begin(), names.end());
      got.push_back(run_cli(args));
      std::string files;
      for (int i = 0; i < 24; ++i) {
        const std::string n = "f" + std::to_string(i);
        files += read_file(n + ".txt");
        if (file_exists(n + ".OUT")) files += read_file(n + ".OUT");
      }
      written.push_back(files);
      if (base[0] == "strip")  // undo the replacement for the second round
        for (int i = 0; i < 24; ++i)
          std::filesystem::rename(root + "/f" + std::to_string(i) + ".txt.bak",
                                  root + "/f" + std::to_string(i) + ".txt");
    }
    EXPECT_EQ(got[0].status, got[1].status) << base[0];
    EXPECT_EQ(got[0].out, got[1].out) << base[0];
    EXPECT_EQ(got[0].err, got[1].err) << base[0];
    EXPECT_EQ(written[0], written[1]) << base[0];
    EXPECT_NE(got[0].err.find("missing.txt"), std::string::npos) << base[0];
  }
}

TEST_F(CommandLineTest, FilterWritesTheTransformedTextOnly) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"untab"}, {"UNTAB", "-"}}) {
    const Outcome o = run_cli(args, "a\tb\n\tc");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "a   b\n    c");
    EXPECT_EQ(o.err, "");
  }
  EXPECT_EQ(run_cli({"untab", "--set", "tab_width=8"}, "a\tb\n").out, "a       b\n");
  EXPECT_EQ(run_cli({"toupper"}, "").out, "");
}

TEST_F(CommandLineTest, FilterReportGoesToReportFileWhenAsked) {
  const Outcome o = run_cli({"tolower", "--report", "r.txt"}, "AB\n");
  EXPECT_EQ(o.out, "ab\n");
  EXPECT_EQ(read_file("r.txt"), notice(4) + "\n\nFile : (standard input)\n" + dashes + "\n");
}

TEST_F(CommandLineTest, FgrepAsAFilterWritesItsReport) {
  const Outcome o = run_cli({"fgrep", "red", "--or", "blue"}, "red\ngreen\nblue sky\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("File : (standard input)\n    1 : red\n    3 : blue sky\n" + dashes + "\n"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find(notice(21) + "1 OR 2 OR 3"), std::string::npos);
}

// FGREP in scripts, as grep: 0 a line matched, 1 none, 2 trouble; -q, -l,
// -c and --plain instead of the report; -i ignores case.
TEST_F(CommandLineTest, FgrepFormsAndExitStatusesAsGrep) {
  make_file("a.txt", "Red\ngreen\nred sky\n");
  make_file("b.txt", "blue\n");
  make_file("c.txt", "last red");  // no newline at the end
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {{"fgrep", "-q", "red", "b.txt", "a.txt"}, 0, ""},
      {{"fgrep", "--quiet", "red", "b.txt"}, 1, ""},
      {{"fgrep", "-q", "red", "a.txt", "missing"}, 0, ""},  // the answer is known
      {{"fgrep", "-l", "red", "a.txt", "b.txt", "c.txt"}, 0, "a.txt\nc.txt\n"},
      {{"fgrep", "-c", "red", "a.txt", "b.txt"}, 0, "a.txt:1\nb.txt:0\n"},
      {{"fgrep", "-c", "red", "b.txt"}, 1, "0\n"},
      {{"fgrep", "-ci", "red", "a.txt"}, 0, "2\n"},
      {{"fgrep", "--ignore-case", "--plain", "RED", "a.txt", "c.txt"}, 0,
       "a.txt:1:Red\na.txt:3:red sky\nc.txt:1:last red\n"},
      {{"fgrep", "--plain", "red", "--or", "blue", "b.txt"}, 0, "b.txt:1:blue\n"},
      {{"fgrep", "--plain", "red", "missing", "a.txt"}, 2, "a.txt:3:red sky\n"},
      {{"fgrep", "--plain", "zzz", "missing"}, 2, ""},
  };
  for (const Case& c : cases) {
    const Outcome o = run_cli(c.args);
    EXPECT_EQ(o.status, c.status) << c.args[1] << " " << c.args.back();
    EXPECT_EQ(o.out, c.out) << c.args[1] << " " << c.args.back();
  }
  // The report stays the default; with no line found the status is 1.
  const Outcome none = run_cli({"fgrep", "zzz", "a.txt"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find(notice(0)), std::string::npos);
  EXPECT_EQ(run_cli({"fgrep", "--plain", "red"}, "a red\nno\n").out, "(standard input):1:a red\n");
  EXPECT_EQ(run_cli({"fgrep", "-c", "red"}, "a red\nno\n").out, "1\n");
}

// --header and --footer show their text without a --set of the layout.
TEST_F(CommandLineTest, PrintHeaderAndFooterShowTheirText) {
  make_file("p.txt", "line\n");
  const Outcome o = run_cli({"print", "--header", "Quarterly", "--footer", "page end", "p.txt"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Quarterly"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("page end"), std::string::npos) << o.out;
  // PAGEHEADER 5 (the text at the left margin) stays as chosen.
  const Outcome left = run_cli({"print", "--set", "PAGEHEADER=5", "--set", "LEFTMARGIN=3",
                                "--header", "Left", "p.txt"});
  EXPECT_NE(left.out.find("\n   Left"), std::string::npos) << left.out;
}

TEST_F(CommandLineTest, EveryFileIsTriedAndAFailureGivesStatus1) {
  make_file("a.txt", "\tx\n");
  const Outcome o = run_cli({"untab", "--extension", "OUT", "missing.txt", "a.txt"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(read_file("a.OUT"), "    x\n");
  EXPECT_EQ(o.err.rfind("texmill: missing.txt: " + error_text(6), 0), 0u) << o.err;
  EXPECT_NE(o.out.find("File : a.txt\n"), std::string::npos);
}

// As expand, tr and sed without -i: with FILEs and no naming option the
// results go to standard output one after another and no file is touched,
// whatever texmill.cfg's DIRFLAG and EXTENTIONFLAG say.
TEST_F(CommandLineTest, WithFilesTheOutputGoesToStandardOutputAndNoFileChanges) {
  std::ofstream(resources->path() + "texmill.cfg") << "TexMILL setup\r\nDIRFLAG=1\r\nEXTENTIONFLAG=1\r\n";
  make_file("a.txt", "\tx\n");
  make_file("b.txt", "y");
  const Outcome o = run_cli({"untab", "a.txt", "b.txt"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "    x\ny");  // the data only: the report is not on standard output
  EXPECT_EQ(read_file("a.txt"), "\tx\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 2);
  const Outcome r = run_cli({"untab", "--report", "r.txt", "a.txt"});
  EXPECT_EQ(r.out, "    x\n");
  EXPECT_NE(read_file("r.txt").find("File : a.txt"), std::string::npos);
  const Outcome missing = run_cli({"toupper", "nothere", "b.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "Y");
  EXPECT_EQ(missing.err.rfind("texmill: nothere: " + error_text(6), 0), 0u) << missing.err;
}

// sed's forms: -i replaces each FILE, -iSUFFIX and --in-place=SUFFIX keep
// the original as FILE+SUFFIX, --backup as FILE~.
TEST_F(CommandLineTest, InPlaceReplacesAndKeepsABackupWhenAsked) {
  struct Case {
    std::vector<std::string> args;
    std::string backup;
  };
  const Case cases[] = {{{"untab", "-i", "a.txt"}, ""},
                        {{"untab", "--in-place", "a.txt"}, ""},
                        {{"untab", "-i.orig", "a.txt"}, "a.txt.orig"},
                        {{"untab", "--in-place=.bak", "a.txt"}, "a.txt.bak"},
                        {{"untab", "--backup", "a.txt"}, "a.txt~"},
                        {{"untab", "-b", "-i.old", "a.txt"}, "a.txt.old"}};
  for (const Case& c : cases) {
    make_file("a.txt", "\tx\n");
    const Outcome o = run_cli(c.args);
    EXPECT_EQ(o.status, 0) << c.args[1] << o.err;
    EXPECT_EQ(read_file("a.txt"), "    x\n") << c.args[1];
    EXPECT_NE(o.out.find("File : a.txt"), std::string::npos) << c.args[1];  // no data there
    if (!c.backup.empty()) {
      EXPECT_EQ(read_file(c.backup), "\tx\n") << c.args[1];
      std::filesystem::remove(root + "/" + c.backup);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 1) << c.args[1];
  }
  // An old backup is replaced whole.
  make_file("a.txt", "new\tone\n");
  make_file("a.txt~", "a much longer old backup\n");
  ASSERT_EQ(run_cli({"untab", "--backup", "a.txt"}).status, 0);
  EXPECT_EQ(read_file("a.txt~"), "new\tone\n");
}

TEST_F(CommandLineTest, OutputDirectoryAndExtensionOverrideTheSettings) {
  std::filesystem::create_directory(root + "/out");
  std::filesystem::create_directory(root + "/sub");
  make_file("sub/b.c.txt", "x\n");
  EXPECT_EQ(run_cli({"toupper", "--output-dir", "out", "sub/b.c.txt"}).status, 0);
  EXPECT_EQ(read_file("out/b.c.txt"), "X\n");
  EXPECT_EQ(run_cli({"toupper", "--extension", "UP", "sub/b.c.txt"}).status, 0);
  EXPECT_EQ(read_file("sub/b.c.UP"), "X\n");  // the last extension replaced, as on the screen
  EXPECT_EQ(read_file("sub/b.c.txt"), "x\n");
  const Outcome o = run_cli({"toupper", "--output-dir", "nowhere", "sub/b.c.txt"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "texmill: nowhere: " + error_text(1) + "\n");
}

// The last values the usage rules let through do run.
TEST_F(CommandLineTest, ThreeCharacterExtensionAndLengthOfLinelengthAreAccepted) {
  make_file("a.txt", "x\n");
  EXPECT_EQ(run_cli({"toupper", "--extension", "ABC", "a.txt"}).status, 0);
  EXPECT_EQ(read_file("a.ABC"), "X\n");
  const Outcome o = run_cli({"truncate", "--length", "255", "--fill", "-"}, "ab\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "ab" + std::string(253, '-') + "\n");
}

// As on the screen: an output written beside its input stops at a Ctrl-Z,
// and the report says where; standard error says it too and the status is
// 1, as for any file not processed to its end.
TEST_F(CommandLineTest, ACtrlZThatCutsTheOutputIsReported) {
  std::filesystem::create_directory(root + "/out");
  make_file("z.txt", std::string("ab\n\x1A") + "rest\n");
  const std::string notice = texts::msg(texts::Group::further, 1) + "4";
  const Outcome o = run_cli({"toupper", "--output-dir", "out", "z.txt"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(read_file("out/z.txt"), "AB\n");
  EXPECT_NE(o.out.find(notice), std::string::npos) << o.out;
  EXPECT_EQ(o.err, "texmill: z.txt: " + notice + "\n");
}

// The command line's catalogue holds each failure text of the engines (they
// know no gettext): a text changed or added there must be added to the
// cli's list too, or it would stay English on the command line. Only the
// text after "FILE: " is translated, never a name that happens to end so.
TEST(FailureTexts, EveryEngineTextIsTranslatedAfterTheFileName) {
  for (const char* text : textproc::failure::all) {
    EXPECT_TRUE(cli::translates_failure(text)) << text;
    const std::string detail = std::string("dir: a/f.txt: ") + text;
    EXPECT_EQ(cli::failure_detail_text(detail), detail);  // no catalogue: English
  }
  EXPECT_FALSE(cli::translates_failure("No such file or directory"));
  EXPECT_TRUE(cli::translates_hint(platform::dos::resource_named_hint));
  EXPECT_TRUE(cli::translates_hint(platform::dos::resource_searched_hint));
  const std::string bare = textproc::failure::changed_while_read;
  EXPECT_EQ(cli::failure_detail_text(bare), bare);
  EXPECT_EQ(cli::failure_detail_text("f: No such file or directory"), "f: No such file or directory");
}

// A Ctrl-Z never cuts silently: a filter says it on standard error, FGREP
// and PRINT say it as the transforms do; the status tells a script (FGREP's
// 1 means no match, so its trouble is 2, as grep's). A single closing Ctrl-Z,
// as DOS editors wrote it, cuts nothing and says nothing.
TEST_F(CommandLineTest, ACtrlZThatCutsTheTextIsNeverSilent) {
  const std::string notice = texts::msg(texts::Group::further, 1);
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out_has;  // in standard output ("" = nothing asked)
  };
  const Case cases[] = {
      {{"untab"}, "abc\x1a" "def\n", 1, "abc"},
      {{"fgrep", "a"}, "abc\n\x1a" "a after\n", 2, notice + "5"},
      {{"fgrep", "zzz"}, "abc\n\x1a" "zzz\n", 2, ""},
      {{"print"}, "abc\n\x1a" "def\n", 1, notice + "5"},
      {{"untab"}, "abc\n\x1a", 0, "abc\n"},
      {{"fgrep", "a"}, "abc\n\x1a", 0, "abc"},
  };
  for (const Case& c : cases) {
    const Outcome o = run_cli(c.args, c.input);
    EXPECT_EQ(o.status, c.status) << c.args[0] << " " << c.input;
    EXPECT_NE(o.out.find(c.out_has), std::string::npos) << o.out;
    const bool cut = c.status != 0;
    EXPECT_EQ(o.err.find(notice) != std::string::npos, cut) << c.args[0] << ": " << o.err;
  }
}

// As on the screen: an output that is another FILE of the run (a.c -> a.h
// over a.h), or one an earlier FILE already wrote (a.c and a.h -> a.TMP), is
// refused naming both files, and what is on disk stays as it was.
TEST_F(CommandLineTest, AnOutputNeverOverwritesAnotherFileOfTheRun) {
  struct Case {
    std::vector<std::string> args;
    std::string untouched, kept, clash;
  };
  const Case cases[] = {
      {{"toupper", "--extension", "h", "a.c", "a.h"}, "a.h", "h\n",
       "a.h would overwrite a.h, a file of this run"},
      // The message names the file that would be overwritten, and whose output it is.
      {{"toupper", "--extension", "TMP", "a.c", "a.h"}, "a.TMP", "C\n",
       "a.TMP would overwrite a.TMP, the output of a.c"},
  };
  for (const Case& c : cases) {
    make_file("a.c", "c\n");
    make_file("a.h", "h\n");
    std::filesystem::remove(root + "/a.TMP");
    const Outcome o = run_cli(c.args);
    EXPECT_EQ(o.status, 1) << c.args[2];
    EXPECT_EQ(read_file(c.untouched), c.kept) << c.args[2];
    EXPECT_NE(o.err.find("its output " + c.clash), std::string::npos) << o.err;
  }
}

// Linux names: the last extension is replaced, and a leading dot is the name's.
TEST_F(CommandLineTest, ExtensionModeReplacesTheLastExtension) {
  make_file("notes.v1.txt", "one\n");
  make_file("notes.v2.txt", "two\n");
  make_file(".bashrc", "rc\n");
  const Outcome o = run_cli({"toupper", "--extension", "NEW", "notes.v1.txt", "notes.v2.txt", ".bashrc"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(read_file("notes.v1.NEW"), "ONE\n");
  EXPECT_EQ(read_file("notes.v2.NEW"), "TWO\n");
  EXPECT_EQ(read_file(".bashrc.NEW"), "RC\n");
  EXPECT_EQ(read_file("notes.v1.txt"), "one\n");
}

TEST_F(CommandLineTest, SettingsComeFromTexmillCfgAndAreNeverSaved) {
  const std::string cfg = resources->path() + "texmill.cfg";
  std::ofstream(cfg) << "TexMILL setup\r\nTAB_WIDTH=8\r\n";
  EXPECT_EQ(run_cli({"untab"}, "\tx\n").out, "        x\n");
  EXPECT_EQ(run_cli({"untab", "--set", "TAB_WIDTH=2"}, "\tx\n").out, "  x\n");
  std::ifstream in(cfg, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "TexMILL setup\r\nTAB_WIDTH=8\r\n");
}

TEST_F(CommandLineTest, TheReportFileIsNeverOneOfTheFiles) {
  make_file("a.txt", "red\n");
  Outcome o = run_cli({"fgrep", "red", "--report", "a.txt", "a.txt"});
  EXPECT_EQ(o.status, 2);  // FGREP's trouble, as grep's
  EXPECT_EQ(read_file("a.txt"), "red\n");
  EXPECT_NE(o.err.find("cannot be an input"), std::string::npos);
  o = run_cli({"toupper", "--extension", "OUT", "--report", "a.OUT", "a.txt"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("would overwrite the report file"), std::string::npos);
  EXPECT_EQ(read_file("a.OUT"), notice(5) + "\n\n" + dashes + "\n");
}

TEST_F(CommandLineTest, PasswordFromFileEnvironmentOrTerminal) {
  make_file("plain", "secret text\n");
  make_file("pw", "k3y\n");
  ASSERT_EQ(run_cli({"scramble", "--password-file", "pw", "--extension", "SCR", "plain"}).status, 0);
  const std::string scrambled = read_file("plain.SCR");
  EXPECT_EQ(scrambled.rfind("TexMILL SCRAMBLE\n", 0), 0u);
  // The same password from the environment and from the terminal.
  ASSERT_EQ(run_cli({"unscramble", "--extension", "ONE", "plain.SCR"}, "", "k3y").status, 0);
  EXPECT_EQ(read_file("plain.ONE"), "secret text\n");
  ASSERT_EQ(run_cli({"unscramble"}, scrambled, std::nullopt, "k3y").out, "secret text\n");
  // A file skipped for another password is in the report and fails the run.
  const Outcome wrong = run_cli({"unscramble", "--extension", "TWO", "plain.SCR"}, "", "other");
  EXPECT_EQ(wrong.status, 1);
  EXPECT_FALSE(file_exists("plain.TWO"));
  EXPECT_NE(wrong.out.find(notice(26)), std::string::npos);
  EXPECT_EQ(wrong.err, "texmill: plain.SCR: " + notice(26) + "\n");
  EXPECT_EQ(run_cli({"scramble", "plain"}, "", "   ").status, 2);  // blank: no password
  // More than the 8 bytes the file keeps is refused, not cut without a word.
  for (const char* too_long : {"123456789", "1234567\u00e9"}) {
    const Outcome o = run_cli({"scramble", "plain"}, "", too_long);
    EXPECT_EQ(o.status, 2) << too_long;
    EXPECT_NE(o.err.find("at most 8 bytes"), std::string::npos) << o.err;
  }
  EXPECT_EQ(run_cli({"scramble"}, "x\n", "12345678").status, 0);
  EXPECT_EQ(run_cli({"scramble"}, "x\n", "pa\u00dfwrd").status, 0);  // 8 bytes
}

// The password file is read only as far as a password can reach: a pipe that
// never ends its line (its writer stays open) is refused as too long instead
// of being read for ever, a huge file is not read whole, and a pipe's line
// (process substitution) is taken.
TEST_F(CommandLineTest, PasswordFileIsReadOnlyAsFarAsAPasswordCanReach) {
  make_file("plain", "secret text\n");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string endless(5000, 'a');  // fits the pipe's buffer: the write does not block
  ASSERT_EQ(write(fds[1], endless.data(), endless.size()), ssize_t(endless.size()));
  const std::string endless_pipe = "/dev/fd/" + std::to_string(fds[0]);
  Outcome o = run_cli({"scramble", "--password-file", endless_pipe, "plain"});
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("at most 8 bytes"), std::string::npos) << o.err;
  EXPECT_EQ(read_file("plain"), "secret text\n");

  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "k3y\nrest", 8), 8);  // the writer stays open after the line
  o = run_cli({"scramble", "--password-file", "/dev/fd/" + std::to_string(fds[0]), "--extension",
               "SCR", "plain"});
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(run_cli({"unscramble", "--extension", "TXT", "plain.SCR"}, "", "k3y").status, 0);
  EXPECT_EQ(read_file("plain.TXT"), "secret text\n");

  // A gigabyte without a line end: sparse, so it costs no disk.
  make_file("huge", "");
  std::filesystem::resize_file(root + "/huge", std::uintmax_t(1) << 30);
  o = run_cli({"scramble", "--password-file", "huge", "plain"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("at most 8 bytes"), std::string::npos) << o.err;
  // Trailing blanks still do not count, however many.
  make_file("blanks", "k3y" + std::string(3000, ' ') + "\r\n");
  EXPECT_EQ(run_cli({"scramble", "--password-file", "blanks", "--extension", "SC2", "plain"}).status,
            0);
  EXPECT_EQ(read_file("plain.SC2"), read_file("plain.SCR"));
  // Not a file nor a pipe: refused, never waited on.
  std::filesystem::create_directory(root + "/dir");
  o = run_cli({"scramble", "--password-file", "dir", "plain"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("dir: the password file cannot be read"), std::string::npos) << o.err;
}

TEST_F(CommandLineTest, MissingResourcesSayWhereTheyWereLookedFor) {
  std::filesystem::remove(resources->path() + "texmill.msg");
  const Outcome o = run_cli({"untab"}, "x\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find(resources->path() + "texmill.msg"), std::string::npos);
  EXPECT_NE(o.err.find("(in the folder TEXMILL names)"), std::string::npos);
  unsetenv("TEXMILL");  // the search: it says where it looked
  EXPECT_NE(run_cli({"untab"}, "x\n").err.find("along PATH"), std::string::npos);
}

}  // namespace
}  // namespace cli_test

namespace cli_test {
namespace {

TEST(WantsCommandLine, OnlyNoArgumentsOrSlashMStartTheScreen) {
  struct Case {
    std::vector<std::string> args;
    bool command_line;
  };
  // "/media/usb/x" is a path, not the switch.
  const Case cases[] = {{{"texmill"}, false},         {{"texmill", "/m"}, false},
                        {{"texmill", "/M"}, false},    {{"texmill", "/mono"}, true},
                        {{"texmill", "/media/usb/x"}, true},
                        {{"texmill", "--help"}, true}, {{"texmill", "untab"}, true},
                        {{"texmill", "/m", "x"}, true}, {{"texmill", "/x"}, true}};
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    EXPECT_EQ(cli::wants_command_line(int(argv.size()), argv.data()), c.command_line)
        << c.args.back();
  }
}

}  // namespace
}  // namespace cli_test
