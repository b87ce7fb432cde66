/*
 * Keeps a four-corner quad in step with its texture region, flips, size and colour, and hands it
 * to the renderer in world space. The factories that take a picture go through setTexture or
 * setSpriteFrame, which store the region and call rebuildLocalQuad. That marks the world quad
 * stale, and the next draw with something to show places the corners again through the transform.
 * Name lookups go to the director's caches, so a frame has to be in the frame cache before it can
 * be shown by name.
 */
#include "engine/render/sprite.h"

#include "engine/base/asset_misses.h"
#include "engine/base/log.h"
#include "engine/render/program.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

constexpr unsigned kOpaque = 255;

}  // namespace

Color4B premultipliedColor(Color3B color, std::uint8_t opacity) {
    const auto scale = [opacity](std::uint8_t channel) {
        // Half the divisor is added so that the division rounds to the nearest: 150 at opacity 100
        // gives 15127 / 255 = 59, where 15000 / 255 would be cut to 58.
        return static_cast<std::uint8_t>((channel * opacity + kOpaque / 2) / kOpaque);
    };
    return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

Sprite* Sprite::create() {
    return make<Sprite>();
}

Sprite* Sprite::create(std::string_view file) {
    Texture* texture = Director::instance().textures().get(file);
    if (texture == nullptr) return nullptr;
    Sprite* sprite = createWithTexture(texture);
    // Set after createWithTexture, whose setTexture has just put the texture's own file name here.
    sprite->picture_ = file;
    return sprite;
}

Sprite* Sprite::createWithFrameName(std::string_view name) {
    SpriteFrame* frame = Director::instance().spriteFrames().find(name);
    if (frame == nullptr) {
        reportMissingAsset(AssetKind::Frame, name, fmt::format("sprite frame not found: {}", name));
        return nullptr;
    }
    Sprite* sprite = createWithFrame(frame);
    sprite->picture_ = name;
    return sprite;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
    if (frame == nullptr) return nullptr;
    Sprite* sprite = make<Sprite>();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (texture == nullptr) return nullptr;
    Sprite* sprite = make<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    if (texture == nullptr) return nullptr;
    Sprite* sprite = make<Sprite>();
    sprite->setTexture(texture, rect);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
    // Gives the corners their colour before there is a picture; without a texture the coordinates
    // stay 0 and draw returns early.
    rebuildLocalQuad();
}

Sprite::~Sprite() = default;

void Sprite::setTexture(Texture* texture) {
    setTexture(texture, texture != nullptr ? Rect({0, 0}, texture->size()) : Rect());
}

void Sprite::setTexture(Texture* texture, const Rect& rect) {
    texture_ = texture;
    // With a frame left in place, rebuildLocalQuad would go on centring the new region as a
    // trimmed picture.
    frame_ = nullptr;
    rect_ = rect;
    rotated_ = false;
    offset_ = {};
    picture_ = texture != nullptr ? texture->fileName() : std::string();
    // The region and its turn are stored before this call, because the setContentSize override
    // already rebuilds the quad from them.
    setContentSize(rect.size);
    rebuildLocalQuad();
}

bool Sprite::setTexture(std::string_view file) {
    // The texture may come back with its pixels still unread; its size is then the one in the
    // file's header, so the quad can be laid out at once. On null the sprite keeps the picture it
    // had.
    Texture* texture = Director::instance().textures().get(file);
    if (texture == nullptr) return false;
    setTexture(texture);
    picture_ = file;
    return true;
}

Texture* Sprite::texture() const {
    return texture_.get();
}

// Null leaves the sprite as it is, unlike setTexture, where null takes the picture away.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    frame_ = frame;
    texture_ = frame->texture();
    rect_ = frame->rect();
    rotated_ = frame->rotated();
    offset_ = frame->offset();
    picture_ = frame->name();
    setContentSize(frame->originalSize());
    rebuildLocalQuad();
}

bool Sprite::setSpriteFrame(std::string_view frameName) {
    SpriteFrame* frame = Director::instance().spriteFrames().find(frameName);
    if (frame == nullptr) {
        reportMissingAsset(AssetKind::Frame, frameName, fmt::format("sprite frame not found: {}", frameName));
        return false;
    }
    setSpriteFrame(frame);
    // A frame carries the first name it was added under, which may differ from the name asked for;
    // inspectPicture is to report the latter.
    picture_ = frameName;
    return true;
}

SpriteFrame* Sprite::spriteFrame() const {
    return frame_.get();
}

