/// Tells the window's loop when the X server that shows the window has gone away.
///
/// Left to itself, Xlib ends the process from inside the event pump when its connection breaks, with its own
/// message and none of the program's closing steps. Watched, the broken connection only raises a flag: Xlib
/// then leaves that display alone, the loop ends, and the program closes as it does when the window is closed.
#pragma once

#include <SDL.h>

namespace app {

/// Watches the display of the window; does nothing on other window systems.
void watchDisplay(SDL_Window* window);
/// True once the connection to the watched display has broken.
bool displayLost();

}  // namespace app
