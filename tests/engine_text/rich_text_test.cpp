/*
 * Builds texts from tagged runs, pictures and line breaks, then checks how they are laid out and
 * coloured. Elements flow one after the other on shared lines, so the expected widths are sums
 * over the elements. The drawing checks cut the frame into boxes at those sums and count the
 * pixels of one colour in each. Characters are as wide as their font size, which makes the boxes
 * easy to work out.
 */
#include "engine/text/rich_text.h"

#include "engine/render/texture.h"
#include "engine/text/label.h"
#include "text_fixture.h"

namespace engine::text_testing {
namespace {

constexpr float kSize = 30;
constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kGreen{0, 255, 0};

// Two runs of two characters each, so either run is about 60 points wide. The tags 0 and 1 equal
// the places in the list.
RichText* twoColours() {
    RichText* text = RichText::create();
    text->pushBackElement(RichElementText::create(0, kRed, 255, "红色", "", kSize));
    text->pushBackElement(RichElementText::create(1, kGreen, 255, "绿色", "", kSize));
    text->setAnchorPoint({0, 0});
    return text;
}

// Asks for no green at all, so a pixel where the two runs blended would count for neither colour.
bool isRed(Color4B c) {
    return c.r > 0 && c.g == 0;
}
bool isGreen(Color4B c) {
    return c.g > 0 && c.r == 0;
}

using RichTextTest = TextTest;

TEST_F(RichTextTest, RunsOfTwoColoursStandSideBySideOnOneLine) {
    RichText* text = twoColours();
    const Size size = text->contentSize();
    EXPECT_NEAR(size.width, 4 * kSize, 2);
    EXPECT_EQ(text->lineCount(), 1);
    EXPECT_EQ(text->inspectText(), "红色绿色");
    EXPECT_EQ(text->elementByTag(1), text->elements()[1].get());

    text->setPosition(10, 10);
    draw({text});
    const Frame f = frame();
    // The runs meet at x = 10 + 60 = 70: red has 10 to 70 and green 70 to 130.
    const Rect left(10, 10, 2 * kSize, size.height), right(10 + 2 * kSize, 10, 2 * kSize, size.height);
    EXPECT_GT(f.count(left, false, isRed), 100);
    EXPECT_EQ(f.count(left, false, isGreen), 0);
    EXPECT_GT(f.count(right, false, isGreen), 100);
    EXPECT_EQ(f.count(right, false, isRed), 0);
    EXPECT_EQ(f.ink({10, 10, size.width, size.height}, true), 0);
}

TEST_F(RichTextTest, AWidthLimitWrapsAcrossRunsAndBreaksStartLines) {
    RichText* text = twoColours();
    const float oneLine = text->contentSize().height;
    // 92 points hold three characters of 30, so the break falls inside the green run and not
    // between the elements.
    text->setWidthLimit(3 * kSize + 2);
    EXPECT_EQ(text->lineCount(), 2);
    EXPECT_NEAR(text->contentSize().height, 2 * oneLine, 1);
    EXPECT_EQ(text->contentSize().width, 3 * kSize + 2);
    draw({text});
    // The second line holds the last green character alone.
    const Frame f = frame();
    EXPECT_GT(f.count({0, 0, kSize, oneLine}, false, isGreen), 30);
    // Leaves 2 points free at the top, so that ink of the first line reaching down to the border
    // is not counted.
    EXPECT_EQ(f.ink({kSize + 1, 0, 3 * kSize, oneLine - 2}), 0);

    // Zero lifts the limit, so the second line that follows comes from the inserted break alone.
    text->setWidthLimit(0);
    text->insertElement(RichElementNewLine::create(5), 1);
    EXPECT_EQ(text->lineCount(), 2);
    EXPECT_EQ(text->inspectText(), "红色\n绿色");
    // The argument is a place in the list and not a tag: the line break has tag 5 and stands at
    // place 1.
    text->removeElement(1);
    EXPECT_EQ(text->lineCount(), 1);
}

TEST_F(RichTextTest, ElementOpacityAndSizeApply) {
    RichText* text = RichText::create();
    text->setAnchorPoint({0, 0});
    text->pushBackElement(RichElementText::create(0, {255, 255, 255}, 100, "小", "", 20));
    text->pushBackElement(RichElementText::create(1, {255, 255, 255}, 255, "大", "", 40));
    // The widths add up with each run at its own size: 20 + 40.
    EXPECT_NEAR(text->contentSize().width, 60, 2);
    draw({text});
    const Frame f = frame();
    // The first run has opacity 100, and 101 leaves one step for rounding.
    EXPECT_EQ(f.count({0, 0, 20, kHeight}, false, [](Color4B c) { return c.a > 101; }), 0);
    EXPECT_GT(f.count({20, 0, 40, kHeight}, false, [](Color4B c) { return c.a == 255; }), 50);
}

TEST_F(RichTextTest, APictureStandsOnTheBaselineBetweenRuns) {
    constexpr int kSide = 10;  // points; the picture holds two pixels a point
    std::vector<std::uint8_t> blue;
    // 10 * 10 points at 4 pixels a point make 400 pixels, a square of 20 by 20.
    for (int i = 0; i < kSide * kSide * 4; ++i)
        blue.insert(blue.end(), {0, 0, 255, 255});
    Director::instance().textures().add("blue.png", *Image::fromPixels(kSide * 2, kSide * 2, std::move(blue)));

    RichText* text = RichText::create();
    text->setAnchorPoint({0, 0});
    text->pushBackElement(RichElementText::create(0, kRed, 255, "左", "", kSize));
    text->pushBackElement(RichElementImage::create(1, {255, 255, 255}, 255, "blue.png"));
    text->pushBackElement(RichElementText::create(2, kGreen, 255, "右", "", kSize));
    EXPECT_NEAR(text->contentSize().width, 2 * kSize + kSide, 2);
    // A picture adds width but no character to the text.
    EXPECT_EQ(text->inspectText(), "左右");
    draw({text});
    const Frame f = frame();
    const auto isBlue = [](Color4B c) { return c.b == 255 && c.r == 0 && c.g == 0; };
    // The exact 400 holds only if the picture is drawn unscaled and on whole pixels, from x 30 to
    // 40.
    EXPECT_EQ(f.count({kSize, 0, kSide, kHeight}, false, isBlue), kSide * kSide * 4);
    EXPECT_EQ(f.count({0, 0, kSize, kHeight}, false, isBlue), 0);
    EXPECT_GT(f.count({kSize + kSide, 0, kSize, kHeight}, false, isGreen), 50);
}

}  // namespace
}  // namespace engine::text_testing
