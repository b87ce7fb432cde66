/// What one tile sprite of the table is made from: its frame in the sprite-frame cache, where it stands in the
/// layout, its drawing order and the tag that finds it again.
#pragma once

#include <string>

#include "engine/base/geometry.h"

struct STMahjAttr {
    std::string strRes;
    engine::Vec2 pos;
    int zOrder = 0;
    int tag = 0;
};
