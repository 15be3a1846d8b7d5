#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "cli/request.h"

// The options of the command line, one row each: its name, whether a value
// follows, which subprograms take it, and what it does to the request.
namespace cli {

using Handler = std::function<bool(Request&, const std::string& value, std::string& error)>;

struct Option {
  const char* name;
  bool takes_value;
  // Which subprograms take it; nullptr: every one.
  std::function<bool(int code)> applies;
  Handler handle;
};

// The row of an option word ("--set"), or null.
const Option* find_option(std::string_view name);

}  // namespace cli
