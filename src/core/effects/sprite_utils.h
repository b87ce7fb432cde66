/// Sprite creators that screens share: from a picture file, from a sheet frame, and a whole picture made of a
/// left half and its mirror image. Each gives null (with the engine's log line) when the picture is missing.
#pragma once

#include <string_view>

#include "engine/render/sprite.h"

class CSpriteUtils : public engine::Sprite {
public:
    static engine::Sprite* CreateSprite(std::string_view name);
    static engine::Sprite* CreateSpriteWithFrame(std::string_view name);
    /// A node with the half at x = -width / 2 and its mirror at x = width / 2, both at z order 1.
    static engine::Node* CreateTotalSpriteWithHalfImageView(std::string_view name);
};
