#pragma once
#include "config/settings.h"
#include "engines/engine_params.h"
#include "engines/page_layout.h"

// What a run's engine parameters take from the settings record alone, the
// same for the screen's runs and the command line; each front end then adds
// what its run asked for (subprogram, strings, password, page texts).
namespace textproc {

EngineParams engine_params_from(const settings::Settings& s);
PageSettings page_settings_from(const settings::Settings& s);

}  // namespace textproc
