#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "cli/request.h"

// The options of the command line, one row each: its name, whether a value
// follows, which subprograms take it, and what it does to the request.
namespace cli {

using Handler = std::function<bool(Request&, const std::string& value, std::string& error)>;

enum class Value { none, required, optional };

struct Option {
  const char* name;   // "--set"
  char short_name;    // 'i', or 0
  Value value;
  // Which subprograms take it; nullptr: every one.
  std::function<bool(int code)> applies;
  Handler handle;
};

// Why a long option word names no row.
enum class Lookup { found, unknown, ambiguous };

// The row of a long option as getopt_long finds it: the name itself, or a
// unique abbreviation ("--rep" for "--report"). Null with `error` set (in the
// user's language) and `how` saying why when there is none or the
// abbreviation is ambiguous.
const Option* find_option(std::string_view name, std::string& error, Lookup& how);
// The row of a short option letter for subprogram `code` (-i is --in-place
// for the subprograms that write files, --ignore-case for FGREP), or null.
const Option* find_short_option(char letter, int code);

}  // namespace cli
