#pragma once
#include <cstdio>
#include <string>

namespace kit {

// Only the ASCII letters change case; bytes 128-255 stay as they are.
void st_upper(char* s);
void st_lower(char* s);
void st_upper(std::string& s);
void st_lower(std::string& s);
void st_rtrim(std::string& s);  // removes trailing blanks
// Overwrites every byte (in a way the compiler keeps), then empties it: for
// a secret that must not linger in memory.
void st_wipe(std::string& s);
// Reads one line: it ends at CR, LF, CR LF or LF CR, at Ctrl-Z or at the end
// of the file; tabs become blanks up to the next multiple of tab_width; at
// most max_len characters are kept, the rest of the line up to its end is
// skipped. Returns the length, or -1 at the end of the file with nothing read.
int st_fgetline(std::FILE* f, std::string& line, int max_len, int tab_width);

}  // namespace kit
