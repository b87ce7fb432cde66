/*
 * Cuts a picture into a grid of three by three quads and draws them at the node's size. Changes of
 * frame, size or colour only mark the node dirty; the next `draw` rebuilds the quads in node
 * space, moves them to world space and hands them to the renderer. The two sets are kept apart so
 * that a node that merely moves repeats only the second step, and one at rest repeats neither.
 */
#include "engine/render/nine_slice.h"

#include "engine/base/asset_misses.h"
#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

constexpr float kThird = 1.0f / 3;

}  // namespace

NineSlice* NineSlice::create(std::string_view file, const Rect& capInsets) {
    Texture* texture = Director::instance().textures().get(file);
    if (texture == nullptr) return nullptr;
    NineSlice* slice = createWithFrame(SpriteFrame::create(texture), capInsets);
    // Has to follow `createWithFrame`, since `setSpriteFrame` puts the frame's own name into
    // `picture_`.
    slice->picture_ = file;
    return slice;
}

NineSlice* NineSlice::createWithFrameName(std::string_view name, const Rect& capInsets) {
    SpriteFrame* frame = Director::instance().spriteFrames().find(name);
    if (frame == nullptr) {
        reportMissingAsset(AssetKind::Frame, name, fmt::format("sprite frame not found: {}", name));
        return nullptr;
    }
    NineSlice* slice = createWithFrame(frame, capInsets);
    slice->picture_ = name;
    return slice;
}

NineSlice* NineSlice::createWithFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (frame == nullptr) return nullptr;
    auto* slice = make<NineSlice>();
    slice->insets_ = capInsets;
    slice->setSpriteFrame(frame);
    return slice;
}

NineSlice::NineSlice() {
    setAnchorPoint({0.5f, 0.5f});
}
NineSlice::~NineSlice() = default;

void NineSlice::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    // Only the first frame sets the node's size; a later one is stretched to the size already in
    // use.
    const bool sized = frame_ != nullptr;
    frame_ = frame;
    picture_ = frame->name();
    if (!sized) Node::setContentSize(frame->rect().size);
    dirty_ = true;
}

Size NineSlice::originalSize() const {
    // An empty size until a frame is set.
    return frame_ ? frame_->rect().size : Size();
}

void NineSlice::setContentSize(Size size) {
    Node::setContentSize(size);
    dirty_ = true;
}

void NineSlice::rebuild() {
    dirty_ = false;
    // New local quads make the world quads stale even when the transform has not changed.
    worldDirty_ = true;
    if (!frame_) return;
    const Size picture = frame_->rect().size;
    Rect centre = insets_;
    // A picture of 30 by 30 gets a centre from 10 to 20 each way.
    if (centre.size.empty())
        centre = {picture.width * kThird, picture.height * kThird, picture.width * kThird, picture.height * kThird};

    // Columns and rows of the picture, in its points from the top-left corner.
    const std::array<float, 4> px = {0, centre.minX(), centre.maxX(), picture.width};
    const std::array<float, 4> py = {0, centre.minY(), centre.maxY(), picture.height};
    // The same lines on screen, from the bottom-left corner; corners shrink together when space is short.
    const Size box = contentSize();
    // The width of both side columns together. With a picture 30 wide and a centre from 10 to 20
    // this is 20, so a box 10 wide gives a fit of 0.5: two corners of 5 and no centre. The test
    // for more than zero keeps the division from a zero divisor.
    const float capsX = px[1] + (picture.width - px[2]);
    const float capsY = py[1] + (picture.height - py[2]);
    const float fitX = capsX > box.width && capsX > 0 ? box.width / capsX : 1;
    const float fitY = capsY > box.height && capsY > 0 ? box.height / capsY : 1;
    const std::array<float, 4> sx = {0, px[1] * fitX, box.width - (picture.width - px[2]) * fitX, box.width};
    // Listed from the top row down, to match `py`, so the values fall: 100, 90, 10, 0 for a box
    // 100 high.
    const std::array<float, 4> syTop = {box.height, box.height - py[1] * fitY, (picture.height - py[2]) * fitY, 0};

    // Texture coordinates by interpolating the frame's corners, which also serves frames turned in their sheet.
    const Rect& r = frame_->rect();
    const Size sheet = frame_->texture()->size();
    const bool turned = frame_->rotated();
    // The frame's size is that of the upright picture, so a turned one has its sides swapped in
    // the sheet: 40 by 20 takes up 20 by 40 there.
    const float w = turned ? r.size.height : r.size.width;
    const float h = turned ? r.size.width : r.size.height;
    const float left = r.minX() / sheet.width, right = (r.minX() + w) / sheet.width;
    const float top = r.minY() / sheet.height, bottom = (r.minY() + h) / sheet.height;
    const auto uv = [&](float s, float t) {  // s, t across and down the picture, 0 to 1
        if (!turned) return Vec2{left + (right - left) * s, top + (bottom - top) * t};
        // The picture lies a quarter turn clockwise in the sheet: its top left corner is at the
        // right top of the area, going across it leads down the sheet, and going down it leads
        // left.
        return Vec2{right - (right - left) * t, top + (bottom - top) * s};
    };
    // The colour is stored in the vertices, which is why a change of displayed colour has to mark
    // the node dirty.
    const Color4B color = premultipliedColor(displayedColor(), displayedOpacity());
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float s0 = px[col] / picture.width, s1 = px[col + 1] / picture.width;
            const float t0 = py[row] / picture.height, t1 = py[row + 1] / picture.height;
            const Vec2 tl = uv(s0, t0), bl = uv(s0, t1), tr = uv(s1, t0), br = uv(s1, t1);
            // Row 0 is the top one, so the centre part is quad 4.
            Quad& q = local_[static_cast<std::size_t>(row * 3 + col)];
            q.tl = {sx[col], syTop[row], color, tl.x, tl.y};
            q.bl = {sx[col], syTop[row + 1], color, bl.x, bl.y};
            q.tr = {sx[col + 1], syTop[row], color, tr.x, tr.y};
            q.br = {sx[col + 1], syTop[row + 1], color, br.x, br.y};
        }
    }
}

void NineSlice::draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) {
    (void)flags;
    // Returning before the rebuild leaves `dirty_` set, so the quads are built once there is a
    // frame and a size.
    if (!frame_ || contentSize().empty()) return;
    // Must come before the test below, because `rebuild` sets `worldDirty_`.
    if (dirty_) rebuild();
    if (worldDirty_ || !(transform == lastTransform_)) {
        for (std::size_t i = 0; i < local_.size(); ++i) {
            for (auto [out, in] : {std::pair{&world_[i].tl, &local_[i].tl}, std::pair{&world_[i].bl, &local_[i].bl},
                                   std::pair{&world_[i].tr, &local_[i].tr}, std::pair{&world_[i].br, &local_[i].br}}) {
                *out = *in;
                // The copy has brought colour and texture coordinates along; only the position is
                // replaced, computed from the untouched local vertex so that errors do not add up
                // over frames.
                const Vec2 p = transform.apply({in->x, in->y});
                out->x = p.x;
                out->y = p.y;
            }
        }
        lastTransform_ = transform;
        worldDirty_ = false;
    }
    // All nine quads share the frame's texture, so one call draws them.
    renderer.drawQuads(frame_->texture(), nullptr, blend_, world_);
}

}  // namespace engine
