#pragma once
#include <string>

// The command line's texts in the user's language, through gettext and the
// catalogues of the "texmill" domain (po/ in the source, share/locale when
// installed), as coreutils do; glibc's own libintl, no other library.
namespace platform {

// Picks the language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG and finds
// the catalogues: TEXMILL_LOCALEDIR, else share/locale beside the program's
// bin/, else locale/ beside the program (a build tree). A locale the system
// lacks (de_DE.UTF-8 not generated) still gives its language.
void start_translation(const std::string& argv0);

// The translation of msgid, or msgid itself.
const char* tr(const char* msgid);

}  // namespace platform

// Marks a text for the catalogue without translating it where it stands.
#define N_(text) text
