/*
 * Text commands go through Driver::run against a small scene drawn on an offscreen surface, and
 * the JSON replies are compared with what the scene, its listeners and the application saw. The
 * fixture builds the scene with one node covering another, a hidden branch and a red corner, then
 * runs a first frame before any command. Positions in commands and replies are frame pixels from
 * the top left, while nodes and touches use design points with y up, so many expected values are
 * conversions between the two. The director is shared by all tests and is shut down after each.
 */
#include "engine/drive/driver.h"

#include <filesystem>
#include <fstream>

#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include "engine/io/audio.h"
#include "engine/io/files.h"
#include "engine/render/offscreen_surface.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_field.h"

namespace engine {
namespace {

// Half the design size, so that frame pixels and points differ.
constexpr int kFrameWidth = 360;
constexpr int kFrameHeight = 640;
constexpr int kSceneTag = 3872;

// Counts the lifecycle calls, so a test can tell that a command reached the application exactly
// once.
class CountingApplication : public Application {
public:
    bool onLaunched() override { return true; }
    void onBackground() override { ++backgrounds; }
    void onForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

// Its text mixes Chinese characters with double quotes, so the reply parses only if the driver
// escapes the quotes and keeps the UTF-8 bytes.
class Caption : public Node {
public:
    std::string inspectText() const override { return "东风 \"east\""; }
    std::string inspectPicture() const override { return "21.png"; }
};

/// What a node's touch listener saw, in design points.
struct Touches {
    int began = 0;
    int moved = 0;
    int ended = 0;
    Vec2 first;
    Vec2 last;
};

// Adds a swallowing touch listener to the node. It claims a touch only when the point lies inside
// the node's own rectangle; returning false leaves the touch to the listeners behind. The
// callbacks keep a reference to seen, which must outlive the listener.
void watch(Node* node, Touches& seen) {
    TouchListener* listener = TouchListener::create();
    listener->swallowTouches = true;
    listener->onBegan = [node, &seen](Touch* touch, Event*) {
        const Size size = node->contentSize();
        if (!Rect(0, 0, size.width, size.height).contains(node->convertToNodeSpace(touch->location()))) return false;
        ++seen.began;
        seen.first = seen.last = touch->location();
        return true;
    };
    listener->onMoved = [&seen](Touch* touch, Event*) {
        ++seen.moved;
        seen.last = touch->location();
    };
    listener->onEnded = [&seen](Touch* touch, Event*) {
        ++seen.ended;
        seen.last = touch->location();
    };
    Director::instance().events().addListener(listener, node);
}

// The rectangle's origin is a position in the parent's space, so a child at (0, 0) starts at the
// parent's corner. A negative z puts the child behind its parent.
Node* box(Node* parent, const char* name, Rect rect, int z = 0) {
    Node* node = Node::create();
    node->setName(name);
    node->setPosition(rect.origin);
    node->setContentSize(rect.size);
    parent->addChild(node, z);
    return node;
}

class DriverTest : public ::testing::Test {
protected:
    // The last argument, 0, keeps a driver already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override {
        ASSERT_TRUE(surface.isValid());
        Director& director = Director::instance();
        director.attach(&surface);
        // 720 x 1280 points on a 360 x 640 frame gives the same scale both ways: one pixel is two
        // points.
        director.setDesignResolution({720, 1280}, ResolutionPolicy::FixedWidth);
        scene = Scene::create();
        scene->setTag(kSceneTag);
        target = box(scene, "Target", {100, 100, 200, 100});
        target->setTag(405);
        target->setOpacity(128);
        box(target, "Shadow", {0, 0, 10, 10}, -1);
        // Spans x 50 to 350 and y 50 to 250, so it encloses the target's 100 to 300 by 100 to 200,
        // and z 1 places it in front.
        cover = box(scene, "Cover", {50, 50, 300, 200}, 1);
        Node* hidden = box(scene, "Hidden", {0, 0, 10, 10});
        hidden->setVisible(false);
        // Visible in itself but below a hidden parent, so the tree test shows that a hidden node
        // takes its whole branch with it.
        box(hidden, "InsideHidden", {0, 0, 10, 10});
        auto* caption = make<Caption>();
        caption->setName("Caption");
        scene->addChild(caption);
        // A red corner at the frame's top right, for the pictures.
        Node* corner = ColorLayer::create({255, 0, 0, 255}, {100, 100});
        corner->setName("Corner");
        // 620 + 100 = 720 and 1180 + 100 = 1280, so the square ends exactly at the design area's
        // top right.
        corner->setPosition(620, 1180);
        scene->addChild(corner);
        watch(target, targetTouches);
        watch(cover, coverTouches);
        director.runWithScene(scene);
        director.step(Driver::kFrameSeconds);
    }
    void TearDown() override { Director::instance().shutdown(); }

