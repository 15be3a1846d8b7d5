#include "engines/scramble.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <optional>
#include <cstring>
#include <vector>

#include "engines/engine_output.h"
#include "engines/output_writer.h"
#include "engines/report_format.h"
#include "platform/fileops.h"
#include "platform/wipe.h"

namespace textproc {

namespace fo = platform::fileops;

namespace {

// The classic portable rand(). Only bits 16-30 of `next` reach a draw, and
// they are the same whether the arithmetic wraps at 32 or at 64 bits, so
// 32 bits give the draws of the usual "unsigned long" definition.
constexpr std::uint32_t rand_mul = 1103515245u, rand_add = 12345u;

class Generator {
 public:
  explicit Generator(std::uint16_t seed) : next_(seed) {}
  std::uint8_t draw() {
    next_ = next_ * rand_mul + rand_add;
    return std::uint8_t(((next_ / 65536u) % 32768u) % 256u);
  }

 private:
  std::uint32_t next_;
};

// n steps of the generator, x -> x * mul + add, as one such step.
struct Affine {
  std::uint32_t mul = 1, add = 0;
  std::uint32_t operator()(std::uint32_t x) const { return x * mul + add; }
};

Affine then(Affine first, Affine second) {
  return {second.mul * first.mul, second.mul * first.add + second.add};
}

Affine steps(std::uint64_t n) {
  Affine result, power{rand_mul, rand_add};
  for (; n; n >>= 1, power = then(power, power))
    if (n & 1) result = then(result, power);
  return result;
}

using Mask = std::array<std::uint8_t, password_field>;

Mask header_mask() {
  Generator g(header_seed);
  Mask m{};
  for (auto& b : m) b = g.draw();
  return m;
}

// At most 8 characters, trailing blanks removed: what is stored in the
// header is what is compared and what keys the data.
std::string usable_password(const std::string& typed) {
  std::string pw = typed.substr(0, password_field);
  while (!pw.empty() && pw.back() == ' ') pw.pop_back();
  return pw;
}

std::uint16_t data_seed(const Mask& mask, const std::string& pw) {
  int sum = mask.back();
  for (char c : pw) sum += static_cast<std::int8_t>(c);
  return static_cast<std::uint16_t>(sum);
}

// The password field of the header: blank-padded, masked. Unmasking is the
// same operation.
std::array<char, password_field> mask_field(const Mask& mask, std::string_view field) {
  std::array<char, password_field> out{};
  for (std::size_t i = 0; i < password_field; ++i) {
    const char c = i < field.size() ? field[i] : ' ';
    out[i] = char(std::uint8_t(c) ^ mask[i]);
  }
  return out;
}

// On x86-64 the loops are also built for AVX2 and AVX-512, chosen at
// start-up where the processor has them (eight or sixteen lanes a step
// instead of four). Not under ThreadSanitizer: the choice is made before its
// runtime has started, and the instrumented chooser crashes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#define KEY_BLOCK_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define KEY_BLOCK_CLONES
#endif

// Every data position takes one draw per password character, and its key
// is the exclusive-or of those draws and of the characters. The positions
// are computed in `lanes` independent generators, lane j at positions
// j, j + lanes, ...: after its own draws a lane jumps over those of the
// other lanes in one step. The loops over the lanes have no dependence
// between iterations, so the compiler turns them into vector instructions;
// the bytes are those of the one serial generator.
class KeyStream {
 public:
  static constexpr std::size_t lanes = 64;
  static_assert(scramble_block % lanes == 0);

  KeyStream(const std::string& pw, std::uint16_t seed)
      : draws_(pw.size()), jump_(steps(std::uint64_t(pw.size()) * (lanes - 1))) {
    for (char c : pw) chars_ ^= std::uint8_t(c);
    Affine to_lane = steps(0);
    const Affine one_position = steps(draws_);
    for (std::size_t j = 0; j < lanes; ++j) {
      state_[j] = to_lane(seed);
      to_lane = then(to_lane, one_position);
    }
  }
  // Keys a whole block: every position consumes its draws, used or not.
  void apply(char* block) { key_block(block, state_, draws_, chars_, jump_); }

