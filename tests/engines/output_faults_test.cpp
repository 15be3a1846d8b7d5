// Faults around an engine's output: links, the free-space margin, a rename
// that fails, an aborted output's time stamp.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "engine_helpers.h"
#include "engines/engine_output.h"
#include "engines/file_engine.h"
#include "engines/scramble.h"
#include "platform/fileops.h"
#include "support/unprivileged.h"

using namespace textproc;
using engine_test::params;
using engine_test::read_file;
using engine_test::RecordingSink;
using engine_test::TempDir;
using engine_test::write_file;
namespace fs = std::filesystem;
namespace fo = platform::fileops;

namespace {

TEST(OutputFaults, AnOutputThatIsASymlinkIsNeverWrittenThrough) {
  TempDir dir;
  write_file(dir.file("in.txt"), "a\tb\n");
  write_file(dir.file("victim.txt"), "precious\n");
  fs::create_directory(dir.path / "out");
  fs::create_symlink(dir.path / "victim.txt", dir.path / "out/in.txt");
  fs::create_symlink(dir.path / "nowhere.txt", dir.path / "out/dangling.txt");
  for (const char* out : {"out/in.txt", "out/dangling.txt"}) {
    RecordingSink sink;
    EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file(out), params(code_untab), sink),
              0)
        << out;
    ASSERT_EQ(sink.errors.size(), 1u) << out;
    EXPECT_EQ(sink.errors[0].first, error_output) << out;
    EXPECT_NE(sink.errors[0].second.find("symbolic link"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_symlink(dir.path / out)) << out;
  }
  EXPECT_EQ(read_file(dir.file("victim.txt")), "precious\n");
  EXPECT_FALSE(fs::exists(dir.path / "nowhere.txt"));
  EXPECT_EQ(read_file(dir.file("in.txt")), "a\tb\n");
}

// The check is total + 4096 >= free: refused at the margin, accepted one
// byte of free space above it.
std::int64_t stub_free = 0;
std::string stub_asked;
std::int64_t stubbed_free_bytes(const std::string& path) {
  stub_asked = path;
  return stub_free;
}

struct FreeSpaceStub {
  FreeSpaceStub() { fo::set_free_bytes_query(stubbed_free_bytes); }
  ~FreeSpaceStub() { fo::set_free_bytes_query(nullptr); }
};

TEST(OutputFaults, FreeSpaceCheckAtItsExactMargin) {
  TempDir dir;
  const std::string text(1000, 'x');
  write_file(dir.file("in.txt"), text);
  FreeSpaceStub stub;
  struct Case {
    std::int64_t free;
    int result;
  };
  for (const Case c : {Case{1000 + 4096, 0}, Case{1000 + 4097, 1}}) {
    for (bool temporary : {false, true}) {
      stub_free = c.free;
      auto p = params(code_toupper);
      p.temporary = temporary;
      RecordingSink sink;
      const std::string out = temporary ? "" : dir.file("out.txt");
      EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), out, p, sink), c.result)
          << c.free << " temporary " << temporary;
      // The output's own file system is the one asked.
      EXPECT_EQ(stub_asked, temporary ? dir.path.string() : out);
      if (c.result == 0) {
        ASSERT_EQ(sink.errors.size(), 1u);
        EXPECT_EQ(sink.errors[0].first, error_no_space);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"in.txt"});
      } else {
        EXPECT_TRUE(sink.errors.empty());
        fs::remove(dir.file("out.txt"));
      }
      write_file(dir.file("in.txt"), text);
    }
  }
}

// The input turns into a non-empty directory while the run reads it: the
// rename over it fails even for root.
TEST(OutputFaults, FailedRenameInTemporaryModeIsAnOutputErrorAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 50; ++i) text += "line\n";
  write_file(dir.file("in.txt"), text);
  auto p = params(code_toupper);
  p.temporary = true;
  RecordingSink sink;
  sink.on_poll = [&](int n) {
    if (n != 1) return;
    fs::remove(dir.file("in.txt"));
    fs::create_directory(dir.file("in.txt"));
    write_file(dir.file("in.txt/keep"), "kept");
  };
  EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), "", p, sink), 0);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0].first, error_output);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"in.txt"});
  EXPECT_EQ(read_file(dir.file("in.txt/keep")), "kept");
}

// What Esc leaves behind is incomplete: it must not carry the input's time.
TEST(OutputFaults, AnAbortedOutputDoesNotTakeTheInputsTime) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 50; ++i) text += "line\n";
  write_file(dir.file("in.txt"), text);
  const auto stamp = fs::file_time_type(std::chrono::seconds(1000000000));
  fs::last_write_time(dir.file("in.txt"), stamp);
  auto p = params(code_toupper);
  p.date_time = 0;
  RecordingSink sink;
  sink.abort_at_poll = 1;
  EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), dir.file("out.txt"), p, sink), 1);
  ASSERT_TRUE(fs::exists(dir.file("out.txt")));
  EXPECT_NE(fs::last_write_time(dir.file("out.txt")), stamp);

  p.code = code_scramble;
  p.scramble.password = "secret";
  RecordingSink scrambling;
  scrambling.abort_at_poll = 1;
  scramble_file("in.txt", dir.file("in.txt"), dir.file("out.scr"), p, scrambling);
  ASSERT_TRUE(fs::exists(dir.file("out.scr")));
  EXPECT_NE(fs::last_write_time(dir.file("out.scr")), stamp);
}

}  // namespace

