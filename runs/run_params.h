#pragma once
#include "engines/engine_params.h"
#include "engines/output_path.h"

// What the driver hands the engines: parameters from the settings record and
// the run's forms.
namespace textproc {

EngineParams engine_params(int code);
OutputNaming output_naming();

}  // namespace textproc
