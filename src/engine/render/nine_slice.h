/// A picture drawn in nine parts so that it stretches to any size with its corners kept: the cap insets mark
/// the centre part, which stretches both ways; the edges stretch along their length only. When the preferred
/// size is smaller than the corners, the corners shrink to fit.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class SpriteFrame;
class Texture;

class NineSlice : public Node {
public:
    /// `capInsets` is the centre part in the picture's points, measured from its top-left corner; an empty
    /// rectangle takes the middle third each way. Null with one log line when the picture cannot be had.
    static NineSlice* create(std::string_view file, const Rect& capInsets = {});
    static NineSlice* createWithFrameName(std::string_view name, const Rect& capInsets = {});
    static NineSlice* createWithFrame(SpriteFrame* frame, const Rect& capInsets = {});
    NineSlice();
    ~NineSlice() override;

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* spriteFrame() const { return frame_.get(); }
    const Rect& capInsets() const { return insets_; }
    /// The drawn size; the content size follows it.
    void setPreferredSize(Size size) { setContentSize(size); }
    Size preferredSize() const { return contentSize(); }
    /// The picture's own size.
    Size originalSize() const;
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    void setContentSize(Size size) override;
    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;
    std::string inspectPicture() const override { return picture_; }

protected:
    void onDisplayedColorChanged() override { dirty_ = true; }

private:
    void rebuild();

    Ref<SpriteFrame> frame_;
    Rect insets_;
    BlendFunc blend_ = BlendFunc::kAlphaPremultiplied;
    std::array<Quad, 9> local_{};
    std::array<Quad, 9> world_{};
    Affine lastTransform_;
    bool dirty_ = true;
    bool worldDirty_ = true;
    std::string picture_;
};

}  // namespace engine
