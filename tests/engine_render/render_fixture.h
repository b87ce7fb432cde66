/// Small pictures for the drawing tests: solid boxes and two-colour pictures made in memory.
#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/gl_test.h"

namespace engine::testing {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kClear{0, 0, 0, 0};

/// RGBA pixels of one colour.
inline std::vector<std::uint8_t> solidPixels(int width, int height, Color4B color) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    return rgba;
}

/// A texture of one colour and that size in points.
inline Texture* solidTexture(Size points, Color4B color) {
    const int w = static_cast<int>(points.width * Director::kContentScale);
    const int h = static_cast<int>(points.height * Director::kContentScale);
    return Texture::fromImage(*Image::fromPixels(w, h, solidPixels(w, h, color)));
}

/// A box with its bottom-left corner at `at`, in the parent's points.
inline Sprite* box(Node* parent, Rect rect, Color4B color, int z = 0) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(rect.size, color));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(rect.origin);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace engine::testing
