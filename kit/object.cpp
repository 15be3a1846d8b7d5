#include "kit/object.h"

namespace kit {

void obj_dn(Object* obj) {
  if (obj) obj->take_down();
}

void obj_free(Object* obj) { delete obj; }

}  // namespace kit
