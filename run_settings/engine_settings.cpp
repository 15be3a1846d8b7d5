/*
 * Copies the settings record into the parameters of the engines and the page layout. The notices
 * an engine may have to show are looked up here too, from the message texts and not from the
 * record.
 */
#include "run_settings/engine_settings.h"

#include "texts/messages.h"

namespace textproc {

EngineParams engine_params_from(const settings::Settings& s) {
  EngineParams p;
  p.linelength = s.linelength;
  p.tab_width = s.tab_width;
  p.embspace = s.embspaceflag;
  p.match.caseflag = s.caseflag;
  // Only the first byte counts; an empty setting gives '\0'.
  p.match.wild_char = s.wild_character.empty() ? '\0' : s.wild_character[0];
  p.scramble.already_scrambled = texts::msg(texts::Group::notice, 24);
  p.scramble.not_scrambled = texts::msg(texts::Group::notice, 25);
  p.scramble.wrong_password = texts::msg(texts::Group::notice, 26);
  p.eof_mark_notice = texts::msg(texts::Group::further, 1);
  p.date_time = s.date_time;
  // Both flags must be nonzero; one alone leaves this false.
  p.temporary = s.dirflag != 0 && s.extentionflag != 0;
  return p;
}

PageSettings page_settings_from(const settings::Settings& s) {
  PageSettings p;
  p.linesperpage = s.linesperpage;
  p.topbottommargin = s.topbottommargin;
  p.spacebetweenlines = s.spacebetweenlines;
  p.leftmargin = s.leftmargin;
  p.rightmargin = s.rightmargin;
  p.pageheader = s.pageheader;
  // These switches are on only at exactly 1.
  p.pagefooter = s.pagefooter == 1;
  p.linenumbers = s.linenumbers == 1;
  p.stopeachpage = s.stopeachpage == 1;
  p.header_text = s.header_text;
  p.footer_text = s.footer_text;
  return p;
}

}  // namespace textproc
