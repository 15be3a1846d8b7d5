#pragma once
#include <functional>
#include <string>

// The kit's error hook: operations that fail report their name and an error
// number here (the help readers: "mf_rd", "mf_kwdset"). Without a hook the
// report goes nowhere; the operation's own result tells the caller anyway.
namespace kit {

// Error numbers of the readers.
constexpr int err_open = 2;        // the file cannot be opened
constexpr int err_close = 5;       // the file cannot be closed (or read)
constexpr int err_too_long = 9;    // more lines than the object holds
constexpr int err_no_keyword = 10; // the keyword is not in the memory file

using ErrorHook = std::function<void(const std::string& operation, int error)>;
void kit_error_hook(ErrorHook hook);  // an empty hook removes it
void kit_error(const std::string& operation, int error);

}  // namespace kit
