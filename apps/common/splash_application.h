/// The application the programs run until the game's own takes over: the splash picture over the whole portrait
/// frame. It keeps the launch options, the host's launch parameters among them.
#pragma once

#include "engine/scene/application.h"
#include "launch_options.h"

namespace app {

class SplashApplication : public engine::Application {
public:
    explicit SplashApplication(LaunchOptions options) : options_(std::move(options)) {}

    bool onLaunched() override;
    void onBackground() override;
    void onForeground() override;

    const LaunchOptions& options() const { return options_; }

    /// The design resolution every portrait screen is laid out in.
    static constexpr float kDesignWidth = 720;
    static constexpr float kDesignHeight = 1280;
    static constexpr const char* kSplashPicture = "splash.jpg";

private:
    LaunchOptions options_;
};

}  // namespace app
