/*
 * Follows pictures from their files to the screen: sheets cut into frames, decoding put off until
 * the first draw, uploads let go and read again, and the single log line for a broken file. Tests
 * write their assets first, load them through the Director's shared caches, then call drawFrame()
 * and compare waiting(), glName() and pixels. A waiting texture has a size but no GL name. The
 * number of frames drawn matters, because pictures are let go after a count of frames. Tests that
 * move the writable directory put it back at their end.
 */
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <fmt/format.h>

#include "engine/render/nine_slice.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

std::string frameEntry(std::string_view name, std::string_view rect, bool rotated = false,
                       std::string_view offset = "{0,0}", std::string_view source = "") {
    // Builds one frame of a sheet, with its numbers in pixels. An empty source leaves the
    // sourceSize key out, and the frame's own size then serves as its original size. The arguments
    // may hold braces, since fmt reads placeholders in the format string alone.
    return fmt::format(
        "<key>{}</key><dict><key>frame</key><string>{}</string><key>offset</key><string>{}</string>"
        "<key>rotated</key>{}{}</dict>",
        name, rect, offset, rotated ? "<true/>" : "<false/>",
        source.empty() ? "" : fmt::format("<key>sourceSize</key><string>{}</string>", source));
}

std::string sheet(std::string_view frames, std::string_view picture) {
    return fmt::format(
        R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>{}</dict>)"
        R"(<key>metadata</key><dict><key>textureFileName</key><string>{}</string></dict></dict></plist>)",
        frames, picture);
}

class Sheets : public GlTest {
protected:
    /// An 8x4 pixel sheet: a red square, a blue square, and to the right a 2x4 strip that holds a 4x2
    /// picture turned clockwise (its red top row now the strip's right column, its blue bottom row the left).
    void writeSheet() {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x) {
                // Columns 0 to 3 are red and 4 to 7 blue; column 8 is the strip's blue left side
                // and column 9 its red right side.
                const Color4B c = x < 4 ? kRed : x < 8 ? kBlue : x == 8 ? kBlue : kRed;
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        writePng("Table/Playing.png", 10, 4, rgba);
        // The turned frame gives its size as it is upright, 4 by 2, though it takes 2 by 4 pixels
        // on the sheet. The trimmed frame shares the blue square's pixels and differs just in its
        // offset and source size.
        writeAsset("Table/Playing.plist",
                   sheet(frameEntry("red.png", "{{0,0},{4,4}}") + frameEntry("blue.png", "{{4,0},{4,4}}") +
                             frameEntry("turned.png", "{{8,0},{4,2}}", true) +
                             frameEntry("trimmed.png", "{{4,0},{4,4}}", false, "{2,0}", "{8,4}"),
                         "Playing.png"));
    }
    SpriteFrameCache& frames() { return Director::instance().spriteFrames(); }
};

TEST_F(Sheets, FramesComeInPointsWithThePictureBesideTheSheet) {
    writeSheet();
    ASSERT_TRUE(frames().addSheet("Table/Playing.plist"));
    EXPECT_TRUE(frames().hasSheet("Table/Playing.plist"));
    SpriteFrame* blue = frames().find("blue.png");
    ASSERT_NE(blue, nullptr);
    // Two pixels make a point, so the rect {4,0,4,4} becomes (2, 0, 2, 2), and likewise the
    // trimmed frame's offset of 2 becomes 1 and its source of 8 by 4 becomes 4 by 2.
    EXPECT_EQ(blue->rect(), Rect(2, 0, 2, 2));
    EXPECT_EQ(blue->originalSize(), Size(2, 2));
    EXPECT_EQ(frames().find("trimmed.png")->offset(), Vec2(1, 0));
    EXPECT_EQ(frames().find("trimmed.png")->originalSize(), Size(4, 2));

    // Removing the sheet takes its frames out of the cache too, so their names can no longer be
    // found.
    frames().removeSheet("Table/Playing.plist");
    EXPECT_EQ(frames().find("blue.png"), nullptr);
    EXPECT_FALSE(frames().hasSheet("Table/Playing.plist"));
}

