/*
 * Checks labels by measuring them and by drawing them into the fixture's offscreen frame and
 * counting pixels. Most checks compare ink inside a box of design points with ink outside it, with
 * y growing upwards. Others follow the glyph atlas behind the labels: its pages, its generation
 * and its reuse from frame to frame or from one GL context to the next. Each draw clears the frame
 * first, so a frame read back holds just the nodes of the last draw.
 */
#include "engine/text/label.h"

#include <fstream>

#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/utf8.h"
#include "text_fixture.h"

namespace engine::text_testing {
namespace {

constexpr float kSize = 24;

// Anchors the label at its lower left corner, so that the position plus contentSize is the exact
// box its ink must stay in. Dimensions of zero leave the text unbounded.
Label* placed(std::string_view text, Vec2 at, Size dimensions = {}, HAlign h = HAlign::Left, VAlign v = VAlign::Top) {
    Label* label = Label::create(text, {"", kSize}, dimensions, h, v);
    label->setAnchorPoint({0, 0});
    label->setPosition(at);
    return label;
}

using LabelTest = TextTest;

TEST_F(LabelTest, ChineseTextInksItsOwnBoxInItsColourAndNothingElse) {
    Label* label = placed("四人麻将", {20, 30});
    label->setTextColor({255, 0, 0, 255});
    const Size size = label->contentSize();
    // Each of the four characters is as wide as the font size, so about 96 points.
    EXPECT_NEAR(size.width, 4 * kSize, 2);
    EXPECT_GT(size.height, kSize);
    EXPECT_LT(size.height, 2 * kSize);
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_EQ(label->inspectText(), "四人麻将");

    draw({label});
    const Frame f = frame();
    const Rect box(20, 30, size.width, size.height);
    EXPECT_GT(f.ink(box), 200);
    EXPECT_EQ(f.ink(box, true), 0);
    // Each of the four characters has ink of its own.
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(f.ink({20 + i * kSize, 30, kSize, size.height}), 30) << i;
    // Premultiplied red: no other channel, and never more red than coverage.
    EXPECT_EQ(f.count(box, false, [](Color4B c) { return c.g > 0 || c.b > 0 || c.r > c.a; }), 0);
    // Fully covered pixels must exist as well, or faint ink alone would satisfy the check above.
    EXPECT_GT(f.count(box, false, [](Color4B c) { return c.r == 255; }), 20);
}

TEST_F(LabelTest, ASecondContextDrawsTheSameGlyphsAfterTheFirstIsShutDown) {
    // The first context draws and caches the glyphs; the second must not reuse pages made in the first.
    const auto inkOfOneDrawing = [this] {
        draw({placed("四人麻将", {20, 30})});
        return frame().ink({0, 0, kWidth, kHeight});
    };
    const int first = inkOfOneDrawing();
    ASSERT_GT(first, 200);
    Director::instance().shutdown();
    // Pooled objects are released here, while the first surface still exists, because they may
    // hold GL objects of its context.
    FramePool::drain();
    Director::instance().attach(nullptr);
    // Destroys the old surface before the new one is built. The assignment alone would construct
    // the second while the first was still alive.
    surface_.reset();
    surface_ =
        std::make_unique<OffscreenSurface>(static_cast<int>(kWidth * kScale), static_cast<int>(kHeight * kScale));
    ASSERT_TRUE(surface_->isValid());
    Director::instance().attach(surface_.get());
    // Set again as in the fixture's SetUp, so that both drawings have the same scale and their ink
    // counts can be compared exactly.
    Director::instance().setDesignResolution({kWidth, kHeight}, ResolutionPolicy::ExactFit);
    EXPECT_EQ(inkOfOneDrawing(), first);
}

TEST_F(LabelTest, DisplayedOpacityCascadesFromTheParent) {
    Node* parent = Node::create();
    parent->setCascadeOpacity(true);
    Label* label = placed("中", {10, 10});
    parent->addChild(label);
    parent->setOpacity(128);
    draw({parent});
    const Frame f = frame();
    EXPECT_GT(f.ink({0, 0, kWidth, kHeight}), 20);
    // An opaque label under a parent of opacity 128 shows alpha 255 * 128 / 255 = 128. The limits
    // 127 and 129 leave one step for rounding.
    EXPECT_EQ(f.count({0, 0, kWidth, kHeight}, false, [](Color4B c) { return c.a > 129; }), 0);
    // Red equal to alpha shows that the colour was scaled along with the opacity, as premultiplied
    // pixels need.
    EXPECT_GT(f.count({0, 0, kWidth, kHeight}, false, [](Color4B c) { return c.a >= 127 && c.r == c.a; }), 10);
}

// A text, the width in points it is wrapped at (0 for no limit) and the number of lines expected.
struct WrapCase {
    const char* text;
    float width;
    int lines;
};

TEST_F(LabelTest, WrapsAtTheWidthIntoTheRightNumberOfLines) {
    // A width of 3 * 24 + 2 = 74 holds three characters of 24 points with 2 to spare, so ten
    // characters make 3 + 3 + 3 + 1, four lines. The last case has fourteen characters at six a
    // line: 6 + 6 + 2, three lines.
    const WrapCase cases[] = {
        {"一二三四五六七八九十", 0, 1},
        {"一二三四五六七八九十", 3 * kSize + 2, 4},
        {"一二三四五六七八九十", 5 * kSize + 2, 2},
        {"上\n下", 0, 2},
        {"the quick brown fox", 7 * kSize, 2},
        {"欢迎来到四人麻将，祝您好运！", 6 * kSize + 2, 3},
    };
    // The height of a single line is measured rather than assumed, since it depends on the font
    // and is more than the font size.
    const float oneLine = placed("一", {})->contentSize().height;
    for (const WrapCase& c : cases) {
        Label* label = placed(c.text, {}, {c.width, 0});
        EXPECT_EQ(label->lineCount(), c.lines) << c.text;
        EXPECT_NEAR(label->contentSize().height, oneLine * c.lines, 1.0f) << c.text;
        if (c.width > 0) {
            // A limited label takes the limit itself as its width, not that of its widest line: 74
            // here, though three characters fill about 72.
            EXPECT_EQ(label->contentSize().width, c.width);
        }
    }
}

TEST_F(LabelTest, WrappedLinesStayInsideTheWidth) {
    Label* label = placed("一二三四五六七八九十", {0, 0}, {3 * kSize + 2, 0});
    draw({label});
    const Frame f = frame();
    EXPECT_EQ(f.ink({0, 0, 3 * kSize + 2, kHeight}, true), 0);
    // Four lines of ink, the last holding one character.
    const float line = label->contentSize().height / 4;
    // With y upwards the first line is the topmost quarter, starting at 3 * line, and the fourth
    // starts at 0.
    EXPECT_GT(f.ink({0, 3 * line, 3 * kSize, line}), 100);
    EXPECT_GT(f.ink({0, 0, kSize, line}), 20);
    // Starts one point past the single character, so that its soft edge is not counted.
    EXPECT_EQ(f.ink({kSize + 1, 0, 2 * kSize, line}), 0);
}

TEST_F(LabelTest, AHeightClipsWhatDoesNotFit) {
    const float line = placed("一", {})->contentSize().height;
    // Two characters fit the width of 50 points, so six make three lines, while the height has
    // room for one and a half.
    Label* label = placed("一二三四五六", {10, 10}, {2 * kSize + 2, line * 1.5f});
    // Lines that are cut off still count, and the size stays the box that was asked for.
    EXPECT_EQ(label->lineCount(), 3);
    EXPECT_EQ(label->contentSize(), Size(2 * kSize + 2, line * 1.5f));
    draw({label});
    const Frame f = frame();
    const Rect box(10, 10, 2 * kSize + 2, line * 1.5f);
    EXPECT_GT(f.ink(box), 100);
    // The line that fits only in part is cut at the edge of the box and does not spill over it.
    EXPECT_EQ(f.ink(box, true), 0);
}

struct AlignCase {
    HAlign h;
    VAlign v;
    float centreX;  // where the ink's centre should be, in a 200 x 100 box
    float centreY;
};

TEST_F(LabelTest, AlignsInsideItsDimensions) {
    // The centres are half a character, 12 points, from the chosen edges: Left and Top give (12,
    // 88), Right and Bottom (188, 12).
    const AlignCase cases[] = {
        {HAlign::Left, VAlign::Top, kSize / 2, 100 - kSize / 2},
        {HAlign::Center, VAlign::Center, 100, 50},
        {HAlign::Right, VAlign::Bottom, 200 - kSize / 2, kSize / 2},
    };
    for (const AlignCase& c : cases) {
        Label* label = placed("口", {0, 0}, {200, 100}, c.h, c.v);
        draw({label});
        const Rect ink = frame().inkBounds();
        // The tolerances take up the glyph's own margins. The vertical one is larger because a
        // line is higher than the font size.
        EXPECT_NEAR(ink.midX(), c.centreX, 4) << static_cast<int>(c.h);
        EXPECT_NEAR(ink.midY(), c.centreY, 6) << static_cast<int>(c.v);
    }
}

TEST_F(LabelTest, OutlineAndShadowWidenTheInk) {
    Label* plain = placed("中", {40, 40});
    draw({plain});
    // The bounds of the undecorated glyph are the reference for the outlined and the shadowed one,
    // which stand at the same position.
    const Rect bare = frame().inkBounds();

    Label* outlined = placed("中", {40, 40});
    outlined->setTextColor({255, 0, 0, 255});
    outlined->enableOutline({0, 0, 255, 255}, 2);
    draw({outlined});
    const Frame o = frame();
    const Rect ring = o.inkBounds();
    // An outline of 2 points grows the ink by 2 on each side, so the left edge moves down in x and
    // the top edge up in y.
    EXPECT_NEAR(ring.minX(), bare.minX() - 2, 1);
    EXPECT_NEAR(ring.maxY(), bare.maxY() + 2, 1);
    EXPECT_GT(o.count(ring, false, [](Color4B c) { return c.b > 200 && c.r == 0; }), 20);   // the ring
    EXPECT_GT(o.count(ring, false, [](Color4B c) { return c.r == 255 && c.b == 0; }), 20);  // the fill over it

    Label* shadowed = placed("中", {40, 40});
    shadowed->enableShadow({0, 255, 0, 255}, {6, -6});
    draw({shadowed});
    const Frame s = frame();
    const Rect cast = s.inkBounds();
    // The shadow's offset is (6, -6), to the right and down, so just the right and bottom edges
    // move.
    EXPECT_NEAR(cast.maxX(), bare.maxX() + 6, 1);
    EXPECT_NEAR(cast.minY(), bare.minY() - 6, 1);
    // Asking for no red leaves out the glyph itself, whose default colour has red in it.
    EXPECT_GT(s.count(cast, false, [](Color4B c) { return c.g == 255 && c.r == 0; }), 20);
}

TEST_F(LabelTest, AMissingOrBrokenFontIsReportedOnceAndShowsNothing) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // label tries to load it. This file can be opened but not parsed, while the missing one cannot
    // be opened at all.
    std::ofstream(folder_ / "fonts/notes.ttf") << "not a font at all, only words";
    for (const std::string_view font : {"fonts/missing.ttf", "fonts/notes.ttf"}) {
        LogCapture log;
        Label* first = Label::create("中文", {std::string(font), kSize});
        Label* second = Label::create("中文", {std::string(font), kSize});
        draw({first, second});
        // Two labels with the same font and a draw give one line in the log, so a failed font must
        // be remembered and not reported for each label.
        EXPECT_EQ(log.count(font), 1u) << font;
        EXPECT_EQ(first->contentSize(), Size()) << font;
        EXPECT_EQ(frame().ink({0, 0, kWidth, kHeight}), 0) << font;
        // The text survives although nothing can be shown for it.
        EXPECT_EQ(second->string(), "中文");
    }
}

TEST_F(LabelTest, InvalidUtf8ShowsReplacementMarks) {
    Label* label = placed(
        "\xFF"
        "中\xE4",
        {10, 10});
    // The impossible byte and the lead byte cut off at the end become one mark each. inspectText
    // answers what is shown, while string keeps the bytes as they were given.
    EXPECT_EQ(label->inspectText(), "\uFFFD中\uFFFD");
    EXPECT_EQ(label->string(),
              "\xFF"
              "中\xE4");
    draw({label});
    EXPECT_GT(frame().ink({10, 10, label->contentSize().width, label->contentSize().height}), 50);
}

TEST_F(LabelTest, TheTitleFontDrawsToo) {
    Label* label = Label::create("四人麻将", {"fonts/title.ttf", 30});
    label->setAnchorPoint({0, 0});
    draw({label});
    EXPECT_GT(frame().ink({0, 0, label->contentSize().width, label->contentSize().height}), 200);
}

TEST_F(LabelTest, RaisingTheRefreshSignalRebuildsGlyphsOnTheNextFrame) {
    Ref<Scene> scene = Scene::create();
    Label* label = placed("刷新", {10, 10});
    scene->addChild(label);
    Director& director = Director::instance();
    director.runWithScene(scene);
    // A step of zero seconds draws the scene without moving time on, so the two pictures can
    // differ only through the refresh.
    director.step(0);
    // Tests red and not alpha, so that an opaque black background would not count as ink.
    const auto lit = [](Color4B c) { return c.r > 0; };
    const int inkBefore = frame().count({0, 0, kWidth, kHeight}, false, lit);
    EXPECT_GT(inkBefore, 100);
    GlyphAtlas& atlas = GlyphAtlas::instance();
    const unsigned before = atlas.generation();

    // As after the GL context came back: textures reloaded, then the signal.
    director.textures().reloadAll();
    LabelRefresh::raise();
    // The signal's generation moves at once. The atlas catches up during the next step, which is
    // why its own generation is compared only after that.
    EXPECT_EQ(LabelRefresh::generation(), before + 1);
    director.step(0);
    EXPECT_EQ(atlas.generation(), LabelRefresh::generation());
    // The old page must be gone, not kept beside the rebuilt one.
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(frame().count({0, 0, kWidth, kHeight}, false, lit), inkBefore);
}

TEST_F(LabelTest, ManyLabelsShareOneDrawCallAndAQuietFrameAddsNoGlyphs) {
    Node* root = Node::create();
    std::vector<Label*> labels;
    for (int i = 0; i < 60; ++i) {
        // Four columns 60 points apart and fifteen rows 8 points apart. The rows overlap, which
        // does not matter as only draw calls and quads are counted.
        Label* label =
            placed(fmt::format("第{}号 玩家", i), {static_cast<float>(i % 4) * 60, static_cast<float>(i / 4) * 8});
        // The largest red is 59 * 4 = 236, which still fits a byte. The colours differ on purpose:
        // they must not split the batch.
        label->setTextColor({static_cast<std::uint8_t>(i * 4), 200, 100, 255});
        root->addChild(label);
    }
    const FrameStats first = draw({root});
    EXPECT_EQ(first.drawCalls, 1u);
    // The shortest text has five characters with ink, a space apart, so 60 labels give at least
    // 300 quads.
    EXPECT_GE(first.quads, 60u * 5u);
    const int pages = GlyphAtlas::instance().pageCount();
    const FrameStats second = draw({root});
    EXPECT_EQ(second.drawCalls, first.drawCalls);
    EXPECT_EQ(second.quads, first.quads);
    EXPECT_EQ(GlyphAtlas::instance().pageCount(), pages);
}

TEST_F(LabelTest, AFullPageOpensAnotherAndBothDraw) {
    std::u32string many;
    // At 60 points and 2 pixels a point each glyph is about 120 pixels wide, so 120 different ones
    // are too many for one page.
    for (char32_t c = 0x4E00; c < 0x4E00 + 120; ++c)
        many.push_back(c);
    Label* crowd = Label::create(encodeUtf8(many), {"", 60});
    GlyphAtlas& atlas = GlyphAtlas::instance();
    // Creating the label already fills the atlas, before anything is drawn.
    ASSERT_GE(atlas.pageCount(), 2);
    // Quads of different pages cannot share a draw call, so one call a page is the least possible.
    EXPECT_EQ(draw({crowd}).drawCalls, static_cast<std::uint32_t>(atlas.pageCount()));

    // The last character lies on the newest page.
    Label* last = placed(encodeUtf8(many.substr(many.size() - 1)), {10, 10});
    // Back to the crowd's size, since placed made the label at 24 points and a glyph of another
    // size is another picture.
    last->setFont({"", 60});
    draw({last});
    EXPECT_GT(frame().ink({10, 10, last->contentSize().width, last->contentSize().height}), 200);
}

}  // namespace
}  // namespace engine::text_testing
