/*
 * Redraws one status line, throttled by the time since the start and since the last drawing.
 */
#include "cli/progress.h"

#include "cli/cli_texts.h"

namespace cli {

void Progress::files_done(std::size_t done, std::size_t count, std::int64_t bytes) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < std::chrono::milliseconds(500)) return;
  // done < count lets the last call through, so the final figures are drawn even inside the 200
  // ms.
  if (drawn_ && now - last_ < std::chrono::milliseconds(200) && done < count) return;
  last_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  err_ << "\rtexmill: " << progress_text(done, count, bytes, seconds) << "\033[K";
  err_.flush();
  drawn_ = true;
}

void Progress::finish() {
  if (!drawn_) return;
  err_ << "\r\033[K";
  err_.flush();
  drawn_ = false;
}

}  // namespace cli