namespace {

// A folder where no temporary can be made (read-only): the error names the
// folder, not only the temporary's pattern; the input stays.
TEST(OutputFaults, ATemporaryThatCannotBeMadeNamesItsFolder) {
  TempDir dir;
  write_file(dir.file("in.txt"), "text\n");
  auto p = params(code_toupper);
  p.temporary = true;
  RecordingSink sink;
  fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
  {
    const Unprivileged as_nobody(dir.path);
    EXPECT_EQ(process_file("in.txt", dir.file("in.txt"), "", p, sink), 0);
  }
  fs::permissions(dir.path, fs::perms::owner_all);
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0].first, error_output);
  EXPECT_EQ(sink.errors[0].second,
            fo::real_dir_of(dir.file("in.txt")) + "/TMP<n>.$$$: " + fo::error_text(EACCES));
  EXPECT_EQ(read_file(dir.file("in.txt")), "text\n");
}

}  // namespace

namespace {

// The disk failing a sync or a rename, through the test hook: `op` fails
// with EIO for the output that is to become a path ending in `name`.
struct OutputFaultStub {
  static inline std::string op, name;
  static int fault(const char* asked, const std::string& path) {
    return asked == op && path.size() >= name.size() &&
                   path.compare(path.size() - name.size(), name.size(), name) == 0
               ? EIO
               : 0;
  }
  OutputFaultStub(const std::string& failing_op, const std::string& failing_name) {
    op = failing_op;
    name = failing_name;
    fo::set_output_fault(fault);
  }
  ~OutputFaultStub() { fo::set_output_fault(nullptr); }
};

// A file engine's output whose sync or rename fails: error 7 for the file,
// the output removed and unguarded, the input and an old output as they were.
TEST(OutputFaults, ASyncOrRenameThatFailsIsAnOutputErrorAndLosesNothing) {
  for (const char* op : {"sync", "rename"}) {
    for (bool temporary : {true, false}) {
      for (int code : {int(code_untab), int(code_scramble)}) {
        const std::string what = std::string(op) + (temporary ? " in place " : " beside ") +
                                 std::to_string(code);
        TempDir dir;
        write_file(dir.file("in.txt"), "a\tb\n");
        write_file(dir.file("out.txt"), "old\n");
        auto p = params(code);
        p.temporary = temporary;
        p.scramble.password = "secret";
        const int guarded = fo::guarded_temps();
        RecordingSink sink;
        int result = 0;
        {
          const OutputFaultStub stub(op, temporary ? "in.txt" : "out.txt");
          const std::string out = temporary ? "" : dir.file("out.txt");
          result = code == code_scramble
                       ? scramble_file("in.txt", dir.file("in.txt"), out, p, sink)
                       : process_file("in.txt", dir.file("in.txt"), out, p, sink);
        }
        EXPECT_EQ(result, 0) << what;
        ASSERT_EQ(sink.errors.size(), 1u) << what;
        EXPECT_EQ(sink.errors[0].first, error_output) << what;
        EXPECT_NE(sink.errors[0].second.find(fo::error_text(EIO)), std::string::npos) << what;
        EXPECT_EQ(read_file(dir.file("in.txt")), "a\tb\n") << what;
        EXPECT_EQ(read_file(dir.file("out.txt")), "old\n") << what;
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"in.txt", "out.txt"})) << what;
        EXPECT_EQ(fo::guarded_temps(), guarded) << what;
      }
    }
  }
}

// A run may finish an output later (EngineParams::later): until then the
// input stands and the temporary is guarded; finishing does what the engine
// would have done, and a tail dropped unfinished leaves nothing behind.
TEST(OutputFaults, AnOutputFinishedLaterStaysGuardedUntilThen) {
  for (bool temporary : {true, false}) {
    TempDir dir;
    const std::string out = temporary ? "" : dir.file("out.txt");
    const std::string result = temporary ? "in.txt" : "out.txt";
    auto p = params(code_untab);
    p.temporary = temporary;
    std::unique_ptr<OutputTail> tail;
    p.later = &tail;
    const int guarded = fo::guarded_temps();
    RecordingSink sink;

    write_file(dir.file("in.txt"), "a\tb\n");
    ASSERT_EQ(process_file("in.txt", dir.file("in.txt"), out, p, sink), 1);
    ASSERT_TRUE(tail) << temporary;
    EXPECT_EQ(read_file(dir.file("in.txt")), "a\tb\n") << temporary;
    EXPECT_EQ(fo::guarded_temps(), guarded + 1) << temporary;
    EXPECT_EQ(dir.names().size(), 2u) << temporary;  // the input and the temporary
    EXPECT_EQ(tail->finish(sink), 1) << temporary;
    EXPECT_EQ(read_file(dir.file(result)), "a   b\n") << temporary;
    EXPECT_EQ(fo::guarded_temps(), guarded) << temporary;
    EXPECT_TRUE(sink.errors.empty()) << temporary;

    write_file(dir.file("in.txt"), "c\td\n");
    tail.reset();
    ASSERT_EQ(process_file("in.txt", dir.file("in.txt"), out, p, sink), 1);
    ASSERT_TRUE(tail) << temporary;
    tail.reset();
    EXPECT_EQ(read_file(dir.file("in.txt")), "c\td\n") << temporary;
    const std::vector<std::string> left =
        temporary ? std::vector<std::string>{"in.txt"} : std::vector<std::string>{"in.txt", "out.txt"};
    EXPECT_EQ(dir.names(), left) << temporary;
    EXPECT_EQ(fo::guarded_temps(), guarded) << temporary;
  }
}

}  // namespace
