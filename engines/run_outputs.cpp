/*
 * Matches files by id, not by path text: an output is compared with the run's inputs and with the
 * outputs recorded since start().
 */
#include "engines/run_outputs.h"

namespace textproc {

namespace fo = platform::fileops;

void RunOutputs::start(const std::vector<std::pair<std::string, std::string>>& inputs) {
  inputs_.clear();
  outputs_.clear();
  for (const auto& [name, path] : inputs) inputs_.emplace_back(fo::file_id(path), name);
}

Clash RunOutputs::clash(const std::string& output, std::size_t index) const {
  const fo::FileId id = fo::file_id(output);
  if (!id.known()) return {};
  // The input at `index` is skipped, so being the same file as that one is no clash. Inputs are
  // checked before earlier outputs.
  for (std::size_t j = 0; j < inputs_.size(); ++j)
    if (j != index && inputs_[j].first == id) return {inputs_[j].second, ""};
  for (const auto& [written, clash] : outputs_)
    if (written == id) return clash;
  return {};
}

void RunOutputs::wrote(const std::string& output, const std::string& shown,
                       const std::string& by) {
  outputs_.emplace_back(fo::file_id(output), Clash{shown, by});
}

}  // namespace textproc
