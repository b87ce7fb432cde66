/// Named animations of a layout: each timeline moves, scales, turns, fades, shows or hides widgets of the
/// layout and changes their pictures over time, by keyframes per widget. The loader attaches a layout's
/// timelines to its root widget; `Timeline::play(root, "Animation0", loop)` plays one of them on the engine
/// clock (as an action of the root, so only while the root is in the running scene).
///
/// Between two keyframes that both give a number it changes linearly; visibility and pictures change at their
/// keyframe. Before a widget's first keyframe its first values hold, after its last the last ones.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/ui/picture.h"

namespace engine {

class Action;
class Widget;

struct Keyframe {
    float time = 0;
    std::optional<float> x, y, scaleX, scaleY, rotation, opacity;
    std::optional<bool> visible;
    std::optional<std::string> picture;
    PictureSource pictureSource = PictureSource::Frame;
};

struct TimelineTrack {
    std::string target;          // a widget's name, searched below the root
    std::vector<Keyframe> keys;  // by time
};

struct TimelineClip {
    std::string name;
    float duration = 0;
    std::vector<TimelineTrack> tracks;
};

/// The timelines of one layout, kept on its root widget.
class TimelineSet : public Object {
public:
    static TimelineSet* create() { return make<TimelineSet>(); }
    void add(TimelineClip clip);
    const TimelineClip* find(std::string_view name) const;
    const std::vector<TimelineClip>& clips() const { return clips_; }

private:
    friend class Timeline;
    struct Running {
        std::string name;
        Weak<Action> action;
    };
    std::vector<TimelineClip> clips_;
    std::vector<Running> running_;
};

class Timeline {
public:
    /// False, with a log line, when the root has no timeline of that name. Playing a timeline that already
    /// plays starts it again.
    static bool play(Widget* root, std::string_view name, bool loop = false);
    /// Leaves the widgets where the timeline had brought them.
    static void stop(Widget* root, std::string_view name);
    static void stopAll(Widget* root);
    static bool isPlaying(Widget* root, std::string_view name);
    /// Stops everything and drops the root's timelines.
    static void release(Widget* root);
    /// Sets every widget the timeline names to its state at `seconds`.
    static bool apply(Widget* root, std::string_view name, float seconds);
};

}  // namespace engine