TEST_F(Sheets, SpritesShowTheirFrameTurnedBackUprightAndAnswerItsName) {
    writeSheet();
    ASSERT_TRUE(frames().addSheet("Table/Playing.plist"));
    // The squares touch on the sheet, so linear filtering would mix red into blue along their
    // edges once enlarged. The setting belongs to the texture, so it holds for the sheet's other
    // frames as well.
    frames().find("red.png")->texture()->setLinearFilter(false);
    // Answers null after a noted failure, because ASSERT cannot be used in a function that returns
    // a value; the caller asserts on the result.
    const auto place = [this](std::string_view name, Vec2 at) {
        Sprite* sprite = Sprite::createWithFrameName(name);
        EXPECT_NE(sprite, nullptr) << name;
        if (sprite == nullptr) return sprite;
        sprite->setAnchorPoint({0, 0});
        sprite->setScale(10);
        sprite->setPosition(at);
        scene()->addChild(sprite);
        return sprite;
    };
    Sprite* blue = place("blue.png", {0, 0});
    Sprite* turned = place("turned.png", {30, 0});
    place("trimmed.png", {0, 40});
    ASSERT_TRUE(blue && turned);
    EXPECT_EQ(turned->contentSize(), Size(2, 1));
    EXPECT_EQ(blue->inspectPicture(), "blue.png");
    drawFrame();

    EXPECT_TRUE(near(pixelAt({10, 10}), kBlue));
    // Upright, the turned picture is 2 by 1 points, scaled to 20 by 10 from (30, 0): red for y
    // from 5 to 10, blue from 0 to 5, and nothing beyond x = 50.
    EXPECT_TRUE(near(pixelAt({40, 8}), kRed));   // the picture's top row
    EXPECT_TRUE(near(pixelAt({40, 2}), kBlue));  // its bottom row
    EXPECT_TRUE(near(pixelAt({55, 5}), kBlack));
    // Trimmed: the picture sits in the right half of its untrimmed box, as its offset says.
    EXPECT_TRUE(near(pixelAt({10, 50}), kBlack));
    // The untrimmed box is 4 by 2 points, scaled to 40 by 20 from (0, 40). The offset moves the
    // picture's centre from x = 20 to 30, so it fills x from 20 to 40.
    EXPECT_TRUE(near(pixelAt({30, 50}), kBlue));
}

TEST_F(Sheets, AGivenTextureServesTheSheet) {
    // The picture named here does not exist, so the sheet can load just because a texture is
    // handed in.
    writeAsset("only.plist", sheet(frameEntry("a.png", "{{0,0},{2,2}}"), "nowhere.png"));
    Texture* texture = solidTexture({2, 2}, kGreen);
    ASSERT_TRUE(frames().addSheet("only.plist", texture));
    EXPECT_EQ(frames().find("a.png")->texture(), texture);
}

