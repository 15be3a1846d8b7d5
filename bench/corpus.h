#pragma once
#include <cstdint>
#include <string>

// The benchmarks' input: real text from this machine (documentation,
// headers, man pages), concatenated in a fixed order up to about `bytes`.
// Files holding a NUL or a Ctrl-Z byte are left out: they are not text, and
// the engines would stop at the Ctrl-Z. Built once and kept at `path`.
namespace bench {

// False when the corpus could not be written (the reason is on stderr).
bool ensure_corpus(const std::string& path, std::int64_t bytes);

}  // namespace bench
