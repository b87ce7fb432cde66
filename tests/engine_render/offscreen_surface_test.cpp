/*
 * Checks an OffscreenSurface with plain GL calls: its size, its stencil bits, and the two ways of
 * reading it back. readPixels() gives the top row first, while pixelAt() counts y from the bottom.
 */
#include "engine/render/offscreen_surface.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(OffscreenSurface, ClearedColourReadsBackTopRowFirst) {
    OffscreenSurface surface(32, 16);
    ASSERT_TRUE(surface.isValid());
    EXPECT_EQ(surface.framePixels(), Size(32, 16));

    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The bottom half green: the scissor counts from the bottom, the picture from the top.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 32, 8);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    surface.present();

    const auto pixels = surface.readPixels();
    ASSERT_EQ(pixels.size(), 32u * 16u * 4u);
    EXPECT_EQ(pixels[0], 255);  // top-left red
    EXPECT_EQ(pixels[1], 0);
    // Row 15 is the last of 16, so it starts at byte 15 * 32 * 4 = 1920.
    const std::size_t lastRow = 15u * 32u * 4u;
    EXPECT_EQ(pixels[lastRow], 0);  // bottom-left green
    EXPECT_EQ(pixels[lastRow + 1], 255);
    EXPECT_EQ(surface.pixelAt(0, 0), Color4B(0, 255, 0, 255));
    EXPECT_EQ(surface.pixelAt(31, 15), Color4B(255, 0, 0, 255));
    // x runs from 0 to 31; a point outside the surface answers transparent black.
    EXPECT_EQ(surface.pixelAt(32, 0), Color4B(0, 0, 0, 0));
}

TEST(OffscreenSurface, HasAStencilBufferAndResizes) {
    OffscreenSurface surface(16, 16);
    ASSERT_TRUE(surface.isValid());
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(stencilBits, 8);

    surface.resize(40, 24);
    EXPECT_EQ(surface.framePixels(), Size(40, 24));
    glViewport(0, 0, 40, 24);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // This is the last pixel of the new size and lies outside the old 16 by 16, so it shows that
    // the buffer really grew.
    EXPECT_EQ(surface.pixelAt(39, 23), Color4B(0, 0, 255, 255));
}

}  // namespace
}  // namespace engine
