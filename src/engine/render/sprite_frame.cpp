/*
 * Reads property-list sheets into named frames of a texture, and keeps frames and animations in
 * caches by name. addSheet parses the whole sheet and finds its texture before it touches the
 * cache, so a sheet that fails leaves nothing behind. It then converts pixels to points and
 * registers the frames through add, noting their names under the sheet. That note lets hasSheet
 * skip a second load and tells removeSheet what to drop. The caches hold references, while their
 * find methods hand out plain pointers.
 */
#include "engine/render/sprite_frame.h"

#include <filesystem>
#include <unordered_map>

#include "engine/base/asset_misses.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/render/property_list.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
    if (texture == nullptr) return nullptr;
    return make<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(Texture* texture) {
    if (texture == nullptr) return nullptr;
    const Size size = texture->size();
    return make<SpriteFrame>(texture, Rect({0, 0}, size), false, Vec2{}, size);
}

SpriteFrame::SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {}

// SpriteFrameCache -----------------------------------------------------------------------------------------------

struct SpriteFrameCache::State {
    // One set of names for all sheets: a frame added under a name already present takes its place.
    std::unordered_map<std::string, Ref<SpriteFrame>> frames;
    std::unordered_map<std::string, std::vector<std::string>> sheets;  // sheet to the names it added
};

SpriteFrameCache::SpriteFrameCache() : state_(std::make_unique<State>()) {}
// Defined here because the header only declares State, and the unique_ptr needs the complete type
// to delete it.
SpriteFrameCache::~SpriteFrameCache() = default;

namespace {

/// The sheet's own picture sits beside it: its name is relative to the sheet's folder.
std::string besideSheet(std::string_view plist, std::string_view picture) {
    // For example, "ui/main.plist" with "main.png" gives "ui/main.png"; a sheet without a folder
    // leaves the picture's name as it is.
    const auto folder = std::filesystem::path(plist).parent_path();
    return folder.empty() ? std::string(picture) : (folder / picture).generic_string();
}

// One frame as the sheet gives it, in pixels; addSheet divides by the texture's scale when it
// makes the SpriteFrame.
struct SheetFrame {
    std::string name;
    Rect rect;
    Vec2 offset;
    bool rotated;
    Size sourceSize;
};

/// Reads the frames of a sheet in pixels; false with a reason when a frame is malformed.
bool readFrames(const PlistValue& frames, std::vector<SheetFrame>& out, std::string& error) {
    // The first malformed frame ends the reading. The frames before it stay in the output, and
    // addSheet discards them with the rest of the sheet.
    for (const auto& [name, entry] : frames.entries) {
        SheetFrame frame{name, {}, {}, entry.boolean("rotated", false), {}};
        Vec2 source;
        if (entry.kind != PlistValue::Kind::Dict || !parsePlistRect(entry.string("frame"), frame.rect)) {
            error = fmt::format("frame {} has no rectangle", name);
            return false;
        }
        // A missing offset counts as zero, a picture centred in its original size; one that is
        // present but unreadable fails the sheet.
        if (!parsePlistPoint(entry.string("offset", "{0,0}"), frame.offset)) {
            error = fmt::format("frame {} has a bad offset", name);
            return false;
        }
        // The size is read with the point parser, x as width and y as height. Without the entry
        // the frame counts as untrimmed and its rectangle gives the original size.
        if (const PlistValue* size = entry.find("sourceSize")) {
            if (!parsePlistPoint(size->text, source)) {
                error = fmt::format("frame {} has a bad source size", name);
                return false;
            }
            frame.sourceSize = {source.x, source.y};
        } else {
            frame.sourceSize = frame.rect.size;
        }
        out.push_back(std::move(frame));
    }
    return true;
}

}  // namespace

bool SpriteFrameCache::addSheet(std::string_view plist) {
    return addSheet(plist, nullptr);
}

