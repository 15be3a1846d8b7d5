/*
 * Collects output in one buffer and passes it to a sink in order; the first failed write stops all
 * later ones.
 */
#include "engines/output_writer.h"

namespace textproc {

OutputWriter::OutputWriter(platform::fileops::File& file)
    : own_sink_(std::make_unique<FileSink>(file)), file_(*own_sink_), buf_(block_size) {}

OutputWriter::OutputWriter(ByteSink& sink) : file_(sink), buf_(block_size) {}

bool OutputWriter::flush() {
  if (!failed_ && used_ > 0 && !file_.write_all(buf_.data(), used_)) failed_ = true;
  // Emptied even after a failure, so callers can go on reserving and committing without running
  // past the buffer.
  used_ = 0;
  return !failed_;
}

void OutputWriter::write_now(std::string_view text) {
  flush();
  if (!failed_ && !file_.write_all(text.data(), text.size())) failed_ = true;
}

void OutputWriter::make_room(std::size_t n) {
  flush();
  if (buf_.size() < n) buf_ = RawBuffer(n);  // only for a report line longer than a block
}

}  // namespace textproc
