#include "engines/line_step.h"

#include <algorithm>
#include <cstring>

#include "engines/transforms.h"

namespace textproc {

LineStep::LineStep(const EngineParams& p, RunSink& sink, const std::string& heading)
    : p_(p), tab_(p.tab()), line_(subprogram(p.code).line) {
  if (p.code == code_muta) muta_.emplace(p, sink, heading);
  std::size_t longest = std::size_t(std::max(p.linelength, 0)) + 1;
  std::size_t trunc = std::size_t(std::max(p.trunc.trunc_length, 0));
  room_ = std::max({tab_capacity(longest, tab_), trunc, longest}) + 2;  // + CR
}

void LineStep::apply(char* line, std::size_t len, OutputWriter& out, bool cr_lf) {
  std::string_view text(line, len);
  if (len + 1 > room_) {  // a line the reader never hands out; keep it safe
    out.write(text);
    return;
  }
  char* dst = out.reserve(room_);
  const std::string_view result =
      line_ ? line_(LineContext{p_, tab_, muta_ ? &*muta_ : nullptr}, line, len, dst) : text;
  if (result.data() != dst) std::memmove(dst, result.data(), result.size());
  std::size_t size = result.size();
  if (cr_lf && size > 0 && dst[size - 1] == '\n') {
    dst[size - 1] = '\r';
    dst[size++] = '\n';
  }
  out.commit(size);
}

}  // namespace textproc
