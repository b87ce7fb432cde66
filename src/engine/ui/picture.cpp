/*
 * Shows a texture or sprite frame as child sprites: one stretched sprite, one cropped piece, or up
 * to nine slices. The setters and load() only store state and then call rebuild(), which throws
 * the old sprites away and makes new ones from the frame, size, insets and crop. Until a size is
 * set, the widget takes the frame's natural size.
 */
#include "engine/ui/picture.h"

#include "engine/base/asset_misses.h"
#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace engine {

Picture* Picture::create() {
    return make<Picture>();
}

Picture::Picture() {
    setCascadeOpacity(true);
    setCascadeColor(true);
}

bool Picture::load(std::string_view name, PictureSource source) {
    SpriteFrame* frame = nullptr;
    Director& director = Director::instance();
    if (source == PictureSource::Frame) {
        frame = director.spriteFrames().find(name);
        if (!frame)
            reportMissingAsset(AssetKind::Frame, name, fmt::format("picture: no sprite frame named '{}'", name));
    } else if (Texture* texture = director.textures().get(name)) {
        frame = SpriteFrame::create(texture);
    }
    if (!frame) {
        // A failed load also drops the picture shown before, so the old image does not remain
        // under a new name.
        clear();
        return false;
    }
    frame_ = frame;
    name_ = name;
    kind_ = source;
    rebuild();
    return true;
}

void Picture::clear() {
    frame_.reset();
    name_.clear();
    removeAllChildren();
}

Size Picture::naturalSize() const {
    return frame_ ? frame_->originalSize() : Size{};
}

void Picture::setContentSize(Size size) {
    // An empty size returns the picture to its natural size, which rebuild() then fills in.
    sized_ = !size.empty();
    Node::setContentSize(size);
    rebuild();
}

void Picture::setNineSlice(bool on, Insets insets) {
    nineSlice_ = on;
    insets_ = insets;
    rebuild();
}

void Picture::setCrop(float fraction, bool fromRight) {
    crop_ = std::clamp(fraction, 0.0f, 1.0f);
    cropFromRight_ = fromRight;
    rebuild();
}

namespace {

/// Half a pixel of a picture, in points.
constexpr float kHalfTexel = 0.5f / Director::kContentScale;

/// One piece of the picture: the texture rectangle `from` shown over `to`, both in points.
void addPiece(Node* into, Texture* texture, const Rect& from, const Rect& to) {
    // Drops slices with no area, such as a zero inset or a crop of 0, and avoids dividing by zero
    // in the scale below.
    if (from.size.empty() || to.size.empty()) return;
    Sprite* piece = Sprite::createWithTexture(texture, from);
    if (!piece) return;
    piece->setAnchorPoint({0, 0});
    piece->setPosition(to.origin);
    piece->setScale(to.size.width / from.size.width, to.size.height / from.size.height);
    into->addChild(piece);
}

}  // namespace

void Picture::rebuild() {
    // Removes all children, so anything else added to this node is lost at each rebuild.
    removeAllChildren();
    if (!frame_) return;
    const Size natural = naturalSize();
    // Calls the Node version because the override would set sized_ and enter rebuild() again.
    if (!sized_) Node::setContentSize(natural);
    const Size size = contentSize();
    if (size.empty() || natural.empty()) return;

    // Rotated frames are shown whole: slicing them would need turned texture rectangles.
    const bool plain = frame_->rotated() || ((!nineSlice_ || insets_.empty()) && crop_ >= 1);
    if (plain) {
        Sprite* sprite = Sprite::createWithFrame(frame_.get());
        if (!sprite) return;
        sprite->setAnchorPoint({0, 0});
        sprite->setScale(size.width / natural.width, size.height / natural.height);
        addChild(sprite);
        return;
    }

    Texture* texture = frame_->texture();
    const Rect rect = frame_->rect();
    if (!nineSlice_ || insets_.empty()) {
        // Texture and node are cut by the same fraction, so the scale stays constant. With a crop
        // of 0.25 from the right, a 200-wide frame shown 400 wide uses its last 50 points, drawn
        // 100 wide at x 300.
        const float shown = rect.size.width * crop_;
        const float x = cropFromRight_ ? rect.maxX() - shown : rect.minX();
        const float width = size.width * crop_;
        addPiece(this, texture, Rect(x, rect.minY(), shown, rect.size.height),
                 Rect(cropFromRight_ ? size.width - width : 0, 0, width, size.height));
        return;
    }

    // Texture rectangles run downwards from the top row; the node's y runs upwards.
    const float left = std::min(insets_.left, rect.size.width / 2);
    const float right = std::min(insets_.right, rect.size.width / 2);
    const float top = std::min(insets_.top, rect.size.height / 2);
    const float bottom = std::min(insets_.bottom, rect.size.height / 2);
    const float srcX[] = {rect.minX(), rect.minX() + left, rect.maxX() - right, rect.maxX()};
    const float srcY[] = {rect.minY(), rect.minY() + top, rect.maxY() - bottom, rect.maxY()};
    // The same limit for the target: insets of 20 on a picture 30 wide shrink to 15 each,
    // squeezing the corners and leaving no middle column.
    const float dstLeft = std::min(left, size.width / 2);
    const float dstRight = std::min(right, size.width / 2);
    const float dstTop = std::min(top, size.height / 2);
    const float dstBottom = std::min(bottom, size.height / 2);
    const float dstX[] = {0, dstLeft, size.width - dstRight, size.width};
    // For a height of 100 with insets of 10 at the top and 20 at the bottom this gives 100, 90,
    // 20, 0.
    const float dstY[] = {size.height, size.height - dstTop, dstBottom, 0};  // downwards, like the texture
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Each piece stops half a texel short of its neighbours, so that filtering a stretched piece
            // does not pull in the colours on the other side of a slice line.
            const float x0 = srcX[column] + (column > 0 ? kHalfTexel : 0);
            const float x1 = srcX[column + 1] - (column < 2 ? kHalfTexel : 0);
            const float y0 = srcY[row] + (row > 0 ? kHalfTexel : 0);
            const float y1 = srcY[row + 1] - (row < 2 ? kHalfTexel : 0);
            const Rect from(x0, y0, x1 - x0, y1 - y0);
            // The lower edge of a row is the next entry of dstY, since the values fall: the top
            // row above starts at y 90 and is 10 high.
            const Rect to(dstX[column], dstY[row + 1], dstX[column + 1] - dstX[column], dstY[row] - dstY[row + 1]);
            addPiece(this, texture, from, to);
        }
    }
}

}  // namespace engine
