#pragma once
#include <optional>
#include <string>

// Where texmill.cfg lives: in the resource directory, or, for an installed
// copy whose resource directory is not writable, in the user's XDG
// configuration directory.
namespace settings {

struct ConfigLocation {
  std::string path;         // host path of texmill.cfg
  bool create_dir = false;  // make its directory before saving (the XDG place)
  // The resource directory's texmill.cfg when `path` is the user's own: the
  // system-wide defaults, read while the user has saved none (never written).
  std::string defaults_path;
  // An installed copy's /etc/texmill/texmill.cfg (PREFIX/etc/texmill beside
  // another prefix than /usr): the administrator's defaults, read before
  // defaults_path while the user has saved none (never written).
  std::string system_path;
};

struct ConfigEnvironment {
  std::string resource_dir;  // host path; a missing final "/" is supplied
  bool resource_dir_writable = false;
  bool texmill_set = false;  // the TEXMILL variable names the resource directory
  std::optional<std::string> xdg_config_home, home;
  // The installed layout (.../share/texmill): its file is every user's
  // defaults, so a save goes there only when TEXMILL names it, even where the
  // directory is writable (as it is for root).
  bool installed = false;
};

// The system-wide texmill.cfg of an installed copy whose resource directory
// is PREFIX/share/texmill/: /etc/texmill/texmill.cfg for the prefix /usr,
// else PREFIX/etc/texmill/texmill.cfg; empty for any other resource directory.
std::string system_config_path(const std::string& resource_dir);

// resource_dir/texmill.cfg when TEXMILL names it, or when it is writable and
// not the installed layout; else $XDG_CONFIG_HOME/texmill/texmill.cfg (an absolute value only),
// else $HOME/.config/texmill/texmill.cfg; without a home, the resource
// directory again (loading works, saving reports its error). A place of the
// user's own has the resource directory's file as its defaults_path, and an
// installed copy's system_config_path as its system_path.
ConfigLocation choose_config_location(const ConfigEnvironment& env);

// Decides from the process environment and the file system, remembers the
// result for the configuration routines and returns it. Called once at start-up.
ConfigLocation locate_config(const std::string& resource_dir);

void set_config_location(ConfigLocation location);
const ConfigLocation& config_location();

}  // namespace settings
