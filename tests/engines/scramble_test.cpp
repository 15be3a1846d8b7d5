#include "engines/scramble.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine_helpers.h"

using namespace textproc;
using engine_test::read_file;
using engine_test::RecordingSink;
using engine_test::TempDir;
using engine_test::write_file;
namespace fs = std::filesystem;

namespace {

const std::string signature = "TexMILL SCRAMBLE\n";
using Names = std::vector<std::string>;

EngineParams params(int code, const std::string& password, bool temporary = false) {
  EngineParams p;
  p.code = code;
  p.date_time = 1;
  p.temporary = temporary;
  p.scramble = {password, "ALREADY SCRAMBLED", "NOT SCRAMBLED", "WRONG PASSWORD"};
  return p;
}

std::string random_bytes(std::size_t n, unsigned seed = 7) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = char(rng() & 0xff);
  return s;
}

// Runs the engine from `in` to `out` (or in place, temporary mode, when
// `out` is empty) in `dir`.
int run(const TempDir& dir, int code, const std::string& password, const std::string& in,
        const std::string& out, RecordingSink& sink) {
  const bool temporary = out.empty();
  return scramble_file(in, dir.file(in), temporary ? "" : dir.file(out),
                       params(code, password, temporary), sink);
}

int run(const TempDir& dir, int code, const std::string& password, const std::string& in,
        const std::string& out) {
  RecordingSink sink;
  const int rc = run(dir, code, password, in, out, sink);
  EXPECT_TRUE(sink.errors.empty()) << in << " -> " << out << ": " << sink.errors[0].second;
  return rc;
}

std::string data_part(const std::string& scrambled) { return scrambled.substr(25); }

// The format must never change by accident: files scrambled today are
// unscrambled years from now. These bytes were computed apart from this
// code, from the format's definition (header seed 0x3C5A); the second case
// has password characters above 127, which count as negative in the seed.
TEST(Scramble, KnownInputsGiveTheseBytes) {
  struct Case {
    std::string input, password, after_signature;
  };
  const Case cases[] = {
      {"Hello, TexMILL!\r\n", "Key",
       std::string("\x52\x53\x0b\x55\x6c\x14\xc1\x49\x3c\x65\xd2\x41\x6e\xc8\xac\x64\xb3\x9c\x11"
                   "\xd3\x16\xaa\x75\x60\x66",
                   25)},
      {std::string("\x00\xff\x80" "abc", 6), "p\xe9ss w",
       std::string("\x69\xdf\x01\x06\x6c\x43\xc1\x49\xc0\x09\x34\xc0\x08\xed", 14)},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_file(dir.file("in"), c.input);
    EXPECT_EQ(run(dir, code_scramble, c.password, "in", "out"), 1);
    EXPECT_EQ(read_file(dir.file("out")), signature + c.after_signature) << c.password;
    EXPECT_EQ(run(dir, code_unscramble, c.password, "out", "back"), 1);
    EXPECT_EQ(read_file(dir.file("back")), c.input) << c.password;
  }
}

