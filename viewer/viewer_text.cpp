#include "viewer/viewer_text.h"

#include <system_error>

#include "platform/fileops.h"
#include "platform/quiet_thread.h"

namespace viewer {

namespace {
constexpr std::size_t block = 64 * 1024;
constexpr std::size_t scan_block_size = 256 * 1024;
constexpr int ctrl_z = 0x1A;
}  // namespace

bool ViewerText::open(const std::string& host_path) {
  close();
  int err = 0;
  file_ = platform::fileops::open_read_stream(host_path, err);
  if (!file_) return false;
  path_ = host_path;
  buf_.resize(block);
  seek(0);
  // A handle that cannot be had shows what was read: nothing.
  scan_ = platform::fileops::open_read(host_path, err);
  if (!scan_.is_open()) {
    index_.finish();
    indexed_ = true;
  }
  return true;
}

void ViewerText::close() {
  if (background_.joinable()) {
    closing_ = true;
    background_.join();  // the pass looks at closing_ before every block
  }
  closing_ = false;
  pass_over_ = no_memory_ = false;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  end_scan();
  index_.clear();
  indexed_ = false;
}

void ViewerText::end_scan() {
  scan_ = platform::fileops::File();
  scan_buf_.clear();
  scan_buf_.shrink_to_fit();
}

bool ViewerText::scan_block() {
  if (scan_buf_.empty()) scan_buf_.resize(scan_block_size);
  // The read needs no lock: the lines shown meanwhile are read on the
  // other handle.
  const std::int64_t got = scan_.read(scan_buf_.data(), scan_buf_.size());
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A read error ends the index too: the lines read so far stand.
    if (got > 0 && index_.feed(scan_buf_.data(), std::size_t(got))) return true;
    index_.finish();
    indexed_.store(true, std::memory_order_release);
  }
  end_scan();
  return false;
}

void ViewerText::index_in_background() {
  if (indexed() || background_.joinable()) return;
  try {
    background_ = platform::start_quiet_thread([this] { background_pass(); });
  } catch (const std::system_error&) {
    // No thread: build_index reads the rest when a key needs it.
  }
}

void ViewerText::background_pass() {
  bool no_memory = false;
  try {
    for (;;) {
      if (before_background_block) before_background_block(closing_);
      if (closing_ || !scan_block()) break;
    }
  } catch (const std::bad_alloc&) {
    // The lines indexed so far stay usable for the screen on show; a key
    // that needs the rest learns of it from build_index.
    no_memory = true;
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  pass_over_ = true;
  no_memory_ = no_memory;
  pass_over_cv_.notify_all();
}

bool ViewerText::background_over(std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  return pass_over_cv_.wait_for(lock, wait, [this] { return pass_over_; });
}

std::int64_t ViewerText::last() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return indexed() ? index_.lines() - 1 : index_.begun() - 1;
}

void ViewerText::seek(std::int64_t offset) {
  pos_ = end_ = 0;
  base_ = offset;
  at_end_ = !file_ || std::fseek(file_, long(offset), SEEK_SET) != 0;
}

int ViewerText::peek() {
  if (pos_ == end_) {
    if (at_end_) return -1;
    base_ += std::int64_t(end_);
    pos_ = 0;
    end_ = std::fread(buf_.data(), 1, buf_.size(), file_);
    if (end_ == 0) {
      at_end_ = true;
      return -1;
    }
  }
  const int c = static_cast<unsigned char>(buf_[pos_]);
  if (c == ctrl_z) {
    at_end_ = true;
    end_ = pos_;  // nothing after the mark is ever read
    return -1;
  }
  return c;
}

int ViewerText::get() {
  const int c = peek();
  if (c >= 0) ++pos_;
  return c;
}

bool ViewerText::read_text_line(std::string& line) {
  line.clear();
  while (line.size() < max_line) {
    int c = get();
    if (c < 0) break;
    if (c == '\r' && peek() == '\n') c = get();
    line.push_back(char(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

void ViewerText::read_line(std::int64_t i, std::string& line) {
  line.clear();
  if (i < 0 || i > last()) return;
  textproc::LineIndex::Start start;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    start = index_.start_of(i);
  }
  seek(start.offset);
  for (std::int64_t n = start.line; n < i; ++n) read_text_line(line);
  read_text_line(line);
}

void ViewerText::read_next(std::string& line) { read_text_line(line); }

}  // namespace viewer