TEST_F(Sheets, PicturesFromFilesKeepTheirSizeButAreDecodedOnlyWhenFirstDrawn) {
    writeSheet();
    writeSolidPng("green.png", 6, 2, kGreen);
    {
        // The same picture as a JPEG, whose size sits in a frame header after other segments.
        SDL_Surface* png = IMG_Load((assetFolder() / "green.png").string().c_str());
        ASSERT_NE(png, nullptr);
        ASSERT_EQ(IMG_SaveJPG(png, (assetFolder() / "green.jpg").string().c_str(), 90), 0) << IMG_GetError();
        SDL_FreeSurface(png);
    }
    // Adding the sheet needs its picture's size but not its pixels: 10 by 4 pixels answer as 5 by
    // 2 points while there is no GL texture yet.
    ASSERT_TRUE(frames().addSheet("Table/Playing.plist"));
    Texture* sheetPicture = frames().find("blue.png")->texture();
    EXPECT_TRUE(sheetPicture->waiting());
    EXPECT_EQ(sheetPicture->glName(), 0u);
    EXPECT_EQ(sheetPicture->size(), Size(5, 2));

    struct Case {
        std::string_view file;
        Vec2 at;
    };
    const Case cases[] = {{"green.png", {20, 20}}, {"green.jpg", {60, 20}}};
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create(c.file);
        ASSERT_NE(sprite, nullptr) << c.file;
        EXPECT_TRUE(sprite->texture()->waiting()) << c.file;
        // 6 by 2 pixels are 3 by 1 points, known before the pixels are decoded, so layout can rely
        // on the size from the start.
        EXPECT_EQ(sprite->contentSize(), Size(3, 1)) << c.file;
        sprite->setScale(8);
        sprite->setPosition(c.at.x, c.at.y);
        scene()->addChild(sprite);
    }
    // Drawing one frame is enough to bring in the whole sheet's picture, since its frames share
    // the texture.
    Sprite* blue = Sprite::createWithFrameName("blue.png");
    blue->setScale(8);
    blue->setPosition(100, 20);
    scene()->addChild(blue);
    drawFrame();
    EXPECT_TRUE(logLines.empty());
    for (const Case& c : cases) {
        // Looked up by file name after the frame, which shows that the cached texture itself was
        // filled and not replaced by another.
        const Texture* texture = Director::instance().textures().find(c.file);
        EXPECT_FALSE(texture->waiting()) << c.file;
        EXPECT_NE(texture->glName(), 0u) << c.file;
        EXPECT_TRUE(near(pixelAt(c.at), kGreen)) << c.file;
    }
    EXPECT_FALSE(sheetPicture->waiting());
    EXPECT_TRUE(near(pixelAt({100, 20}), kBlue));
}

TEST_F(Sheets, ASceneThatReplacedAnotherLetsGoOfTheAssetPicturesItHasNotDrawnAndReadsThemAgainWhenDrawn) {
    writeSheet();
    writeSolidPng("green.png", 6, 2, kGreen);
    const std::string before = Files::writableDirectory();
    // Files under the writable directory count as downloads, although this one lies inside the
    // asset folder. The setting is global, so the old value is kept and restored at the end.
    Files::setWritableDirectory(assetFolder() / "downloads");
    writeSolidPng("downloads/fetched.png", 4, 4, kRed);
    ASSERT_TRUE(frames().addSheet("Table/Playing.plist"));
    const auto place = [](Node* parent, Sprite* sprite, Vec2 at) {
        ASSERT_NE(sprite, nullptr);
        sprite->setScale(8);
        sprite->setPosition(at.x, at.y);
        parent->addChild(sprite);
    };
    place(scene(), Sprite::create("green.png"), {20, 20});
    place(scene(), Sprite::createWithFrameName("blue.png"), {60, 20});
    place(scene(), Sprite::create((assetFolder() / "downloads/fetched.png").string()), {100, 20});
    drawFrame();
    // Bare pointers: the test relies on the cache keeping the texture objects after the sprites
    // that drew them have gone with their scene.
    const Texture* green = Director::instance().textures().find("green.png");
    const Texture* sheetPicture = frames().find("blue.png")->texture();
    const Texture* fetched = Director::instance().textures().find((assetFolder() / "downloads/fetched.png").string());
    ASSERT_TRUE(green && fetched);
    for (const Texture* texture : {green, sheetPicture, fetched})
        ASSERT_FALSE(texture->waiting());

    // The next scene draws another frame of the same sheet only.
    Scene* next = Scene::create();
    place(next, Sprite::createWithFrameName("red.png"), {60, 20});
    Director::instance().replaceScene(next);
    // The letting go comes with the new scene's sixtieth frame. After 59 the green picture is
    // still loaded; the single drawFrame() below tips it over.
    for (int i = 0; i < 59; ++i)
        drawFrame();
    EXPECT_FALSE(green->waiting()) << "let go before the scene had run for a moment";
    drawFrame();
    EXPECT_TRUE(green->waiting());
    EXPECT_EQ(green->glName(), 0u);
    // The size outlives the upload, so a sprite made later from this texture is still laid out
    // properly.
    EXPECT_EQ(green->size(), Size(3, 1));
    EXPECT_FALSE(sheetPicture->waiting()) << "the running scene draws from it";
    EXPECT_FALSE(fetched->waiting()) << "a download cannot be read again from the asset folders";

    // Drawn again, it is read from its file as on its first draw.
    place(next, Sprite::create("green.png"), {20, 20});
    // One frame is enough, as this picture is read while it is drawn and not in the background.
    drawFrame();
    EXPECT_FALSE(green->waiting());
    EXPECT_TRUE(near(pixelAt({20, 20}), kGreen));
    EXPECT_TRUE(near(pixelAt({60, 20}), kRed));
    EXPECT_TRUE(logLines.empty());
    Files::setWritableDirectory(before);
}

