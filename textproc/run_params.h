#pragma once
#include <string>

#include "textproc/engines/engine_params.h"
#include "textproc/engines/output_path.h"

// What the driver hands the engines: parameters from the settings record and
// the run's forms, and host paths.
namespace textproc {

EngineParams engine_params(int code);
OutputNaming output_naming();

// Host path of a name of the current directory as the selection and the
// file list hold it. The name is used as it stands, never read as a DOS
// path: on Linux a name may hold ":" or "\".
std::string input_host_path(const std::string& name);

}  // namespace textproc
