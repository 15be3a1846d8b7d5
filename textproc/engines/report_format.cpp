/*
 * Builds the report's file heading and its line-number prefix, padded to five places: 7 gives "
 * 7 : ".
 */
#include "textproc/engines/report_format.h"

#include <cstdio>

namespace textproc {

std::string file_heading(std::string_view name) {
  std::string s = "File : ";
  s += name;
  return s;
}

std::size_t format_line_number(std::int64_t n, char* out) {
  int len = std::snprintf(out, line_number_room, "%5lld : ", static_cast<long long>(n));
  return len < 0 ? 0 : std::size_t(len);
}

}  // namespace textproc
