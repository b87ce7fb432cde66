/// The client's side of the engine's lifecycle: launch configures the screen, the application object and the
/// launch request, and runs the splash; the background stops the frame loop and the music; the foreground
/// restarts them and tells the running screen.
///
/// A host creates one `AppDelegate` (it registers itself as the engine's application) after it has attached its
/// surface, and calls `onLaunched`. Destroying it waits for the loading workers and frees the launch singletons.
#pragma once

#include <string>

#include "engine/scene/application.h"

/// The half of the design height that exceeds a 640 x 960 layout, for a frame of w x h pixels. Computed in
/// single precision; both steps truncate toward zero, so a 4:3 frame gives a negative value.
int ComputeHorizontalBias(float frameWidth, float frameHeight);

class AppDelegate : public engine::Application {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;
    static constexpr double kFrameInterval = 1.0 / 60;

    AppDelegate() = default;
    ~AppDelegate() override;

    bool onLaunched() override;
    void onBackground() override;
    void onForeground() override;

    /// The host's request to log in with an account; the four numbers are not used.
    virtual void LoadOption(const std::string& account, const std::string& password, int, int, int, int);
};

/// The engine event on which the hall fetches its game list again.
inline constexpr const char* kUpdateHallGameListEvent = "llEvt_UpdateHallGameList";
