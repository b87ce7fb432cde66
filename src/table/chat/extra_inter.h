/// A side panel of the table that the table scene opens from its side bar: it finds its widgets in the table
/// layout, is shown and hidden as a whole, and is given each chat line that reaches the table. The origin is
/// the point its window pops out of and back into.
#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Widget;
}

class CExtraInter {
public:
    CExtraInter() = default;
    CExtraInter(const CExtraInter&) = delete;
    CExtraInter& operator=(const CExtraInter&) = delete;
    virtual ~CExtraInter() = default;

    virtual void InitUI(engine::Widget* layout) = 0;
    virtual void SetUIVisible(bool visible) = 0;
    virtual bool GetUIIsVisible() = 0;
    /// A chat line as the game server relayed it, in GBK.
    virtual void ShowChatMsgFrame(const std::string& text) = 0;
    virtual engine::Vec2 getvec2Ori() = 0;
    virtual void setvec2Ori(engine::Vec2 origin) = 0;
};
