#pragma once
#include <functional>
#include <string>

#include "kit/object.h"

// What menus, forms and choice lists share: options, the help request, and
// the polymorphic take-down that obj_dn / obj_free use.
namespace kit {

// Options of menus, forms and choice lists (obj_opt). Both start on.
enum ObjOption : unsigned {
  opt_wrap = 1,     // Up/Down (menus, form fields) wrap around at the ends
  opt_msgline = 2,  // the current item's or field's description stands on the message line
};

// Every widget belongs to the kit that made it: kit_init frees those still
// alive together with their windows, as it does the windows themselves.
struct Widget : Object {
  Widget();
  ~Widget() override;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;
  unsigned options = opt_wrap | opt_msgline;
  // A menu's or form's general help keyword; a choice list's own keyword.
  std::string help;
  void take_down() override = 0;
};

// Sets (on) or clears options of a menu, form or choice list; other objects
// are left alone.
void obj_opt(Object* obj, unsigned options, bool on);

// F1 in a menu, form or choice list asks for help with two keywords: the
// current item's or field's (the list's own for a list), and the object's
// general one ("*MENU HELP" for menus, "*DATA HELP" for forms by default,
// "" for lists). Either may be empty. The help window installs itself here;
// without a hook F1 does nothing.
using HelpHook =
    std::function<void(const std::string& item_keyword, const std::string& general_keyword)>;
void kit_help_hook(HelpHook hook);
// Makes the request (what the loops call on F1).
void kit_help_request(const std::string& item_keyword, const std::string& general_keyword);

}  // namespace kit
