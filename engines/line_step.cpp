#include "engines/line_step.h"

#include <algorithm>
#include <cstring>

#include "engines/transforms.h"

namespace textproc {

LineStep::LineStep(const EngineParams& p, RunSink& sink, const std::string& heading)
    : p_(p), tab_(p.tab()) {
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
  std::string_view result;
  switch (p_.code) {
    case code_untab: result = tab_convert(text, TabMode::expand, tab_, dst); break;
    case code_tab: result = tab_convert(text, TabMode::compress, tab_, dst); break;
    case code_muta: result = muta_->replace_line(text, dst); break;
    case code_strip:
      if (p_.strip_mode == strip_lead) result = strip_leading(text);
      else if (p_.strip_mode == strip_both) result = strip_leading(strip_trailing(text, dst));
      else result = strip_trailing(text, dst);
      break;
    case code_toupper: to_upper(line, len); result = text; break;
    case code_tolower: to_lower(line, len); result = text; break;
    case code_truncate: result = truncate_line(text, p_.trunc, dst); break;
    default: result = text; break;
  }
  if (result.data() != dst) std::memmove(dst, result.data(), result.size());
  std::size_t size = result.size();
  if (cr_lf && size > 0 && dst[size - 1] == '\n') {
    dst[size - 1] = '\r';
    dst[size++] = '\n';
  }
  out.commit(size);
}

}  // namespace textproc
