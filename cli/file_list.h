#pragma once
#include <string>

#include "cli/command_line.h"
#include "cli/request.h"

// The FILEs of a run as --files0-from and -r give them: the names of a list
// (NUL-separated, as wc and du read them; no limit on their number) and the
// files below a directory (regular files, in name order, links below it not
// followed, as grep -r).
namespace cli {

// Replaces r.files by the full list. False with `error` said when the list
// cannot be read or holds an empty name.
bool expand_files(Request& r, Io& io, std::string& error);

}  // namespace cli
