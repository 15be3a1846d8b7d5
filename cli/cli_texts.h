#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The command line's own texts that are built from parts (the messages of
// the message file come from texts/). One place, so that a translation can
// take them all.
namespace cli {

// A write to standard output that failed, with its cause.
std::string write_error_text(int err);

// An engine's failure detail as the command line prints it: "FILE: what
// failed", the what in the user's language where it is one of the engines'
// own texts (textproc::failure); anything else as it stands.
std::string failure_detail_text(std::string_view detail);
// Whether `text` is one of the engine texts failure_detail_text translates.
bool translates_failure(std::string_view text);

// Whether `text` is one of the platform's resource-hint forms the catalogue
// holds (printed through platform::tr where the resources are missing).
bool translates_hint(std::string_view text);

// The progress line of a long run: "12 of 300 files, 45.1 MB, 120.3 MB/s".
std::string progress_text(std::size_t done, std::size_t count, std::int64_t bytes,
                          double seconds);

}  // namespace cli
