/*
 * Fills memory files from host text and keeps, for a file limited to one keyword's topic, the
 * range of rows that topic covers. mf_load chains creation, mf_rd and installation as help text.
 * mf_kwdset stores ranges in one table keyed by the file's address; mf_topic_first and
 * mf_topic_rows look there and fall back to the whole file. A new read drops the range, whose row
 * numbers describe the old contents.
 */
#include "kit/mf_load.h"

#include <cstdio>
#include <map>

#include "kit/help_window.h"
#include "kit/kit_error.h"
#include "kit/memfile.h"
#include "kit/screen.h"
#include "kit/text.h"
#include "platform/fileops.h"

namespace kit {
namespace {

struct TopicLimit {
  int first = 0, rows = 0;
};

// Kept beside the memory files, so a plain memory file knows nothing of topics.
std::map<const MemFile*, TopicLimit>& limits() {
  static std::map<const MemFile*, TopicLimit> table;
  return table;
}

void reset_limits() { limits().clear(); }

constexpr int help_tab_width = 8;

}  // namespace

int mf_rd(const std::string& host_path, MemFile* mf) {
  if (!mf) return 0;
  mf_clr(mf);
  limits().erase(mf);
  int err = 0;
  std::FILE* f = platform::fileops::open_read_stream(host_path, err);
  if (!f) {
    kit_error("mf_rd", err_open);
    return 0;
  }
  int error = 0;
  std::string line;
  while (st_fgetline(f, line, mf_width(mf), help_tab_width) >= 0) {
    // Tested only after another line was read, so a file with exactly as many lines as mf has rows
    // still loads.
    if (mf_rows(mf) >= mf_max_rows(mf)) {
      error = err_too_long;
      break;
    }
    mf_rowins(mf, -1, line);
  }
  if (!error && std::ferror(f)) error = err_close;  // a read fault
  // fclose comes first in the condition, so the stream is closed even when an earlier error is
  // kept.
  if (std::fclose(f) != 0 && !error) error = err_close;
  if (error) kit_error("mf_rd", error);
  return error ? 0 : 1;
}

int mf_kwdset(const char* keyword, MemFile* mf) {
  if (!mf) return 0;
  kit_on_init(reset_limits);
  if (!keyword) {
    limits().erase(mf);
    return 1;
  }
  const int start = mf_section_start(mf, keyword);
  if (start < 0) {
    kit_error("mf_kwdset", err_no_keyword);
    return 0;
  }
  // A keyword on row 4 gives first = 5.
  limits()[mf] = TopicLimit{start + 1, mf_section_rows(mf, keyword)};
  return 1;
}

int mf_topic_first(const MemFile* mf) {
  const auto it = limits().find(mf);
  return it == limits().end() ? 0 : it->second.first;
}

int mf_topic_rows(const MemFile* mf) {
  const auto it = limits().find(mf);
  return it == limits().end() ? mf_rows(mf) : it->second.rows;
}

MemFile* mf_load(const std::string& host_path, int max_rows) {
  MemFile* mf = mf_create(max_rows, help_row_width);
  if (!mf) return nullptr;
  if (!mf_rd(host_path, mf)) {
    mf_free(mf);
    return nullptr;
  }
  help_text_install(mf);
  return mf;
}

}  // namespace kit
