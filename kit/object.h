#pragma once

namespace kit {

// Common base of the kit's objects that run loops (menus, forms, choice
// lists, browsing windows), so bound key routines can be handed the running one.
struct Object {
  virtual ~Object() = default;
};

// Takes an object (menu, form, choice list) off the screen / frees it.
void obj_dn(Object* obj);
void obj_free(Object* obj);

}  // namespace kit
