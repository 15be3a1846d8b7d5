/*
 * Holds the two fixed texts for the help and version requests as string views over literals, which
 * last for the whole run. Nothing here formats or prints them, and nothing ties the usage text to
 * the option table, so a changed option, default or limit must be changed in both places by hand.
 * The header must stay included: without its extern declarations these const objects would be
 * private to this file and other files could not link to them.
 */
#include "cli/help_text.h"
#include "platform/translate.h"
#include "texmill_version.h"

namespace cli {

// N_ follows the gettext habit of marking a literal for translation without translating it, so the
// view holds the English text and a translation has to be looked up when it is shown. In the raw
// string each space and line break is output as it stands, and backslashes would not be escapes.
// The text starts right after the opening parenthesis to avoid a blank first line, and a closing
// parenthesis followed directly by a double quote would end it early. The option spellings are
// those of the option table, while --silent works like --quiet without being listed.
const std::string_view usage_text = N_(
    R"(Usage: texmill [/m]                   the full-screen program (/m: monochrome)
       texmill SUBPROGRAM [OPTIONS] [FILE...]
       texmill --help | --version

Runs one subprogram over the FILEs with the settings of texmill.cfg, as the
full-screen program does. Without FILE, or with -, it reads standard input.
The results go to standard output, one FILE after another, and no FILE is
changed, as with sed: only -i, --output-dir and --extension write files.
Input is read as it comes (a pipe, a FIFO, a terminal) and never copied to
a disk: each line's result is out before the next line is waited for
(scramble and unscramble work in blocks of 4096 bytes); no subprogram needs
the whole input first.

Subprograms (any case):
  fgrep STRING      lines that contain STRING (and the strings of --and, --or)
  untab             tabs to spaces               tab        spaces to tabs
  muta SEARCH NEW   replace SEARCH by NEW        strip      drop blanks
  toupper           upper case                   tolower    lower case
  truncate          cut lines to a length        print      formatted pages
  scramble          scramble with a password     unscramble undo it again

Options for every subprogram:
  --set KEY=VALUE   a texmill.cfg setting for this run only (e.g. TAB_WIDTH=8,
                    CASEFLAG=1, LINELENGTH=512); nothing is saved, and
                    the screen's own (SCRFILPRT, PRINTERPORT, ...) do nothing;
                    the output naming keys are the options below
  --files0-from=F   the FILEs are the NUL-separated names in F (- : stdin)
  -r, --recursive   a directory FILE stands for the files below it
  -j, --jobs=N      N files at work at once; the output is that of -j 1
  --report FILE     the report goes to FILE; without it the report of fgrep
                    and print is their output, and the other subprograms'
                    report is left out where their text is on standard output
Options that write files (the transforms; these forms CHANGE files):
  -i, --in-place[=SUFFIX]  replace each FILE (through a temporary file);
                    with SUFFIX (-iSUFFIX) keep the original as FILE+SUFFIX
  -b, --backup      replace each FILE and keep the original as FILE~
  --output-dir DIR  write each output into DIR under the FILE's name
  --extension EXT   write each output beside its FILE with extension EXT
fgrep (writes no files; its report is its output):
  --and STRING      a second (then a third) string that must also be found
  --or STRING       a second (then a third) string that may be found instead
  --group first|last  with AND and OR mixed: (1 2) 3 or 1 (2 3) (the default)
  -i, --ignore-case ignore case (CASEFLAG=1)
  -q, --quiet       write nothing; stop at the first matching line
  -l, --files-with-matches  the names of the FILEs with a matching line
  -c, --count       the number of matching lines of each FILE
  --plain           FILE:LINE:TEXT for each matching line, no headings
strip:      --leading | --trailing (the default) | --both
truncate:   --length N (default 80, at most LINELENGTH)
            --fill C (pad shorter lines with C)
print:      --header TEXT  --footer TEXT (shown on every page); the rest of
            the layout by --set (LINESPERPAGE, LEFTMARGIN, PAGEHEADER:
            0 none, 1 page number, 2 file name, 3 date, 4 text centred,
            5 text at the left margin; FORMATPRINT, ...)
scramble, unscramble:
  --password-file FILE  the password is the file's first line; else the
                    environment variable TEXMILL_PASSWORD, else the terminal
                    asks without echo. Never give a password as an argument.

A search string keeps blanks at its ends inside one pair of quotes; with
CASEFLAG=1 the case is ignored and WILD_CHARACTER matches any character
of the line (never its end).

Long options may be abbreviated where that is unique.

Exit status: 0 every file done, 1 some file failed or a Ctrl-Z ended its
text early (the others are still done), 2 a usage error. fgrep as grep:
0 a line matched, 1 none did, 2 trouble. See texmill(1).
)");

// The compiler joins these neighbouring literals into one, which works only while TEXMILL_VERSION
// is itself a string literal. Unlike the usage text, this one is not wrapped in N_, so it is not
// marked for translation.
const std::string_view version_text =
    "TexMILL " TEXMILL_VERSION "\n"
    "Copyright (c) 2026 the TexMILL developers. MIT License: see the LICENSE file.\n";

}  // namespace cli