void Sprite::setFlippedX(bool flipped) {
    if (flipX_ == flipped) return;
    flipX_ = flipped;
    rebuildLocalQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (flipY_ == flipped) return;
    flipY_ = flipped;
    rebuildLocalQuad();
}

void Sprite::setProgramState(ProgramState* state) {
    programState_ = state;
}
ProgramState* Sprite::programState() const {
    return programState_.get();
}

// Recolours the four corners without touching positions or texture coordinates. The world quad
// holds its own copy of the colours, so it must be marked stale even though nothing moved.
void Sprite::onDisplayedColorChanged() {
    const Color4B color = premultipliedColor(displayedColor(), displayedOpacity());
    local_.tl.color = local_.bl.color = local_.tr.color = local_.br.color = color;
    worldDirty_ = true;
}

void Sprite::rebuildLocalQuad() {
    // A trimmed frame sits inside its untrimmed size, its centre moved by the offset (y up).
    const Size box = contentSize();
    // For a box of 100x80, a region of 60x40 and an offset of (5, -10), x0 is 20 + 5 = 25 and y0
    // is 20 - 10 = 10, so the quad runs to (85, 50). Without a frame it starts at the origin.
    const float x0 = frame_ ? (box.width - rect_.size.width) / 2 + offset_.x : 0;
    const float y0 = frame_ ? (box.height - rect_.size.height) / 2 + offset_.y : 0;
    const float x1 = x0 + rect_.size.width;
    const float y1 = y0 + rect_.size.height;

    // Texture coordinates of the picture's corners; the sheet's rows run from the top.
    float left = 0, right = 0, top = 0, bottom = 0;
    if (texture_) {
        const Size sheet = texture_->size();
        // A turned region swaps its sides in the sheet: 60x40 at (100, 50) in a 200x200 sheet
        // spans 40 across and 60 down, giving u from 0.5 to 0.7 and v from 0.25 to 0.55.
        const float w = rotated_ ? rect_.size.height : rect_.size.width;
        const float h = rotated_ ? rect_.size.width : rect_.size.height;
        left = rect_.minX() / sheet.width;
        right = (rect_.minX() + w) / sheet.width;
        top = rect_.minY() / sheet.height;
        bottom = (rect_.minY() + h) / sheet.height;
    }
    struct Uv {
        float u, v;
    };
    // Turned 90 degrees clockwise in the sheet, the picture's top-left corner lies at the region's top-right.
    Uv tl = rotated_ ? Uv{right, top} : Uv{left, top};
    Uv bl = rotated_ ? Uv{left, top} : Uv{left, bottom};
    Uv tr = rotated_ ? Uv{right, bottom} : Uv{right, top};
    Uv br = rotated_ ? Uv{left, bottom} : Uv{right, bottom};
    // Flips exchange texture coordinates between corners, after the turn is resolved, so they act
    // on the upright picture. Both together turn it by 180 degrees.
    if (flipX_) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (flipY_) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    const Color4B color = premultipliedColor(displayedColor(), displayedOpacity());
    local_.tl = {x0, y1, color, tl.u, tl.v};
    local_.bl = {x0, y0, color, bl.u, bl.v};
    local_.tr = {x1, y1, color, tr.u, tr.v};
    local_.br = {x1, y0, color, br.u, br.v};
    worldDirty_ = true;
}

// The size does not stretch the picture, whose extent comes from the region. With a frame, a new
// size centres the region anew, hence the rebuild.
void Sprite::setContentSize(Size size) {
    Node::setContentSize(size);
    rebuildLocalQuad();
}

void Sprite::draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) {
    (void)flags;
    if (!texture_ || rect_.size.empty()) return;
    // Comparing six numbers is cheaper than trusting that every path that moves an ancestor says so.
    if (worldDirty_ || !(transform == lastTransform_)) {
        const auto place = [&transform](Vertex& out, const Vertex& in) {
            out = in;
            const Vec2 p = transform.apply({in.x, in.y});
            out.x = p.x;
            out.y = p.y;
        };
        place(world_.tl, local_.tl);
        place(world_.bl, local_.bl);
        place(world_.tr, local_.tr);
        place(world_.br, local_.br);
        lastTransform_ = transform;
        worldDirty_ = false;
    }
    // Blend function and program state are read at every draw that gets here, so their setters
    // need not mark the quad stale.
    renderer.drawQuad(texture_.get(), programState_.get(), blend_, world_);
}

std::string Sprite::inspectPicture() const {
    return picture_;
}

}  // namespace engine
