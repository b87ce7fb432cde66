/// The test driver: runs one text command at a time on the live client through its real input path and answers
/// with one line of JSON, {"ok": true, ...} or {"ok": false, "error": "..."}.
///
///   step N               runs N frames of 1/60 s at once
///   tree                 the running scene's tag and every visible node in drawing order
///   tap PATH             press and release at the node's centre; hit testing decides who gets it
///   drag PATH DX DY      press there, move by DX, DY frame pixels over ten frames, release
///   type PATH TEXT       tap there, then replace the text of the box that took the focus
///   back, background, foreground
///   shot FILE            a PNG of the frame, upright as the player holds the phone
///   log                  sounds played and host calls made since the last log
///
/// Node rectangles and drag distances are in frame pixels, y down from the top of the portrait frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drive/frame_input.h"
#include "engine/drive/frame_picture.h"

namespace engine {

class Driver {
public:
    /// Hands out the host calls recorded since the last call; the program layer installs it.
    using HostCalls = std::function<std::vector<std::string>()>;
    static void setHostCalls(HostCalls take);

    /// Reads the last drawn frame; the default reads the bound framebuffer at the frame's size.
    using FrameReader = std::function<FramePicture()>;

    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    void setFrameReader(FrameReader reader) { reader_ = std::move(reader); }
    /// One command line, answered with one line of JSON (no line break).
    std::string run(std::string_view line);

    static constexpr float kFrameSeconds = 1.0f / 60;
    static constexpr int kDragFrames = 10;

private:
    std::string step(std::string_view args);
    std::string tree();
    std::string tap(std::string_view args);
    std::string drag(std::string_view args);
    std::string type(std::string_view args);
    std::string back();
    std::string background();
    std::string foreground();
    std::string shot(std::string_view args);
    std::string log();
    void runFrames(int frames);

    FrameInput input_;
    FrameReader reader_;
    std::vector<std::string> sounds_;
};

}  // namespace engine
