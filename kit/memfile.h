#pragma once
#include <string>
#include <string_view>

namespace kit {

// A memory file: a list of text rows of at most `width` bytes. A row that
// begins with "*" starts a keyword section (the rows after it, up to the
// next keyword row).
struct MemFile;

MemFile* mf_create(int max_rows, int width);  // null for a size below 1
void mf_free(MemFile* mf);
int mf_max_rows(const MemFile* mf);
void mf_clr(MemFile* mf);
int mf_rows(const MemFile* mf);
// Inserts before row `at` (-1, or a row past the end, = append); a row
// longer than the width is cut. Returns false (nothing inserted) when the
// file is full. rpl and del return false for a row outside the file.
bool mf_rowins(MemFile* mf, int at, std::string_view text);
bool mf_rowrpl(MemFile* mf, int row, std::string_view text);
bool mf_rowdel(MemFile* mf, int row);
std::string mf_rowget(const MemFile* mf, int row);  // "" outside the file
// First row at or after `from` that begins with `prefix`; -1 when none.
int mf_find(const MemFile* mf, int from, std::string_view prefix);
// Sorts rows first..last (inclusive, clipped to the file) by their bytes
// (unsigned), ascending.
void mf_sort(MemFile* mf, int first, int last);
// The keyword section: the first row equal to the keyword (whole row, case
// kept), and the number of rows after it up to the next keyword row.
int mf_section_start(const MemFile* mf, std::string_view keyword);  // -1 when missing
int mf_section_rows(const MemFile* mf, std::string_view keyword);   // 0 when missing
int mf_width(const MemFile* mf);

}  // namespace kit
