#pragma once

namespace kit {

// Common base of the kit's objects that run loops (menus, forms, choice
// lists, browsing windows), so bound key routines can be handed the running one.
struct Object {
  virtual ~Object() = default;
  // What obj_dn does for this kind of object (a window: win_dn).
  virtual void take_down() {}
};

// Takes an object (menu, form, choice list, window) off the screen; frees it
// (off the screen first). Both do nothing for a null object.
void obj_dn(Object* obj);
void obj_free(Object* obj);

}  // namespace kit
