#include "texts/messages.h"

#include <utility>

namespace texts {
namespace {

std::array<std::vector<std::string>, group_count>& table() {
  static std::array<std::vector<std::string>, group_count> texts;
  return texts;
}

}  // namespace

const std::string& msg(Group g, int n) {
  static const std::string none;
  const auto index = static_cast<std::size_t>(g);
  if (index >= table().size()) return none;
  const auto& group = table()[index];
  if (n < 0 || static_cast<std::size_t>(n) >= group.size()) return none;
  return group[static_cast<std::size_t>(n)];
}

void set_messages(std::array<std::vector<std::string>, group_count> texts) {
  table() = std::move(texts);
}

}  // namespace texts
