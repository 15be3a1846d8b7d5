#pragma once
#include "engines/engine_params.h"
#include "engines/output_path.h"
#include "runs/run_state.h"

// What the driver hands the engines: parameters from the settings record and
// the run's forms.
namespace textproc {

// From the settings record and the answers to the run's questions.
EngineParams engine_params(int code, const RunAnswers& a);
OutputNaming output_naming();

}  // namespace textproc
