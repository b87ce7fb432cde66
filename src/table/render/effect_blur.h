/// A Gaussian blur over the sprite's own texture. The kernel is described to the shader by four numbers: the
/// sampling radius in pixels, the exponent scale s = -1 / (2 sigma^2), the normaliser P = -s / pi and the sum W
/// of every weight the shader applies, so that a flat picture stays exactly as bright as it was.
#pragma once

#include "engine/base/geometry.h"
#include "table/render/effect.h"

class EffectBlur : public Effect {
public:
    /// The fragment shader, among the assets.
    static constexpr const char* kShaderFile = "Shaders/example_Blur.fsh";
    /// Samples reach at most this many pixels from the centre; the shader loops to this bound.
    static constexpr int kMaxSamplingRadius = 20;
    static constexpr const char* kOnePixelSizeUniform = "onePixelSize";
    static constexpr const char* kCoefficientUniform = "gaussianCoefficient";

    /// A blur of that radius in pixels (the radius is truncated to whole pixels).
    static EffectBlur* create(float radius);
    EffectBlur();

    /// Takes the pixel size of the sprite's texture.
    void setTarget(EffectSprite* sprite) override;
    /// A new radius recomputes the kernel; the same whole radius changes nothing. A radius of 0 or less keeps
    /// the kernel of before and samples the centre alone.
    void setBlurSize(float radius);

    int blurRadius() const { return blurRadius_; }
    int samplingRadius() const { return samplingRadius_; }
    float exponentScale() const { return scale_; }
    float normaliser() const { return normaliser_; }
    float weightSum() const { return weightSum_; }
    engine::Vec2 onePixelSize() const { return onePixelSize_; }

protected:
    void updateUniforms() override;

private:
    int blurRadius_ = 0;
    engine::Vec2 onePixelSize_;
    int samplingRadius_ = 0;
    float scale_ = 0;
    float normaliser_ = 0;
    float weightSum_ = 0;
};
