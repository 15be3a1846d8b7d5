// SCRAMBLE and UNSCRAMBLE on any file and password: unscrambling what was
// scrambled gives the file back byte for byte; a file that begins with the
// signature is not scrambled twice; a damaged or foreign header is refused
// or unscrambled, never crashes, and the input is never changed.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine_sink.h"
#include "engines/engine_params.h"
#include "engines/scramble.h"
#include "fuzz_support.h"

namespace {

textproc::EngineParams params(int code, const std::string& password) {
  textproc::EngineParams p;
  p.code = code;
  p.date_time = 1;  // times do not matter here
  p.scramble.password = password;
  p.scramble.already_scrambled = "<already>";
  p.scramble.not_scrambled = "<not scrambled>";
  p.scramble.wrong_password = "<wrong password>";
  return p;
}

int run(int code, const std::string& password, const std::string& in, const std::string& out,
        fuzz::RecordingSink& sink) {
  std::filesystem::remove(out);
  const int result = textproc::scramble_file("IN.TXT", in, out, params(code, password), sink);
  FUZZ_CHECK(!sink.bad_progress, "progress beyond the total");
  FUZZ_CHECK(!sink.undeletable, "an output could not be removed");
  return result;
}

// A stream handed out in pieces of `piece` bytes at most, as a pipe brings
// them, and one into memory.
struct PieceSource : textproc::ByteSource {
  std::string_view bytes;
  std::size_t piece;
  std::int64_t read(void* buf, std::size_t n) override {
    n = std::min({n, bytes.size(), piece});
    std::memcpy(buf, bytes.data(), n);
    bytes.remove_prefix(n);
    return std::int64_t(n);
  }
  int error() const override { return 0; }
};
struct StringSink : textproc::ByteSink {
  std::string bytes;
  bool write_all(const void* buf, std::size_t n) override {
    bytes.append(static_cast<const char*>(buf), n);
    return true;
  }
  int error() const override { return 0; }
};

// The stream's bytes, or "" when it was skipped.
std::string run_stream(int code, const std::string& password, std::string_view in,
                       std::size_t piece) {
  PieceSource source;
  source.bytes = in;
  source.piece = piece;
  StringSink out;
  fuzz::RecordingSink sink;
  FUZZ_CHECK(textproc::scramble_stream("IN.TXT", source, out, params(code, password), sink) == 1,
             "a stream stopped the batch");
  FUZZ_CHECK(sink.errors.empty(), "a stream gave an error");
  return out.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  const int mode = in.in_range(0, 2);
  std::string password = in.text(12);
  const std::string other_password = in.text(12);
  const std::size_t damage_at = std::size_t(in.in_range(0, 30));
  const char damage = static_cast<char>(in.byte());
  const std::string text(in.rest());

  const std::string input = fuzz::scratch_file("in.txt", text);
  const std::string scrambled = fuzz::scratch_dir() + "/scrambled.txt";
  const std::string back = fuzz::scratch_dir() + "/back.txt";

  if (mode == 2) {
    // The bytes as they are, taken for a scrambled file.
    fuzz::RecordingSink sink;
    FUZZ_CHECK(run(textproc::code_unscramble, password, input, back, sink) == 1,
               "UNSCRAMBLE of a readable file stopped the batch");
    FUZZ_CHECK(sink.errors.empty(), "UNSCRAMBLE of a readable file gave an error");
    FUZZ_CHECK(fuzz::read_whole_file(input) == text, "UNSCRAMBLE changed its input");
    return 0;
  }

  fuzz::RecordingSink sink;
  FUZZ_CHECK(run(textproc::code_scramble, password, input, scrambled, sink) == 1,
             "SCRAMBLE stopped the batch: " + (sink.errors.empty() ? "" : sink.errors[0]));
  FUZZ_CHECK(fuzz::read_whole_file(input) == text, "SCRAMBLE changed its input");
  if (text.rfind(textproc::scramble_signature, 0) == 0) {
    FUZZ_CHECK(sink.report_text.find("<already>") != std::string::npos &&
                   !std::filesystem::exists(scrambled),
               "a scrambled file was scrambled again");
    FUZZ_CHECK(run_stream(textproc::code_scramble, password, text, 1 + damage_at).empty(),
               "a scrambled stream was scrambled again");
    return 0;
  }
  const std::string coded = fuzz::read_whole_file(scrambled);
  FUZZ_CHECK(coded.size() == text.size() + textproc::scramble_header, "scrambled size");

  // The same through a stream, in pieces of any length (the damage values
  // give it, so the corpus keeps its meaning): a piece may end inside a
  // key block.
  const std::size_t piece = 1 + damage_at * 256 + std::uint8_t(damage);
  FUZZ_CHECK(run_stream(textproc::code_scramble, password, text, piece) == coded,
             "a stream in pieces of " + std::to_string(piece) + " bytes was scrambled otherwise");

  if (mode == 0) {
    FUZZ_CHECK(run_stream(textproc::code_unscramble, password, coded, piece) == text,
               "a stream in pieces of " + std::to_string(piece) + " was unscrambled otherwise");
    fuzz::RecordingSink back_sink;
    FUZZ_CHECK(run(textproc::code_unscramble, password, scrambled, back, back_sink) == 1,
               "UNSCRAMBLE stopped the batch");
    FUZZ_CHECK(fuzz::read_whole_file(back) == text, "unscramble(scramble(x)) != x");
    // The password in another order or another password is refused.
    if (other_password != password) {
      fuzz::RecordingSink wrong;
      run(textproc::code_unscramble, other_password, scrambled, back, wrong);
      if (wrong.report_text.find("<wrong password>") == std::string::npos)
        FUZZ_CHECK(fuzz::read_whole_file(back) == text,
                   "another password was taken and gave other bytes");
    }
    return 0;
  }

  // A damaged header: one byte of the first 31 changed, or the file cut.
  std::string damaged = coded;
  if (damage_at < damaged.size()) damaged[damage_at] = damage;
  else damaged.resize(damage_at % (damaged.size() + 1));
  const std::string damaged_path = fuzz::scratch_file("damaged.txt", damaged);
  fuzz::RecordingSink dsink;
  FUZZ_CHECK(run(textproc::code_unscramble, password, damaged_path, back, dsink) == 1,
             "UNSCRAMBLE of a damaged file stopped the batch");
  FUZZ_CHECK(fuzz::read_whole_file(damaged_path) == damaged, "UNSCRAMBLE changed its input");
  const bool refused = dsink.report_text.find("<not scrambled>") != std::string::npos ||
                       dsink.report_text.find("<wrong password>") != std::string::npos;
  FUZZ_CHECK(refused != std::filesystem::exists(back), "a refused file left an output, or none");
  return 0;
}