 private:
  // The lanes as four vectors of eight: the generators stay in registers
  // through a block instead of going to memory at every draw.
  using Lanes8 = std::uint32_t __attribute__((vector_size(32)));
  static constexpr std::size_t vectors = lanes / 8;

  KEY_BLOCK_CLONES static void key_block(
      char* block, std::uint32_t* state_io, std::size_t draws, std::uint8_t chars, Affine jump) {
    Lanes8 state[vectors];
    std::memcpy(state, state_io, sizeof state);
    for (std::size_t pos = 0; pos < scramble_block; pos += lanes) {
      Lanes8 acc[vectors] = {};
      for (std::size_t d = 0; d < draws; ++d)
        for (std::size_t q = 0; q < vectors; ++q) {
          state[q] = state[q] * rand_mul + rand_add;
          acc[q] ^= state[q] >> 16;
        }
      std::uint32_t key[lanes];
      std::memcpy(key, acc, sizeof key);
      for (std::size_t j = 0; j < lanes; ++j)
        block[pos + j] = char(std::uint8_t(block[pos + j]) ^ std::uint8_t(key[j]) ^ chars);
      for (std::size_t q = 0; q < vectors; ++q) state[q] = state[q] * jump.mul + jump.add;
    }
    std::memcpy(state_io, state, sizeof state);
  }

  std::size_t draws_;
  Affine jump_;
  std::uint8_t chars_ = 0;
  std::uint32_t state_[lanes];
};

// Up to n bytes, fewer only at the end of the file; -1 on a read error.
std::int64_t read_full(ByteSource& in, char* buf, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    const std::int64_t r = in.read(buf + got, n - got);
    if (r < 0) return -1;
    if (r == 0) break;
    got += std::size_t(r);
  }
  return std::int64_t(got);
}

bool has_signature(const char* bytes, std::int64_t n) {
  return n >= std::int64_t(scramble_signature.size()) &&
         std::string_view(bytes, scramble_signature.size()) == scramble_signature;
}

// UNSCRAMBLE: why the header read (`got` bytes) refuses the file, or null.
const std::string* header_refusal(const char* header, std::int64_t got, const Mask& mask,
                                  const std::string& pw, const ScrambleParams& s) {
  if (got < std::int64_t(scramble_header) || !has_signature(header, got)) return &s.not_scrambled;
  const auto field = mask_field(mask, std::string_view(header + scramble_signature.size(),
                                                       password_field));
  std::string stored(field.data(), field.size());
  while (!stored.empty() && stored.back() == ' ') stored.pop_back();
  const bool same = stored == pw;
  platform::wipe(stored);
  return same ? nullptr : &s.wrong_password;
}

// The file being keyed: its input, the block and the count of input bytes
// consumed so far (the header included, for the bar).
struct Blocks {
  ByteSource& in;
  // Many key blocks a read: a read of 4 KB at a time cost more than the keys
  // (a stream is read a key block at a time, so none waits for 256 KB).
  std::vector<char> block;
  std::int64_t n = 0;  // bytes in the block; -1 after a read error
  std::int64_t done = 0;

  void read() { n = read_full(in, block.data(), block.size()); }
};

// A key byte is bits 16-23 of the generator's draws, and those bits depend
// on its low 24 bits only, which repeat after 2^24 draws: with k draws a
// position the keys repeat after 2^24 / gcd(k, 2^24) positions at the
// latest (2 MB for 8 characters, 16 MB for an odd number). A long file or
// stream is keyed from one period computed once.
std::size_t key_period(std::size_t draws) {
  return draws == 0 ? 0 : (std::size_t(1) << 24) >> std::countr_zero(draws);
}

struct KeyTable {
  std::vector<char> keys;  // one period of keys, or empty: compute as we go
  std::size_t at = 0;      // the next position's place in it
  std::size_t period = 0;
  std::int64_t build_at = -1;  // the position at which to switch to the table; -1 never

