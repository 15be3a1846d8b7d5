#pragma once
#include <string>

// Editing one form field's text: pictures, cursor movement, overtype and
// insert. Pure functions, apart from any screen.
namespace kit::detail {

// 'X' any printable character, '9' a digit, blank or sign, 'Z' any character.
bool picture_accepts(char picture, int key);
// A key that types a character (not one of the form's command keys).
bool is_character(int key);

// The text is UTF-8 (bytes that are not stay single bytes) within the
// field's byte capacity; the cursor and Backspace/Del move by character.
struct EditState {
  std::string buf;  // exactly as many bytes as the picture, blank-padded
  int pos = 0;      // a byte offset at the start of a character
  bool insert = false;
};

enum class EditResult { done, refused, not_mine };
EditResult edit_key(EditState& s, const std::string& picture, int key);

// A 16-bit number with optional blanks around it and an optional sign.
bool parse_number(const std::string& text, int& value);
std::string rtrimmed(std::string s);

}  // namespace kit::detail
