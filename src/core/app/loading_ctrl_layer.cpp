#include "core/app/loading_ctrl_layer.h"

#include <chrono>
#include <thread>

#include <pthread.h>

#include "core/app/app_object_link.h"
#include "core/popups/waitting_layer.h"
#include "core/support/text_format.h"
#include "core/texts/game_content_string.h"
#include "engine/base/log.h"
#include "engine/io/audio.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace {

constexpr const char* kSoundExtension = ".ogg";
constexpr int kTileCalls = 34;
constexpr int kVoices = 2;
constexpr float kEffectsVolume = 1.0f;
constexpr float kMusicVolume = 0.5f;

constexpr const char* kEffects[] = {
    "Audio/effect/ClickBtnSound",  "Audio/effect/ClickCardSound", "Audio/effect/CPKOpSound",
    "Audio/effect/DisCardSound",   "Audio/effect/GameStartSound", "Audio/effect/ResultLoseSound",
    "Audio/effect/ResultWinSound", "Audio/effect/DealSound",
};
// The claim calls in both voices, the kong calls named by voice with the format below.
constexpr const char* kChowPongCalls[] = {"Audio/chow-1", "Audio/chow-2", "Audio/pong-1", "Audio/pong-2"};
constexpr const char* kKongCall = "Audio/kong-%d";
constexpr const char* kOtherCalls[] = {"Audio/anKong-1", "Audio/anKong-2", "Audio/ting-1",
                                       "Audio/ting-2",   "Audio/win-1",    "Audio/win-2"};
// What the worker is called where threads have names.
constexpr const char* kWorkerName = "Resource Load";
constexpr const char* kTunes[] = {"Audio/playingInGame", "Audio/playing"};

// Threads started by loading layers; joined by `WaitForWorkers`, or at the latest when the process ends.
struct Workers {
    std::mutex mutex;
    std::vector<std::thread> threads;
    ~Workers() { joinAll(); }
    void joinAll() {
        std::vector<std::thread> running;
        {
            std::lock_guard lock(mutex);
            running.swap(threads);
        }
        for (auto& thread : running)
            if (thread.joinable()) thread.join();
    }
};

Workers& workers() {
    // The audio engine is made first, so that it is still there while the workers are joined at exit.
    engine::Audio::instance();
    static Workers value;
    return value;
}

}  // namespace

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(ms) * 1000));
}

const std::array<CLoadingCtrlLayer::SheetPicture, CLoadingCtrlLayer::kSheetCount> CLoadingCtrlLayer::kSheets = {{
    {"Game/Start/ResultPoints.png", "Game/Start/ResultPoints.plist", true},
    {"Game/Start/Playing.png", "Game/Start/Playing.plist", false},
    {"Game/Start/cursor.png", "Game/Start/cursor.plist", false},
    {"Game/Start/chow.png", "Game/Start/chow.plist", true},
    {"Game/Start/pong.png", "Game/Start/pong.plist", true},
    {"Game/Start/kong.png", "Game/Start/kong.plist", true},
    {"Game/Start/start.png", "Game/Start/start.plist", true},
    {"Game/Start/ting.png", "Game/Start/ting.plist", true},
    {"Game/Start/win.png", "Game/Start/win.plist", true},
    {"Game/Start/Expression.png", "Game/Start/Expression.plist", true},
    {"shouyou/shouyou0.png", "shouyou/shouyou0.plist", false},
    {"shouyouStart/shouyouStart0.png", "shouyouStart/shouyouStart0.plist", false},
}};

std::vector<std::string> CLoadingCtrlLayer::PreloadedEffects() {
    std::vector<std::string> names;
    for (int tile = 1; tile <= kTileCalls; ++tile)
        for (int voice = 1; voice <= kVoices; ++voice)
            names.push_back(support::formatText("Audio/%d-%d", tile, voice) + kSoundExtension);
    for (const char* effect : kEffects)
        names.push_back(std::string(effect) + kSoundExtension);
    for (const char* call : kChowPongCalls)
        names.push_back(std::string(call) + kSoundExtension);
    for (int voice = 1; voice <= kVoices; ++voice)
        names.push_back(support::formatText(kKongCall, voice) + kSoundExtension);
    for (const char* call : kOtherCalls)
        names.push_back(std::string(call) + kSoundExtension);
    return names;
}

