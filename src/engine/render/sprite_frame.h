/// Sprite frames (a rectangle of a texture, possibly rotated in its sheet, with trimmed margins), the cache that
/// loads them from property-list sheets, and frame animations by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace engine {

class Texture;

class SpriteFrame : public Object {
public:
    /// `rect` in texture points from the texture's top-left corner, with the picture's own width and height;
    /// `rotated` means stored turned 90 degrees clockwise in the sheet, so that it spans the height across and
    /// the width down; `offset` is the trimmed picture's centre relative to the original's (y up);
    /// `originalSize` the untrimmed size.
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
    /// The whole texture.
    static SpriteFrame* create(Texture* texture);
    SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    bool rotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }
    /// The name the frame cache knows it by (the first one it was added under), or empty.
    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }

private:
    std::string name_;
    Ref<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

/// Frames by name, from property-list sheets: a dictionary "frames" of name to {frame, offset, rotated,
/// sourceSize} and "metadata" with the "textureFileName", as the art pipeline writes them.
class SpriteFrameCache {
public:
    SpriteFrameCache();
    ~SpriteFrameCache();
    /// Loads the sheet and its texture; a missing or corrupt sheet logs one line naming it and adds nothing.
    bool addSheet(std::string_view plist);
    /// Uses the given texture for the sheet's frames.
    bool addSheet(std::string_view plist, Texture* texture);
    bool hasSheet(std::string_view plist) const;
    void add(std::string_view name, SpriteFrame* frame);
    SpriteFrame* find(std::string_view name) const;
    void removeSheet(std::string_view plist);
    void clear();

private:
    struct State;
    std::unique_ptr<State> state_;
};

class Animation : public Object {
public:
    static Animation* create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame, int loops = 1);
    Animation(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame, int loops);
    const std::vector<Ref<SpriteFrame>>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    int loops() const { return loops_; }
    /// Puts the first frame back when the animation ends.
    bool restoreOriginalFrame = false;

private:
    std::vector<Ref<SpriteFrame>> frames_;
    float delay_;
    int loops_;
};

class AnimationCache {
public:
    AnimationCache();
    ~AnimationCache();
    void add(std::string_view name, Animation* animation);
    Animation* find(std::string_view name) const;
    void remove(std::string_view name);
    void clear();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
