// SCRAMBLE and UNSCRAMBLE on any file and password: unscrambling what was
// scrambled gives the file back byte for byte; a file that begins with the
// signature is not scrambled twice; a damaged or foreign header is refused
// or unscrambled, never crashes, and the input is never changed.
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
    return 0;
  }
  const std::string coded = fuzz::read_whole_file(scrambled);
  FUZZ_CHECK(coded.size() == text.size() + textproc::scramble_header, "scrambled size");

  if (mode == 0) {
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
