#pragma once
#include <cstddef>
#include <string>

#include "cli/request.h"
#include "config/settings.h"
#include "engines/engine_params.h"
#include "engines/page_layout.h"

// The engines' parameters of a command-line run, taken from the settings of
// the run and the request as the screen program takes them from the record
// and its forms.
namespace cli {

textproc::EngineParams engine_params(const Request& r, const settings::Settings& s,
                                     const std::string& password);
textproc::PageSettings page_settings(const settings::Settings& s);
// The longest report text of a run, for the layout's buffers.
std::size_t longest_report_text(const settings::Settings& s);

}  // namespace cli
