#pragma once
#include <istream>
#include <ostream>
#include <string>

// The streams of a filter run and the files its engine works on.
namespace cli {

// All of `in` into a new file at `path`; false with a message on `err` (about
// `name`) when reading or writing failed.
bool spool_input(std::istream& in, const std::string& path, const std::string& name,
                 std::ostream& err);

// The file at `path` onto `out`; false with a message when that failed.
bool copy_out(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace cli
