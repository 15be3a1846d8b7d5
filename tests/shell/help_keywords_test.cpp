// Every help keyword the program gives its menus, forms and lists has its
// topic in texmill.hlp, and the help resources fit the windows that show them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/choice_list.h"
#include "kit/form_impl.h"
#include "kit/help_window.h"
#include "kit/menu_impl.h"
#include "kit/mf_load.h"
#include "runs/output_state.h"
#include "runs/run_forms.h"
#include "selection/selection.h"
#include "settings/settings_forms.h"
#include "shell/menus.h"
#include "support/program_fixture.h"
#include "ui/menu_state.h"
#include "viewer/viewer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramEnd;

// Keyword rows of memory files that are lists, not help topics.
const std::set<std::string> list_sections = {"*FILES", "*DRIVES", "*CHOICE", "*PORT"};

void add(std::set<std::string>& out, const std::string& keyword) {
  if (!keyword.empty()) out.insert(keyword);
}

void add_menu(std::set<std::string>& out, kit::Menu* m) {
  if (!m) return;
  add(out, m->help);
  for (int i = 0; i < kit::mn_item_count(m); ++i) add(out, kit::mn_item(m, i)->help);
}

void add_form(std::set<std::string>& out, kit::Form* f) {
  if (!f) return;
  add(out, f->help);
  for (int i = 0; i < kit::fm_field_count(f); ++i) add(out, kit::fm_field(f, i)->def.help);
}

// What the objects built at start-up carry.
std::set<std::string> attached_keywords() {
  std::set<std::string> out;
  const ui::Menus& mm = ui::menus();
  for (kit::Menu* m : {mm.bar, mm.selection, mm.subprograms, mm.settings, mm.output}) add_menu(out, m);
  const textproc::RunForms& rf = textproc::run_forms();
  for (kit::Form* f : {rf.muta, rf.truncate, rf.fgrep, rf.password}) add_form(out, f);
  const textproc::OutputForms& of = textproc::output_forms();
  for (kit::Form* f : {of.file_exists, of.printer, viewer::search_form()}) add_form(out, f);
  const selection::SelectionObjects& so = selection::selection_objects();
  add_form(out, so.file_spec_form);
  const settings::SettingsForms& sf = settings::settings_forms();
  for (kit::ChoiceList* cl : {so.file_choice, so.drive_choice, sf.header_list, sf.port_list})
    if (cl) add(out, cl->help);
  return out;
}

// Keywords written in the program's sources: also those of the pop-up boxes
// made on demand and of objects the walk above does not reach.
std::set<std::string> keywords_in_sources() {
  const std::regex keyword("\"(\\*[A-Z][A-Z0-9_ ]*)\"");
  std::set<std::string> out;
  for (const char* dir : {"shell", "selection", "settings", "runs", "viewer", "ui", "config"}) {
    for (const auto& e : fs::recursive_directory_iterator(fs::path(TEXMILL_TEST_SOURCE_DIR) / dir)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), keyword), end; it != end; ++it)
        if (!list_sections.count((*it)[1])) out.insert((*it)[1]);
    }
  }
  return out;
}

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class HelpKeywords : public testsupport::ProgramTest {};

TEST_F(HelpKeywords, EveryKeywordHasItsTopic) {
  term.feed({});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  kit::MemFile* text = kit::help_text();  // what the program loaded at start-up
  ASSERT_NE(text, nullptr);
  std::set<std::string> keywords = attached_keywords();
  EXPECT_GT(keywords.size(), 40u);  // the walk reached the menus and forms
  keywords.merge(keywords_in_sources());
  keywords.insert("*DATA HELP");  // the kit's general keyword of every form
  for (const std::string& k : keywords) {
    EXPECT_EQ(kit::mf_kwdset(k.c_str(), text), 1) << k;
    EXPECT_GT(kit::mf_topic_rows(text), 0) << k;
  }
}

// A list has no general topic to fall back on: without a keyword of its
// own, F1 in it could only say "No help available".
TEST_F(HelpKeywords, EveryListHasATopicOfItsOwn) {
  term.feed({});
  ASSERT_EQ(run().kind, ProgramEnd::waiting);
  kit::MemFile* text = kit::help_text();
  ASSERT_NE(text, nullptr);
  const selection::SelectionObjects& so = selection::selection_objects();
  const settings::SettingsForms& sf = settings::settings_forms();
  const struct {
    const char* what;
    kit::ChoiceList* list;
  } lists[] = {{"file list", so.file_choice},
               {"drive list", so.drive_choice},
               {"page-header list", sf.header_list},
               {"printer-port list", sf.port_list}};
  for (const auto& l : lists) {
    ASSERT_NE(l.list, nullptr) << l.what;
    EXPECT_EQ(kit::mf_kwdset(l.list->help.c_str(), text), 1) << l.what << " \"" << l.list->help << "\"";
  }
}

TEST(HelpResources, TheHelpFileFitsTheHelpWindow) {
  const auto lines = lines_of(testsupport::bundled_resources() + "texmill.hlp");
  EXPECT_LE(lines.size(), 500u);
  std::set<std::string> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 78u) << "line " << i + 1;  // no sideways scrolling needed
    EXPECT_EQ(lines[i].find_first_of("\t\r"), std::string::npos) << "line " << i + 1;
    if (!lines[i].empty() && lines[i][0] == '*') {
      EXPECT_TRUE(seen.insert(lines[i]).second) << "a second topic " << lines[i] << " never shows";
    }
  }
}

TEST(HelpResources, EveryPageFitsThePageWindow) {
  for (const char* page : {"texmill.mnu", "texmill.frm", "texmill.chl", "texmill.viw",
                           "texmill.fvw", "texmill.rvw", "texmill.hl!"}) {
    const auto lines = lines_of(testsupport::bundled_resources() + page);
    EXPECT_GT(lines.size(), 0u) << page;
    EXPECT_LE(lines.size(), 20u) << page;  // 20 of the 23 rows read are seen
    for (const std::string& l : lines) {
      EXPECT_LE(l.size(), 58u) << page << ": " << l;
      EXPECT_EQ(l.find_first_of("\t\r"), std::string::npos) << page << ": " << l;
    }
  }
}

}  // namespace
