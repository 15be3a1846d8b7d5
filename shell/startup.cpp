// Start-up in its fixed order, the main loop.
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "config/config.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/text.h"
#include "kit/memfile.h"
#include "kit/menu.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "platform/dos.h"
#include "platform/language.h"
#include "runs/output.h"
#include "runs/run.h"
#include "selection/selection.h"
#include "settings/settings_forms.h"
#include "shell/app.h"
#include "shell/menus.h"
#include "shell/settings_glue.h"
#include "shell/spine.h"
#include "shell/splash.h"
#include "texts/message_file.h"
#include "texts/messages.h"
#include "ui/menu_state.h"
#include "ui/program_state.h"
#include "ui/screen_objects.h"
#include "ui/status.h"
#include "viewer/viewer.h"

namespace shell {
namespace {

// One palette entry with the attribute for colour and the one for monochrome; pal_set receives
// both.
struct PaletteEntry {
  int entry;
  unsigned char colour, mono;
};
// Set in this order at start-up.
const PaletteEntry program_palette[] = {
    {21, 0x0E, 0x0F}, {20, 0x1E, 0x70}, {9, 0x30, 0x07},  {31, 0x1D, 0x07},
    {28, 0x70, 0x07}, {32, 0x98, 0x70}, {10, 0x2F, 0x0F}, {19, 0x3F, 0x0F},
};

// These are first assumptions: start_up replaces message_path once the messages are loaded, and
// connect_settings_to_screens replaces config_path. argv0 may be null, and then the plain program
// name is used.
void find_resources(const char* argv0) {
  ui::ResourcePaths& r = ui::resources();
  r.resource_dir = platform::dos::find_resource_dir(argv0 ? argv0 : "texmill");
  r.config_path = r.resource_dir + "texmill.cfg";
  r.help_path = platform::localized_file(r.resource_dir, "texmill.hlp");
  r.message_path = r.resource_dir + "texmill.msg";
  r.splash_path = r.resource_dir + "texmill.scn";
}

// Fills the choice lists from labels 40 to 45 and 46 to 49, each under a keyword row. The lists
// must exist and the messages be loaded, so it runs after create_screen_objects. Clearing first
// keeps a second call from doubling the rows.
void fill_pick_rows() {
  ui::ScreenObjects& o = ui::objects();
  kit::mf_clr(o.print_choice_rows);
  kit::mf_rowins(o.print_choice_rows, -1, "*CHOICE");
  for (int n = 40; n <= 45; ++n) kit::mf_rowins(o.print_choice_rows, -1, texts::msg(texts::Group::label, n));
  kit::mf_clr(o.port_rows);
  kit::mf_rowins(o.port_rows, -1, "*PORT");
  for (int n = 46; n <= 49; ++n) kit::mf_rowins(o.port_rows, -1, texts::msg(texts::Group::label, n));
}

}  // namespace

// The whole argument is compared, so "/mono" does not match, and neither does "/m" followed by
// another argument.
bool monochrome_requested(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "/m" || std::string_view(argv[1]) == "/M"))
    return true;
  // The common convention: a NO_COLOR that is set but empty asks for nothing.
  const auto no_color = platform::dos::get_env("NO_COLOR");
  return no_color && !no_color->empty();
}

// The order matters throughout: messages come before anything that shows text, screen objects
// before the lists and menus that use them, and the configuration last, once its hooks are
// connected.
void start_up(platform::Terminal& terminal, int argc, char** argv) {
  SpineState& s = spine();
  // Read before the kit starts and the mode may be set to 2, so that the original mode is the one
  // recorded.
  s.start_video_mode = kit::vid_mode_get();
  kit::kit_init(terminal);
  if (monochrome_requested(argc, argv) || kit::terminal().monochrome())
    kit::vid_mode_set(2);
  kit::vid_blink(true);
  for (const PaletteEntry& p : program_palette) kit::pal_set(p.entry, p.colour, p.mono);

  // Both drives begin as the current one.
  s.error_drive = s.start_drive = platform::dos::current_drive();
  s.start_dir = platform::dos::current_dir_with_root();
  // Stays 1 until the configuration code calls the clear_starting_up hook.
  ui::starting_up = 1;
  find_resources(argc > 0 ? argv[0] : nullptr);
  // The result is the path of the file that was loaded; an empty one means failure and ends the
  // program.
  const std::string messages = texts::load_messages_in(ui::resources().resource_dir);
  if (messages.empty()) fatal_resource_error(1);
  ui::resources().message_path = messages;
  // Forms' Yes/No toggles in the language of the messages (the choice boxes pad them).
  std::string yes = texts::msg(texts::Group::further, 32), no = texts::msg(texts::Group::further, 33);
  // The trimmed copies serve the toggles only; the messages themselves keep their padding.
  kit::st_rtrim(yes);
  kit::st_rtrim(no);
  kit::set_toggle_words(yes, no);

  if (!show_splash(ui::resources().splash_path)) fatal_resource_error(2);

  kit::key_hook(ui::clock_hook);
  platform::dos::set_critical_error_handler(critical_error_handler);
  ui::create_screen_objects();
  selection::create_selection_objects();
  textproc::create_run_forms();
  textproc::create_output_forms();
  viewer::create_viewer_forms();
  bind_global_keys();
  selection::bind_file_list_keys(true);
  fill_pick_rows();
  settings::create_settings_forms();
  build_menus();
  attach_help_keywords();
  connect_settings_to_screens();

  // Needs the hooks and the path set by connect_settings_to_screens just before, and the menus,
  // because the output-mark hook acts on them.
  settings::load_config();

  kit::win_up(ui::objects().description_line);
  kit::win_up(ui::objects().top_line);
  kit::win_up(ui::objects().status_line);
  ui::show_status(ui::status_menus);
  kit::mn_up(ui::menus().bar);
}

// quit_requested is looked at only between runs of the bar, so an action that sets it takes effect
// once mn_run returns.
void main_loop() {
  while (!quit_requested) kit::mn_run(ui::menus().bar, 0);
}

[[noreturn]] void run_program(platform::Terminal& terminal, int argc, char** argv) {
  // What an action runs short of ends that action (the kit's guard); a
  // shortage that reaches here has no screen left to go on with.
  try {
    // Comes first so that the reserve is already held if memory runs out during start-up.
    keep_end_reserve();
    start_up(terminal, argc, argv);
    main_loop();
    shutdown();
  } catch (const std::bad_alloc&) {
    end_short_of_memory();
  }
}

}  // namespace shell
