/// The program's side of the lifecycle: what runs when the engine has started and when the host sends the
/// program to the background and back.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    /// The one live application, or null.
    static Application* current();

    /// After the surface is attached and the engine is ready; false ends the program.
    virtual bool onLaunched() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
};

/// Raised on the global dispatcher when the program returns to the foreground and GL objects may need rebuilding.
inline constexpr const char* kForegroundEvent = "event_come_to_foreground";

}  // namespace engine