// The key stream across several blocks and a short last block, for
// passwords of one to eight characters: digests (64-bit FNV-1a of the whole
// scrambled file) and last bytes recorded from the serial generator, so a
// faster way of computing the stream must give exactly these files.
TEST(Scramble, MultiBlockFilesKeepTheirRecordedBytes) {
  std::string input;
  std::uint32_t x = 12345;
  for (int i = 0; i < 3 * 4096 + 777; ++i) {
    x = x * 1664525u + 1013904223u;
    input += char(x >> 24);
  }
  struct Case {
    std::string password;
    std::uint64_t fnv;
    std::string tail;
  };
  const Case cases[] = {
      {"k", 0x83e811147e47b3bcull, "\x5f\x2e\xa1\x2d\xac\x7c\xf4\x72"},
      {"Key", 0x4aa3700a192eca12ull, "\x98\xf7\x59\xf5\xee\xbb\x97\x84"},
      {"s3cr\xe9t!8", 0x3d80c529faf30d6cull, "\x8a\x13\x4e\xdc\xb9\xaf\xa9\xfa"},
      {"12345678", 0x1f23ff0f7cc81767ull, "\x53\xc2\x51\xa7\x0b\xcf\xa9\x5c"},
  };
  TempDir dir;
  write_file(dir.file("in"), input);
  for (const auto& c : cases) {
    EXPECT_EQ(run(dir, code_scramble, c.password, "in", "out"), 1);
    const std::string out = read_file(dir.file("out"));
    ASSERT_EQ(out.size(), input.size() + 25) << c.password;
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char b : out) h = (h ^ b) * 1099511628211ull;
    EXPECT_EQ(h, c.fnv) << c.password;
    EXPECT_EQ(out.substr(out.size() - 8), c.tail) << c.password;
    EXPECT_EQ(run(dir, code_unscramble, c.password, "out", "back"), 1);
    EXPECT_EQ(read_file(dir.file("back")), input) << c.password;
  }
}

TEST(Scramble, RoundTripRestoresEveryByteAtBlockBoundaries) {
  for (std::size_t n : {0u, 1u, 4095u, 4096u, 4097u, 100000u}) {
    TempDir dir;
    const std::string data = random_bytes(n, unsigned(n));
    write_file(dir.file("in"), data);
    EXPECT_EQ(run(dir, code_scramble, "s3cret", "in", "out"), 1) << n;
    const std::string scrambled = read_file(dir.file("out"));
    ASSERT_EQ(scrambled.size(), n + 25) << n;  // an empty file gives the header alone
    EXPECT_EQ(scrambled.substr(0, 17), signature) << n;
    if (n > 1) {
      EXPECT_NE(data_part(scrambled), data) << n;
    }
    EXPECT_EQ(run(dir, code_unscramble, "s3cret", "out", "back"), 1) << n;
    EXPECT_EQ(read_file(dir.file("back")), data) << n;
    EXPECT_EQ(read_file(dir.file("in")), data) << n;
  }
}

TEST(Scramble, PasswordFieldIsBlankPaddedAndCutToEightCharacters) {
  // The header mask is the same for every file: a stored field combined
  // with its padded password gives it back.
  TempDir dir;
  write_file(dir.file("in"), "");
  auto field_of = [&](const std::string& pw) {
    run(dir, code_scramble, pw, "in", "out");
    return read_file(dir.file("out")).substr(17, 8);
  };
  auto unmasked = [](const std::string& field, const std::string& padded) {
    std::string mask(8, '\0');
    for (int i = 0; i < 8; ++i) mask[i] = char(field[i] ^ padded[i]);
    return mask;
  };
  const std::string eight = field_of("abcdefgh");
  EXPECT_EQ(unmasked(eight, "abcdefgh"), unmasked(field_of("ab"), "ab      "));
  // What cannot be typed is made what can: trailing blanks go, only 8 count.
  EXPECT_EQ(field_of("ab  "), field_of("ab"));
  EXPECT_EQ(field_of("abcdefghi"), eight);
  write_file(dir.file("in"), "data");
  run(dir, code_scramble, "abcdefghi", "in", "out");
  EXPECT_EQ(run(dir, code_unscramble, "abcdefgh", "out", "back"), 1);
  EXPECT_EQ(read_file(dir.file("back")), "data");
}

TEST(Scramble, ThePasswordsOrderDoesNotChangeTheKeyButIsChecked) {
  TempDir dir;
  const std::string data = random_bytes(5000);
  write_file(dir.file("in"), data);
  run(dir, code_scramble, "abc", "in", "abc.scr");
  run(dir, code_scramble, "cab", "in", "cab.scr");
  const std::string abc = read_file(dir.file("abc.scr")), cab = read_file(dir.file("cab.scr"));
  EXPECT_EQ(data_part(abc), data_part(cab));
  EXPECT_NE(abc.substr(17, 8), cab.substr(17, 8));
  RecordingSink sink;
  EXPECT_EQ(run(dir, code_unscramble, "cab", "abc.scr", "back", sink), 1);
  EXPECT_EQ(sink.report_text, "File : abc.scr\nWRONG PASSWORD\n");
  EXPECT_FALSE(fs::exists(dir.file("back")));
}

