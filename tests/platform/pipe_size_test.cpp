// A filter's pipes are widened where the system lets it, and anything that
// is no pipe is left alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "platform/command_io.h"
#include "temp_tree.h"

namespace {

TEST(WidenPipe, APipeGrowsToAMegabyteAndAFileIsLeftAlone) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const int before = fcntl(fds[1], F_GETPIPE_SZ);
  const int after = platform::command_io::widen_pipe(fds[1]);
  // Root is never refused; anyone else may be held at the system's limit.
  if (geteuid() == 0) {
    EXPECT_EQ(after, 1 << 20);
  }
  EXPECT_GE(after, before);
  EXPECT_EQ(fcntl(fds[0], F_GETPIPE_SZ), after);  // one buffer for both ends
  EXPECT_EQ(platform::command_io::widen_pipe(fds[0]), after);
  close(fds[0]);
  close(fds[1]);

  TempTree t;
  t.file("plain.txt");
  const int fd = open(t.path("plain.txt").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(platform::command_io::widen_pipe(fd), 0);
  close(fd);
}

}  // namespace
