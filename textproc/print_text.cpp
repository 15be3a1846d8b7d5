#include "textproc/print_text.h"

#include <cstdio>

#include "settings/settings.h"
#include "textproc/output_state.h"

namespace textproc {

namespace {
std::string print_buf;  // grows to the widest text once, then is reused
}

void wrap_text(std::string_view text, int leftmargin, int rightmargin, std::string& out) {
  out.clear();
  const std::size_t margin = rightmargin > 0 ? std::size_t(rightmargin) : 0;
  if (margin == 0 || text.size() <= margin + 1) {
    out.append(text);
    return;
  }
  const std::size_t blanks = leftmargin > 0 ? std::size_t(leftmargin) : 0;
  // Worst case: one newline and the margin blanks per `margin` characters.
  out.reserve(text.size() + (text.size() / margin + 1) * (blanks + 1));
  std::size_t count = 0;
  for (char c : text) {
    out.push_back(c);
    if (++count == margin) {
      out.push_back('\n');
      out.append(blanks, ' ');
      count = 0;
    }
  }
}

void print_text(std::string_view text) {
  if (!out_stream) return;
  const settings::Settings& s = settings::current();
  wrap_text(text, s.leftmargin, s.rightmargin, print_buf);
  std::fwrite(print_buf.data(), 1, print_buf.size(), out_stream);
  print_buf.clear();
}

}  // namespace textproc