struct SkipCase {
  const char* what;
  int code;
  std::string input;
  std::string notice;
};

std::string scrambled_with(const std::string& pw, const std::string& data) {
  TempDir dir;
  write_file(dir.file("in"), data);
  run(dir, code_scramble, pw, "in", "out");
  return read_file(dir.file("out"));
}

// A skipped file leaves no output and no temporary file behind, keeps its
// input as it was, and never empties a file that has the output's name.
TEST(Scramble, SkippedFilesLeaveEverythingAsItWas) {
  const std::string good = scrambled_with("right", "text\n");
  const SkipCase cases[] = {
      {"SCRAMBLE twice", code_scramble, good, "ALREADY SCRAMBLED"},
      {"UNSCRAMBLE of a plain file", code_unscramble, "plain text\n", "NOT SCRAMBLED"},
      {"UNSCRAMBLE of an empty file", code_unscramble, "", "NOT SCRAMBLED"},
      {"signature, half a header", code_unscramble, signature + "1234", "NOT SCRAMBLED"},
      {"UNSCRAMBLE, wrong password", code_unscramble, good, "WRONG PASSWORD"},
  };
  for (const auto& c : cases) {
    for (bool temporary : {false, true}) {
      TempDir dir;
      write_file(dir.file("f.txt"), c.input);
      if (!temporary) write_file(dir.file("out"), "keep me");
      RecordingSink sink;
      const int rc = scramble_file("f.txt", dir.file("f.txt"), temporary ? "" : dir.file("out"),
                                   params(c.code, "wrong", temporary), sink);
      const std::string what = std::string(c.what) + (temporary ? ", temporary" : "");
      EXPECT_EQ(rc, 1) << what;
      EXPECT_EQ(sink.report_text, "File : f.txt\n" + c.notice + "\n") << what;
      EXPECT_TRUE(sink.errors.empty()) << what;
      EXPECT_EQ(sink.undeletable, 0) << what;
      EXPECT_EQ(read_file(dir.file("f.txt")), c.input) << what;
      const Names left = temporary ? Names{"f.txt"} : Names{"f.txt", "out"};
      EXPECT_EQ(dir.names(), left) << what;
      if (!temporary) {
        EXPECT_EQ(read_file(dir.file("out")), "keep me") << what;
      }
    }
  }
}

// A scrambled file is read from outside: every cut of one is handled, and
// never read past its end.
TEST(Scramble, EveryTruncatedScrambledFileIsRefusedOrGivesItsPrefix) {
  const std::string data = random_bytes(15, 3);
  const std::string whole = scrambled_with("pw", data);
  for (std::size_t len = 0; len <= whole.size(); ++len) {
    TempDir dir;
    write_file(dir.file("in"), whole.substr(0, len));
    RecordingSink sink;
    EXPECT_EQ(run(dir, code_unscramble, "pw", "in", "out", sink), 1) << len;
    if (len < 25) {
      EXPECT_EQ(sink.report_text, "File : in\nNOT SCRAMBLED\n") << len;
      EXPECT_FALSE(fs::exists(dir.file("out"))) << len;
    } else {
      EXPECT_EQ(read_file(dir.file("out")), data.substr(0, len - 25)) << len;
    }
  }
}

