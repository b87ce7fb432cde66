/// A table-sized screen (640 x 960 points on a 320 x 480 frame, so the table's bias is 0) or a taller one, with
/// the shipped shaders on the search path, and a scene of four coloured quarters to blur.
#pragma once

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <GLES2/gl2.h>

#include "engine/io/files.h"
#include "engine/render/program.h"
#include "engine/scene/scene.h"
#include "support/gl_test.h"

namespace blur_test {

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Size kTable{640, 960};

class BlurTest : public engine::testing::GlTest {
protected:
    explicit BlurTest(engine::Size framePixels = {320, 480}) : GlTest(framePixels, kTable) {}

    void SetUp() override {
        GlTest::SetUp();
        engine::Files::setSearchPath({assetFolder(), MAHJONG_ASSETS});
    }

    /// Quarters of the visible area: red top left, green top right, blue bottom left, white bottom right; held
    /// in `quarters`.
    void paintQuarters() {
        const engine::Size visible = engine::Director::instance().visibleSize();
        const engine::Size quarter{visible.width / 2, visible.height / 2};
        const std::array<std::pair<engine::Vec2, engine::Color4B>, 4> layout{{
            {{0, quarter.height}, kRed},
            {{quarter.width, quarter.height}, kGreen},
            {{0, 0}, kBlue},
            {{quarter.width, 0}, kWhite},
        }};
        quarters = engine::Layer::create();
        for (const auto& [at, color] : layout) {
            engine::ColorLayer* layer = engine::ColorLayer::create(color, quarter);
            layer->setPosition(at);
            quarters->addChild(layer);
        }
        scene()->addChild(quarters);
    }

    /// A uniform's value as the linked program holds it after the state was applied.
    static std::array<float, 4> uniformValue(const engine::ProgramState& state, const char* name) {
        std::array<float, 4> value{};
        const GLuint program = state.program()->glName();
        glUseProgram(program);
        state.apply();
        glGetUniformfv(program, state.program()->uniformLocation(name), value.data());
        return value;
    }

    /// The frame as a PNG beside the test, when MAHJONG_TEST_PICTURES names a folder.
    void keepPicture(const std::string& name) {
        const char* folder = std::getenv("MAHJONG_TEST_PICTURES");
        if (folder == nullptr) return;
        const auto pixels = surface().readPixels();
        const engine::Size frame = surface().framePixels();
        const auto width = static_cast<int>(frame.width);
        const auto height = static_cast<int>(frame.height);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                                  height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(picture, (std::filesystem::path(folder) / name).string().c_str());
        SDL_FreeSurface(picture);
    }

    engine::Ref<engine::Layer> quarters;
};

}  // namespace blur_test