    // Runs one command and checks what holds for any reply, good or bad: it is a single line of
    // JSON, an object with an "ok" member. The tests can then read "ok" without checking for it
    // again.
    rapidjson::Document run(std::string_view command) {
        const std::string reply = driver.run(command);
        EXPECT_EQ(reply.find('\n'), std::string::npos) << reply;
        rapidjson::Document json;
        json.Parse(reply.c_str());
        EXPECT_FALSE(json.HasParseError()) << reply;
        EXPECT_TRUE(json.IsObject() && json.HasMember("ok")) << reply;
        return json;
    }
    bool ok(std::string_view command) {
        const rapidjson::Document json = run(command);
        return json.IsObject() && json["ok"].GetBool();
    }

    OffscreenSurface surface{kFrameWidth, kFrameHeight};
    CountingApplication application;
    Driver driver;
    // These pointers are used until TearDown shuts the director down. The touch records below are
    // referenced by the listeners and, as members, last beyond that.
    Scene* scene = nullptr;
    Node* target = nullptr;
    Node* cover = nullptr;
    Touches targetTouches;
    Touches coverTouches;
};

// Covers unknown commands, missing or malformed arguments, and well-formed commands that fail when
// carried out. The messages are matched as substrings, so an error may say more than the text
// listed here.
TEST_F(DriverTest, BadCommandsGetAClearError) {
    const struct {
        const char* command;
        const char* error;
    } cases[] = {
        {"jump", "unknown command: jump"},
        {"", "empty command"},
        {"step", "step needs a number of frames"},
        {"step -1", "step needs a number of frames"},
        {"step 2x", "step needs a number of frames"},
        {"tap", "tap needs a path"},
        {"tap Nowhere", "no visible node at Nowhere"},
        {"tap Hidden", "no visible node at Hidden"},
        {"drag Target 5", "drag needs a path and a distance"},
        {"type", "type needs a path and a text"},
        {"type Target 张三", "no text box took the focus at Target"},
        {"shot", "shot needs a file"},
        {"shot /nonexistent-folder/x.png", "cannot write /nonexistent-folder/x.png"},
    };
    for (const auto& c : cases) {
        const rapidjson::Document json = run(c.command);
        ASSERT_TRUE(json.IsObject()) << c.command;
        EXPECT_FALSE(json["ok"].GetBool()) << c.command;
        ASSERT_TRUE(json.HasMember("error") && json["error"].IsString()) << c.command;
        EXPECT_THAT(json["error"].GetString(), ::testing::HasSubstr(c.error)) << c.command;
    }
}

// The reply's "frame" is the director's running count, not the number of frames just stepped.
TEST_F(DriverTest, StepAdvancesTheClockByWholeFrames) {
    const std::uint64_t before = Director::instance().frameCount();
    const rapidjson::Document json = run("step 30");
    ASSERT_TRUE(json["ok"].GetBool());
    EXPECT_EQ(json["frame"].GetUint64(), before + 30);
    EXPECT_EQ(Director::instance().frameCount(), before + 30);
}

TEST_F(DriverTest, TreeListsVisibleNodesInDrawingOrderWithFrameRectangles) {
    const rapidjson::Document json = run("tree");
    ASSERT_TRUE(json["ok"].GetBool());
    EXPECT_EQ(json["scene_tag"].GetInt(), kSceneTag);
    const auto& nodes = json["nodes"].GetArray();
    std::vector<std::string> names;
    for (const auto& node : nodes)
        names.emplace_back(node["name"].GetString());
    // The shadow (z -1) draws before its parent; the cover (z 1) after everything at 0; nothing hidden.
    EXPECT_THAT(names, ::testing::ElementsAre("", "Shadow", "Target", "Caption", "Corner", "Cover"));

    auto index = [&](std::string_view name) {
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    // "parent" is an index into this same list, with -1 for the scene. Since drawing order puts
    // the shadow at 1 and its parent at 2, a parent can come after its child.
    EXPECT_EQ(nodes[0]["parent"].GetInt(), -1);
    EXPECT_EQ(nodes[index("Shadow")]["parent"].GetInt(), index("Target"));
    EXPECT_EQ(nodes[index("Cover")]["parent"].GetInt(), 0);

    const auto& targetNode = nodes[index("Target")];
    EXPECT_EQ(targetNode["tag"].GetInt(), 405);
    EXPECT_EQ(targetNode["opacity"].GetInt(), 128);
    // (100, 100) 200 x 100 points, y up, is (50, 540) 100 x 50 frame pixels from the top.
    const auto& rect = targetNode["rect"].GetArray();
    ASSERT_EQ(rect.Size(), 4u);
    EXPECT_EQ(rect[0].GetInt(), 50);
    // The target's upper edge is at y 100 + 100 = 200, which is 1280 - 200 = 1080 points from the
    // top, or 540 pixels.
    EXPECT_EQ(rect[1].GetInt(), 540);
    EXPECT_EQ(rect[2].GetInt(), 100);
    EXPECT_EQ(rect[3].GetInt(), 50);
    // A node that has no text leaves the member out instead of sending an empty string.
    EXPECT_FALSE(targetNode.HasMember("text"));

    const auto& caption = nodes[index("Caption")];
    EXPECT_STREQ(caption["text"].GetString(), "东风 \"east\"");
    EXPECT_STREQ(caption["picture"].GetString(), "21.png");
}

TEST_F(DriverTest, TapGoesThroughHitTestingSoACoveredNodeMissesIt) {
    // The command succeeds although the cover takes the touch: "ok" means the tap was delivered at
    // the node's centre, not that the named node received it.
    EXPECT_TRUE(ok("tap Target"));
    EXPECT_EQ(targetTouches.began, 0);
    EXPECT_EQ(coverTouches.began, 1);
    EXPECT_EQ(coverTouches.ended, 1);

    cover->setVisible(false);
    const rapidjson::Document json = run("tap #405");
    ASSERT_TRUE(json["ok"].GetBool());
    EXPECT_EQ(targetTouches.began, 1);
    EXPECT_EQ(targetTouches.ended, 1);
    // At the centre: (200, 150) points.
    EXPECT_FLOAT_EQ(targetTouches.first.x, 200);
    EXPECT_FLOAT_EQ(targetTouches.first.y, 150);
    // In frame pixels the same point is 200 / 2 = 100 across and (1280 - 150) / 2 = 565 down.
    EXPECT_EQ(json["at"][0].GetInt(), 100);
    EXPECT_EQ(json["at"][1].GetInt(), 565);
}

TEST_F(DriverTest, DragMovesByFramePixelsOverTenFrames) {
    cover->setVisible(false);
    const std::uint64_t before = Director::instance().frameCount();
    EXPECT_TRUE(ok("drag Target 40 -20"));
    EXPECT_EQ(Director::instance().frameCount(), before + Driver::kDragFrames);
    // One move falls on each of the drag's frames, and the press and release add no frames of
    // their own.
    EXPECT_EQ(targetTouches.moved, Driver::kDragFrames);
    EXPECT_EQ(targetTouches.ended, 1);
    // Frame pixels are half points here, and up the frame is up in design space.
    EXPECT_NEAR(targetTouches.last.x - targetTouches.first.x, 80, 0.01);
    // -20 pixels is upwards in the frame; at two points a pixel it becomes +40 in design space,
    // where y grows upwards.
    EXPECT_NEAR(targetTouches.last.y - targetTouches.first.y, 40, 0.01);
}

TEST_F(DriverTest, TypeReplacesTheFocusedBoxsTextWithinItsLimit) {
    TextField* field = TextField::create("名字", {});
    field->setName("Field_Name");
    field->setContentSize({300, 60});
    field->setPosition(360, 900);
    field->setString("old");
    scene->addChild(field);
    run("step 1");

    // The text runs to the end of the command, so the space inside it belongs to the text. The old
    // content must be gone, not extended.
    rapidjson::Document json = run("type Field_Name 张三 abc");
    ASSERT_TRUE(json["ok"].GetBool());
    EXPECT_EQ(field->string(), "张三 abc");
    EXPECT_STREQ(json["text"].GetString(), "张三 abc");

    field->setMaxLength(3);
    // The limit counts characters, not bytes: each of these four takes three bytes in UTF-8, and
    // the first three characters are kept whole.
    json = run("type Field_Name 一二三四");
    ASSERT_TRUE(json["ok"].GetBool());
    EXPECT_EQ(field->string(), "一二三");
}

TEST_F(DriverTest, BackAndLifecycleReachTheClient) {
    int backs = 0;
    KeyboardListener* keys = KeyboardListener::create();
    // The comparison adds 1 for the back key and 0 for any other, so other keys do not disturb the
    // count.
    keys->onPressed = [&](KeyCode key, Event*) { backs += key == KeyCode::Back; };
    Director::instance().events().addListener(keys, scene);
    int foregroundEvents = 0;
    CustomListener* foreground =
        Director::instance().events().addCustomListener(kForegroundEvent, [&](CustomEvent*) { ++foregroundEvents; });

    EXPECT_TRUE(ok("back"));
    EXPECT_TRUE(ok("background"));
    EXPECT_TRUE(ok("foreground"));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(application.backgrounds, 1);
    EXPECT_EQ(application.foregrounds, 1);
    EXPECT_EQ(foregroundEvents, 1);
    // This listener was added without a node, and its callback refers to a local variable, so it
    // is removed before the test returns.
    Director::instance().events().removeListener(foreground);
}

// Takes the same scene upright and turned. A turned scene's picture swaps width and height, and
// the red corner moves from the top right to the top left.
TEST_F(DriverTest, ShotIsTurnedUprightForATurnedScene) {
    const auto folder = std::filesystem::temp_directory_path() / ("driver_shot_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Reads the pixel as a 32-bit value, so the surface must have four bytes a pixel. The
    // conversion to RGBA32 below ensures that, whatever format the PNG was loaded in.
    auto pixel = [](SDL_Surface* picture, int x, int y) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_LockSurface(picture);
        const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * picture->format->BytesPerPixel), picture->format, &r, &g,
                   &b);
        SDL_UnlockSurface(picture);
        return Color4B{r, g, b, 255};
    };
    const Color4B red{255, 0, 0, 255};
    const struct {
        bool turned;
        int width, height;
        int redX, redY;  // where the frame's top-right corner lands
    } cases[] = {{false, kFrameWidth, kFrameHeight, kFrameWidth - 5, 5}, {true, kFrameHeight, kFrameWidth, 5, 5}};
    // The red square is 100 points, or 50 pixels, on a side, so a sample 5 pixels in from the
    // corner is well inside it.
    for (const auto& c : cases) {
        scene->setTurned(c.turned);
        const std::string file = (folder / (c.turned ? "turned.png" : "upright.png")).string();
        const rapidjson::Document json = run("shot " + file);
        ASSERT_TRUE(json["ok"].GetBool()) << file;
        EXPECT_EQ(json["width"].GetInt(), c.width);
        EXPECT_EQ(json["height"].GetInt(), c.height);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << file;
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        EXPECT_EQ(picture->w, c.width);
        EXPECT_EQ(picture->h, c.height);
        EXPECT_EQ(pixel(picture, c.redX, c.redY), red) << file;
        // The centre must not be red, or a picture filled with red would pass too.
        EXPECT_NE(pixel(picture, c.width / 2, c.height / 2), red) << file;
        SDL_FreeSurface(picture);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(DriverTest, LogHandsOutSoundsAndHostCallsOnce) {
    std::vector<std::string> calls = {"openUrl https://example.test/pay"};
    // The exchange hands over the list and leaves it empty, so a second request gets nothing. The
    // callback refers to the local list, which is why it is replaced at the end of the test.
    Driver::setHostCalls([&] { return std::exchange(calls, {}); });
    // A short silent sound, played on the dummy device.
    const auto folder = std::filesystem::temp_directory_path() / ("driver_log_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner scope closes the file, so all of it is on disk before it is played.
        std::ofstream wav(folder / "tap.wav", std::ios::binary);
        const std::uint32_t samples = 800;
        auto u32 = [&](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        wav << "RIFF";
        // The RIFF size counts what follows it: 36 bytes of headers and 1600 of samples, 1636 in
        // all.
        u32(36 + samples * 2);
        wav << "WAVEfmt ";
        // A 16-byte format block: PCM, one channel, 22050 samples a second, 44100 bytes a second,
        // 2 bytes a sample frame, 16 bits a sample.
        u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
        wav << "data";
        u32(samples * 2);
        for (std::uint32_t i = 0; i < samples; ++i)
            u16(0);
    }
    Files::setSearchPath({folder});
    Audio::instance().open();
    Audio::instance().playEffect("tap.wav");

    rapidjson::Document json = run("log");
    ASSERT_TRUE(json["ok"].GetBool());
    ASSERT_EQ(json["sounds"].Size(), 1u);
    EXPECT_STREQ(json["sounds"][0].GetString(), "tap.wav");
    ASSERT_EQ(json["host"].Size(), 1u);
    EXPECT_STREQ(json["host"][0].GetString(), "openUrl https://example.test/pay");

    // The second reply must be empty: reading the log also clears the sounds recorded so far.
    json = run("log");
    EXPECT_EQ(json["sounds"].Size(), 0u);
    EXPECT_EQ(json["host"].Size(), 0u);
    Driver::setHostCalls({});
    Audio::instance().close();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