TEST(Scramble, ProgressAndKeyPollAfterEveryBlock) {
  TempDir dir;
  write_file(dir.file("in"), random_bytes(10000));
  RecordingSink sink;
  EXPECT_EQ(run(dir, code_scramble, "pw", "in", "out", sink), 1);
  EXPECT_EQ(sink.files, Names{"in"});
  EXPECT_EQ(sink.report_text, "File : in\n");
  EXPECT_EQ(sink.polls, 3);
  EXPECT_EQ(sink.progress_calls,
            (decltype(sink.progress_calls){{4096, 10000}, {8192, 10000}, {10000, 10000},
                                           {10000, 10000}}));
  EXPECT_EQ(sink.end_files, 1);
  // UNSCRAMBLE counts the header as read too.
  RecordingSink back;
  run(dir, code_unscramble, "pw", "out", "back", back);
  EXPECT_EQ(back.progress_calls,
            (decltype(back.progress_calls){{4121, 10025}, {8217, 10025}, {10025, 10025},
                                           {10025, 10025}}));
  // An empty file: no block, a full bar.
  write_file(dir.file("empty"), "");
  RecordingSink empty;
  run(dir, code_scramble, "pw", "empty", "empty.scr", empty);
  EXPECT_EQ(empty.polls, 0);
  EXPECT_EQ(empty.progress_calls, (decltype(empty.progress_calls){{60, 60}}));
}

TEST(Scramble, TemporaryModeReplacesTheInputKeepingItsPermissionBits) {
  TempDir dir;
  const std::string data = random_bytes(9000);
  write_file(dir.file("notes.txt"), data);
  write_file(dir.file("TMP1.$$$"), "somebody else's");
  fs::permissions(dir.file("notes.txt"), fs::perms(0640));
  EXPECT_EQ(run(dir, code_scramble, "pw", "notes.txt", ""), 1);
  EXPECT_EQ(read_file(dir.file("notes.txt")).substr(0, 17), signature);
  EXPECT_EQ(fs::status(dir.file("notes.txt")).permissions() & fs::perms::mask, fs::perms(0640));
  EXPECT_EQ(run(dir, code_unscramble, "pw", "notes.txt", ""), 1);
  EXPECT_EQ(read_file(dir.file("notes.txt")), data);
  EXPECT_EQ(read_file(dir.file("TMP1.$$$")), "somebody else's");
  EXPECT_EQ(dir.names(), (Names{"TMP1.$$$", "notes.txt"}));
}

TEST(Scramble, AbortMidFileKeepsTheInputAndLeavesNoTemporaryFile) {
  const std::string data = random_bytes(100000);
  const std::string scrambled = scrambled_with("pw", data);
  for (int code : {code_scramble, code_unscramble}) {
    TempDir dir;
    const std::string input = code == code_scramble ? data : scrambled;
    write_file(dir.file("in"), input);
    RecordingSink sink;
    sink.abort_at_poll = 2;
    EXPECT_EQ(run(dir, code, "pw", "in", "", sink), 1) << code;
    EXPECT_EQ(sink.polls, 2) << code;
    EXPECT_TRUE(sink.errors.empty()) << code;
    EXPECT_EQ(read_file(dir.file("in")), input) << code;
    EXPECT_EQ(dir.names(), Names{"in"}) << code;
  }
}

TEST(Scramble, RefusalsStopTheBatchBeforeAnyOutputExists) {
  for (int code : {code_scramble, code_unscramble}) {
    TempDir dir;
    // An input each code would otherwise process.
    const std::string input = code == code_scramble ? "data" : scrambled_with("pw", "data");
    write_file(dir.file("in"), input);
    fs::create_hard_link(dir.path / "in", dir.path / "hard");
    write_file(dir.file("big"), input);
    fs::resize_file(dir.file("big"), fs::space(dir.path).available + (std::uintmax_t(1) << 30));
    struct Case {
      const char* what;
      std::string input, output;
      int error;
    };
    const Case cases[] = {
        {"missing input", dir.file("none"), dir.file("o"), error_input},
        {"input is a directory", dir.path.string(), dir.file("o"), error_input},
        {"output directory missing", dir.file("in"), dir.file("nodir/o"), error_output},
        {"output names the input", dir.file("in"), dir.file("hard"), error_output},
        {"too little free space", dir.file("big"), dir.file("o"), error_no_space},
    };
    for (const auto& c : cases) {
      RecordingSink sink;
      EXPECT_EQ(scramble_file("x", c.input, c.output, params(code, "pw"), sink), 0) << c.what;
      ASSERT_EQ(sink.errors.size(), 1u) << c.what;
      EXPECT_EQ(sink.errors[0].first, c.error) << c.what;
      EXPECT_EQ(read_file(dir.file("in")), input) << c.what;
    }
    EXPECT_EQ(dir.names(), (Names{"big", "hard", "in"})) << code;
  }
}

