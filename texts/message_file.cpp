#include "texts/message_file.h"

#include <array>
#include <cstring>

#include "platform/fileops.h"
#include "platform/language.h"
#include "texts/messages.h"

namespace texts {
namespace {

constexpr int line_buffer_size = 80;
constexpr int ctrl_z = 0x1A;

// One character as DOS text mode delivers it: CR LF becomes "\n", Ctrl-Z is
// the end of the input (pushed back so every later read sees the end too).
int text_getc(std::FILE* stream) {
  int c = std::fgetc(stream);
  if (c == ctrl_z) {
    std::ungetc(c, stream);
    return EOF;
  }
  if (c == '\r') {
    int next = std::fgetc(stream);
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, stream);
  }
  return c;
}

// fgets(buffer, limit, stream) over text_getc: at most limit-1 characters,
// stopping after a line end. Returns the number stored; 0 means the input
// had ended before anything was read.
int read_line(std::FILE* stream, char* buffer, int limit) {
  int n = 0;
  while (n < limit - 1) {
    int c = text_getc(stream);
    if (c == EOF) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[n] = '\0';
  return n;
}

// Editors that save UTF-8 may put a byte-order mark first; it is no text.
void skip_byte_order_mark(std::FILE* stream) {
  char head[3] = {};
  if (std::fread(head, 1, 3, stream) == 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0) return;
  std::rewind(stream);
}

// The tenth group, when its heading follows the ninth separator. The nine
// groups' layout says nothing is read there, so a file of that layout may
// hold anything after it: only the heading makes the lines texts. A group
// cut short keeps what it has; the rest stays English.
void read_further_group(std::FILE* stream, std::vector<std::string>& group) {
  char buffer[line_buffer_size];
  const int n = read_line(stream, buffer, line_buffer_size);
  const std::size_t heading = std::strlen(further_heading);
  if (n < static_cast<int>(heading) || std::strncmp(buffer, further_heading, heading) != 0) return;
  if (buffer[n - 1] != '\n') {  // an over-long heading: skip the rest of its line
    int c;
    while ((c = text_getc(stream)) != EOF && c != '\n') {
    }
  }
  const GroupShape shape = group_shapes[static_cast<int>(Group::further)];
  read_group(stream, group, shape.count, shape.width);
}

}  // namespace

int read_group(std::FILE* stream, std::vector<std::string>& group, int count, int width) {
  const int limit = width < 2 ? 2 : (width > line_buffer_size ? line_buffer_size : width);
  char buffer[line_buffer_size];
  group.clear();
  for (int i = 0; i < count; ++i) {
    int n = read_line(stream, buffer, limit);
    if (n == 0) return 0;
    // The last character read stands where the line end should be and is
    // dropped whatever it is - that is how an over-long line splits. Only a
    // final line that simply ends with the file keeps its last character.
    bool ended_short = buffer[n - 1] != '\n' && n < limit - 1;
    if (!ended_short) buffer[n - 1] = '\0';
    // A NUL inside the line ends the text, as it would in a C string.
    group.emplace_back(buffer, std::strlen(buffer));
  }
  return read_line(stream, buffer, line_buffer_size) > 0 ? 1 : 0;
}

bool load_messages(const std::string& path) {
  int err = 0;
  std::FILE* stream = platform::fileops::open_read_stream(path, err);
  if (!stream) return false;
  skip_byte_order_mark(stream);
  std::array<std::vector<std::string>, group_count> table;
  bool complete = true;
  for (int g = 0; g < fixed_group_count && complete; ++g)
    complete = read_group(stream, table[g], group_shapes[g].count, group_shapes[g].width) == 1;
  if (complete) read_further_group(stream, table[static_cast<int>(Group::further)]);
  std::fclose(stream);
  if (!complete) return false;
  set_messages(std::move(table));
  return true;
}

// A translation that is there but cannot be read gives way to the next.
std::string load_messages_in(const std::string& dir) {
  for (const std::string& path : platform::localized_files(dir, "texmill.msg", platform::language_tags()))
    if (load_messages(path)) return path;
  return std::string();
}

}  // namespace texts
