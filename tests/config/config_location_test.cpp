/*
 * Checks which path the configuration file gets for a given environment and resource directory. A
 * table of environments goes straight to the choice function, another test derives the system-wide
 * path from the resource directory, and the last two call the lookup that reads the process
 * environment. That lookup also stores its answer in a process-wide location, so both tests set an
 * empty one at the end to keep their paths out of later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "config/config_location.h"

namespace {

using settings::ConfigEnvironment;
using settings::ConfigLocation;

struct LocationCase {
  // Rows fill in just the path and create_dir of expected; the loop works out defaults_path and
  // system_path from create_dir and env.installed.
  const char* name;
  ConfigEnvironment env;
  ConfigLocation expected;
};

TEST(ConfigLocation, ResourceDirectoryUnlessAnInstalledCopy) {
  const LocationCase cases[] = {
      {"writable", {"/opt/tm/", true, false, "/x", "/home/u"}, {"/opt/tm/texmill.cfg", false}},
      {"texmill_names_it", {"/opt/tm/", false, true, "/x", "/home/u"}, {"/opt/tm/texmill.cfg", false}},
      {"slash_supplied", {"/opt/tm", true, false, {}, {}}, {"/opt/tm/texmill.cfg", false}},
      {"xdg", {"/usr/share/texmill/", false, false, "/x", "/home/u"},
       {"/x/texmill/texmill.cfg", true}},
      {"xdg_with_slash", {"/usr/share/texmill/", false, false, "/x/", "/home/u"},
       {"/x/texmill/texmill.cfg", true}},
      {"xdg_relative_ignored", {"/usr/share/texmill/", false, false, "rel", "/home/u"},
       {"/home/u/.config/texmill/texmill.cfg", true}},
      {"xdg_empty_ignored", {"/usr/share/texmill/", false, false, "", "/home/u"},
       {"/home/u/.config/texmill/texmill.cfg", true}},
      {"home", {"/usr/share/texmill/", false, false, {}, "/home/u/"},
       {"/home/u/.config/texmill/texmill.cfg", true}},
      {"no_home", {"/usr/share/texmill/", false, false, {}, {}},
       {"/usr/share/texmill/texmill.cfg", false}},
      // Root may write the installed directory; its save must not become
      // every user's defaults.
      {"installed_writable", {"/usr/share/texmill/", true, false, "/x", "/root", true},
       {"/x/texmill/texmill.cfg", true}},
      {"installed_texmill_names_it", {"/usr/share/texmill/", true, true, "/x", "/root", true},
       {"/usr/share/texmill/texmill.cfg", false}},
  };
  // The per-user rows, those with create_dir true, all have /usr/share/texmill/ as resource
  // directory, which is why one fixed defaults path serves them. A per-user row with another
  // directory would fail here.
  for (const auto& c : cases) {
    const ConfigLocation got = settings::choose_config_location(c.env);
    EXPECT_EQ(got.path, c.expected.path) << c.name;
    EXPECT_EQ(got.create_dir, c.expected.create_dir) << c.name;
    // A place of the user's own reads the installed file while it has none.
    EXPECT_EQ(got.defaults_path, c.expected.create_dir ? "/usr/share/texmill/texmill.cfg" : "")
        << c.name;
    // ... and before it the administrator's, in /etc.
    EXPECT_EQ(got.system_path, c.expected.create_dir && c.env.installed
                                   ? "/etc/texmill/texmill.cfg" : "")
        << c.name;
  }
}

TEST(ConfigLocation, SystemDefaultsLieInTheEtcOfTheInstalledPrefix) {
  // The prefix /usr is a special case: its etc directory is /etc, not /usr/etc.
  EXPECT_EQ(settings::system_config_path("/usr/share/texmill/"), "/etc/texmill/texmill.cfg");
  EXPECT_EQ(settings::system_config_path("/usr/local/share/texmill"),
            "/usr/local/etc/texmill/texmill.cfg");
  EXPECT_EQ(settings::system_config_path("/opt/tm/share/texmill/"),
            "/opt/tm/etc/texmill/texmill.cfg");
  // Without share/texmill at its end the path has no installed prefix, so the result is empty.
  EXPECT_EQ(settings::system_config_path("/home/u/texmill/resources/"), "");
}

TEST(ConfigLocation, LocateRemembersAWritableResourceDirectory) {
  const std::string dir = std::filesystem::temp_directory_path().string() + "/";
  const ConfigLocation got = settings::locate_config(dir);
  EXPECT_EQ(got.path, dir + "texmill.cfg");
  EXPECT_EQ(settings::config_location().path, got.path);
  settings::set_config_location({});
}

// Sets an environment variable for one test and puts it back afterwards.
class EnvVar {
 public:
  // The name is kept as a pointer and must outlive the object, as a literal does. The old value is
  // copied because setenv may invalidate what getenv returned.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~EnvVar() {
    // An empty optional means the variable was not set at all, which differs from being set to an
    // empty text.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ConfigLocation, EmptyTexmillVariableDoesNotNameTheResourceDirectory) {
  // The resource search ignores an empty TEXMILL, so an installed copy's
  // unwritable resource directory must not become the place to save in.
  EnvVar texmill("TEXMILL", "");
  EnvVar xdg("XDG_CONFIG_HOME", "/xdg");
  const ConfigLocation got = settings::locate_config("/nonexistent/share/texmill/");
  EXPECT_EQ(got.path, "/xdg/texmill/texmill.cfg");
  EXPECT_TRUE(got.create_dir);
  settings::set_config_location({});
}

}  // namespace
