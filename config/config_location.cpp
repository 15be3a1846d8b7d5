/*
 * Picks the path of texmill.cfg and keeps it in one process-wide record. locate_config gathers the
 * facts into a ConfigEnvironment, choose_config_location decides from that record alone, and the
 * result is stored for the loader and the saver. Until a location is set the stored path is empty,
 * which save_config reports as an error.
 */
#include "config/config_location.h"

#include <cstdlib>

#include "platform/access.h"

namespace settings {
namespace {

ConfigLocation& stored() {
  static ConfigLocation location;
  return location;
}

std::string with_slash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::string system_config_path(const std::string& resource_dir) {
  const std::string dir = with_slash(resource_dir);
  const std::string layout = "/share/texmill/";
  // The layout begins with a slash, so "/usr/myshare/texmill/" does not match.
  if (!dir.ends_with(layout)) return "";
  const std::string prefix = dir.substr(0, dir.size() - layout.size());
  // "/opt/x/share/texmill" gives "/opt/x/etc/texmill/texmill.cfg", while the prefix "/usr" is
  // dropped.
  return (prefix == "/usr" ? std::string() : prefix) + "/etc/texmill/texmill.cfg";
}

ConfigLocation choose_config_location(const ConfigEnvironment& e) {
  const ConfigLocation beside_resources{with_slash(e.resource_dir) + "texmill.cfg", false, ""};
  // TEXMILL wins even for an installed copy. This location has no fallback paths, so the loader
  // looks at this one file only.
  if (e.texmill_set || (e.resource_dir_writable && !e.installed)) return beside_resources;
  const std::string system = e.installed ? system_config_path(e.resource_dir) : "";
  // The XDG rules ignore a relative XDG_CONFIG_HOME.
  if (e.xdg_config_home && !e.xdg_config_home->empty() && e.xdg_config_home->front() == '/')
    return {with_slash(*e.xdg_config_home) + "texmill/texmill.cfg", true, beside_resources.path,
            system};
  if (e.home && !e.home->empty())
    return {with_slash(*e.home) + ".config/texmill/texmill.cfg", true, beside_resources.path,
            system};
  return beside_resources;
}

ConfigLocation locate_config(const std::string& resource_dir) {
  ConfigEnvironment e;
  e.resource_dir = resource_dir;
  e.resource_dir_writable = platform::dir_writable(resource_dir);
  // As in the resource search: an empty TEXMILL names nothing.
  const auto texmill = env("TEXMILL");
  e.texmill_set = texmill && !texmill->empty();
  e.xdg_config_home = env("XDG_CONFIG_HOME");
  e.home = env("HOME");
  e.installed = with_slash(resource_dir).ends_with("/share/texmill/");
  set_config_location(choose_config_location(e));
  return config_location();
}

void set_config_location(ConfigLocation location) { stored() = std::move(location); }

// The reference is to the stored record itself, so a later set_config_location changes what its
// holder sees.
const ConfigLocation& config_location() { return stored(); }

}  // namespace settings
