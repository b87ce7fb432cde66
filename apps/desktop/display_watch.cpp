#include "display_watch.h"

#include <atomic>

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace app {

namespace {

std::atomic<bool> lost{false};

/// Instead of Xlib's message: the program says in one line of its own what happened.
int onBrokenConnection(Display*) {
    lost = true;
    return 0;
}

/// Returning here, rather than exiting, leaves the process running without the display.
void onBrokenConnectionExit(Display*, void*) {
    lost = true;
}

}  // namespace

void watchDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(onBrokenConnection);
    XSetIOErrorExitHandler(info.info.x11.display, onBrokenConnectionExit, nullptr);
}

bool displayLost() {
    return lost;
}

}  // namespace app
