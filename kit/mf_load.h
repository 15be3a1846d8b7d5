#pragma once
#include <string>

// Reading the help file into a memory file, and limiting a memory file to
// one topic. The line rules are those of st_fgetline: a line ends at CR, LF,
// CR LF or LF CR (CR CR and LF LF are two line ends); a Ctrl-Z at the start
// of a line ends the file, one inside a line ends only that line; tabs go
// to the next multiple of 8 columns; the rest of a line longer than the
// memory file's width is skipped. Every line, empty ones too, is one row.
namespace kit {

struct MemFile;

// Width of the rows of the help text.
constexpr int help_row_width = 512;

// Empties mf and reads the file into it. 1 on success; 0 when the file
// cannot be opened (kit error 2), has more lines than mf holds rows (error 9;
// the rows read so far stay) or cannot be read or closed (error 5).
int mf_rd(const std::string& host_path, MemFile* mf);

// Limits mf to the topic of a keyword: the rows after the first row that is
// exactly the keyword (whole row, case kept), up to the next row beginning
// with "*" or the end. 1 found; 0 not found (error 10; the limit stays as it
// was). A null keyword removes the limit. Reading the file removes it too.
int mf_kwdset(const char* keyword, MemFile* mf);
// The limited range: its first row and its number of rows (the whole file
// without a limit).
int mf_topic_first(const MemFile* mf);
int mf_topic_rows(const MemFile* mf);

// Creates a memory file of max_rows rows of help_row_width, reads the file
// into it and installs it as the kit's help text (help_text_install). Null
// when the file cannot be read whole; nothing is installed then.
MemFile* mf_load(const std::string& host_path, int max_rows);

}  // namespace kit
