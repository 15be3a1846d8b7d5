#pragma once
#include <string>

namespace platform::dos::detail {

// Where texmill.msg is, without the TEXMILL variable: ../share/texmill from
// the executable's directory (an installed copy looks nowhere else); else,
// for a copy run from its own folder, the current directory, each PATH entry
// in order (an empty entry is the current directory), the executable's
// directory, else `home`. The result ends in "/".
std::string search_resource_dir(const std::string& cwd, const std::string& path_var,
                                const std::string& exe_dir, const std::string& home);

}  // namespace platform::dos::detail
