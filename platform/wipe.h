#pragma once
#include <cstddef>
#include <string>

// Overwrites a secret (a SCRAMBLE password) before its memory is given back.
// The stores are volatile, so the compiler cannot drop them as dead.
namespace platform {

void wipe(char* bytes, std::size_t n);
void wipe(std::string& s);  // overwritten, then cleared

}  // namespace platform
