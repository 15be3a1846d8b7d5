#pragma once
#include <optional>
#include <string>

#include "config/settings.h"

// Where a command-line run writes the output of FILE: the screen program's
// naming (DIRFLAG, DIRECTORY, EXTENTIONFLAG, EXTENTION) applied to the file's
// own name, with --in-place, --output-dir and --extension already folded
// into the settings.
namespace cli {

struct OutputTarget {
  bool temporary = false;  // replaces FILE at the end
  std::string path;        // otherwise the output's host path
};

// DIRFLAG 0: into `output_dir` (a host path); else beside FILE.
OutputTarget output_target(const std::string& file, const settings::Settings& s,
                           const std::string& output_dir);

}  // namespace cli
