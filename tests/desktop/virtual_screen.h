/// A virtual X server for one test program, started on a free display and stopped with it; the program's
/// windows open there. Reads back what the screen shows.
#pragma once

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app::testing {

// Create it before SDL starts its video, since the constructor changes environment variables that
// SDL reads at that point. Check isValid() before reading the screen: windowArea() and pixels()
// use the connection without testing it.
class VirtualScreen {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 1024;

    VirtualScreen() {
        int pipe[2];
        if (::pipe(pipe) != 0) return;
        // Xvfb is given the write end's number as text and writes its chosen display number there.
        // The child inherits the descriptor because pipe() leaves it open across exec.
        const std::string fd = std::to_string(pipe[1]);
        const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        // posix_spawnp needs the closing null. The pointers lead into args, which must stay
        // unchanged until that call is done.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool started = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        std::string number;
        char c = 0;
        // Blocks until the server has sent its number and a newline. The parent's write end is
        // closed beforehand, so a server that exits early ends the loop with end of file instead
        // of a hang.
        while (started && ::read(pipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipe[0]);
        if (!started || number.empty()) return;
        display_ = ":" + number;
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        connection_ = XOpenDisplay(display_.c_str());
    }
    ~VirtualScreen() {
        if (connection_) XCloseDisplay(connection_);
        // The connection is closed first, while its server still runs. A pid of 0 must not reach
        // kill, which would then signal the caller's whole process group.
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool isValid() const { return connection_ != nullptr; }

    /// Where a window lies on the screen, as the server has it.
    SDL_Rect windowArea(unsigned long window) const {
        XSync(connection_, False);
        XWindowAttributes attributes{};
        XGetWindowAttributes(connection_, window, &attributes);
        int x = 0;
        int y = 0;
        Window child = 0;
        // The attributes give a position relative to the parent window, so the window's own corner
        // is translated to the root instead.
        XTranslateCoordinates(connection_, window, DefaultRootWindow(connection_), 0, 0, &x, &y, &child);
        return {x, y, attributes.width, attributes.height};
    }

    /// RGBA, top row first, of that part of the screen.
    std::vector<std::uint8_t> pixels(const SDL_Rect& area) const {
        std::vector<std::uint8_t> rgba;
        XSync(connection_, False);
        XImage* image = XGetImage(connection_, DefaultRootWindow(connection_), area.x, area.y,
                                  static_cast<unsigned>(area.w), static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
        if (!image) return rgba;
        rgba.reserve(static_cast<std::size_t>(area.w) * area.h * 4);
        for (int y = 0; y < area.h; ++y) {
            for (int x = 0; x < area.w; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                // Each cast keeps the low byte: 0x336699 gives 51, 102, 153, and alpha is set to
                // 255.
                rgba.insert(rgba.end(), {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                         static_cast<std::uint8_t>(pixel), 255});
            }
        }
        XDestroyImage(image);
        return rgba;
    }

private:
    pid_t server_ = 0;
    std::string display_;
    Display* connection_ = nullptr;
};

}  // namespace app::testing
