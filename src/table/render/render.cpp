/*
 * Builds a placed sprite from a tile's attributes, beside the lookups for face names and seat
 * rotation. A faced tile takes two passes through the single-sprite maker, one for the body and
 * one for the face, which then hangs on the body and moves with it. The virtual lookups answer
 * neutral values for a renderer that does not override them.
 */
#include "table/render/render.h"

#include <array>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"

namespace tile_faces {

namespace {
constexpr std::array<float, kSeatCount> kSeatRotation = {0, -90, 180, 90};
}

float seatRotation(int seat) {
    if (seat < 0 || seat >= kSeatCount) return 0;
    return kSeatRotation[static_cast<std::size_t>(seat)];
}

std::string faceFrame(int tile) {
    return fmt::format("{}.png", tile);
}

std::string smallFaceFrame(int tile) {
    return fmt::format("{}_small.png", tile);
}

}  // namespace tile_faces

CRender::CRender() : m_position(std::make_shared<SpritePosition>()) {}

CRender::~CRender() = default;

std::string CRender::GetRes(int, bool) {
    return {};
}

engine::Vec2 CRender::GetPos(int, int) {
    return {};
}

int CRender::GetTag(int, int) {
    return 0;
}

int CRender::GetzOrder(int, int) {
    return 0;
}

engine::Sprite* CRender::CreateMahjong(const STMahjAttr& attr) {
    // The name is looked up before the sprite is made, so a missing frame ends in a log line and
    // null, which callers have to check.
    if (attr.strRes.empty() || !engine::Director::instance().spriteFrames().find(attr.strRes)) {
        engine::logWarning("tile frame missing from the frame cache: {}", attr.strRes);
        return nullptr;
    }
    engine::Sprite* sprite = engine::Sprite::createWithFrameName(attr.strRes);
    if (!sprite) return nullptr;
    sprite->setPosition(attr.pos);
    sprite->setLocalZOrder(attr.zOrder);
    sprite->setTag(attr.tag);
    return sprite;
}

engine::Sprite* CRender::CreateFacedTile(const STMahjAttr& body, int tile, bool small, engine::Vec2 facePos,
                                         float rotation) {
    engine::Sprite* sprite = CreateMahjong(body);
    if (!sprite) return nullptr;
    // Only the body carries the caller's tag and order; the face keeps 0 for both.
    STMahjAttr face;
    face.strRes = small ? tile_faces::smallFaceFrame(tile) : tile_faces::faceFrame(tile);
    face.pos = facePos;
    engine::Sprite* faceSprite = CreateMahjong(face);
    if (!faceSprite) return nullptr;
    faceSprite->setRotation(rotation);
    sprite->addChild(faceSprite);
    return sprite;
}
