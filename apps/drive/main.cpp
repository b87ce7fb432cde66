// mahjong-drive: the client without a window. Commands come one a line on standard input and each is answered
// with one line of JSON on standard output; logs go to standard error. At the end of input it shuts down.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <unistd.h>

#include "common/launch_options.h"
#include "core/app/app_delegate.h"
#include "engine/base/log.h"
#include "engine/drive/driver.h"
#include "engine/io/audio.h"
#include "engine/io/http.h"
#include "engine/render/offscreen_surface.h"
#include "engine/scene/director.h"
#include "platform/desktop_host.h"
#include "platform/host.h"
#include "platform/recording_host.h"

namespace {

constexpr int kFailedStart = 1;

/// Keeps standard output for the answers alone: whatever else writes to it (a library's chatter) lands on
/// standard error instead.
std::FILE* takeStandardOutput() {
    std::fflush(stdout);
    const int answers = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return answers < 0 ? nullptr : fdopen(answers, "w");
}

}  // namespace

int main(int argc, char** argv) {
    app::LaunchOptions options;
    if (auto exitCode = app::parseLaunchOptions(argc, argv, "mahjong-drive", options)) return *exitCode;
    std::FILE* answers = takeStandardOutput();
    if (!answers) {
        engine::logError("cannot keep standard output for the answers");
        return kFailedStart;
    }
    // No display and no sound card needed, unless the caller chose otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!app::configureFiles(options, argv[0])) return kFailedStart;

    engine::OffscreenSurface surface(options.frameWidth, options.frameHeight);
    if (!surface.isValid()) return kFailedStart;
    engine::Director& director = engine::Director::instance();
    director.attach(&surface);
    engine::Audio::instance().open();

    int exitCode = 0;
    {
        // The host answers as a phone without the sibling games would, and the driver's log reports its calls.
        auto host = std::make_shared<platform::RecordingHost>();
        host->answers().versionCode = MAHJONG_VERSION_CODE;
        if (const char* url = std::getenv(platform::DesktopHost::kLaunchUrlVariable))
            host->answers().launchParams = url;
        platform::installHost(host);
        engine::Driver::setHostCalls([host] { return host->takeCalls(); });
        AppDelegate application;
        if (application.onLaunched()) {
            engine::Driver driver;
            driver.setFrameReader([&surface, &options] {
                return engine::opaquePicture(options.frameWidth, options.frameHeight, surface.readPixels());
            });
            // The first scene is on screen before the first command.
            director.step(engine::Driver::kFrameSeconds);
            std::string line;
            while (std::getline(std::cin, line)) {
                const std::string reply = driver.run(line);
                std::fprintf(answers, "%s\n", reply.c_str());
                std::fflush(answers);
            }
        } else {
            engine::logError("the client did not start");
            exitCode = kFailedStart;
        }
        engine::Http::instance().shutdown();
        director.shutdown();
    }
    engine::Audio::instance().close();
    std::fclose(answers);
    return exitCode;
}
