/// The loading layer: shows the busy overlay while a worker thread preloads the table's sounds and decodes its
/// sprite-sheet pictures, then, on the main thread, turns the pictures into textures and sheets and enters the
/// lobby.
///
/// The worker shares its hand-over state (the done flag under its lock, and the decoded pictures) with its layer,
/// so the state lives as long as either of them: a layer that leaves the scene before its worker ends leaves the
/// worker nothing dangling, and two workers never share pictures. Workers are not detached; `WaitForWorkers`
/// (called at exit) joins every one. A picture that is missing is logged and its sheet skipped.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {
class Image;
}

/// Suspends the calling thread for that many milliseconds.
void sleep_ms(int ms);

class CLoadingCtrlLayer : public engine::Layer {
public:
    static constexpr int kSheetCount = 12;
    static constexpr int kPauseMs = 300;

    /// The decoded pictures, by the sheet they belong to.
    enum SheetImage {
        pointsImage,
        playingImage,
        cursorImage,
        chowImage,
        pongImage,
        kongImage,
        startImage,
        tingImage,
        winImage,
        expImage,
        uiImage1,
        uiImage3,
    };

    /// What a worker hands over to its layer.
    struct HandOver {
        std::mutex mutex;
        bool indicator = false;  // set by the worker when it has finished
        std::array<std::unique_ptr<engine::Image>, kSheetCount> images;
    };

    /// A picture and the sheet it is the texture of, by `SheetImage`: the order the worker decodes them in.
    struct SheetPicture {
        std::string_view image;
        std::string_view plist;
        bool nowAndThen;  // effects, the result's points and the expressions: read in the background when wanted
    };
    static const std::array<SheetPicture, kSheetCount> kSheets;

    static CLoadingCtrlLayer* create();

    bool init();
    void onEnter() override;
    void update(float dt) override;

    bool getResourceLoadIndicator();
    void setResourceLoadIndicator(bool value);

    /// The effects the worker preloads, in order.
    static std::vector<std::string> PreloadedEffects();
    /// Joins every worker that was started; safe to call more than once.
    static void WaitForWorkers();
    /// Workers started and not yet joined.
    static std::size_t WorkerCount();

private:
    static void PreloadResourcesThread(const std::shared_ptr<HandOver>& handOver);
    void MakeSheets(HandOver& handOver);

    std::shared_ptr<HandOver> handOver_;
    bool entered_ = false;
};
