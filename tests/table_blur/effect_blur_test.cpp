/*
 * Checks how a blur radius becomes a Gaussian kernel and whether that kernel reaches the linked
 * shader, by comparing the effect's getters with uniforms read back through `uniformValue`. Each
 * test creates its own effect on the fixture's GL context, with the shader looked up on the search
 * path. Beyond the plain kernels, the tests cover an unchanged radius, a zero radius, an absent
 * shader file and a program rebuilt on the foreground event.
 */
#include "table/render/effect_blur.h"

#include <GLES2/gl2.h>

#include "blur_fixture.h"
#include "engine/render/program.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"

namespace {

using blur_test::BlurTest;
using engine::Ref;

// The radius is cut to a whole number and sigma is half of that: 3.9 becomes 3, so sigma is 1.5,
// `scale` is -1 / (2 x 2.25) = -0.2222 and `normaliser` is 1 / (2 pi x 2.25) = 0.0707.
struct Kernel {
    float radius;
    int samplingRadius;
    float scale;
    float normaliser;
    float weightSum;
};

/// Worked out apart from the code, in single precision where the kernel keeps floats.
constexpr Kernel kKernels[] = {
    {1.0f, 1, -2.0f, 0.636619925f, 1.20020318f},
    {3.0f, 3, -0.222222224f, 0.070735544f, 1.15601254f},
    {3.9f, 3, -0.222222224f, 0.070735544f, 1.15601254f},
    // Sigma 12.5, but no sample further than 20 pixels.
    {25.0f, 20, -0.00319999992f, 0.00101859181f, 0.836031556f},
};

TEST_F(BlurTest, KernelOfEachRadiusReachesTheShader) {
    for (const Kernel& expected : kKernels) {
        SCOPED_TRACE(expected.radius);
        Ref<EffectBlur> blur = EffectBlur::create(expected.radius);
        EXPECT_EQ(blur->blurRadius(), static_cast<int>(expected.radius));
        EXPECT_EQ(blur->samplingRadius(), expected.samplingRadius);
        EXPECT_FLOAT_EQ(blur->exponentScale(), expected.scale);
        EXPECT_FLOAT_EQ(blur->normaliser(), expected.normaliser);
        EXPECT_FLOAT_EQ(blur->weightSum(), expected.weightSum);

        ASSERT_NE(blur->getGLProgramState(), nullptr);
        const auto coefficients = uniformValue(*blur->getGLProgramState(), EffectBlur::kCoefficientUniform);
        EXPECT_FLOAT_EQ(coefficients[0], static_cast<float>(expected.samplingRadius));
        EXPECT_FLOAT_EQ(coefficients[1], expected.scale);
        EXPECT_FLOAT_EQ(coefficients[2], expected.normaliser);
        EXPECT_FLOAT_EQ(coefficients[3], expected.weightSum);
        // No sprite has been given this effect, so the pixel size is still the one it was created
        // with.
        const auto pixel = uniformValue(*blur->getGLProgramState(), EffectBlur::kOnePixelSizeUniform);
        EXPECT_FLOAT_EQ(pixel[0], 0.01f);
        EXPECT_FLOAT_EQ(pixel[1], 0.01f);
    }
}

TEST_F(BlurTest, SameWholeRadiusChangesNothingAndZeroKeepsTheOldKernel) {
    Ref<EffectBlur> blur = EffectBlur::create(3.0f);
    const std::uint64_t version = blur->getGLProgramState()->version();
    blur->setBlurSize(3.1f);
    EXPECT_EQ(blur->getGLProgramState()->version(), version) << "no uniform may be sent again";
    EXPECT_EQ(blur->blurRadius(), 3);

    // Sigma would be 0 here and the scale a division by zero, so only the sampling radius changes;
    // the other three coefficients stay those of radius 3.
    blur->setBlurSize(0.0f);
    EXPECT_EQ(blur->blurRadius(), 0);
    EXPECT_EQ(blur->samplingRadius(), 0);
    const auto coefficients = uniformValue(*blur->getGLProgramState(), EffectBlur::kCoefficientUniform);
    EXPECT_FLOAT_EQ(coefficients[0], 0.0f);
    EXPECT_FLOAT_EQ(coefficients[1], -0.222222224f);
    EXPECT_FLOAT_EQ(coefficients[2], 0.070735544f);
    EXPECT_FLOAT_EQ(coefficients[3], 1.15601254f);
}

TEST_F(BlurTest, MissingShaderLeavesTheEffectWithoutProgram) {
    // Replaces the fixture's path, leaving only the empty asset folder to search.
    engine::Files::setSearchPath({assetFolder()});
    Ref<EffectBlur> blur = EffectBlur::create(3.0f);
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->getGLProgramState(), nullptr);
    EXPECT_FLOAT_EQ(blur->weightSum(), 1.15601254f);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find(EffectBlur::kShaderFile), std::string::npos) << logLines[0];
}

TEST_F(BlurTest, ForegroundRebuildsALostProgramAndADeadEffectHearsNothing) {
    Ref<EffectBlur> blur = EffectBlur::create(3.0f);
    engine::Program* program = blur->getGLProgramState()->program();
    // As after a lost context: the name no longer names a program.
    glDeleteProgram(program->glName());
    // GL defers deleting a program that is current, so this must hold before the rebuild below
    // proves anything.
    ASSERT_EQ(glIsProgram(program->glName()), GL_FALSE);
    engine::Director::instance().events().dispatchCustom(engine::kForegroundEvent);
    EXPECT_EQ(glIsProgram(program->glName()), GL_TRUE);
    // A freshly linked program starts with zeroed uniforms, so the old value shows that the state
    // was applied to the new one.
    const auto coefficients = uniformValue(*blur->getGLProgramState(), EffectBlur::kCoefficientUniform);
    EXPECT_FLOAT_EQ(coefficients[3], 1.15601254f);

    blur = nullptr;
    engine::FramePool::drain();
    // Under the address sanitizer a listener left behind would read the freed effect here.
    engine::Director::instance().events().dispatchCustom(engine::kForegroundEvent);
}

}  // namespace
