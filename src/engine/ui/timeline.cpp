/*
 * Stores keyframed clips and plays them on a root widget's tree. Playing a clip makes an action
 * that looks up its target widgets once, then turns elapsed time into a clip time on each step and
 * writes the interpolated values into the widgets. The set attached to the root holds both the
 * clips and a list of running actions, which stopping, querying and releasing go through. Applying
 * a clip directly uses the same evaluation without an action.
 */
#include "engine/ui/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/base/asset_misses.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"

namespace engine {

void TimelineSet::add(TimelineClip clip) {
    for (auto& track : clip.tracks) {
        // The evaluators walk the keys in time order and stop early, so they need this sort. It is
        // stable, so keys sharing a time keep the order they were given in, and the later one wins
        // from that time on.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        // The duration only grows: a clip declared as 1 second with a last key at 1.5 becomes 1.5
        // seconds long, so no key is cut off.
        if (!track.keys.empty()) clip.duration = std::max(clip.duration, track.keys.back().time);
    }
    clips_.push_back(std::move(clip));
}

// With duplicate names the clip added first is returned.
const TimelineClip* TimelineSet::find(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

namespace {

/// The value of one numeric property at time t, from the keyframes that give it.
template <class Get>
std::optional<float> numberAt(const std::vector<Keyframe>& keys, float t, Get get) {
    // Keys that lack this property are skipped, so interpolation spans the nearest keys that do
    // give it. With 10 at 1 s and 20 at 3 s, t = 1.5 gives k = 0.25 and the result 12.5. With no
    // such key the result is empty and the property is left alone.
    const Keyframe* before = nullptr;
    for (const Keyframe& key : keys) {
        if (!get(key)) continue;
        if (key.time <= t) {
            before = &key;
            continue;
        }
        if (!before) return *get(key);
        const float span = key.time - before->time;
        const float k = span > 0 ? (t - before->time) / span : 1.0f;
        return *get(*before) + (*get(key) - *get(*before)) * k;
    }
    if (before) return *get(*before);
    return std::nullopt;
}

/// The last keyframe at or before t that gives the property, or the first one that does.
template <class Get>
const Keyframe* stepAt(const std::vector<Keyframe>& keys, float t, Get get) {
    const Keyframe* found = nullptr;
    for (const Keyframe& key : keys) {
        if (!get(key)) continue;
        // The second condition takes the first giving key even when it lies after t, so a value
        // exists before the first keyframe.
        if (key.time <= t || !found) found = &key;
        if (key.time > t) break;
    }
    return found;
}

void applyTrack(Widget* widget, const TimelineTrack& track, float t) {
    const auto& keys = track.keys;
    const auto x = numberAt(keys, t, [](const Keyframe& k) { return k.x; });
    const auto y = numberAt(keys, t, [](const Keyframe& k) { return k.y; });
    // When only one axis is animated, the other keeps the widget's present value.
    if (x || y) widget->setPosition(x.value_or(widget->position().x), y.value_or(widget->position().y));
    const auto sx = numberAt(keys, t, [](const Keyframe& k) { return k.scaleX; });
    const auto sy = numberAt(keys, t, [](const Keyframe& k) { return k.scaleY; });
    if (sx || sy) widget->setScale(sx.value_or(widget->scaleX()), sy.value_or(widget->scaleY()));
    if (const auto r = numberAt(keys, t, [](const Keyframe& k) { return k.rotation; })) widget->setRotation(*r);
    if (const auto o = numberAt(keys, t, [](const Keyframe& k) { return k.opacity; })) {
        // Rounded and clamped before narrowing, as a value outside 0 to 255 would not fit the
        // byte.
        widget->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(*o), 0L, 255L)));
    }
    if (const Keyframe* key = stepAt(keys, t, [](const Keyframe& k) { return k.visible.has_value(); })) {
        widget->setVisible(*key->visible);
    }
    if (const Keyframe* key = stepAt(keys, t, [](const Keyframe& k) { return k.picture.has_value(); })) {
        if (auto* image = dynamic_cast<ImageView*>(widget)) {
            // This runs on every step, so a picture is loaded only when its name differs from the
            // one shown.
            if (image->pictureName() != *key->picture) image->loadPicture(*key->picture, key->pictureSource);
        } else if (auto* button = dynamic_cast<Button*>(widget)) {
            if (button->pictureName(Button::State::Normal) != *key->picture) {
                button->loadPicture(Button::State::Normal, *key->picture, key->pictureSource);
            }
        }
    }
}

