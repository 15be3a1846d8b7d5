#pragma once
#include <string_view>

// Report text on its way into the result window. Drawing every report line
// into the window at once cost more than the engine's work on it, so the
// text waits here until the screen is about to be shown (a refresh, a
// pause, an error, the result screen, the end of the run), and is then
// drawn in one go. The window ends exactly as if every piece had been
// drawn in turn: once the image is full and the cursor stands at the start
// of a line, lines that would scroll out of the image before anyone could
// see them are dropped instead of drawn.
namespace textproc {

void result_feed_reset();                  // a run starts: nothing waits
void result_feed_add(std::string_view text);
void result_feed_sync();                   // draws what waits

}  // namespace textproc