TEST_F(Sheets, APictureReadInTheBackgroundShowsOnceItHasComeAndIsLetGoWhenIdle) {
    writeSheet();
    ASSERT_TRUE(frames().addSheet("Table/Playing.plist"));
    Texture* sheetPicture = frames().find("blue.png")->texture();
    // Set before the first draw, because that draw is what starts the reading.
    sheetPicture->setReadInBackground(true);
    Sprite* blue = Sprite::createWithFrameName("blue.png");
    blue->setScale(8);
    blue->setPosition(60, 20);
    scene()->addChild(blue);
    box(scene(), {{0, 0}, {10, 10}}, kRed, -1);  // drawn beside it, not held up by it

    // Frames until it has come; the ones before show nothing of it and wait for nothing.
    const auto drawUntilCome = [&](Color4B shown) {
        // The frame that asks must not wait for the result: the picture's place stays black while
        // the red box beside it is drawn as usual.
        drawFrame();
        EXPECT_TRUE(sheetPicture->waiting()) << "decoded on the frame that asked for it";
        EXPECT_TRUE(near(pixelAt({60, 20}), kBlack));
        EXPECT_TRUE(near(pixelAt({5, 5}), kRed));
        // Gives the reader time between frames, but not without end: after 500 rounds of at least
        // 2 ms, about a second, the assertion below fails instead of the test hanging.
        for (int i = 0; i < 500 && sheetPicture->waiting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            drawFrame();
        }
        ASSERT_FALSE(sheetPicture->waiting());
        // One more frame, so that the pixel is read from a frame that began with the picture in
        // place.
        drawFrame();
        EXPECT_TRUE(near(pixelAt({60, 20}), shown));
    };
    // Not drawn for a while, it gives its upload back.
    const auto idle = [&] {
        // A hidden sprite is not drawn, so its texture counts as idle even though the sprite still
        // holds it.
        blue->setVisible(false);
        // Allows 60 frames beyond kIdleFrames, as the upload need not go on the very frame the
        // limit is reached, and stops as soon as it has gone.
        for (std::uint32_t i = 0; i < Texture::kIdleFrames + 60 && !sheetPicture->waiting(); ++i)
            drawFrame();
        EXPECT_TRUE(sheetPicture->waiting());
        EXPECT_EQ(sheetPicture->glName(), 0u);
        EXPECT_EQ(sheetPicture->size(), Size(5, 2));
        blue->setVisible(true);
    };
    drawUntilCome(kBlue);
    // Drawn again, it comes again the same way.
    idle();
    drawUntilCome(kBlue);
    EXPECT_TRUE(logLines.empty());

    // One that cannot be decoded names itself once and shows nothing from then on.
    writeAsset("Table/Playing.png", "\x89PNG\r\n\x1a\n but then nothing of a picture");
    // The file was overwritten while the old upload was still in use, so that has to be let go
    // first; the next draw then reads the broken bytes.
    idle();
    // A failed read has to end the waiting as well, or the loop inside would run out and its
    // assertion fail.
    drawUntilCome(kBlack);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Playing.png"), std::string::npos) << logLines[0];
}

