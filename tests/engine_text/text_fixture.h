/// A frame to draw texts into and read back: an offscreen GL surface at twice the design size (so glyphs are
/// made at two pixels a point), and a search path whose fonts folder points at the system's Chinese fonts.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/object.h"
#include "engine/io/files.h"
#include "engine/render/offscreen_surface.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/text/glyph_atlas.h"

namespace engine::text_testing {

inline constexpr const char* kTextFontSource = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr const char* kTitleFontSource = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";

/// Log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = setLogSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() { setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::size_t count(std::string_view text) const {
        std::size_t n = 0;
        for (const auto& line : lines_)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    std::vector<std::string> lines_;
    std::function<void(LogLevel, std::string_view)> previous_;
};

/// Pixels of a drawn frame, addressed in design points with y up.
class Frame {
public:
    Frame(std::vector<std::uint8_t> rgba, int width, int height, float scale)
        : rgba_(std::move(rgba)), width_(width), height_(height), scale_(scale) {}

    Color4B at(int px, int py) const {
        const std::size_t row = static_cast<std::size_t>(height_ - 1 - py);  // the picture is top row first
        const std::uint8_t* p = &rgba_[(row * width_ + px) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    /// Pixels inside (or, with `outside`, outside) a rectangle of points that carry any ink.
    int ink(const Rect& points, bool outside = false) const {
        return count(points, outside, [](Color4B c) { return c.a > 0; });
    }
    int count(const Rect& points, bool outside, const std::function<bool(Color4B)>& test) const {
        int n = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const Vec2 centre{(x + 0.5f) / scale_, (y + 0.5f) / scale_};
                if (points.contains(centre) != outside && test(at(x, y))) ++n;
            }
        }
        return n;
    }
    /// The smallest rectangle of points holding every pixel with ink.
    Rect inkBounds() const {
        int minX = width_, minY = height_, maxX = -1, maxY = -1;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (at(x, y).a == 0) continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
        if (maxX < 0) return {};
        return {minX / scale_, minY / scale_, (maxX - minX + 1) / scale_, (maxY - minY + 1) / scale_};
    }

private:
    std::vector<std::uint8_t> rgba_;
    int width_, height_;
    float scale_;
};

class TextTest : public ::testing::Test {
protected:
    static constexpr float kWidth = 240;
    static constexpr float kHeight = 120;
    static constexpr float kScale = 2;

    void SetUp() override {
        // A fresh folder of its own: one left behind by an earlier run with the same process id must not clash.
        std::string pattern = (std::filesystem::temp_directory_path() / "text-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "fonts");
        std::filesystem::create_symlink(kTextFontSource, folder_ / "fonts/text.ttc");
        std::filesystem::create_symlink(kTitleFontSource, folder_ / "fonts/title.ttf");
        Files::setSearchPath({folder_});
        surface_ =
            std::make_unique<OffscreenSurface>(static_cast<int>(kWidth * kScale), static_cast<int>(kHeight * kScale));
        ASSERT_TRUE(surface_->isValid());
        Director::instance().attach(surface_.get());
        Director::instance().setDesignResolution({kWidth, kHeight}, ResolutionPolicy::ExactFit);
    }

    void TearDown() override {
        // GL objects go while their context is still there.
        FramePool::drain();
        GlyphAtlas::instance().clear();
        Director::instance().shutdown();
        std::filesystem::remove_all(folder_);
    }

    /// Draws the nodes, as roots, into a cleared frame.
    FrameStats draw(std::initializer_list<Node*> nodes) {
        Renderer& renderer = Director::instance().renderer();
        renderer.beginFrame(surface_->framePixels(), Rect(0, 0, kWidth, kHeight));
        renderer.runCommand([] {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        });
        for (Node* node : nodes)
            node->visit(renderer, Affine::identity(), kTransformDirty);
        renderer.endFrame();
        return renderer.lastFrameStats();
    }

    Frame frame() const {
        const Size pixels = surface_->framePixels();
        return {surface_->readPixels(), static_cast<int>(pixels.width), static_cast<int>(pixels.height), kScale};
    }

    std::filesystem::path folder_;
    std::unique_ptr<OffscreenSurface> surface_;
};

}  // namespace engine::text_testing
