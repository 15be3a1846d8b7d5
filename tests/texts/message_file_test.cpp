// The message reader's line rule: fgets-like reads with the group's width,
// the last character read replaced by the terminator, so over-long lines split.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/resource_files.h"
#include "support/special_files.h"
#include "texts/message_file.h"
#include "texts/messages.h"

namespace {

// A stream over the given bytes (a real file, so the reader sees what it
// would see on disk).
struct Stream {
  std::FILE* f;
  explicit Stream(const std::string& bytes) : f(std::tmpfile()) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
  }
  ~Stream() { std::fclose(f); }
};

struct GroupCase {
  const char* name;
  std::string input;
  int count, width;
  int result;
  std::vector<std::string> texts;
};

std::string a(int n) { return std::string(static_cast<std::size_t>(n), 'a'); }

TEST(ReadGroup, SplitsAndKeepsLinesByTheWidthRule) {
  const std::vector<GroupCase> cases = {
      {"73 characters stay whole in width 75", a(73) + "\nnext\nsep\n", 2, 75, 1, {a(73), "next"}},
      {"74 characters lose the last; the line end is the next text",
       a(73) + "b\nnext\nsep\n", 3, 75, 1, {a(73), "", "next"}},
      {"a longer line goes on as the next text", a(74) + "xyz\nsep\n", 2, 75, 1, {a(73), "xyz"}},
      {"empty lines give empty texts in place", "one\n\nthree\nsep\n", 3, 75, 1,
       {"one", "", "three"}},
      {"the separator may hold any text", "x\n" + std::string(78, '=') + "\n", 1, 75, 1, {"x"}},
      {"an empty separator", "x\n\n", 1, 75, 1, {"x"}},
      {"CR LF is one line end", "one\r\ntwo\r\nsep\r\n", 2, 75, 1, {"one", "two"}},
      {"CR LF counts one character towards the width", a(73) + "\r\nsep\r\n", 1, 75, 1, {a(73)}},
      {"a lone CR is an ordinary character", "a\rb\nsep\n", 1, 75, 1, {"a\rb"}},
      {"width 80 keeps 78 characters", std::string(78, 's') + "\nsep\n", 1, 80, 1,
       {std::string(78, 's')}},
      {"the last separator may lack its line end", "one\nsep", 1, 75, 1, {"one"}},
      {"a NUL ends the text", std::string("ab\0cd\nsep\n", 10), 1, 75, 1, {"ab"}},
      {"a NUL first gives an empty text", std::string("\0abc\nsep\n", 9), 1, 75, 1, {""}},
      {"too few lines", "one\ntwo\n", 3, 75, 0, {"one", "two"}},
      {"separator missing", "one\n", 1, 75, 0, {"one"}},
      {"a last text without line end keeps its last character", "one\ntwo", 2, 75, 0,
       {"one", "two"}},
      {"Ctrl-Z ends the input", "one\n\x1Atwo\nsep\n", 2, 75, 0, {"one"}},
      {"empty file", "", 1, 75, 0, {}},
  };
  for (const GroupCase& c : cases) {
    Stream s(c.input);
    std::vector<std::string> texts;
    EXPECT_EQ(texts::read_group(s.f, texts, c.count, c.width), c.result) << c.name;
    EXPECT_EQ(texts, c.texts) << c.name;
  }
}

TEST(ReadGroup, SplitShiftsTheFollowingTextsAndGroups) {
  // A 79-character separator line (one past its limit) spills into the next group.
  Stream s("x\n" + std::string(79, '-') + "\nfirst\nsep\n");
  std::vector<std::string> one, two;
  ASSERT_EQ(texts::read_group(s.f, one, 1, 75), 1);
  ASSERT_EQ(texts::read_group(s.f, two, 2, 75), 1);
  EXPECT_EQ(two, (std::vector<std::string>{"", "first"}));
}

// A complete message file with distinct texts "g<group>n<number>".
std::string synthetic_file(const char* line_end = "\n") {
  std::string out;
  for (int g = 0; g < texts::group_count; ++g) {
    for (int n = 0; n < texts::group_shapes[g].count; ++n)
      out += "g" + std::to_string(g) + "n" + std::to_string(n) + line_end;
    out += std::string("---- separator of group ") + std::to_string(g) + line_end;
  }
  return out;
}

class LoadMessages : public ::testing::Test {
 protected:
  resource_files::ScratchFile file{".msg"};
  void write(const std::string& bytes) { file.write(bytes); }
};

TEST_F(LoadMessages, FillsEveryGroupInOrder) {
  for (const char* line_end : {"\n", "\r\n"}) {
    write(synthetic_file(line_end) + "anything after the ninth separator is ignored\n");
    ASSERT_TRUE(texts::load_messages(file.name()));
    EXPECT_EQ(texts::msg(texts::Group::description, 0), "g0n0");
    EXPECT_EQ(texts::msg(texts::Group::description, 76), "g0n76");
    EXPECT_EQ(texts::msg(texts::Group::critical_error, 13), "g1n13");
    EXPECT_EQ(texts::msg(texts::Group::label, 54), "g3n54");
    EXPECT_EQ(texts::msg(texts::Group::notice, 27), "g8n27");
    EXPECT_EQ(texts::msg(texts::Group::notice, 28), "");
    EXPECT_EQ(texts::msg(texts::Group::status_line, -1), "");
  }
}

TEST_F(LoadMessages, AByteOrderMarkAtTheStartIsSkipped) {
  write("\xEF\xBB\xBF" + synthetic_file("\r\n"));
  ASSERT_TRUE(texts::load_messages(file.name()));
  EXPECT_EQ(texts::msg(texts::Group::description, 0), "g0n0");
  EXPECT_EQ(texts::msg(texts::Group::description, 1), "g0n1");
  // Only at the start: elsewhere its bytes are text like any other.
  std::string inside = synthetic_file();
  inside.insert(inside.find("g0n1"), "\xEF\xBB\xBF");
  write(inside);
  ASSERT_TRUE(texts::load_messages(file.name()));
  EXPECT_EQ(texts::msg(texts::Group::description, 1), "\xEF\xBB\xBFg0n1");
}

TEST_F(LoadMessages, AFileThatEndsEarlyIsUnreadableAndChangesNothing) {
  texts::set_messages({{{"kept"}}});
  std::string full = synthetic_file();
  std::string without_last_separator = full.substr(0, full.rfind("----"));
  write(without_last_separator);
  EXPECT_FALSE(texts::load_messages(file.name()));
  EXPECT_EQ(texts::msg(texts::Group::description, 0), "kept");
  EXPECT_FALSE(texts::load_messages((file.name() + ".missing")));
  EXPECT_EQ(texts::msg(texts::Group::description, 0), "kept");
}

// A texmill.msg that is a FIFO would wait for ever in open(), before the
// screen is up: it is unreadable at once, as a directory of that name is.
TEST_F(LoadMessages, ANameThatIsNoRegularFileIsUnreadableAtOnce) {
  texts::set_messages({{{"kept"}}});
  special_files::SpecialFiles special;
  ASSERT_TRUE(special.made());
  for (const std::string& path : special.all()) {
    EXPECT_FALSE(texts::load_messages(path)) << path;
    EXPECT_EQ(texts::msg(texts::Group::description, 0), "kept");
  }
}

}  // namespace
