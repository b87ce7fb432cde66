/// An offscreen picture to draw nodes into, then show through its sprite or read back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite;

class RenderTexture : public Node {
public:
    /// Size in points; the pixels are that times the content scale unless `pixelExact`.
    static RenderTexture* create(float width, float height, Texture::Format format = Texture::Format::RGBA8888,
                                 bool pixelExact = false);
    ~RenderTexture() override;

    /// Drawing between `begin` and `end` goes into the texture, with the texture's own projection over
    /// (0, 0, width, height) points; `transform` is applied to everything drawn (the drawing keeps it).
    void begin(const Affine& transform = Affine::identity());
    void beginWithClear(Color4B color, const Affine& transform = Affine::identity());
    void clear(Color4B color);
    void end();
    /// Draws a node and its subtree into the texture now (between begin and end).
    void render(Node* node);
    Texture* texture() const;
    Sprite* sprite() const;
    /// RGBA rows, bottom row first, as GL reads them.
    std::vector<std::uint8_t> readPixels() const;
    /// Shows the picture through its sprite, upright, over (0, 0, width, height).
    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;

    RenderTexture();

private:
    struct State;
    State* state_ = nullptr;
};

}  // namespace engine
