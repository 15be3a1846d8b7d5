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

// Up to n bytes, and at least `least` unless the input ends first; -1 on
// a read error. A file is read with least = n; a stream takes what is there.
std::int64_t read_at_least(ByteSource& in, char* buf, std::size_t n, std::size_t least) {
  std::size_t got = 0;
  while (got < least) {
    const std::int64_t r = in.read(buf + got, n - got);
    if (r < 0) return -1;
    if (r == 0) break;
    got += std::size_t(r);
  }
  return std::int64_t(got);
}

std::int64_t read_full(ByteSource& in, char* buf, std::size_t n) {
  return read_at_least(in, buf, n, n);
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

// The file being keyed: its input, the bytes read and the count of input
// bytes consumed so far (the header included, for the bar). A read takes
// many key blocks (a read of 4 KB at a time cost more than the keys); a
// stream's read takes what is there, so its output never waits for more.
struct Blocks {
  ByteSource& in;
  bool stream;
  std::vector<char> block;
  std::int64_t n = 0;  // bytes in the block; -1 after a read error
  std::int64_t done = 0;

  // `least`: the bytes a stream must bring (where the signature would be).
  void read(std::size_t least = 1) {
    n = read_at_least(in, block.data(), block.size(), stream ? least : block.size());
  }
};

// A key byte is bits 16-23 of the generator's draws, and those bits depend
// on its low 24 bits only, which repeat after 2^24 draws: with k draws a
// position the keys repeat after 2^24 / gcd(k, 2^24) positions at the
// latest (2 MB for 8 characters, 16 MB for an odd number). A long file or
// stream is keyed from one period computed once.
std::size_t key_period(std::size_t draws) {
  return draws == 0 ? 0 : (std::size_t(1) << 24) >> std::countr_zero(draws);
}

// Exclusive-or of n key bytes into data, eight bytes a step.
void xor_keys(char* data, const char* keys, std::size_t n) {
  std::size_t j = 0;
  for (; j + 8 <= n; j += 8) {
    std::uint64_t x, k;
    std::memcpy(&x, data + j, 8);
    std::memcpy(&k, keys + j, 8);
    x ^= k;
    std::memcpy(data + j, &x, 8);
  }
  for (; j < n; ++j) data[j] ^= keys[j];
}

// The keys of the data positions in order, for pieces of any length (a
// stream's reads end anywhere). Whole key blocks are keyed in place; a
// block a piece ends inside is computed once and its keys used on. Past
// `build_at` the keys come from one period, computed once: a file of a
// known length of at least four periods switches at once, a stream (length
// -1) once two periods have passed.
class DataKeys {
 public:
  DataKeys(const std::string& pw, std::uint16_t seed, std::int64_t data_bytes)
      : stream_(pw, seed), period_(key_period(pw.size())) {
    if (period_ == 0) return;
    if (data_bytes < 0) build_at_ = 2 * std::int64_t(period_);
    else if (data_bytes >= 4 * std::int64_t(period_)) build_at_ = 0;
  }
  ~DataKeys() {
    platform::wipe(table_.data(), table_.size());
    platform::wipe(partial_.data(), partial_.size());
  }
  DataKeys(const DataKeys&) = delete;
  DataKeys& operator=(const DataKeys&) = delete;

  void apply(char* data, std::size_t n) {
    while (n > 0) {
      std::size_t run;
      if (!table_.empty()) {
        run = std::min(n, table_.size() - table_at_);
        xor_keys(data, table_.data() + table_at_, run);
        table_at_ = (table_at_ + run) % table_.size();
      } else if (partial_at_ < scramble_block) {
        run = std::min(n, scramble_block - partial_at_);
        xor_keys(data, partial_.data() + partial_at_, run);
        partial_at_ += run;
      } else if (build_at_ >= 0 && position_ >= build_at_) {
        // At a key block's start: one period from this position on.
        table_.assign(period_, 0);
        for (std::size_t pos = 0; pos < period_; pos += scramble_block)
          stream_.apply(table_.data() + pos);
        continue;
      } else if (n >= scramble_block) {
        run = scramble_block;
        stream_.apply(data);
      } else {
        partial_.fill(0);
        stream_.apply(partial_.data());
        partial_at_ = 0;
        continue;
      }
      data += run;
      n -= run;
      position_ += std::int64_t(run);
    }
  }

 private:
  KeyStream stream_;
  std::size_t period_;
  std::int64_t build_at_ = -1;  // -1: never
  std::int64_t position_ = 0;   // data positions keyed so far
  std::vector<char> table_;     // one period of keys once built
  std::size_t table_at_ = 0;    // the next position's place in it
  std::array<char, scramble_block> partial_{};
  std::size_t partial_at_ = scramble_block;  // none in use
};

// Keys and writes what is read, read after read (`total` -1 for a stream,
// whose reads are handed on as they are done); the bar and the key poll
// after every key block's worth. True when the run was aborted.
bool key_blocks(Blocks& b, DataKeys& keys, OutputWriter& writer, std::int64_t total,
                const std::function<void()>& before_read, RunSink& sink) {
  while (b.n > 0 && total != 0) {
    for (std::int64_t at = 0; at < b.n; at += std::int64_t(scramble_block)) {
      const std::int64_t n = std::min<std::int64_t>(b.n - at, std::int64_t(scramble_block));
      keys.apply(b.block.data() + at, std::size_t(n));
      const bool aborted = sink.poll_abort();
      b.done += n;
      sink.progress(b.done, total);
      if (aborted) {  // what was keyed goes out, as far as this block
        writer.write_now(std::string_view(b.block.data(), std::size_t(at + n)));
        return true;
      }
    }
    writer.write_now(std::string_view(b.block.data(), std::size_t(b.n)));
    if (writer.failed()) return false;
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
  Blocks b{in, total < 0, std::vector<char>(64 * scramble_block)};
  std::array<char, scramble_header> header{};
  const std::string* skip = nullptr;
  if (unscramble) {
    const std::int64_t got = read_full(in, header.data(), header.size());
    if (got < 0) b.n = -1;
    else skip = header_refusal(header.data(), got, mask, pw, p.scramble);
    b.done = got;
  } else {
    b.read(scramble_signature.size());  // the first data, and where the signature would be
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
  // A stream's length is not known (-1).
  DataKeys keys(pw, data_seed(mask, pw), total < 0 ? -1 : total - b.done);
  const bool aborted = key_blocks(b, keys, *writer, total, before_read, sink);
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