TEST_F(Sheets, APictureHandedDecodedServesItsSheetAtOnceAndIsLetGoLikeOneOfTheCache) {
    writeSheet();
    ASSERT_TRUE(frames().addSheet("Table/Playing.plist"));
    // Waiting at this point, as the sheet has just been added and nothing has been drawn from it.
    Texture* deferred = frames().find("blue.png")->texture();
    const auto decoded = Image::load("Table/Playing.png");
    ASSERT_NE(decoded, nullptr);
    // Handed over under the name the sheet already knows: the same texture, its frames unchanged.
    Texture* handed = Director::instance().textures().addDecoded("Table/Playing.png", *decoded);
    // The same object is filled in place, so the frames that already point to it need no change.
    EXPECT_EQ(handed, deferred);
    EXPECT_FALSE(handed->waiting());
    EXPECT_NE(handed->glName(), 0u);
    // And to a cache of its own that is gone at once, as the loading screen does: its sprite holds it.
    Ref<Sprite> elsewhere;
    {
        // This cache is gone at the end of the block. The texture lives on through the sprite,
        // which is held by a reference and never joins a scene, so nothing draws it.
        TextureCache local;
        elsewhere = Sprite::createWithTexture(local.addDecoded("Table/Playing.png", *decoded));
    }
    const Texture* kept = elsewhere->texture();
    EXPECT_FALSE(kept->waiting());

    Director::instance().replaceScene(Scene::create());
    // The same sixty frames of a new scene as for pictures the cache loads by itself.
    for (int i = 0; i < 60; ++i)
        drawFrame();
    EXPECT_TRUE(handed->waiting()) << "a new scene that did not draw it lets it go";
    EXPECT_TRUE(kept->waiting()) << "whichever cache made it";
    Sprite* blue = Sprite::createWithFrameName("blue.png");
    blue->setScale(8);
    blue->setPosition(60, 20);
    // Goes to the running scene, since the fixture's first one has been replaced.
    Director::instance().runningScene()->addChild(blue);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({60, 20}), kBlue)) << "read again from its file";
}