  // A file of a known length switches at once when it is at least four
  // periods long; a stream (length -1) once two periods have passed.
  KeyTable(std::size_t draws, std::int64_t data_bytes) : period(key_period(draws)) {
    if (period == 0) return;
    if (data_bytes < 0) build_at = 2 * std::int64_t(period);
    else if (data_bytes >= 4 * std::int64_t(period)) build_at = 0;
  }
  // At a key block's start: one period from the stream's position on, so
  // the table's first place is this position.
  void maybe_build(KeyStream& stream, std::int64_t position) {
    if (build_at < 0 || position < build_at || !keys.empty()) return;
    keys.assign(period, 0);
    for (std::size_t pos = 0; pos < period; pos += scramble_block) stream.apply(keys.data() + pos);
  }
  void apply(char* block, std::size_t n) {
    for (std::size_t i = 0; i < n;) {
      const std::size_t run = std::min(n - i, keys.size() - at);
      std::size_t j = 0;
      for (; j + 8 <= run; j += 8) {  // eight bytes a step
        std::uint64_t x, k;
        std::memcpy(&x, block + i + j, 8);
        std::memcpy(&k, keys.data() + at + j, 8);
        x ^= k;
        std::memcpy(block + i + j, &x, 8);
      }
      for (; j < run; ++j) block[i + j] ^= keys[at + j];
      i += run;
      at = (at + run) % keys.size();
    }
  }
};

// Keys and writes block after block (`total` -1 for a stream, whose blocks
// are handed on as they are done); true when the run was aborted.
bool key_blocks(Blocks& b, KeyStream& keys, KeyTable& table, OutputWriter& writer,
                std::int64_t total, const std::function<void()>& before_read, RunSink& sink) {
  std::int64_t keyed = 0;  // data positions keyed so far
  while (b.n > 0 && total != 0) {
    for (std::int64_t at = 0; at < b.n; at += std::int64_t(scramble_block)) {
      const std::int64_t n = std::min<std::int64_t>(b.n - at, std::int64_t(scramble_block));
      table.maybe_build(keys, keyed);
      keyed += n;
      if (table.keys.empty()) keys.apply(b.block.data() + at);
      else table.apply(b.block.data() + at, std::size_t(n));
      writer.write(std::string_view(b.block.data() + at, std::size_t(n)));
      const bool aborted = sink.poll_abort();
      b.done += n;
      sink.progress(b.done, total);
      if (aborted) return true;
      if (writer.failed()) return false;
    }
    if (before_read) before_read();
    b.read();
  }
  return false;
}

void report_skip(const std::string& heading, const std::string& notice, RunSink& sink) {
  sink.report(heading);
  sink.report("\n");
  sink.report(notice);
  sink.report("\n");
}

// What keying a source came to.
enum class Keyed { failed, skipped, done, aborted };

// From the header tests to the last block. `open_output` makes the output
// once the tests passed (null when it could not: reported). `shown` names
// the input in an error; `total` is -1 for a stream.
Keyed key_source(std::string_view name, ByteSource& in, std::int64_t total,
                 const std::string& shown, const EngineParams& p, RunSink& sink,
                 const std::function<OutputWriter*()>& open_output,
                 const std::function<void()>& before_read) {
  const bool unscramble = p.code == code_unscramble;
  const std::string heading = file_heading(name);
  std::string pw = usable_password(p.scramble.password);
  // The password's copies go when the file is done, however it ends.
  struct WipeOnExit {
    std::string& secret;
    ~WipeOnExit() { platform::wipe(secret); }
  } const wipe{pw};
  const Mask mask = header_mask();

  // The tests come before the output exists: a skipped file creates
  // nothing, and never empties a file that already has the output's name.
  Blocks b{in, std::vector<char>((total < 0 ? 1 : 64) * scramble_block)};
  std::array<char, scramble_header> header{};
  const std::string* skip = nullptr;
  if (unscramble) {
    const std::int64_t got = read_full(in, header.data(), header.size());
    if (got < 0) b.n = -1;
    else skip = header_refusal(header.data(), got, mask, pw, p.scramble);
    b.done = got;
  } else {
    b.read();  // the first block of data, and where the signature would be
    if (has_signature(b.block.data(), b.n)) skip = &p.scramble.already_scrambled;
  }
  if (b.n < 0) {
    sink.error(error_input, failure_text(shown, in.error()));
    return Keyed::failed;
  }
  if (skip) {
    report_skip(heading, *skip, sink);
    return Keyed::skipped;
  }

  OutputWriter* writer = open_output();
  if (!writer) return Keyed::failed;
  sink.report(heading);
  sink.report("\n");
  if (unscramble) {
    b.read();
  } else {
    writer->write(scramble_signature);
    auto field = mask_field(mask, pw);
    writer->write(std::string_view(field.data(), field.size()));
    platform::wipe(field.data(), field.size());
  }
  KeyStream keys(pw, data_seed(mask, pw));
  // A stream's length is not known (-1).
  KeyTable table(pw.size(), total < 0 ? -1 : total - b.done);
  const bool aborted = key_blocks(b, keys, table, *writer, total, before_read, sink);
  platform::wipe(table.keys.data(), table.keys.size());
  if (b.n < 0) {
    sink.error(error_input, failure_text(shown, in.error()));
    return Keyed::failed;
  }
  return aborted ? Keyed::aborted : Keyed::done;
}

}  // namespace

