/*
 * Dispatches take-down virtually, before deletion destroys the derived part.
 */
#include "kit/object.h"

namespace kit {

void obj_dn(Object* obj) {
  if (obj) obj->take_down();
}

void obj_free(Object* obj) {
  if (!obj) return;
  obj->take_down();
  delete obj;
}

}  // namespace kit
