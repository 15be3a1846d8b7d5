#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "engines/line_index.h"
#include "platform/fileops.h"

// The viewer's access to its file: lines read as DOS text mode read them
// (CR LF is one newline, Ctrl-Z ends the file, at most 514 characters a
// line, a longer one in pieces), and the line index that lets it read any
// 21 lines of a file far larger than memory. The index is built as far as
// it is needed (the first screen needs one block of the file), and the rest
// can be built on a thread of its own while the viewer waits for keys.
namespace viewer {

class ViewerText {
 public:
  static constexpr std::size_t max_line = textproc::LineIndex::max_piece;

  ViewerText() = default;
  ViewerText(const ViewerText&) = delete;
  ViewerText& operator=(const ViewerText&) = delete;
  ~ViewerText() { close(); }

  // An ordinary file only (a FIFO or a device could hang the viewer).
  bool open(const std::string& host_path);
  // Stops the background pass, if any, and frees everything.
  void close();

  enum class Index { done, cancelled, no_memory };
  // Goes on with the index here until line `line` is known to begin or the
  // file ends (line < 0: to the end); `cancel` is asked after every block
  // read and stops the pass when it returns true (a later call goes on from
  // there). Not while the background pass runs.
  template <typename Cancel>
  Index index_to(std::int64_t line, Cancel cancel);
  // The rest of the index on a thread of its own, until it is complete or
  // the file is closed; the calls below may be made meanwhile. Where no
  // thread can be had, build_index does the work when it is called.
  void index_in_background();
  // The whole file. While the background pass runs it is waited for, and
  // `cancel` is asked about every 20 ms: true ends the wait, not the pass.
  // Otherwise the pass runs here, as index_to(-1, cancel).
  template <typename Cancel>
  Index build_index(Cancel cancel);

  // The whole file is indexed: last() is the file's.
  bool indexed() const { return indexed_.load(std::memory_order_acquire); }
  // The index of the last line known so far; once indexed(), of the file
  // (an empty file counts as one empty line).
  std::int64_t last() const;
  // Reads line i (0..last()) with its newline, if it has one.
  void read_line(std::int64_t i, std::string& line);
  // The line after the one just read.
  void read_next(std::string& line);

  // For tests: called on the background pass's thread before every block;
  // it may hold the pass, and must let it go once `closing` is true.
  static inline std::function<void(const std::atomic<bool>& closing)> before_background_block;

 private:
  int get();
  int peek();
  void seek(std::int64_t offset);
  std::int64_t offset() const { return base_ + std::int64_t(pos_); }
  bool read_text_line(std::string& line);
  bool scan_block();  // false once the index is complete
  void end_scan();
  void background_pass();
  bool background_over(std::chrono::milliseconds wait);

  std::FILE* file_ = nullptr;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  std::int64_t base_ = 0;  // file offset of buf_[0]
  bool at_end_ = false;    // end of file or the Ctrl-Z mark
  std::string path_;
  // The index pass reads the file on a handle of its own, so reading lines
  // between its blocks does not disturb it; both go when the index is done.
  // Only the pass touches them: here, or on the background thread.
  platform::fileops::File scan_;
  std::vector<char> scan_buf_;

  // The index is shared with the background pass: it grows under the lock,
  // and lines are looked up in it under the lock.
  mutable std::mutex mutex_;
  textproc::LineIndex index_;
  std::atomic<bool> indexed_{false};
  std::thread background_;
  std::atomic<bool> closing_{false};
  std::condition_variable pass_over_cv_;
  bool pass_over_ = false;  // the background pass has ended (under the lock)
  bool no_memory_ = false;  // and it ran out of memory (under the lock)
};

template <typename Cancel>
ViewerText::Index ViewerText::index_to(std::int64_t line, Cancel cancel) {
  try {
    while (!indexed() && (line < 0 || last() < line)) {
      if (!scan_block()) break;
      if (cancel()) return Index::cancelled;
    }
  } catch (const std::bad_alloc&) {
    end_scan();
    const std::lock_guard<std::mutex> lock(mutex_);
    index_.clear();
    return Index::no_memory;
  }
  return Index::done;
}

template <typename Cancel>
ViewerText::Index ViewerText::build_index(Cancel cancel) {
  if (!background_.joinable()) return index_to(-1, cancel);
  using namespace std::chrono_literals;
  while (!background_over(20ms))
    if (cancel()) return Index::cancelled;
  const std::lock_guard<std::mutex> lock(mutex_);
  return no_memory_ ? Index::no_memory : Index::done;
}

}  // namespace viewer
