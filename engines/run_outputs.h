#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/fileops.h"

// The files of one run, to keep its outputs off its own data: an output that
// is another input of the run (EXTENTION=h over aio.c and aio.h) or that an
// earlier file of the run already wrote (aio.c and aio.h both into aio.TMP)
// is refused. Last run's outputs are neither, so a second run still replaces
// them. Files are compared by identity, so links and other spellings count.
namespace textproc {

// The file of the run an output would overwrite.
struct Clash {
  std::string file;  // its name: an input's as reported, an output's as written
  std::string by;    // the input whose output it is; "" when it is an input
  bool empty() const { return file.empty(); }
};

class RunOutputs {
 public:
  // The run's inputs in order: the name to report and the host path.
  void start(const std::vector<std::pair<std::string, std::string>>& inputs);
  // The other file of the run that `output` (a host path) would overwrite
  // when written for input number `index` (from 0); empty when none.
  Clash clash(const std::string& output, std::size_t index) const;
  // `output` (a host path, shown as `shown`) was written for the input named `by`.
  void wrote(const std::string& output, const std::string& shown, const std::string& by);

 private:
  std::vector<std::pair<platform::fileops::FileId, std::string>> inputs_;
  std::vector<std::pair<platform::fileops::FileId, Clash>> outputs_;
};

}  // namespace textproc
