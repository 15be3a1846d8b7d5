// May use the kit.
#include "kit/window.h"
