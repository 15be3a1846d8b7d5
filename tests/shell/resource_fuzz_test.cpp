// The message and splash readers against damaged files: random bytes, NULs,
// CR and Ctrl-Z in odd places, every truncation. They must never crash or
// read past their buffers (the sanitizer build checks the latter), and what
// they report must follow from the bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "shell/splash_file.h"
#include "support/resource_files.h"
#include "texts/message_file.h"
#include "texts/messages.h"

namespace {

// Bytes with plenty of the characters the readers treat specially.
std::string random_bytes(std::mt19937& rng, std::size_t size) {
  static const char special[] = {'\n', '\r', '\x1A', '\0', ' ', '-'};
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    unsigned roll = rng() % 10;
    c = roll < 4 ? special[rng() % sizeof special] : static_cast<char>(rng() % 256);
  }
  return bytes;
}

TEST(ResourceFuzz, ReadGroupKeepsEveryTextWithinItsWidth) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 400; ++round) {
    std::string bytes = random_bytes(rng, rng() % 600);
    int width = static_cast<int>(rng() % 90);  // also widths the program never uses
    int count = static_cast<int>(rng() % 20);
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    std::vector<std::string> texts;
    int result = texts::read_group(f, texts, count, width);
    std::fclose(f);
    int clamped = width < 2 ? 2 : (width > 80 ? 80 : width);
    ASSERT_LE(texts.size(), static_cast<std::size_t>(count));
    if (result == 1) {
      ASSERT_EQ(texts.size(), static_cast<std::size_t>(count));
    }
    for (const std::string& t : texts) {
      ASSERT_LE(static_cast<int>(t.size()), clamped - 2);
      ASSERT_EQ(t.find('\0'), std::string::npos);
    }
  }
}

TEST(ResourceFuzz, LoadMessagesKeepsTextsWithinTheirGroups) {
  std::mt19937 rng(99);
  resource_files::ScratchFile file(".msg");
  int loaded = 0;
  for (int round = 0; round < 200; ++round) {
    // Lines of any bytes and length (over-long ones split), rarely a Ctrl-Z.
    std::string bytes;
    for (int line = 0, lines = 250 + static_cast<int>(rng() % 60); line < lines; ++line) {
      for (std::size_t n = rng() % 100; n > 0; --n) {
        char c = static_cast<char>(rng() % 256);
        bytes += (c == '\x1A' && rng() % 8) ? 'z' : c;
      }
      bytes += rng() % 4 ? "\n" : "\r\n";
    }
    file.write(bytes);
    if (!texts::load_messages(file.name())) continue;
    ++loaded;
    for (int g = 0; g < texts::group_count; ++g) {
      auto group = static_cast<texts::Group>(g);
      const auto [count, width] = texts::group_shapes[g];
      for (int n = 0; n < count; ++n) {
        ASSERT_LE(static_cast<int>(texts::msg(group, n).size()), width - 2);
        ASSERT_EQ(texts::msg(group, n).find_first_of(std::string("\n\0", 2)), std::string::npos);
      }
      ASSERT_EQ(texts::msg(group, count), "");
    }
  }
  EXPECT_GT(loaded, 0);  // the rounds above must reach the checks
}

TEST(ResourceFuzz, EveryTruncationOfTheMessageFileBeforeItsLastLineFails) {
  std::string full = resource_files::read_bytes(resource_files::resource("texmill.msg"));
  ASSERT_FALSE(full.empty());
  // The ninth separator counts as read once any of its characters is there;
  // the tenth group after it may end anywhere.
  const std::size_t heading = full.find(std::string("\n") + texts::further_heading);
  ASSERT_NE(heading, std::string::npos);
  std::size_t last_line = full.rfind('\n', heading - 1) + 1;
  resource_files::ScratchFile file(".msg");
  for (std::size_t size = 0; size <= full.size(); size += (size + 40 < last_line || size > last_line + 40 ? 37 : 1)) {
    file.write(full.substr(0, size));
    ASSERT_EQ(texts::load_messages(file.name()), size > last_line) << size << " bytes";
  }
}

TEST(ResourceFuzz, ReadSplashDecodesWhateverBytesThereAre) {
  std::mt19937 rng(7);
  resource_files::ScratchFile file(".scn");
  for (int round = 0; round < 200; ++round) {
    std::string bytes = random_bytes(rng, rng() % 400);
    file.write(bytes);
    shell::SplashBars bars;
    ASSERT_TRUE(shell::read_splash(file.name(), bars));
    bytes.resize(276, '\0');  // what is missing reads as zero
    for (int k = 0; k < shell::splash_bar_count; ++k) {
      auto word = [&](int offset) {
        auto lo = static_cast<unsigned char>(bytes[static_cast<std::size_t>(6 * k + offset)]);
        auto hi = static_cast<unsigned char>(bytes[static_cast<std::size_t>(6 * k + offset + 1)]);
        return static_cast<int>(static_cast<std::int16_t>(lo | hi << 8));
      };
      ASSERT_EQ(bars[k].row, word(0));
      ASSERT_EQ(bars[k].col, word(2));
      ASSERT_EQ(bars[k].length, word(4));
    }
  }
}

}  // namespace
