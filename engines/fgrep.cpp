/*
 * Tests the lines of a file against up to three search strings joined by AND or OR, and reports
 * those that satisfy the condition, numbered, under a heading sent once. pass_block skips a
 * stretch of raw lines without any hit; the line it stops at belongs to fgrep_line, which decides
 * through fgrep_qualifies. Both advance the same line count, so a line must go through just one of
 * them, in file order.
 */
#include "engines/fgrep.h"

#include <algorithm>
#include <cstring>

#include "engines/line_reader.h"
#include "engines/newlines.h"
#include "engines/report_format.h"
#include "engines/transforms.h"

namespace textproc {

std::string fgrep_expression(bool op1, bool op2, bool group) {
  if (!op1 && !op2) return std::string("1 OR 2") + " OR 3";
  if (op1 && op2) return std::string("1 AND 2") + " AND 3";
  if (group) return std::string("(1 ") + (op1 ? "AND 2)" : "OR 2)") + (op2 ? " AND 3" : " OR 3");
  return std::string("1 ") + (op1 ? "AND (2" : "OR (2") + (op2 ? " AND 3)" : " OR 3)");
}

bool fgrep_qualifies(const std::array<bool, 3>& hit, bool op1, bool op2, bool group) {
  auto join = [](bool a, bool and_op, bool b) { return and_op ? (a && b) : (a || b); };
  // True stands for AND. With equal operators the grouping cannot change the result; with mixed
  // ones it can: hits 1,0,0 under OR then AND give (1 OR 0) AND 0 = false, but 1 OR (0 AND 0) =
  // true.
  if (op1 == op2 || group) return join(join(hit[0], op1, hit[1]), op2, hit[2]);
  return join(hit[0], op1, join(hit[1], op2, hit[2]));
}

std::vector<std::string> fgrep_heading(const FgrepHeadingTexts& t, const FgrepParams& p) {
  return {std::string(t.title),
          "\n",
          "\n",
          std::string(t.label1),
          p.text[0],
          "\n",
          std::string(t.label2),
          p.text[1],
          "\n",
          std::string(t.label3),
          p.text[2],
          "\n",
          std::string(t.expression_label),
          fgrep_expression(p.op1, p.op2, p.group),
          "\n",
          "\n"};
}

Fgrep::Fgrep(const EngineParams& p, RunSink& sink, std::string heading)
    : sink_(sink), heading_(std::move(heading)), tab_(p.tab()),
      op1_(p.fgrep.op1), op2_(p.fgrep.op2), group_(p.fgrep.group) {
  for (std::size_t k = 0; k < 3; ++k)
    if (!is_blank(p.fgrep.text[k])) {
      const std::string_view text = unquote(p.fgrep.text[k]);
      patterns_[k] = std::make_unique<Pattern>(text, p.match);
      // Such a string could match across two lines of a raw block, or miss a CR LF that reaches
      // fgrep_line as a bare newline, so pass_block must then pass nothing.
      if (text.find_first_of("\r\n") != std::string_view::npos) blocks_ = false;
    }
  std::size_t longest = std::size_t(p.linelength < 0 ? 0 : p.linelength) + 1;
  line_buf_.resize(line_number_room + longest);
  report_buf_.resize(tab_capacity(line_buf_.size(), tab_));
}

std::size_t Fgrep::pass_block(const char* data, std::size_t len, std::int64_t offset) {
  if (!blocks_) return 0;
  const std::int64_t end = offset + std::int64_t(len);
  std::int64_t first = end;
  for (std::size_t k = 0; k < 3; ++k) {
    if (!patterns_[k]) continue;
    // A hit found earlier and still ahead, or a stretch known to hold none,
    // is not searched again: the lines between two hits are searched once.
    const bool known =
        next_hit_[k] >= offset ? next_hit_[k] + std::int64_t(patterns_[k]->size()) <= end
                               : next_hit_[k] == -1 && searched_to_[k] >= end;
    if (!known) {
      const std::size_t hit = patterns_[k]->find(std::string_view(data, len));
      next_hit_[k] = hit == Pattern::npos ? -1 : offset + std::int64_t(hit);
      searched_to_[k] = end;
    }
    if (next_hit_[k] >= offset) first = std::min(first, next_hit_[k]);
  }
  std::size_t n = len;
  if (first < end) {
    // Backs up from the earliest hit to the start of its line: in "ab\ncd\n" a hit at 4 finds the
    // newline at 2, so n is 3. Without a newline before the hit, nothing is passed.
    const std::size_t at = std::size_t(first - offset);
    const void* nl = at > 0 ? memrchr(data, '\n', at) : nullptr;
    n = nl ? std::size_t(static_cast<const char*>(nl) - data) + 1 : 0;
  }
  // The line with the hit is left out here, since fgrep_line counts it.
  line_no_ += std::int64_t(count_newlines(data, n));
  return n;
}

void Fgrep::report_heading() {
  if (file_header_done_) return;
  sink_.report(heading_);
  sink_.report("\n");
  file_header_done_ = true;
}

void Fgrep::fgrep_line(std::string_view line, bool begins) {
  if (begins) ++line_no_;
  std::array<bool, 3> hit{};
  // A blank string has no pattern and stays false, so joining it by AND makes that part of the
  // condition fail.
  for (std::size_t k = 0; k < 3; ++k)
    hit[k] = patterns_[k] && patterns_[k]->find(line) != Pattern::npos;
  if (!fgrep_qualifies(hit, op1_, op2_, group_)) return;
  sink_.matched(line_no_, line);
  report_heading();
  std::size_t need = line_number_room + line.size();
  if (line_buf_.size() < need) {  // only for a line longer than the reader hands out
    line_buf_.resize(need);
    report_buf_.resize(tab_capacity(need, tab_));
  }
  std::size_t n = format_line_number(line_no_, line_buf_.data());
  std::memcpy(line_buf_.data() + n, line.data(), line.size());
  std::string_view text(line_buf_.data(), n + line.size());
  report_line(sink_, text, tab_convert(text, TabMode::expand, tab_, report_buf_.data()), tab_.tab_width);
}

}  // namespace textproc
