#include "table/render/effect_blur.h"

#include <algorithm>
#include <cmath>

#include "engine/render/program.h"
#include "engine/render/texture.h"
#include "table/render/effect_sprite.h"

namespace {

/// Until a sprite is given, a texture of 100 pixels a side is assumed.
constexpr float kUntargetedPixelSize = 1.0f / 100;
/// Sigma is half the radius: the kernel falls to e^-2 at its edge.
constexpr float kSigmaPerRadius = 0.5f;
constexpr float kPi = 3.141592f;

}  // namespace

EffectBlur* EffectBlur::create(float radius) {
    EffectBlur* blur = engine::make<EffectBlur>();
    // Without the shader the effect still exists, and its sprite draws the picture unblurred.
    blur->initGLProgramState(kShaderFile);
    blur->onePixelSize_ = {kUntargetedPixelSize, kUntargetedPixelSize};
    blur->setBlurSize(radius);
    blur->updateUniforms();
    return blur;
}

EffectBlur::EffectBlur() = default;

void EffectBlur::setTarget(EffectSprite* sprite) {
    const engine::Texture* texture = sprite != nullptr ? sprite->texture() : nullptr;
    if (texture == nullptr || texture->pixelWidth() <= 0 || texture->pixelHeight() <= 0) return;
    onePixelSize_ = {1.0f / static_cast<float>(texture->pixelWidth()),
                     1.0f / static_cast<float>(texture->pixelHeight())};
    if (engine::ProgramState* state = getGLProgramState())
        state->setUniform(kOnePixelSizeUniform, onePixelSize_.x, onePixelSize_.y);
}

void EffectBlur::setBlurSize(float radius) {
    const int r = static_cast<int>(radius);
    if (r == blurRadius_) return;
    blurRadius_ = r;
    samplingRadius_ = std::min(r, kMaxSamplingRadius);
    if (r > 0) {
        const float sigma = static_cast<float>(r) * kSigmaPerRadius;
        scale_ = -0.5f / (sigma * sigma);
        normaliser_ = -scale_ / kPi;
        // The same terms the shader adds: the centre once, each ring of the axes (i, 0) as 2 P e^(s i^2) and
        // each point (i, j) with j > 0, turned through the four quarters, as 4 P e^(s (i^2 + j^2)). Each weight
        // is a float, as the shader sees it.
        const auto weight = [this](int squaredDistance) {
            const double e = std::exp(static_cast<double>(scale_ * static_cast<float>(squaredDistance)));
            return static_cast<float>(static_cast<double>(normaliser_) * e);
        };
        float sum = -normaliser_;
        for (int i = 0; i <= samplingRadius_; ++i) {
            sum = static_cast<float>(static_cast<double>(sum) + 2.0 * static_cast<double>(weight(i * i)));
            for (int j = 1; j <= samplingRadius_; ++j)
                sum = static_cast<float>(static_cast<double>(sum) + 4.0 * static_cast<double>(weight(i * i + j * j)));
        }
        weightSum_ = sum;
    }
    updateUniforms();
}

void EffectBlur::updateUniforms() {
    engine::ProgramState* state = getGLProgramState();
    if (state == nullptr) return;
    state->setUniform(kOnePixelSizeUniform, onePixelSize_.x, onePixelSize_.y);
    state->setUniform(kCoefficientUniform, static_cast<float>(samplingRadius_), scale_, normaliser_, weightSum_);
}
