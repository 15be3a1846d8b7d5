/*
 * Loads small configuration files through load_config and checks the shared settings record
 * afterwards. Two tables, one for numbers and one for texts, each feed a parameterised test that
 * writes the body behind a title line, loads, and compares the single field a case points to. The
 * remaining tests cover which of several files is read, what a load resets and what it leaves
 * alone, and that a load cut short by a lack of memory keeps the old values.
 */
#include "config_fixture.h"

#include <new>

namespace settings_test {
namespace {

using settings::Settings;

// The pointer to member names the field to check, so one test body serves for different numeric
// settings.
struct NumberCase {
  const char* name;
  std::string body;  // the file after its title line
  std::int16_t Settings::*field;
  std::int16_t expected;
};

// Must be defined ahead of number_cases, which builds strings from it: these objects are
// initialised in the order they stand in the source file.
const std::string long_line(1000, 'x');

// A value out of range is replaced and not clamped: LINELENGTH=600 gives 255, not 512. Conversion
// comes before the range check, so 65616 wraps to 80 and is accepted, while eight reads as 0 and
// TAB_WIDTH falls back to 4. In value_past_the_cut the key and = take 11 of the 256 characters,
// leaving 245 zeros, so the 80 is lost and 0 falls back to 255. The explicit lengths carry a NUL
// into std::string, which would otherwise end at it.
const NumberCase number_cases[] = {
    // Four flags fall back to 0, not to their default 1.
    {"extentionflag_7", "EXTENTIONFLAG=7\r\n", &Settings::extentionflag, 0},
    {"dirflag_7", "DIRFLAG=7\r\n", &Settings::dirflag, 0},
    {"immselflag_7", "IMMSELFLAG=7\r\n", &Settings::immselflag, 0},
    {"embspaceflag_7", "EMBSPACEFLAG=7\r\n", &Settings::embspaceflag, 0},
    {"extentionflag_0_kept", "EXTENTIONFLAG=0\r\n", &Settings::extentionflag, 0},
    {"linelength_0", "LINELENGTH=0\r\n", &Settings::linelength, 255},
    {"linelength_600", "LINELENGTH=600\r\n", &Settings::linelength, 255},
    {"linelength_low_bound", "LINELENGTH=1\r\n", &Settings::linelength, 1},
    {"linelength_high_bound", "LINELENGTH=512\r\n", &Settings::linelength, 512},
    {"rightmargin_30", "RIGHTMARGIN=30\r\n", &Settings::rightmargin, 80},
    {"topbottommargin_11", "TOPBOTTOMMARGIN=11\r\n", &Settings::topbottommargin, 2},
    {"linesperpage_29", "LINESPERPAGE=29\r\n", &Settings::linesperpage, 66},
    {"tab_width_81", "TAB_WIDTH=81\r\n", &Settings::tab_width, 4},
    {"leftmargin_negative", "LEFTMARGIN=-5\r\n", &Settings::leftmargin, 0},
    {"scrfilprt_0", "SCRFILPRT=0\r\n", &Settings::scrfilprt, 1},
    {"scrfilprt_4", "SCRFILPRT=4\r\n", &Settings::scrfilprt, 1},
    {"pageheader_6", "PAGEHEADER=6\r\n", &Settings::pageheader, 0},
    {"pagenumbers_2", "PAGENUMBERS=2\r\n", &Settings::pagenumbers, 1},
    {"formatprint_minus_1", "FORMATPRINT=-1\r\n", &Settings::formatprint, 1},
    {"printerport_4", "PRINTERPORT=4\r\n", &Settings::printerport, 0},
    // How a line is read and searched.
    {"lower_case_and_blanks", "linelength = 80\r\n", &Settings::linelength, 80},
    {"blank_before_the_key", " LINELENGTH=80\r\n", &Settings::linelength, 80},
    {"key_inside_another_line", "X LINELENGTH=80\r\n", &Settings::linelength, 255},
    {"tab_after_equals", "LINELENGTH=\t80\r\n", &Settings::linelength, 80},
    {"first_key_line_wins", "LINELENGTH=80\r\nLINELENGTH=90\r\n", &Settings::linelength, 80},
    {"other_lines_between", "junk\r\n\r\n; note\r\nTAB_WIDTH=8\r\n", &Settings::tab_width, 8},
    {"lf_line_ends", "CASEFLAG=1\nTAB_WIDTH=8\n", &Settings::tab_width, 8},
    {"cr_line_ends", "CASEFLAG=1\rTAB_WIDTH=8\r", &Settings::tab_width, 8},
    {"lf_cr_line_ends", "CASEFLAG=1\n\rTAB_WIDTH=8\n\r", &Settings::tab_width, 8},
    {"no_line_end_at_end", "CASEFLAG=1\r\nTAB_WIDTH=8", &Settings::tab_width, 8},
    {"ctrl_z_ends_input", "TAB_WIDTH=8\x1a\r\nLINELENGTH=80\r\n", &Settings::linelength, 255},
    {"ctrl_z_inside_line", "TAB_WIDTH=8\x1aLINELENGTH=80\r\n", &Settings::tab_width, 8},
    {"after_a_very_long_line", long_line + "\r\nTAB_WIDTH=8\r\n", &Settings::tab_width, 8},
    {"key_beyond_the_cut", long_line + "TAB_WIDTH=8\r\n", &Settings::tab_width, 4},
    {"nul_ends_line", std::string("TAB\0_WIDTH=8\r\n", 14), &Settings::tab_width, 4},
    {"nul_after_value", std::string("TAB_WIDTH=8\0junk\r\n", 18), &Settings::tab_width, 8},
    // How a value is converted.
    {"digits_then_text", "TAB_WIDTH=8 tabs\r\n", &Settings::tab_width, 8},
    {"plus_sign", "TAB_WIDTH=+8\r\n", &Settings::tab_width, 8},
    {"no_digits_reads_0", "TAB_WIDTH=eight\r\n", &Settings::tab_width, 4},
    {"no_digits_0_in_range", "CASEFLAG=yes\r\n", &Settings::caseflag, 0},
    {"low_16_bits", "LINELENGTH=65616\r\n", &Settings::linelength, 80},
    {"low_16_bits_negative", "LINELENGTH=-65456\r\n", &Settings::linelength, 80},
    {"value_past_the_cut", "LINELENGTH=" + std::string(300, '0') + "80\r\n", &Settings::linelength, 255},
    {"missing_key_keeps_default", "CASEFLAG=1\r\n", &Settings::linelength, 255},
};

class LoadNumber : public ConfigTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(LoadNumber, LoadsTheValueTheRulesGive) {
  write_config(GetParam().body);
  settings::load_config();
  EXPECT_EQ(settings::current().*(GetParam().field), GetParam().expected);
  // Bad values are replaced silently: a load must report no error for any of these files.
  EXPECT_TRUE(log.errors.empty());
}

// The generator hands each case's name to GoogleTest, which needs unique names of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LoadNumber, ::testing::ValuesIn(number_cases),
                         [](const auto& p) { return std::string(p.param.name); });

struct TextCase {
  const char* name;
  std::string body;
  std::string Settings::*field;
  std::string expected;
};

// A text too long is replaced by the default, not cut: 14 characters fit FILE_SPEC and 15 give
// *.*. Trailing blanks count, so BAK with two blanks is 5 characters and falls back to TMP. In
// inner_tab_becomes_blanks the key, the = and a take 13 columns, and the tab fills up to 16 with
// three blanks.
const TextCase text_cases[] = {
    {"upper_cased", "FILE_SPEC=*.text\r\n", &Settings::file_spec, "*.TEXT"},
    {"twelve_characters_fit", "FILE_SPEC=abcdefgh.txt\r\n", &Settings::file_spec, "ABCDEFGH.TXT"},
    {"fourteen_characters_fit", "FILE_SPEC=quarterly_rep.\r\n", &Settings::file_spec, "QUARTERLY_REP."},
    {"fifteen_characters_too_long", "FILE_SPEC=abcdefghijk.txt\r\n", &Settings::file_spec, "*.*"},
    {"two_wild_characters", "WILD_CHARACTER=??\r\n", &Settings::wild_character, "."},
    {"one_wild_character", "WILD_CHARACTER=?\r\n", &Settings::wild_character, "?"},
    {"empty_extension", "EXTENTION=\r\n", &Settings::extention, ""},
    {"inner_blanks_kept", "OUTPUT_FILE=c:\\my dir\\out.txt\r\n", &Settings::output_file,
     "C:\\MY DIR\\OUT.TXT"},
    {"inner_tab_becomes_blanks", "OUTPUT_FILE=a\tb\r\n", &Settings::output_file, "A   B"},
    {"blanks_after_the_equals_sign_dropped", "EXTENTION=  BAK\r\n", &Settings::extention, "BAK"},
    {"key_text_inside_a_value", "OUTPUT_FILE=C:\\DIRECTORY=\\R.PRT\r\nDIRECTORY=D:\\\r\n",
     &Settings::directory, "D:\\"},
    {"trailing_blanks_make_it_too_long", "EXTENTION=BAK  \r\n", &Settings::extention, "TMP"},
    {"trailing_blank_kept", "EXTENTION=BA \r\n", &Settings::extention, "BA "},
    {"directory_45_fits", "DIRECTORY=C:\\" + std::string(42, 'D') + "\r\n", &Settings::directory,
     "C:\\" + std::string(42, 'D')},
    {"directory_46_too_long", "DIRECTORY=C:\\" + std::string(43, 'D') + "\r\n", &Settings::directory,
     "C:\\"},
    {"output_file_40_fits", "OUTPUT_FILE=" + std::string(40, 'o') + "\r\n", &Settings::output_file,
     std::string(40, 'O')},
    {"output_file_41_too_long", "OUTPUT_FILE=" + std::string(41, 'o') + "\r\n",
     &Settings::output_file, "C:\\TEXMILL.PRT"},
    {"key_line_in_lower_case", "directory = d:\\out\r\n", &Settings::directory, "D:\\OUT"},
};

class LoadText : public ConfigTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(LoadText, LoadsTheTextTheRulesGive) {
  write_config(GetParam().body);
  settings::load_config();
  EXPECT_EQ(settings::current().*(GetParam().field), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadText, ::testing::ValuesIn(text_cases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ConfigTest, TheInstalledFileIsTheDefaultsUntilTheUserSavesOne) {
  const fs::path user = dir / "user" / "texmill.cfg";
  // The user's path comes first and does not exist yet, so the load falls through to cfg, given as
  // the third member.
  settings::set_config_location({user.string(), true, cfg.string()});
  write_config("TAB_WIDTH=8\r\n");
  settings::load_config();
  EXPECT_EQ(settings::current().tab_width, 8);
  fs::create_directories(user.parent_path());
  write_bytes(user, "TexMILL setup file\r\nTAB_WIDTH=2\r\n");
  settings::load_config();
  EXPECT_EQ(settings::current().tab_width, 2);
  settings::save_config();  // saving goes to the user's file only
  EXPECT_EQ(read_bytes(cfg), "TexMILL setup file\r\nTAB_WIDTH=8\r\n");
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(ConfigTest, TheEtcFileComesBeforeTheDataFoldersUntilTheUserSavesOne) {
  const fs::path user = dir / "user" / "texmill.cfg";
  const fs::path etc = dir / "etc" / "texmill.cfg";
  // The etc file is given last, behind cfg, though it is searched before cfg. Neither it nor the
  // user's file exists at the first load.
  settings::set_config_location({user.string(), true, cfg.string(), etc.string()});
  write_config("TAB_WIDTH=8\r\n");
  settings::load_config();
  EXPECT_EQ(settings::current().tab_width, 8);  // no /etc file: the data folder's
  fs::create_directories(etc.parent_path());
  // With 8 still in the data folder's file, reading 6 shows which of the two goes first.
  write_bytes(etc, "TexMILL setup file\r\nTAB_WIDTH=6\r\n");
  settings::load_config();
  EXPECT_EQ(settings::current().tab_width, 6);
  fs::create_directories(user.parent_path());
  write_bytes(user, "TexMILL setup file\r\nTAB_WIDTH=2\r\n");
  settings::load_config();
  EXPECT_EQ(settings::current().tab_width, 2);
  settings::save_config();  // the administrator's file is never written
  EXPECT_EQ(read_bytes(etc), "TexMILL setup file\r\nTAB_WIDTH=6\r\n");
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(ConfigTest, KeysOnTheTitleLineAreIgnored) {
  // Written with write_bytes, since write_config would put its own title in front and turn this
  // line into an ordinary one. The 8 from the next line shows that reading goes on after the
  // title.
  write_bytes(cfg, "LINELENGTH=80 DIRECTORY=D:\\\r\nTAB_WIDTH=8\r\n");
  settings::load_config();
  EXPECT_EQ(settings::current().linelength, 255);
  EXPECT_EQ(settings::current().directory, "C:\\");
  EXPECT_EQ(settings::current().tab_width, 8);
}

TEST_F(ConfigTest, MissingKeysTakeTheDefaultsNotTheValuesHeldBefore) {
  auto& s = settings::current();
  // None of these three is the default, so a setting that merely kept its old value would fail the
  // test.
  s.directory = "D:\\OLD";
  s.linelength = 100;
  s.dirflag = 0;
  write_config("CASEFLAG=1\r\n");
  settings::load_config();
  EXPECT_EQ(s.directory, "C:\\");
  EXPECT_EQ(s.linelength, 255);
  EXPECT_EQ(s.dirflag, 1);
  EXPECT_EQ(s.caseflag, 1);
}

TEST_F(ConfigTest, LoadingKeepsThePrintTextsTypedThisRun) {
  auto& s = settings::current();
  // These two texts have no key in the file, so the reset to defaults that a load begins with must
  // carry them over.
  s.header_text = "My header";
  s.footer_text = "My footer";
  write_config("PAGEHEADER=4\r\n");
  settings::load_config();
  EXPECT_EQ(s.header_text, "My header");
  EXPECT_EQ(s.footer_text, "My footer");
}

TEST_F(ConfigTest, LoaderUsesTheRecordsBoundPairs) {
  // The limits belong to the record and outlast the reset. With 1 to 100 in force 200 is refused,
  // and the default 255 is stored although it lies outside them too.
  settings::current().linelength_bounds = {1, 100};
  write_config("LINELENGTH=200\r\n");
  settings::load_config();
  EXPECT_EQ(settings::current().linelength, 255);
}

}  // namespace
}  // namespace settings_test

namespace settings_test {
namespace {

// Memory that runs out while texmill.cfg is loaded changes no setting: the
// load goes on up as a shortage for the screen to say, and the settings are
// the ones held before, not the defaults it starts from. The shortage comes
// from a hook of the screen that the load calls after it has reset them.
TEST_F(ConfigTest, AShortageWhileLoadingLeavesTheSettingsAsTheyWere) {
  // The file holds the defaults and the record holds other values, so each check below tells a
  // kept value from a loaded one.
  write_config(default_lines);
  settings::Settings& s = settings::current();
  set_non_defaults(s);
  int calls = 0;
  // Takes the place of the fixture's recording hook. Only the first call throws, so a further call
  // during the same load would go through.
  settings::config_hooks().set_header_row = [&calls](int) {
    if (calls++ == 0) throw std::bad_alloc();
  };
  EXPECT_THROW(settings::load_config(), std::bad_alloc);
  EXPECT_EQ(s.tab_width, 8);
  EXPECT_EQ(s.linelength, 512);
  EXPECT_EQ(s.file_spec, "*.TXT");
  EXPECT_EQ(s.directory, "D:\\" + std::string(42, 'X'));
  EXPECT_EQ(log.starting_up_cleared, 1);  // the start-up phase still ends
}

}  // namespace
}  // namespace settings_test
