#pragma once
#include <iosfwd>

#include "cli/command_line.h"
#include "cli/request.h"
#include "config/settings.h"

// One checked request over its files or as a filter, with the settings of
// this run (configuration file, --set and the options already applied).
namespace cli {

int run_request(const Request& r, const settings::Settings& s, const std::string& password,
                Io& io);

}  // namespace cli
