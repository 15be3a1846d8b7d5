/*
 * Gathers text files from a few system directories, in sorted path order, and joins them into one
 * file until the requested size is reached. ensure_corpus keeps a large enough file already at the
 * path; otherwise candidates lists the files, read_text loads each one and is_text drops the
 * unsuitable. The output grows under a .part name and takes its final name at the end.
 */
#include "bench/corpus.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace bench {

namespace {

const char* const sources[] = {"/usr/share/doc", "/usr/include", "/usr/share/man"};
constexpr std::uintmax_t largest_source = 64u << 20;  // a huge data file is no document

// The file's text, a .gz file's uncompressed; empty when unreadable.
std::string read_text(const fs::path& p) {
  std::string text;
  if (p.extension() == ".gz") {
    gzFile gz = gzopen(p.c_str(), "rb");
    if (!gz) return text;
    char buf[1 << 16];
    int n;
    // The size is tested before the append, so a long text is cut at the limit or less than one 64
    // KiB buffer past it.
    while ((n = gzread(gz, buf, sizeof buf)) > 0 && text.size() < largest_source)
      text.append(buf, std::size_t(n));
    // gzread gives -1 on damaged data; the part already unpacked is dropped, and is_text then
    // rejects the empty string.
    if (n < 0) text.clear();
    gzclose(gz);
    return text;
  }
  std::ifstream in(p, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return text;
}

bool is_text(const std::string& s) {
  return !s.empty() && std::memchr(s.data(), '\0', s.size()) == nullptr &&
         std::memchr(s.data(), 0x1A, s.size()) == nullptr;
}

std::vector<fs::path> candidates() {
  std::vector<fs::path> files;
  for (const char* root : sources) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      std::error_code fe;
      // For a .gz file this limits the compressed size; read_text bounds what comes out.
      if (it->is_regular_file(fe) && !it->is_symlink(fe) && it->file_size(fe) <= largest_source)
        files.push_back(it->path());
    }
  }
  // Directory iteration has no fixed order.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

bool ensure_corpus(const std::string& path, std::int64_t bytes) {
  std::error_code ec;
  // Nine tenths is enough: for 200,000,000 bytes, a file of 180,000,000 is kept.
  if (fs::exists(path, ec) && std::int64_t(fs::file_size(path, ec)) >= bytes * 9 / 10) return true;
  const std::vector<fs::path> files = candidates();
  std::FILE* out = std::fopen((path + ".part").c_str(), "wb");
  if (!out) {
    std::perror(path.c_str());
    return false;
  }
  std::int64_t written = 0;
  int used = 0;
  // Too little text on the machine: the same files again, in the same order.
  for (int pass = 0; pass < 8 && written < bytes; ++pass) {
    int used_this_pass = 0;
    for (const fs::path& f : files) {
      if (written >= bytes) break;
      std::string text = read_text(f);
      if (!is_text(text)) continue;
      // Keeps the next file's first line from joining this one's last.
      if (text.back() != '\n') text += '\n';
      std::fwrite(text.data(), 1, text.size(), out);
      written += std::int64_t(text.size());
      ++used_this_pass;
    }
    if (pass == 0) used = used_this_pass;
    // A pass that used no file would find none the next time either.
    if (used_this_pass == 0) break;
  }
  if (std::fclose(out) != 0 || written == 0) {
    std::fprintf(stderr, "corpus: nothing written to %s\n", path.c_str());
    return false;
  }
  fs::rename(path + ".part", path, ec);
  std::fprintf(stderr, "corpus: %.1f MB from %d files in %s\n", double(written) / 1e6, used,
               path.c_str());
  return !ec;
}

}  // namespace bench