TEST_F(Sheets, APictureCorruptPastItsHeaderLogsOneLineWhenFirstDrawnAndShowsNothing) {
    writeSolidPng("whole.png", 4, 4, kRed);
    std::string bytes;
    {
        // Binary mode keeps the bytes as they are on platforms that translate line ends, and the
        // block closes the file before it is used further.
        std::ifstream whole(assetFolder() / "whole.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(whole), {});
    }
    ASSERT_GT(bytes.size(), 40u);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk holding the size, 33 bytes
    // in all. Cutting at 40 keeps the size readable and breaks off within the next chunk.
    writeAsset("cut.png", bytes.substr(0, 40));  // the header and the start of the pixels

    Sprite* sprite = Sprite::create("cut.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), Size(2, 2));
    sprite->setScale(10);
    sprite->setPosition(40, 40);
    scene()->addChild(sprite);
    // Nothing is logged yet: the header was good enough to make a sprite of 2 by 2 points, and the
    // damage shows first when the pixels are decoded.
    EXPECT_TRUE(logLines.empty());
    drawFrame();
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("cut.png"), std::string::npos) << logLines[0];
    EXPECT_TRUE(near(pixelAt({40, 40}), kBlack));
    // A second frame must not try and complain again, or a broken picture would fill the log at
    // the frame rate.
    drawFrame();
    EXPECT_EQ(logLines.size(), 1u);

    // A download is decoded at once: a broken one answers null, so that it can be fetched again.
    const std::string before = Files::writableDirectory();
    Files::setWritableDirectory(assetFolder() / "downloads");
    writeAsset("downloads/cut.png", bytes.substr(0, 40));
    logLines.clear();
    // The same 40 bytes that gave a sprite as an asset give null here, because a file in the
    // writable directory is decoded while it is being created.
    EXPECT_EQ(Sprite::create((assetFolder() / "downloads/cut.png").string()), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("cut.png"), std::string::npos) << logLines[0];
    writeSolidPng("downloads/whole.png", 4, 4, kRed);
    Sprite* whole = Sprite::create((assetFolder() / "downloads/whole.png").string());
    ASSERT_NE(whole, nullptr);
    // Loaded before anything is drawn, unlike a picture from the asset folder.
    EXPECT_FALSE(whole->texture()->waiting());
    Files::setWritableDirectory(before);
}

TEST_F(Sheets, BadSheetsAndPicturesLogOneLineNamingTheFileAndGiveNothing) {
    writeSolidPng("ok.png", 4, 4, kRed);
    // Unlike a file cut after its header, this one has a signature with no size behind it, so
    // creating the sprite already fails.
    writeAsset("corrupt.png", "\x89PNG\r\n\x1a\n but then nothing of a picture");
    writeAsset("bad.jpg", "\xff\xd8\xff\xe0 cut short");
    writeAsset("broken.plist", "<plist><dict><key>frames</key><dict>");
    writeAsset("badrect.plist", sheet(frameEntry("x.png", "{{0,0},{oops}}"), "ok.png"));
    writeAsset("nopicture.plist", sheet(frameEntry("y.png", "{{0,0},{2,2}}"), "absent.png"));
    writeAsset("notplist.plist", "<html></html>");

    // Pairs a load, which answers whether anything came of it, with the file its log line has to
    // name. These can differ: nopicture.plist reads well, but the complaint is about absent.png.
    struct Case {
        std::string_view file;
        std::function<bool()> load;
    };
    const Case cases[] = {
        {"missing.png", [] { return Sprite::create("missing.png") != nullptr; }},
        {"corrupt.png", [] { return Sprite::create("corrupt.png") != nullptr; }},
        {"bad.jpg", [] { return NineSlice::create("bad.jpg") != nullptr; }},
        {"missing.plist", [this] { return frames().addSheet("missing.plist"); }},
        {"broken.plist", [this] { return frames().addSheet("broken.plist"); }},
        {"badrect.plist", [this] { return frames().addSheet("badrect.plist"); }},
        {"absent.png", [this] { return frames().addSheet("nopicture.plist"); }},
        {"notplist.plist", [this] { return frames().addSheet("notplist.plist"); }},
        {"no_such_frame.png", [] { return Sprite::createWithFrameName("no_such_frame.png") != nullptr; }},
    };
    for (const Case& c : cases) {
        // Starts from an empty log, so that exactly one line can be demanded of each load.
        logLines.clear();
        EXPECT_FALSE(c.load()) << c.file;
        ASSERT_EQ(logLines.size(), 1u) << c.file;
        EXPECT_NE(logLines[0].find(c.file), std::string::npos) << logLines[0];
    }
    // The cache remembers a bad picture: asking again answers null without another line.
    logLines.clear();
    EXPECT_EQ(Sprite::create("corrupt.png"), nullptr);
    EXPECT_TRUE(logLines.empty());
    // A sheet that fails leaves none of its frames behind, whether its rect or its picture was at
    // fault.
    EXPECT_EQ(frames().find("x.png"), nullptr);
    EXPECT_EQ(frames().find("y.png"), nullptr);
    // The good picture still loads after the failures, including the sheet with the bad rect that
    // names it.
    EXPECT_NE(Sprite::create("ok.png"), nullptr);
}

}  // namespace
}  // namespace engine::testing
