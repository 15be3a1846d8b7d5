#pragma once

// What failed, after the file's name ("FILE: changed while it was read; kept
// as it was"), in the engines' own English: the screen shows them as they
// stand, the command line translates them where it prints them.
namespace textproc::failure {

inline constexpr char overwrites_input[] = "the output would overwrite its own input";
inline constexpr char symbolic_link[] = "a symbolic link; the file it names is left alone";
inline constexpr char changed_while_read[] = "changed while it was read; kept as it was";
inline constexpr char another_file[] = "now names another file than the one read; left alone";
inline constexpr char text_after_mark[] =
    "text follows the end-of-file mark (Ctrl-Z); kept as it was";

inline constexpr const char* all[] = {overwrites_input, symbolic_link, changed_while_read,
                                      another_file, text_after_mark};

}  // namespace textproc::failure