int scramble_file(std::string_view name, const std::string& input_path,
                  const std::string& output_path, const EngineParams& p, RunSink& sink) {
  sink.begin_file(name);
  fo::File in = open_input(input_path, sink);
  if (!in.is_open()) return 0;
  const std::int64_t total = in.size();
  if (!may_start(input_path, output_path, p.temporary, total, sink)) return 0;

  EngineOutput out;
  std::optional<OutputWriter> writer;
  FileSource source(in);
  const Keyed keyed = key_source(
      name, source, total, input_path, p, sink,
      [&]() -> OutputWriter* {
        if (!out.open(input_path, in, output_path, p.temporary, sink)) return nullptr;
        return &writer.emplace(out.file);
      },
      nullptr);
  if (keyed == Keyed::skipped) return 1;
  if (!writer) return 0;  // nothing was created
  if (keyed == Keyed::failed) {
    out.discard(sink);
    return 0;
  }
  const bool aborted = keyed == Keyed::aborted;
  if (!writer->flush()) return out.fail(sink, error_output, failure_text(out.path, out.file.error()));
  const std::int64_t shown = total == 0 ? 60 : total;
  sink.progress(shown, shown);
  sink.end_file();
  auto tail = std::make_unique<OutputTail>(std::move(out), std::move(in), input_path);
  tail->aborted = aborted;
  tail->copy_times = p.date_time == 0 && !aborted;
  tail->backup_suffix = p.backup_suffix;
  return finish_output(std::move(tail), p, sink);
}

int scramble_stream(std::string_view name, ByteSource& in, ByteSink& out, const EngineParams& p,
                    RunSink& sink) {
  sink.begin_file(name);
  OutputWriter writer(out);
  const Keyed keyed = key_source(
      name, in, -1, std::string(name), p, sink, [&]() -> OutputWriter* { return &writer; },
      [&] {
        if (writer.flush()) out.flush();
        sink.input_waits();
      });
  if (keyed == Keyed::failed) return 0;
  if (keyed == Keyed::skipped) return 1;
  if (!writer.flush() || !out.flush()) {
    sink.error(error_output, failure_text(std::string(name), out.error()));
    return 0;
  }
  sink.end_file();
  return 1;
}

}  // namespace textproc
