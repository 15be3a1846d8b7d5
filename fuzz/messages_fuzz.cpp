// texmill.msg damaged or made up: the reader either installs a whole table
// in which no text is wider than its group allows, or leaves the table as it
// was; a group read on its own keeps its count and widths, whatever width
// is asked for.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "texts/message_file.h"
#include "texts/messages.h"

namespace {

void check_table() {
  for (int g = 0; g < texts::group_count; ++g) {
    const auto group = static_cast<texts::Group>(g);
    const int width = texts::group_shapes[g].width;
    for (int n = -1; n <= texts::group_shapes[g].count; ++n) {
      const std::string& text = texts::msg(group, n);
      FUZZ_CHECK(static_cast<int>(text.size()) <= width - 2,
                 "message " + std::to_string(g) + "/" + std::to_string(n) + " too wide");
      FUZZ_CHECK(text.find('\0') == std::string::npos, "NUL inside a message");
      if (n < 0 || n == texts::group_shapes[g].count) FUZZ_CHECK(text.empty(), "text outside a group");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  const int count = in.in_range(0, 90);
  const int width = in.in_range(-2, 100);
  const std::string rest(in.rest());

  std::FILE* f = ::fmemopen(const_cast<char*>(rest.data()), rest.size(), "rb");
  if (rest.empty()) f = std::tmpfile();
  FUZZ_CHECK(f != nullptr, "fmemopen");
  std::vector<std::string> group;
  const int result = texts::read_group(f, group, count, width);
  std::fclose(f);
  const int limit = width < 2 ? 2 : (width > 80 ? 80 : width);
  FUZZ_CHECK(group.size() <= static_cast<std::size_t>(count), "more texts than asked for");
  if (result == 1) FUZZ_CHECK(group.size() == static_cast<std::size_t>(count), "group short");
  for (const std::string& t : group)
    FUZZ_CHECK(static_cast<int>(t.size()) <= limit - 2, "text wider than the group");

  // The whole file: its full bytes, so stored message files are good seeds.
  const std::string whole(reinterpret_cast<const char*>(data), size);
  texts::load_messages(fuzz::scratch_file("texmill.msg", whole));
  check_table();
  return 0;
}
