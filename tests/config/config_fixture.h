/*
 * Gives the configuration tests a scratch directory, a settings record at its defaults and hooks
 * that write calls down instead of drawing on a screen. SetUp points the configuration location at
 * texmill.cfg in that directory; a test then writes raw bytes there, loads or saves, and looks at
 * the shared record and at the log. The record, the hooks and the location outlive a single test,
 * so TearDown puts all three back for the next one.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.h"
#include "support/unprivileged.h"

namespace settings_test {

namespace fs = std::filesystem;

// Every call the configuration routines make into the screen.
struct HookLog {
  std::vector<int> notices, errors, marks, header_rows, port_rows;
  std::vector<settings::BeepTones> tones;
  int starting_up_cleared = 0;
};

inline const char* const port_labels[] = {"LPT1", "LPT2", "COM1", "COM2"};

inline std::string header_label(int row) { return "HEADER ROW " + std::to_string(row); }

// The 27 lines after the title of a file written with the defaults.
inline const char* const default_lines =
    "LINELENGTH=255\r\nTAB_WIDTH=4\r\nCASEFLAG=0\r\nEXTENTIONFLAG=1\r\nDIRFLAG=1\r\n"
    "SCRFILPRT=1\r\nDATE_TIME=0\r\nIMMSELFLAG=1\r\nEMBSPACEFLAG=1\r\nLINESPERPAGE=66\r\n"
    "TOPBOTTOMMARGIN=2\r\nSPACEBETWEENLINES=0\r\nLEFTMARGIN=0\r\nRIGHTMARGIN=80\r\n"
    "PAGEHEADER=0\r\nPAGEFOOTER=0\r\nPAGENUMBERS=1\r\nLINENUMBERS=0\r\nSTOPEACHPAGE=0\r\n"
    "FORMATPRINT=1\r\nPRINTERPORT=0\r\nSOUND=0\r\nFILE_SPEC=*.*\r\n"
    "OUTPUT_FILE=C:\\TEXMILL.PRT\r\nWILD_CHARACTER=.\r\nEXTENTION=TMP\r\nDIRECTORY=C:\\\r\n";

// Every stored setting away from its default, within its range.
inline void set_non_defaults(settings::Settings& s) {
  // Several values sit on the edge of what the loader accepts: 512 for the line length, 30 lines
  // to a page, 10 for the top and bottom margin, 3 for the port.
  s.linelength = 512;
  s.tab_width = 8;
  s.caseflag = 1;
  s.extentionflag = 0;
  s.dirflag = 0;
  s.scrfilprt = 3;
  s.date_time = 1;
  s.immselflag = 0;
  s.embspaceflag = 0;
  s.linesperpage = 30;
  s.topbottommargin = 10;
  s.spacebetweenlines = 1;
  s.leftmargin = 40;
  s.rightmargin = 192;
  s.pageheader = 5;
  s.pagefooter = 1;
  s.pagenumbers = 0;
  s.linenumbers = 1;
  s.stopeachpage = 1;
  s.formatprint = 0;
  s.printerport = 3;
  s.sound = 1;
  s.file_spec = "*.TXT";
  s.output_file = "D:\\REPORTS\\OUT.PRT";
  s.wild_character = "?";
  s.extention = "";
  // Three characters and 42 more make 45, the longest directory that loads.
  s.directory = "D:\\" + std::string(42, 'X');
}

// A private directory holding texmill.cfg, recording hooks, and a record
// back at its defaults before and after each test.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two random numbers in the name keep tests running at the same time out of each other's
    // directory.
    std::random_device rd;
    dir = fs::temp_directory_path() / ("texmill-settings-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    cfg = dir / "texmill.cfg";
    settings::current() = settings::Settings{};
    settings::set_config_location({cfg.string(), false});
    install_hooks();
  }

  void TearDown() override {
    std::error_code ec;
    // A test may have taken permissions away; remove_all could not empty a directory it may not
    // write to, so the owner's rights come back first.
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
    // The installed lambdas hold this, so they must go before the fixture does.
    settings::config_hooks() = settings::ConfigHooks{};
    settings::set_config_location({});
    settings::current() = settings::Settings{};
  }

  void install_hooks() {
    auto& h = settings::config_hooks();
    h.show_notice = [this](int n) { log.notices.push_back(n); };
    h.show_error = [this](int n) { log.errors.push_back(n); };
    h.set_output_mark = [this](int n) { log.marks.push_back(n); };
    h.header_label = header_label;
    // The mask keeps the index inside the four labels: row 5 reads as row 1, LPT2.
    h.port_label = [](int row) { return std::string(port_labels[row & 3]); };
    h.set_header_row = [this](int row) { log.header_rows.push_back(row); };
    h.set_port_row = [this](int row) { log.port_rows.push_back(row); };
    h.set_beep_tones = [this](const settings::BeepTones& t) { log.tones.push_back(t); };
    h.clear_starting_up = [this] { ++log.starting_up_cleared; };
  }

  // Binary mode matters here and in read_bytes: line ends and Ctrl-Z are part of what is tested
  // and must pass through unchanged.
  static void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A configuration file with a title line and then body.
  void write_config(const std::string& body) { write_bytes(cfg, "TexMILL setup file\r\n" + body); }

  // Files in dir other than texmill.cfg (leftovers of a save).
  std::vector<std::string> strays() const {
    // Looks at the top level only; a subdirectory a test made counts as one name.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename() != "texmill.cfg") names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path dir, cfg;
  HookLog log;
};

}  // namespace settings_test
