#pragma once
#include <string>

// The command line's own texts that are built from parts (the messages of
// the message file come from texts/). One place, so that a translation can
// take them all.
namespace cli {

// A write to standard output that failed, with its cause.
std::string write_error_text(int err);

}  // namespace cli
