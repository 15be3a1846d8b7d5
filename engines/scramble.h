#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/byte_stream.h"
#include "engines/engine_params.h"
#include "engines/run_sink.h"

// SCRAMBLE (code 9) and UNSCRAMBLE (code 10): one engine for both, working
// on binary blocks of 4096 bytes.
//
// The scrambled file:
//   offset  0, 17 bytes  the signature "TexMILL SCRAMBLE\n"
//   offset 17,  8 bytes  the password padded with blanks to 8 characters,
//                        byte i combined by exclusive-or with header mask byte i
//   offset 25            the input's bytes, combined with the data key stream
//
// The generator is the classic C library's portable rand(): seeded with s,
// next = s; each draw is next = next * 1103515245 + 12345, then
// (next / 65536) % 32768, used modulo 256. It is our own, not the C
// library's, so that a file scrambled on one system unscrambles on any other.
//
// Header mask: the first 8 draws after seeding with `header_seed`.
// Data seed: the last header mask byte plus the sum of the password's
// characters, each taken as a signed 8-bit value, as a 16-bit value.
// Key stream: the generator seeded with the data seed once per file; for
// every position of every 4096-byte block of data (all 4096 positions, also
// in a short last block) and every password character c in order, the byte
// is combined with c and with the next draw. The stream depends on which
// characters the password holds, not on their order; the stored password is
// compared as typed, so the other order is still refused.
//
// This is obfuscation, not encryption, and meant as such: the header seed is
// a constant of the file format, the same in every file and no secret, so
// anyone who reads this header can unmask the stored password. It keeps a
// casual reader out of a file, nothing more.
namespace textproc {

inline constexpr std::string_view scramble_signature{"TexMILL SCRAMBLE\n", 17};
// The header seed: one value for all files, fixed forever (changing it
// would make every scrambled file unreadable).
inline constexpr std::uint16_t header_seed = 0x3C5A;
inline constexpr std::size_t scramble_block = 4096;
inline constexpr std::size_t scramble_header = 25;  // signature and password field
inline constexpr std::size_t password_field = 8;

// Scrambles (p.code 9) or unscrambles (10) `input_path` with
// p.scramble.password. Output, temporary mode, refusals and failures are
// exactly those of process_file (file_engine.h): error 6 for an input that
// cannot be opened or read, 12 for too little free space, 7 for an output
// that cannot be created, written or put in place or that names the input;
// a failed output is removed and the input stays as it was; in temporary
// mode the input is replaced only by a complete output, never after an abort
// (the temporary file is deleted, message 15 when that fails). DATE_TIME 0
// puts the input's times on the output. sink.poll_abort() and sink.progress()
// come after every block.
//
// A file that cannot be done is skipped before any output exists, with the
// heading and a notice in the report: SCRAMBLE of a file that begins with
// the signature (already_scrambled), UNSCRAMBLE of a file without the
// signature or with less than a whole header (not_scrambled), or with
// another password stored (wrong_password). The batch goes on (result 1).
int scramble_file(std::string_view name, const std::string& input_path,
                  const std::string& output_path, const EngineParams& p, RunSink& sink);

// The same from a stream to a stream (file_engine.h's process_stream): what
// each read brings (up to 256 KB, whatever is there) is keyed and handed on
// before the next read, so the output never waits for more input; only
// SCRAMBLE's first read waits for the signature's 17 bytes or the end. A
// skipped stream writes nothing.
int scramble_stream(std::string_view name, ByteSource& in, ByteSink& out, const EngineParams& p,
                    RunSink& sink);

}  // namespace textproc
