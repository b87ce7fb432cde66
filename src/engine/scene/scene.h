/// The roots of the scene graph. A scene spans the visible area; a layer is a plain full-screen container.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    Scene();

    /// A turned scene is laid out turned by 90 degrees inside the portrait frame; the player holds the phone
    /// sideways for it, and a desktop window shows it wide.
    void setTurned(bool turned) { turned_ = turned; }
    bool isTurned() const { return turned_; }

private:
    bool turned_ = false;
};

class Layer : public Node {
public:
    static Layer* create();
    Layer();
};

/// A layer filled with one colour.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4B color);
    static ColorLayer* create(Color4B color, Size size);
    explicit ColorLayer(Color4B color);
    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;
};

}  // namespace engine