CLoadingCtrlLayer* CLoadingCtrlLayer::create() {
    auto* layer = engine::make<CLoadingCtrlLayer>();
    return layer->init() ? layer : nullptr;
}

bool CLoadingCtrlLayer::init() {
    if (CWaittingLayer* overlay = CWaittingLayer::CreateInstance())
        overlay->ShowWaittingLayer(this, CGameContentString::GetContent("txtWaitLoading"), nullptr);
    scheduleUpdate();
    return true;
}

void CLoadingCtrlLayer::onEnter() {
    engine::Layer::onEnter();
    // A layer moved between parents is entered again; it starts one worker only.
    if (entered_) return;
    entered_ = true;
    handOver_ = std::make_shared<HandOver>();
    Workers& all = workers();
    std::lock_guard lock(all.mutex);
    all.threads.emplace_back(PreloadResourcesThread, handOver_);
}

bool CLoadingCtrlLayer::getResourceLoadIndicator() {
    if (!handOver_) return false;
    std::lock_guard lock(handOver_->mutex);
    return handOver_->indicator;
}

void CLoadingCtrlLayer::setResourceLoadIndicator(bool value) {
    if (!handOver_) return;
    std::lock_guard lock(handOver_->mutex);
    handOver_->indicator = value;
}

void CLoadingCtrlLayer::PreloadResourcesThread(const std::shared_ptr<HandOver>& handOver) {
    pthread_setname_np(pthread_self(), kWorkerName);
    engine::Audio& audio = engine::Audio::instance();
    for (const std::string& effect : PreloadedEffects())
        audio.preloadEffect(effect);
    sleep_ms(kPauseMs);
    std::array<std::unique_ptr<engine::Image>, kSheetCount> images;
    for (std::size_t i = 0; i < kSheets.size(); ++i) {
        images[i] = engine::Image::load(kSheets[i].image);
    }
    std::lock_guard lock(handOver->mutex);
    handOver->images = std::move(images);
    handOver->indicator = true;
}

void CLoadingCtrlLayer::MakeSheets(HandOver& handOver) {
    // Playing's sheet first: the table's tiles are wanted before anything else.
    constexpr SheetImage kOrder[kSheetCount] = {playingImage, pointsImage, cursorImage, chowImage, pongImage, kongImage,
                                                startImage,   tingImage,   winImage,    expImage,  uiImage1,  uiImage3};
    engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrames();
    // A cache of its own, gone at the end: the sheets' frames keep the textures.
    engine::TextureCache local;
    for (SheetImage i : kOrder) {
        std::unique_ptr<engine::Image> image = std::move(handOver.images[i]);
        if (!image) {
            engine::logWarning("loading: no picture '{}', sheet '{}' skipped", kSheets[i].image, kSheets[i].plist);
            continue;
        }
        // As pictures of their files, so that a later scene that does not draw a sheet lets it go; the ones that
        // show only now and then are read again in the background when next wanted.
        engine::Texture* texture = local.addDecoded(kSheets[i].image, *image);
        texture->setReadInBackground(kSheets[i].nowAndThen);
        frames.addSheet(kSheets[i].plist, texture);
    }
}

void CLoadingCtrlLayer::update(float) {
    if (!getResourceLoadIndicator()) return;
    setResourceLoadIndicator(false);
    MakeSheets(*handOver_);
    // Music and volumes are the audio engine's main-thread side; the worker only preloads effects.
    engine::Audio& audio = engine::Audio::instance();
    audio.setEffectsVolume(kEffectsVolume);
    for (const char* tune : kTunes)
        audio.preloadMusic(std::string(tune) + kSoundExtension);
    audio.setMusicVolume(kMusicVolume);
    sleep_ms(kPauseMs);
    unscheduleUpdate();
    applink::enterLobby();
}

void CLoadingCtrlLayer::WaitForWorkers() {
    workers().joinAll();
}

std::size_t CLoadingCtrlLayer::WorkerCount() {
    Workers& all = workers();
    std::lock_guard lock(all.mutex);
    return all.threads.size();
}
