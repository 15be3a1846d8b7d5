// A command-line run over many files syncs and renames its outputs while
// the next files are read. A sync or rename that fails is still that file's
// error, in the order of the files; a fatal signal while outputs wait for
// their syncs leaves no temporary and every file whole.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_fixture.h"
#include "platform/fileops.h"
#include "platform/signals.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;
namespace fo = platform::fileops;

using OutputTailsTest = CliTest;

constexpr int file_count = 12;

std::string name_of(int i) { return "f" + std::to_string(i) + ".txt"; }
std::string text_of(int i) { return "x\ty" + std::to_string(i) + "\n"; }
std::string result_of(int i) { return "x   y" + std::to_string(i) + "\n"; }

// The last part of a path.
std::string base_name(const std::string& path) { return fs::path(path).filename().string(); }

// Faults of the disk: `op` fails with EIO for the outputs of f4 and f9.
struct FailingFiles {
  static inline std::string op;
  static int fault(const char* asked, const std::string& path) {
    const std::string base = base_name(path);
    return asked == op && (base.rfind("f4.", 0) == 0 || base.rfind("f9.", 0) == 0) ? EIO : 0;
  }
  explicit FailingFiles(const std::string& failing) {
    op = failing;
    fo::set_output_fault(fault);
  }
  ~FailingFiles() { fo::set_output_fault(nullptr); }
};

std::vector<std::string> temporaries_in(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (base_name(e.path().string()).rfind("TMP", 0) == 0) found.push_back(e.path().string());
  return found;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every writing mode, a sync or a rename failing for two files of twelve:
// those two are told, in order, with status 1, and stay as they were; the
// others are done; the report is the one of a run without faults.
TEST_F(OutputTailsTest, ASyncOrRenameThatFailsInABatchIsThatFilesError) {
  struct Mode {
    std::vector<std::string> args;
    std::string (*output)(int);
  };
  const Mode modes[] = {
      {{"-i"}, [](int i) { return name_of(i); }},
      {{"-b"}, [](int i) { return name_of(i); }},
      {{"--output-dir", "out"}, [](int i) { return "out/" + name_of(i); }},
      {{"--extension", "OUT"}, [](int i) { return "f" + std::to_string(i) + ".OUT"; }}};
  for (const Mode& mode : modes) {
    for (const char* op : {"", "sync", "rename"}) {
      const std::string what = mode.args[0] + " " + op;
      fs::remove_all(root + "/out");
      fs::create_directory(root + "/out");
      for (const auto& e : fs::directory_iterator(root))
        if (e.is_regular_file()) fs::remove(e.path());
      std::vector<std::string> args = {"untab"};
      args.insert(args.end(), mode.args.begin(), mode.args.end());
      for (int i = 0; i < file_count; ++i) {
        make_file(name_of(i), text_of(i));
        args.push_back(name_of(i));
      }
      const FailingFiles faults(op);
      const Outcome o = run_cli(args);

      std::vector<std::string> headings;
      for (const std::string& line : lines_of(o.out))
        if (line.rfind("File : ", 0) == 0) headings.push_back(line);
      ASSERT_EQ(headings.size(), std::size_t(file_count)) << what << o.out;
      for (int i = 0; i < file_count; ++i) EXPECT_EQ(headings[i], "File : " + name_of(i)) << what;
      const bool failing = *op != '\0';
      EXPECT_EQ(o.status, failing ? 1 : 0) << what << o.err;
      const std::vector<std::string> said = lines_of(o.err);
      if (failing) {
        ASSERT_EQ(said.size(), 2u) << what << o.err;
        EXPECT_EQ(said[0].rfind("texmill: f4.txt: ", 0), 0u) << what << o.err;
        EXPECT_EQ(said[1].rfind("texmill: f9.txt: ", 0), 0u) << what << o.err;
        EXPECT_NE(o.err.find(fo::error_text(EIO)), std::string::npos) << what << o.err;
      } else {
        EXPECT_TRUE(said.empty()) << what << o.err;
      }
      for (int i = 0; i < file_count; ++i) {
        const bool failed = failing && (i == 4 || i == 9);
        const bool in_place = mode.output(i) == name_of(i);
        if (failed && !in_place) {
          EXPECT_FALSE(file_exists(mode.output(i))) << what << i;
        } else {
          EXPECT_EQ(read_file(mode.output(i)), failed ? text_of(i) : result_of(i)) << what << i;
        }
        if (!in_place) {
          EXPECT_EQ(read_file(name_of(i)), text_of(i)) << what << i;
        }
      }
      EXPECT_TRUE(temporaries_in(root).empty()) << what;
    }
  }
}

// Syncs that hang (a slow disk): all the files' outputs wait, each known to
// the cleanup of a fatal signal; that cleanup then leaves no temporary and
// every input as it was.
std::mutex gate_mutex;
std::condition_variable gate_opened;
bool gate_open = false;

int hanging_sync(const char* op, const std::string&) {
  if (std::string(op) != "sync") return 0;
  std::unique_lock<std::mutex> lock(gate_mutex);
  gate_opened.wait(lock, [] { return gate_open; });
  return EIO;
}

TEST_F(OutputTailsTest, TheSignalCleanupKnowsEveryOutputWaitingForItsSync) {
  constexpr int waiting = 8;
  std::vector<std::string> args = {"untab", "-i"};
  for (int i = 0; i < waiting; ++i) {
    make_file(name_of(i), text_of(i));
    args.push_back(name_of(i));
  }
  const int guarded = fo::guarded_temps();
  gate_open = false;
  fo::set_output_fault(hanging_sync);
  Outcome o;
  std::thread run([&] { o = run_cli(args); });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (fo::guarded_temps() < guarded + waiting && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(fo::guarded_temps(), guarded + waiting);
  EXPECT_EQ(temporaries_in(root).size(), std::size_t(waiting));

  // The cleanup as a fatal signal runs it, in a copy of the process that
  // then dies (this one's outputs go on waiting).
  const pid_t child = fork();
  if (child == 0) {
    platform::run_emergency_cleanup();
    _exit(0);
  }
  ASSERT_GT(child, 0);
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(temporaries_in(root).empty());
  for (int i = 0; i < waiting; ++i) EXPECT_EQ(read_file(name_of(i)), text_of(i)) << i;

  {
    std::lock_guard<std::mutex> lock(gate_mutex);
    gate_open = true;
  }
  gate_opened.notify_all();
  run.join();
  fo::set_output_fault(nullptr);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(fo::guarded_temps(), guarded);
  EXPECT_TRUE(temporaries_in(root).empty());
  for (int i = 0; i < waiting; ++i) EXPECT_EQ(read_file(name_of(i)), text_of(i)) << i;
}

}  // namespace
}  // namespace cli_test
