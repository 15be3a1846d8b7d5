/*
 * Sends report text through a page layout and gathers the bytes given to write() in pending_,
 * which goes to the stream once it holds chunk bytes, on flush() and at destruction. With a null
 * stream the layout still runs, but nothing is kept or written.
 */
#include "cli/report_writer.h"

#include "kit/sound_time.h"
#include "platform/clock.h"

namespace cli {

ReportWriter::ReportWriter(std::ostream* out, const textproc::PageSettings& page,
                           std::size_t longest_text, bool formatted)
    : out_(out), layout_(*this), formatted_(formatted) {
  layout_.start_run(page, longest_text);
  if (out_) pending_.reserve(chunk);
}

ReportWriter::~ReportWriter() { write_pending(); }

void ReportWriter::write_pending() {
  if (out_ && !pending_.empty()) out_->write(pending_.data(), std::streamsize(pending_.size()));
  pending_.clear();
}

void ReportWriter::text(std::string_view piece) {
  if (formatted_) layout_.print_line(piece);
  else layout_.print_wrapped(piece);
}

void ReportWriter::lines(std::string_view lines) { layout_.print_lines(lines); }

void ReportWriter::end_print_file() {
  if (formatted_) layout_.end_file();
}

bool ReportWriter::flush() {
  if (!out_) return true;
  write_pending();
  out_->flush();
  // The stream keeps its error state, so this also tells of an earlier failed write; the
  // destructor reports nothing.
  return out_->good();
}

void ReportWriter::write(std::string_view bytes) {
  if (!out_) return;
  pending_.append(bytes);
  if (pending_.size() >= chunk) write_pending();
}

// The same date as on the screen program's pages.
std::string ReportWriter::date_text() {
  return kit::dt_datestr(platform::clock().now(), "SSSSSSSS DD, YYYY");
}

}  // namespace cli
