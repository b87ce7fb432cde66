// A bulletin's colour markup, as a server broadcasts it: the parser copes with any text and hands back only runs
// taken from it, and the bulletin bar takes the same text the way a received bulletin reaches it (converted
// from the servers' encoding, queued, opened, scrolled and closed) while frames are drawn.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/object.h"
#include "engine/io/files.h"
#include "engine/render/offscreen_surface.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "hall/bulletin/bulletin_logic.h"
#include "hall/bulletin/bulletin_ui.h"
#include "hall/bulletin/html_parser.h"

namespace {

constexpr int kFrameWidth = 180;
constexpr int kFrameHeight = 320;
// Coarse frames, as on a slow phone: a second of them opens the strip and lets the text run in.
constexpr float kFrame = 0.05f;
constexpr int kFramesShown = 20;
// The bar's own run takes too long for a fuzzing input; a frame of many seconds ends it.
constexpr float kRestOfTheRun = 600;

engine::Scene* startScene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    engine::Files::setSearchPath({MAHJONG_SOURCE_ASSETS, MAHJONG_ASSETS});
    static engine::OffscreenSurface surface(kFrameWidth, kFrameHeight);
    if (!surface.isValid()) return nullptr;
    engine::Director& director = engine::Director::instance();
    director.attach(&surface);
    director.setDesignResolution({960, 640}, engine::ResolutionPolicy::FixedWidth);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.step(0);
    return scene;
}

void steps(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i)
        engine::Director::instance().step(dt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Scene* const scene = startScene();
    if (scene == nullptr) std::abort();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Every run is a piece of the text: together they never hold more than it does.
    std::size_t shown = 0;
    const CHtmlParser parser(text);
    for (const CHtmlParser::HtmlElement& element : parser.Elements()) {
        if (element.text.empty() || text.find(element.text) == std::string::npos) std::abort();
        shown += element.text.size();
    }
    if (shown > text.size()) std::abort();
    (void)CBulletinUI::ParseStr(text);

    CBulletinLogic& queue = *CBulletinLogic::Instance();
    queue.ClearBulletinMsg();
    CBulletinUI* bar = CBulletinUI::AttachTo(scene, 1);
    if (bar == nullptr) std::abort();
    Varnesk::BROADCAST_BULLETIN bulletin;
    bulletin.nOrderKey = 1;
    bulletin.strText = text;
    queue.InsertNewBulletin(bulletin);
    steps(kFramesShown);
    steps(3, kRestOfTheRun);
    bar->GetRootLayout()->removeFromParent();
    bar->removeFromParent();
    steps(1);
    queue.ClearBulletinMsg();
    engine::FramePool::drain();
    return 0;
}
