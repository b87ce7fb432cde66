/// A textured quad: a whole picture or a sheet frame, with flips, colour and opacity, a program state for custom
/// shaders and a blend function. Its world quad is rebuilt only when its transform or look changed.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class SpriteFrame;
class Texture;
class ProgramState;

class Sprite : public Node {
public:
    static Sprite* create();
    /// A picture file, or null with one log line when it cannot be loaded.
    static Sprite* create(std::string_view file);
    /// A frame of the sprite-frame cache by name, or null with one log line.
    static Sprite* createWithFrameName(std::string_view name);
    static Sprite* createWithFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    Sprite();
    ~Sprite() override;

    void setTexture(Texture* texture);
    /// Shows the whole texture; the content size becomes the texture's size.
    void setTexture(Texture* texture, const Rect& rect);
    bool setTexture(std::string_view file);
    Texture* texture() const;
    void setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(std::string_view frameName);
    SpriteFrame* spriteFrame() const;
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }
    void setProgramState(ProgramState* state);
    ProgramState* programState() const;

    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;
    void setContentSize(Size size) override;
    /// The frame name or file name the sprite shows.
    std::string inspectPicture() const override;
    /// The quad in the sprite's own space, before the world transform.
    const Quad& localQuad() const { return local_; }

protected:
    void onDisplayedColorChanged() override;
    void rebuildLocalQuad();

private:
    Ref<Texture> texture_;
    Ref<SpriteFrame> frame_;
    Ref<ProgramState> programState_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::kAlphaPremultiplied;
    Quad local_{};
    Quad world_{};
    bool worldDirty_ = true;
    Affine lastTransform_;
    std::string picture_;
};

/// A colour and opacity as vertices carry them over premultiplied pictures.
Color4B premultipliedColor(Color3B color, std::uint8_t opacity);

}  // namespace engine