/// Plays one clip on the root's widgets; the widgets are found by name when it starts.
class TimelineAction : public Action {
public:
    TimelineAction(Ref<TimelineSet> set, const TimelineClip* clip, bool loop)
        : set_(std::move(set)), clip_(clip), loop_(loop) {}

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        targets_.clear();
        auto* root = dynamic_cast<Widget*>(target);
        for (const auto& track : clip_->tracks) {
            Widget* widget = nullptr;
            if (root) widget = root->name() == track.target ? root : root->findByName(track.target);
            // A target that is not found still gets a null entry, because applyAt pairs targets_
            // with the clip's tracks by index.
            targets_.emplace_back(widget);
        }
        elapsed_ = 0;
        done_ = false;
        // Puts the widgets in their opening state at once, without waiting for the first step.
        applyAt(0);
    }

    void step(float dt) override {
        if (done_) return;
        elapsed_ += dt;
        float t = elapsed_;
        if (loop_ && clip_->duration > 0) {
            // Looping wraps the time: with a duration of 2, 4.5 elapsed seconds give 0.5. Such an
            // action never sets done_, whereas a looping clip of zero duration takes the other
            // branch and ends on its first step.
            t = std::fmod(elapsed_, clip_->duration);
        } else if (t >= clip_->duration) {
            // The last step lands exactly on the end, so a long frame still leaves the final
            // values in place.
            t = clip_->duration;
            done_ = true;
        }
        applyAt(t);
    }

    bool isDone() const override { return done_; }
    Action* clone() const override { return make<TimelineAction>(set_, clip_, loop_); }

private:
    void applyAt(float t) {
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            if (Widget* widget = targets_[i].get()) applyTrack(widget, clip_->tracks[i], t);
        }
    }

    Ref<TimelineSet> set_;  // keeps the clip alive
    const TimelineClip* clip_;
    bool loop_;
    float elapsed_ = 0;
    bool done_ = false;
    std::vector<Weak<Widget>> targets_;
};

TimelineSet* setOf(Widget* root) {
    return root ? dynamic_cast<TimelineSet*>(root->timelines()) : nullptr;
}

}  // namespace

bool Timeline::play(Widget* root, std::string_view name, bool loop) {
    TimelineSet* set = setOf(root);
    const TimelineClip* clip = set ? set->find(name) : nullptr;
    if (!clip) {
        const std::string owner = root ? root->name() : std::string("null");
        reportMissingAsset(AssetKind::Layout, fmt::format("{} animation {}", owner, name),
                           fmt::format("timeline: no animation named '{}' on '{}'", name, owner));
        return false;
    }
    // Stopping the earlier run first keeps two actions of the same clip from writing to the same
    // widgets.
    stop(root, name);
    Action* action = make<TimelineAction>(Ref<TimelineSet>(set), clip, loop);
    root->runAction(action);
    // The list does not keep the action alive. An entry outlives its finished action until that
    // name is stopped or played again, or everything is stopped.
    set->running_.push_back({std::string(name), Weak<Action>(action)});
    return true;
}

void Timeline::stop(Widget* root, std::string_view name) {
    TimelineSet* set = setOf(root);
    if (!set) return;
    auto& running = set->running_;
    for (auto it = running.begin(); it != running.end();) {
        if (it->name == name) {
            if (Action* action = it->action.get()) root->stopAction(action);
            it = running.erase(it);
        } else {
            ++it;
        }
    }
}

void Timeline::stopAll(Widget* root) {
    TimelineSet* set = setOf(root);
    if (!set) return;
    // The list is moved out first, so whatever stopping an action sets off cannot change the
    // entries being walked.
    const auto running = std::move(set->running_);
    set->running_.clear();
    for (const auto& entry : running) {
        if (Action* action = entry.action.get()) root->stopAction(action);
    }
}

bool Timeline::isPlaying(Widget* root, std::string_view name) {
    TimelineSet* set = setOf(root);
    if (!set) return false;
    for (const auto& entry : set->running_) {
        if (entry.name != name) continue;
        Action* action = entry.action.get();
        // An entry alone proves nothing: its action may be gone, finished or without a target.
        if (action && !action->isDone() && action->target()) return true;
    }
    return false;
}

void Timeline::release(Widget* root) {
    if (!setOf(root)) return;
    // Must come before the set is detached, since the list of running actions lives in the set.
    stopAll(root);
    root->setTimelines(nullptr);
}

bool Timeline::apply(Widget* root, std::string_view name, float seconds) {
    TimelineSet* set = setOf(root);
    const TimelineClip* clip = set ? set->find(name) : nullptr;
    if (!clip) return false;
    // The time is neither wrapped nor clamped here; past the last key the last values hold.
    for (const auto& track : clip->tracks) {
        Widget* widget = root->name() == track.target ? root : root->findByName(track.target);
        if (widget) applyTrack(widget, track, seconds);
    }
    return true;
}

}  // namespace engine
