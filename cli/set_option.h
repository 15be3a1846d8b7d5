#pragma once
#include <string>

#include "config/settings.h"

// --set KEY=VALUE: one configuration key for this run only.
namespace cli {

// KEY is a key of texmill.cfg without its "=" (any case). A number must be a
// whole decimal within the bounds the loader keeps, a text no longer than
// the file allows. False with `error` set otherwise; s is then unchanged.
bool apply_set(settings::Settings& s, const std::string& key, const std::string& value,
               std::string& error);

}  // namespace cli
