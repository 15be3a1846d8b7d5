#pragma once
#include <string>

// Names compared without regard to case, as DOS did. The letters folded are
// ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic; bytes that are not
// valid UTF-8 stand for themselves.
namespace platform {

// The name as a sequence of code points with case folded; an invalid byte b
// becomes 0xDC00 + b, so it still compares equal only to itself.
std::u32string folded(const std::string& utf8);

}  // namespace platform
