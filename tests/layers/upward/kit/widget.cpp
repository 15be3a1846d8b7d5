// A kit file that reaches up into the screen services.
#include "kit/window.h"
#include "ui/status.h"
