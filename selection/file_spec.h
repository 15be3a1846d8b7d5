#pragma once
#include <string>

// The file pattern typed after F2 in the file list.
namespace selection::detail {

// The error number a typed pattern earns (already upper-cased): 2 with a
// directory part, 3 without name and extension (or blank), 4 with a drive;
// 0 when it is accepted.
int file_spec_error(const std::string& pattern);
// An accepted pattern completed: a missing name becomes "*", a missing
// extension "." (only files without one match): "TXT" -> "TXT.", ".TXT" -> "*.TXT".
std::string completed_file_spec(const std::string& pattern);

}  // namespace selection::detail
