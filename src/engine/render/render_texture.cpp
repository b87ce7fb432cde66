/*
 * Draws nodes into a texture through a framebuffer of its own and shows the result with a flipped
 * sprite. create builds the texture, framebuffer, optional stencil and sprite; begin and end then
 * push and pop that framebuffer as the renderer's target. clear and render work inside such a
 * pair, or open and close one themselves when called outside it. The transform given to the latest
 * effective begin is kept in the shared state and used again by those calls.
 */
#include "engine/render/render_texture.h"

#include <GLES2/gl2.h>

#include "engine/base/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"

namespace engine {

struct RenderTexture::State {
    Ref<Texture> texture;
    Ref<Sprite> sprite;
    GLuint framebuffer = 0;
    GLuint stencil = 0;
    // The context the GL names below belong to, noted at construction and compared in the
    // destructor.
    std::uint32_t generation = glContextGeneration();
    Affine transform;
    // A flag and not a counter: a second begin before end is ignored, its transform included.
    bool drawing = false;
};

RenderTexture* RenderTexture::create(float width, float height, Texture::Format format, bool pixelExact) {
    const float scale = pixelExact ? 1.0f : Director::kContentScale;
    // The conversion cuts fractions off: 10.5 points at scale 1 give 10 pixels, and 0.5 gives 0,
    // which is refused below.
    const int pixelWidth = static_cast<int>(width * scale);
    const int pixelHeight = static_cast<int>(height * scale);
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        logWarning("render texture of {}x{} points has no pixels", width, height);
        return nullptr;
    }
    auto* target = make<RenderTexture>();
    State& s = *target->state_;
    s.texture = Texture::blank(pixelWidth, pixelHeight, format);
    s.texture->setPixelsPerPoint(scale);

    // The framebuffer binding is global to the context, and a frame may be in progress, so it is
    // put back before either return below.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &s.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.texture->glName(), 0);
    // A stencil of its own, so that clipped nodes can be drawn into the picture as well.
    glGenRenderbuffers(1, &s.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, s.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, pixelWidth, pixelHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Some drivers take no stencil without depth; the picture still works for unclipped drawing.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &s.stencil);
        s.stencil = 0;
    }
    // Checked again because the stencil may just have been detached; now the colour texture alone
    // can decide.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        logError("render texture of {}x{} pixels cannot be drawn into", pixelWidth, pixelHeight);
        return nullptr;
    }

    // The picture's first row is the bottom of what was drawn, so its sprite shows it flipped upright.
    s.sprite = Sprite::createWithTexture(s.texture);
    s.sprite->setFlippedY(true);
    s.sprite->setAnchorPoint({0, 0});
    // Blending into a cleared picture leaves colours already multiplied by alpha: half-transparent
    // white is stored as 0.5 in all four channels. Straight blending would multiply again and show
    // 0.25.
    s.sprite->setBlendFunc(BlendFunc::kAlphaPremultiplied);
    target->setContentSize(s.texture->size());
    return target;
}

RenderTexture::RenderTexture() : state_(new State) {}

RenderTexture::~RenderTexture() {
    // After a context change the same numbers may name objects made since by others, so names of
    // an older generation are left alone.
    if (state_->generation == glContextGeneration()) {
        if (state_->framebuffer != 0) glDeleteFramebuffers(1, &state_->framebuffer);
        if (state_->stencil != 0) glDeleteRenderbuffers(1, &state_->stencil);
    }
    delete state_;
}

void RenderTexture::begin(const Affine& transform) {
    State& s = *state_;
    if (s.drawing) return;
    s.drawing = true;
    s.transform = transform;
    const Size points = s.texture->size();
    // The viewport takes pixels and the projection takes points: at 2 pixels per point, a picture
    // of 100x50 points gets a 200x100 viewport and nodes still draw in points.
    Director::instance().renderer().pushTarget(
        s.framebuffer, {static_cast<float>(s.texture->pixelWidth()), static_cast<float>(s.texture->pixelHeight())},
        Rect({0, 0}, points));
}

void RenderTexture::beginWithClear(Color4B color, const Affine& transform) {
    begin(transform);
    clear(color);
}

void RenderTexture::clear(Color4B color) {
    const bool inside = state_->drawing;
    if (!inside) begin(state_->transform);
    // runCommand sends the waiting quads first, so anything drawn earlier is wiped and anything
    // drawn later stays.
    Director::instance().renderer().runCommand([color] {
        constexpr float kFull = 255.0f;
        glClearColor(color.r / kFull, color.g / kFull, color.b / kFull, color.a / kFull);
        glClearStencil(0);
        // An active clip leaves the stencil write mask at 0, which would keep glClear from
        // touching the stencil.
        glStencilMask(0xff);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    });
    if (!inside) end();
}

void RenderTexture::end() {
    if (!state_->drawing) return;
    state_->drawing = false;
    // popTarget flushes before it switches back, so quads still waiting land in this picture.
    Director::instance().renderer().popTarget();
}

void RenderTexture::render(Node* node) {
    if (node == nullptr) return;
    const bool inside = state_->drawing;
    if (!inside) begin(state_->transform);
    // The node is placed under this transform instead of its usual parent's, so both its transform
    // and colour are passed on as changed.
    node->visit(Director::instance().renderer(), state_->transform, kTransformDirty | kColorDirty);
    if (!inside) end();
}

Texture* RenderTexture::texture() const {
    return state_->texture.get();
}
Sprite* RenderTexture::sprite() const {
    return state_->sprite.get();
}

std::vector<std::uint8_t> RenderTexture::readPixels() const {
    const State& s = *state_;
    // Quads still waiting in the batch would otherwise be missing from the pixels when this is
    // called between begin and end.
    Director::instance().renderer().flush();
    const int width = s.texture->pixelWidth();
    const int height = s.texture->pixelHeight();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    // Rows are packed without padding, whatever alignment was set before, so the buffer of width *
    // height * 4 bytes fits exactly: 200x100 pixels need 80000.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

// The sprite is not added as a child, so it is visited from here. It exists only once create has
// succeeded.
void RenderTexture::draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) {
    state_->sprite->visit(renderer, transform, flags);
}

}  // namespace engine
