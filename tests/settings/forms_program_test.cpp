// The print setup in the running program: the configuration load puts the
// pick lists on the stored rows.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "kit/keys.h"
#include "kit/screen.h"
#include "platform/keycodes.h"
#include "support/program_fixture.h"
#include "texts/messages.h"

namespace {

using texts::Group;
using texts::msg;
using testsupport::ProgramEnd;

class PrintSetupProgram : public testsupport::ProgramTest {
 protected:
  // n cells of a screen row from column c (the rows around hold
  // non-ASCII shade characters, so columns are not bytes).
  std::string cells(int r, int c, std::size_t n) const {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += static_cast<char>(term.cell(r, c + static_cast<int>(i)).ch);
    return out;
  }
};

TEST_F(PrintSetupProgram, TheLoadedPageHeaderAndPortAreTheListsRows) {
  const std::string dir = own_resources();
  std::ofstream(dir + "texmill.cfg", std::ios::binary)
      << "TexMILL setup file  -  test\r\nPAGEHEADER=3\r\nPRINTERPORT=2\r\n";
  // The settings pull-down, its print-setup item, the page-header field.
  const std::vector<int> to_header = {key::right, key::right, key::enter, 'p',      key::down,
                                      key::down,  key::down,  key::down,  key::down};
  for (int k : to_header) term.feed(k);
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  const std::string port = msg(Group::label, 48), header = msg(Group::label, 43);
  EXPECT_EQ(cells(15, 22, header.size()), header);
  EXPECT_EQ(cells(20, 22 + static_cast<int>(msg(Group::field_prompt, 30).size()), port.size()), port);

  for (int k : to_header) term.feed(k);
  term.feed(key::space);  // opens the list
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  // Row 3 of the list (screen row 18) is the highlighted one.
  EXPECT_EQ(cells(18, 22, header.size()), header);
  EXPECT_EQ(attr(18, 22), kit::pal_get(9));
  EXPECT_NE(attr(17, 22), kit::pal_get(9));
  EXPECT_EQ(kit::key_binding(kit::KeyTable::lists, '+'), nullptr);
}

}  // namespace
