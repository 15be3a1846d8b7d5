/*
 * Stores text as a bounded list of rows and finds keyword sections by scanning from the top. Rows
 * are cut to the width in bytes when inserted or replaced, and the row limit is checked at
 * insertion, the one place where the list grows. Rows are addressed by index, so an index found
 * earlier may point elsewhere after an insert, delete or sort.
 */
#include "kit/memfile.h"

#include <algorithm>
#include <vector>

namespace kit {

struct MemFile {
  int max_rows = 0, width = 0;
  std::vector<std::string> rows;
};

namespace {

bool in_file(const MemFile* mf, int row) {
  return mf && row >= 0 && row < static_cast<int>(mf->rows.size());
}

std::string cut(const MemFile* mf, std::string_view text) {
  return std::string(text.substr(0, static_cast<std::size_t>(mf->width)));
}

bool is_keyword_row(const std::string& row) { return !row.empty() && row[0] == '*'; }

}  // namespace

MemFile* mf_create(int max_rows, int width) {
  if (max_rows < 1 || width < 1) return nullptr;
  return new MemFile{max_rows, width, {}};
}

void mf_free(MemFile* mf) { delete mf; }
int mf_max_rows(const MemFile* mf) { return mf ? mf->max_rows : 0; }
int mf_width(const MemFile* mf) { return mf ? mf->width : 0; }

void mf_clr(MemFile* mf) {
  if (mf) mf->rows.clear();
}

int mf_rows(const MemFile* mf) { return mf ? static_cast<int>(mf->rows.size()) : 0; }

bool mf_rowins(MemFile* mf, int at, std::string_view text) {
  if (!mf || mf_rows(mf) >= mf->max_rows) return false;
  if (at < 0 || at > mf_rows(mf)) at = mf_rows(mf);
  mf->rows.insert(mf->rows.begin() + at, cut(mf, text));
  return true;
}

bool mf_rowrpl(MemFile* mf, int row, std::string_view text) {
  if (!in_file(mf, row)) return false;
  mf->rows[row] = cut(mf, text);
  return true;
}

bool mf_rowdel(MemFile* mf, int row) {
  if (!in_file(mf, row)) return false;
  mf->rows.erase(mf->rows.begin() + row);
  return true;
}

std::string mf_rowget(const MemFile* mf, int row) {
  return in_file(mf, row) ? mf->rows[row] : std::string();
}

// A row shorter than the prefix does not match; an empty prefix matches the first row looked at.
int mf_find(const MemFile* mf, int from, std::string_view prefix) {
  if (!mf) return -1;
  for (int r = std::max(0, from); r < mf_rows(mf); ++r)
    if (std::string_view(mf->rows[r]).substr(0, prefix.size()) == prefix) return r;
  return -1;
}

void mf_sort(MemFile* mf, int first, int last) {
  if (!mf) return;
  first = std::max(0, first);
  last = std::min(last, mf_rows(mf) - 1);
  // Also catches a start beyond the file: with 5 rows, a request for 8 to 9 becomes 8 to 4 and
  // nothing is sorted.
  if (first >= last) return;
  // std::string compares its bytes as unsigned char, so 0x80-0xFF sort after ASCII.
  std::stable_sort(mf->rows.begin() + first, mf->rows.begin() + last + 1);
}

// The keyword is compared with its leading "*". Of duplicate keywords the first wins, and one
// longer than the file's width cannot match, since stored rows are cut.
int mf_section_start(const MemFile* mf, std::string_view keyword) {
  if (!mf) return -1;
  for (int r = 0; r < mf_rows(mf); ++r)
    if (mf->rows[r] == keyword) return r;
  return -1;
}

int mf_section_rows(const MemFile* mf, std::string_view keyword) {
  const int start = mf_section_start(mf, keyword);
  if (start < 0) return 0;
  int r = start + 1;
  while (r < mf_rows(mf) && !is_keyword_row(mf->rows[r])) ++r;
  // With the keyword in row 4 and the next one in row 9, r stops at 9 and the result is 4, for
  // rows 5 to 8. An empty section also gives 0, so only mf_section_start tells it from a missing
  // one.
  return r - start - 1;
}

}  // namespace kit
