#include "splash_application.h"

#include <algorithm>

#include "engine/io/audio.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace app {

namespace {
constexpr engine::Color4B kInk{0x22, 0x30, 0x3a, 0xff};
}

bool SplashApplication::onLaunched() {
    engine::Director& director = engine::Director::instance();
    director.setDesignResolution({kDesignWidth, kDesignHeight}, engine::ResolutionPolicy::FixedWidth);
    engine::Scene* scene = engine::Scene::create();
    const engine::Size visible = director.visibleSize();
    const engine::Vec2 origin = director.visibleOrigin();
    engine::Layer* backdrop = engine::ColorLayer::create(kInk, visible);
    backdrop->setPosition(origin);
    scene->addChild(backdrop, -1);
    // Covers the visible area whatever the phone's aspect ratio, cropping what overhangs.
    if (engine::Sprite* splash = engine::Sprite::create(kSplashPicture)) {
        const engine::Size size = splash->contentSize();
        if (!size.empty()) splash->setScale(std::max(visible.width / size.width, visible.height / size.height));
        splash->setAnchorPoint({0.5f, 0.5f});
        splash->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        splash->setName("Image_Splash");
        scene->addChild(splash);
    }
    director.runWithScene(scene);
    return true;
}

void SplashApplication::onBackground() {
    engine::Director::instance().stopAnimation();
    engine::Audio::instance().pauseMusic();
}

void SplashApplication::onForeground() {
    engine::Director::instance().startAnimation();
    engine::Audio::instance().resumeMusic();
}

}  // namespace app
