#pragma once
#include <cstdio>
#include <string>
#include <vector>

// Reader of texmill.msg: nine groups of one-line texts (and a tenth), each group followed
// by one separator line. The file is plain text; CR LF counts as one line end
// and Ctrl-Z ends the input, as DOS text mode reads it.
namespace texts {

// Reads `count` texts into `group`, then one separator line (at most 79
// characters, discarded). Each text is read like fgets with a limit of
// `width` bytes (at most width-1 characters including the line end); the
// last character read is the one replaced by the terminator, so a line
// longer than width-2 characters is split and its rest becomes the next
// text. Returns 1, or 0 when the stream ends before the group and its
// separator are complete (the stream stays open; the caller closes it).
int read_group(std::FILE* stream, std::vector<std::string>& group, int count, int width);

// Reads the whole file at `path` (a host path) and installs it as the message
// table: the nine groups, then the tenth when the line after the ninth
// separator starts with further_heading (its texts the file lacks stay
// English). False when the file cannot be opened or ends before the ninth
// separator line; the table is then left as it was.
bool load_messages(const std::string& path);

// Loads the message file of the user's language from the folder `dir`
// (ending in "/"): texmill.<ll>_<CC>.msg, texmill.<ll>.msg, then
// texmill.msg, the first that loads. Returns its path, "" when none does.
std::string load_messages_in(const std::string& dir);

}  // namespace texts
