#include "core/effects/sprite_utils.h"

namespace {
constexpr int kHalvesZ = 1;
}

engine::Sprite* CSpriteUtils::CreateSprite(std::string_view name) {
    return engine::Sprite::create(name);
}

engine::Sprite* CSpriteUtils::CreateSpriteWithFrame(std::string_view name) {
    return engine::Sprite::createWithFrameName(name);
}

engine::Node* CSpriteUtils::CreateTotalSpriteWithHalfImageView(std::string_view name) {
    engine::Sprite* left = engine::Sprite::create(name);
    if (left == nullptr) return nullptr;
    engine::Sprite* right = engine::Sprite::create(name);
    if (right == nullptr) return nullptr;
    const float halfWidth = left->contentSize().width / 2;
    left->setPosition(-halfWidth, 0);
    right->setPosition(halfWidth, 0);
    right->setFlippedX(true);
    engine::Node* whole = engine::Node::create();
    whole->addChild(left, kHalvesZ);
    whole->addChild(right, kHalvesZ);
    return whole;
}