bool SpriteFrameCache::addSheet(std::string_view plist, Texture* texture) {
    // A sheet already loaded is left as it is, and a texture passed with the repeated call is not
    // used. To load it anew, call removeSheet first.
    if (hasSheet(plist)) return true;
    if (!Files::exists(plist)) {
        reportMissingAsset(AssetKind::Sheet, plist, fmt::format("sprite sheet missing: {}", plist));
        return false;
    }
    const auto text = Files::readText(plist);
    if (!text) return false;
    const auto parsed = parsePropertyList(*text);
    if (!parsed.root) {
        logWarning("sprite sheet {} is corrupt: {}", plist, parsed.error);
        return false;
    }
    const PlistValue* frames = parsed.root->find("frames");
    if (frames == nullptr || frames->kind != PlistValue::Kind::Dict) {
        logWarning("sprite sheet {} has no frames", plist);
        return false;
    }
    std::vector<SheetFrame> sheetFrames;
    std::string error;
    if (!readFrames(*frames, sheetFrames, error)) {
        logWarning("sprite sheet {} is corrupt: {}", plist, error);
        return false;
    }
    // A texture from the caller goes before the one the sheet names, and the metadata is then not
    // needed at all.
    Ref<Texture> picture = texture;
    if (!picture) {
        const PlistValue* metadata = parsed.root->find("metadata");
        const std::string file = metadata != nullptr ? metadata->string("textureFileName") : std::string();
        if (file.empty()) {
            logWarning("sprite sheet {} names no picture", plist);
            return false;
        }
        picture = Director::instance().textures().get(besideSheet(plist, file));
        if (!picture) return false;  // the picture's own line names it
    }
    // Sheets are written in pixels of the picture; frames are kept in its points.
    const float scale = picture->pixelsPerPoint();
    // The entry is made before the loop, so a sheet with an empty frame dictionary still counts as
    // loaded. The reference stays valid because add changes only the frames map.
    auto& names = state_->sheets[std::string(plist)];
    for (const SheetFrame& frame : sheetFrames) {
        // At 2 pixels per point, a region of 60x40 at (100, 50) becomes 30x20 at (50, 25). Sprite
        // divides it by the texture's size, which is in points too, so the texture coordinates
        // match the sheet.
        const Rect rect(frame.rect.origin / scale, frame.rect.size * (1 / scale));
        auto* spriteFrame =
            SpriteFrame::create(picture, rect, frame.rotated, frame.offset / scale, frame.sourceSize * (1 / scale));
        add(frame.name, spriteFrame);
        names.push_back(frame.name);
    }
    return true;
}

bool SpriteFrameCache::hasSheet(std::string_view plist) const {
    return state_->sheets.contains(std::string(plist));
}

void SpriteFrameCache::add(std::string_view name, SpriteFrame* frame) {
    if (frame == nullptr) return;
    // Only a nameless frame takes the name, so one frame added under several names keeps the
    // first.
    if (frame->name().empty()) frame->setName(name);
    state_->frames[std::string(name)] = frame;
}

// An unknown name gives null without a log line; Sprite reports the miss itself. A caller that
// keeps the frame should hold it in a Ref, since the cache may drop its own.
SpriteFrame* SpriteFrameCache::find(std::string_view name) const {
    const auto found = state_->frames.find(std::string(name));
    return found == state_->frames.end() ? nullptr : found->second.get();
}

// Frames leave the cache, but a sprite showing one holds its own reference and goes on drawing it.
// An unknown sheet changes nothing.
void SpriteFrameCache::removeSheet(std::string_view plist) {
    const auto sheet = state_->sheets.find(std::string(plist));
    if (sheet == state_->sheets.end()) return;
    for (const auto& name : sheet->second)
        state_->frames.erase(name);
    // Erased last, as the loop above reads the names stored in this entry.
    state_->sheets.erase(sheet);
}

// Both maps go together: with the sheets left, addSheet would answer true for sheets whose frames
// are gone.
void SpriteFrameCache::clear() {
    state_->frames.clear();
    state_->sheets.clear();
}

// Animations -----------------------------------------------------------------------------------------------------

Animation* Animation::create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame, int loops) {
    return make<Animation>(std::move(frames), delayPerFrame, loops);
}

Animation::Animation(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame, int loops)
    : frames_(std::move(frames)), delay_(delayPerFrame), loops_(loops) {}

struct AnimationCache::State {
    // An animation holds references to its frames, so a cached one stays playable after
    // removeSheet has dropped them from the frame cache.
    std::unordered_map<std::string, Ref<Animation>> animations;
};

AnimationCache::AnimationCache() : state_(std::make_unique<State>()) {}
AnimationCache::~AnimationCache() = default;

// Null is ignored and leaves an animation already under that name in place; any other value
// replaces it.
void AnimationCache::add(std::string_view name, Animation* animation) {
    if (animation != nullptr) state_->animations[std::string(name)] = animation;
}

Animation* AnimationCache::find(std::string_view name) const {
    const auto found = state_->animations.find(std::string(name));
    return found == state_->animations.end() ? nullptr : found->second.get();
}

// A name that is not in the cache is no error; nothing happens.
void AnimationCache::remove(std::string_view name) {
    state_->animations.erase(std::string(name));
}
void AnimationCache::clear() {
    state_->animations.clear();
}

}  // namespace engine
