#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <vector>

// The message table: nine groups of texts read from texmill.msg.
namespace texts {

enum class Group {
  description,      // 77 texts, width 75
  critical_error,   // 14, 41
  error_message,    // 16, 47
  label,            // 55, 28
  field_prompt,     // 36, 45
  window_title,     // 8, 17
  status_line,      // 11, 80
  settings_display, // 16, 29
  notice,           // 28, 50
};
constexpr int group_count = 9;

struct GroupShape {
  int count, width;
};
constexpr std::array<GroupShape, group_count> group_shapes{{
    {77, 75}, {14, 41}, {16, 47}, {55, 28}, {36, 45}, {8, 17}, {11, 80}, {16, 29}, {28, 50}}};

// Message n of a group; "" for a number outside the group (never crashes).
const std::string& msg(Group g, int n);
// Replace the whole table (the reader and tests).
void set_messages(std::array<std::vector<std::string>, group_count> table);

}  // namespace texts
