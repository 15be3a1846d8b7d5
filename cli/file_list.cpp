/*
 * Turns the FILE words of a request into the final list of names, either by reading a
 * NUL-separated list or by taking the words as given, and then, with the recursive flag, putting
 * the files below each directory in the directory's place. The new list is built beside the old
 * one and moved into the request at the end, so a failure leaves r.files as it was.
 */
#include "cli/file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/fileops.h"
#include "platform/translate.h"
#include "texts/messages.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

// All of `in`; false on a read error.
bool read_all(textproc::ByteSource& in, std::string& text) {
  std::vector<char> buf(1 << 16);
  for (;;) {
    const std::int64_t n = in.read(buf.data(), buf.size());
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buf.data(), std::size_t(n));
  }
}

bool read_list(const std::string& from, Io& io, std::vector<std::string>& names,
               std::string& error) {
  std::string text;
  int err = 0;
  if (from == "-") {
    if (!read_all(io.in, text)) err = io.in.error();
  } else {
    platform::fileops::File f =
        platform::fileops::open_read(from, err, platform::fileops::Accept::stream);
    if (f.is_open()) {
      textproc::FileSource source(f);
      if (!read_all(source, text)) err = f.error();
    }
  }
  if (err != 0) {
    error = texts::fill(platform::tr("cannot read file names from %1: %2"),
                        {from, platform::fileops::error_text(err)});
    return false;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    // NUL ends a name, so blanks and newlines may be part of it, and the last name may lack its
    // NUL: "a\0b" gives a and b. "a\0" gives only a, since start then equals the size, but
    // "a\0\0b" fails at the second NUL.
    std::size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    if (end == start) {
      error = texts::fill(platform::tr("%1: invalid zero-length file name"), {from});
      return false;
    }
    names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// The regular files below `dir`, in name order.
void walk(const std::string& dir, std::vector<std::string>& out) {
  std::error_code ec;
  std::vector<fs::path> found;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && !it->is_symlink(ec)) found.push_back(it->path());
  // Directory iteration has no specified order; sorting makes runs repeatable.
  std::sort(found.begin(), found.end());
  for (const fs::path& p : found) out.push_back(p.string());
}

}  // namespace

bool expand_files(Request& r, Io& io, std::string& error) {
  std::vector<std::string> names;
  if (r.files0_from) {
    if (!read_list(*r.files0_from, io, names, error)) return false;
    r.from_list = true;
  } else {
    names = r.files;
  }
  if (!r.recursive) {
    r.files = std::move(names);
    return true;
  }
  std::vector<std::string> files;
  for (const std::string& name : names) {
    std::error_code ec;
    // A lone - stays standard input even if a directory has that name.
    if (name != "-" && fs::is_directory(name, ec)) {
      walk(name, files);
      r.from_list = true;
    } else {
      files.push_back(name);
    }
  }
  r.files = std::move(files);
  return true;
}

}  // namespace cli