TEST(Scramble, DateAndTimeKeptWithDateTimeZero) {
  TempDir dir;
  write_file(dir.file("in"), "x");
  const auto stamp = fs::file_time_type(std::chrono::nanoseconds(1234567890123456789LL));
  fs::last_write_time(dir.file("in"), stamp);
  auto p = params(code_scramble, "pw");
  p.date_time = 0;
  RecordingSink sink;
  scramble_file("in", dir.file("in"), dir.file("kept"), p, sink);
  EXPECT_EQ(fs::last_write_time(dir.file("kept")), stamp);
  p.temporary = true;
  scramble_file("in", dir.file("in"), "", p, sink);
  EXPECT_EQ(fs::last_write_time(dir.file("in")), stamp);
  EXPECT_EQ(read_file(dir.file("in")).substr(0, 17), signature);
  p.temporary = false;
  p.date_time = 1;
  p.code = code_unscramble;
  scramble_file("in", dir.file("in"), dir.file("now"), p, sink);
  EXPECT_NE(fs::last_write_time(dir.file("now")), stamp);
  EXPECT_TRUE(sink.errors.empty());
}

// Runs `body` in a child process; returns its exit status (or 128 + signal).
int in_child(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Scramble, FileSizeLimitRemovesTheOutputAndKeepsTheInput) {
  const std::string data = random_bytes(1 << 20);
  for (bool temporary : {false, true}) {
    TempDir dir;
    write_file(dir.file("in"), data);
    const int status = in_child([&] {
      struct rlimit lim {64 * 1024, 64 * 1024};
      setrlimit(RLIMIT_FSIZE, &lim);
      RecordingSink sink;
      const int rc = run(dir, code_scramble, "pw", "in", temporary ? "" : "out", sink);
      const bool reported = sink.errors.size() == 1 && sink.errors[0].first == error_output &&
                            sink.errors[0].second.find("too large") != std::string::npos;
      return rc == 0 && reported ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "temporary " << temporary;
    EXPECT_EQ(read_file(dir.file("in")), data);
    EXPECT_EQ(dir.names(), Names{"in"}) << "temporary " << temporary;
  }
}

}  // namespace

// The keys repeat after 2^24 / gcd(k, 2^24) positions (2 MB for eight
// characters), so a file several periods long is keyed from one period
// computed once: its bytes past the first period are those the keys
// computed position by position give a shorter file.
TEST(Scramble, ALongFileKeyedFromOnePeriodGivesTheSameBytes) {
  const std::string big = random_bytes((8u << 20) + 777, 11);
  const std::string shorter = big.substr(0, (3u << 20) + 5);
  TempDir dir;
  write_file(dir.file("big"), big);
  write_file(dir.file("short"), shorter);
  EXPECT_EQ(run(dir, code_scramble, "12345678", "big", "big.out"), 1);
  EXPECT_EQ(run(dir, code_scramble, "12345678", "short", "short.out"), 1);
  const std::string long_keyed = data_part(read_file(dir.file("big.out")));
  EXPECT_TRUE(long_keyed.substr(0, shorter.size()) == data_part(read_file(dir.file("short.out"))));
  EXPECT_EQ(run(dir, code_unscramble, "12345678", "big.out", "back"), 1);
  EXPECT_TRUE(read_file(dir.file("back")) == big);
}

namespace {

struct MemorySink : ByteSink {
  std::string bytes;
  std::size_t flushed = 0;  // what a reader at the other end has seen
  bool write_all(const void* buf, std::size_t n) override {
    bytes.append(static_cast<const char*>(buf), n);
    return true;
  }
  bool flush() override {
    flushed = bytes.size();
    return true;
  }
  int error() const override { return 0; }
};

// A stream from memory, handed out in uneven pieces (`piece` bytes at most,
// or the next length of `pieces` in turn), and one into memory. With `out`
// set, every read once the signature's place is read checks that all it
// handed out before reached `out` (after `lead` bytes of header): a stream
// is handed on as it comes, never held for more input.
struct MemorySource : ByteSource {
  std::string bytes;
  std::size_t at = 0;
  std::size_t piece = 70001;
  std::vector<std::size_t> pieces;
  std::size_t next_piece = 0;
  const MemorySink* out = nullptr;
  std::int64_t lead = 0;
  int held_back = 0;  // reads that found earlier bytes not yet handed on
  std::int64_t read(void* buf, std::size_t n) override {
    if (out && at >= scramble_signature.size() && std::int64_t(out->flushed) != lead + std::int64_t(at)) ++held_back;
    const std::size_t most = pieces.empty() ? piece : pieces[next_piece++ % pieces.size()];
    n = std::min({n, bytes.size() - at, most});
    std::memcpy(buf, bytes.data() + at, n);
    at += n;
    return std::int64_t(n);
  }
  int error() const override { return 0; }
};

}  // namespace

// A stream, whose length is not known, switches to the keys of one period
// once two periods have passed: its bytes are still the file's.
TEST(Scramble, ALongStreamGivesTheBytesOfTheFile) {
  const std::string data = random_bytes((5u << 20) + 3, 13);
  TempDir dir;
  write_file(dir.file("in"), data);
  EXPECT_EQ(run(dir, code_scramble, "12345678", "in", "out"), 1);
  MemorySource in;
  in.bytes = data;
  MemorySink out;
  RecordingSink sink;
  EXPECT_EQ(scramble_stream("in", in, out, params(code_scramble, "12345678"), sink), 1);
  EXPECT_TRUE(out.bytes == read_file(dir.file("out")));
}

// A pipe hands out what is there, in pieces of any length: each piece is
// keyed and handed on before the next read, and the bytes are the file's
// whatever the pieces (the keys of a block a piece ends inside carry on
// into the next piece, also past the switch to the keys of one period).
TEST(Scramble, AStreamInPiecesOfAnyLengthIsHandedOnAsItComes) {
  const std::string data = random_bytes((9u << 20) + 4321, 17);
  TempDir dir;
  write_file(dir.file("in"), data);
  EXPECT_EQ(run(dir, code_scramble, "12345678", "in", "out"), 1);
  const std::string file_out = read_file(dir.file("out"));
  struct Case {
    std::vector<std::size_t> pieces;
  };
  const std::vector<Case> cases = {
      {{1}}, {{4095}}, {{4096}}, {{4097}}, {{17, 4079, 1, 8191, 65536}}, {{262144}}, {{300000, 3}}};
  for (const Case& c : cases) {
    const std::size_t n = c.pieces == std::vector<std::size_t>{1} ? 100000 : data.size();
    MemorySink out;
    MemorySource in;
    in.bytes = data.substr(0, n);
    in.pieces = c.pieces;
    in.out = &out;
    in.lead = std::int64_t(scramble_header);
    RecordingSink sink;
    EXPECT_EQ(scramble_stream("in", in, out, params(code_scramble, "12345678"), sink), 1);
    EXPECT_EQ(in.held_back, 0) << c.pieces[0];
    EXPECT_TRUE(out.bytes == file_out.substr(0, scramble_header + n)) << c.pieces[0];

    MemorySink back;
    MemorySource coded;
    coded.bytes = out.bytes;
    coded.pieces = c.pieces;
    RecordingSink back_sink;
    EXPECT_EQ(scramble_stream("out", coded, back, params(code_unscramble, "12345678"), back_sink),
              1);
    EXPECT_TRUE(back.bytes == in.bytes) << c.pieces[0];
  }
}
