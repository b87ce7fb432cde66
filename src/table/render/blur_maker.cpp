#include "table/render/blur_maker.h"

#include "core/game_app.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "table/render/effect_blur.h"
#include "table/render/effect_sprite.h"

namespace {

/// The centre of the table's layout, which the bias moves up on screens taller than it.
constexpr engine::Vec2 kTableCentre{320, 480};
/// Back from the small picture to full size.
constexpr float kDisplayScale = 4.0f;
/// Mirrored and turned by half a circle, the bottom-first rows of a render texture stand upright.
constexpr float kUprightRotation = 180.0f;
/// The pass timer runs longer than the blur needs; the last pass stops it.
constexpr int kTimerRepeats = 30;
/// A slightly larger radius than the one made with, which must leave the kernel as it is.
constexpr float kRepeatedBlurSize = 3.1f;
constexpr const char* kPassTimer = "DoBlur";

}  // namespace

CBlurMaker* CBlurMaker::create(engine::Node* target) {
    if (target == nullptr) return nullptr;
    auto* maker = engine::make<CBlurMaker>();
    if (!maker->init(target)) return nullptr;
    return maker;
}

CBlurMaker::CBlurMaker() = default;
CBlurMaker::~CBlurMaker() = default;

bool CBlurMaker::init(engine::Node* target) {
    target_ = target;
    const engine::Size visible = engine::Director::instance().visibleSize();
    const auto width = static_cast<float>(static_cast<int>(visible.width * kPictureScale));
    const auto height = static_cast<float>(static_cast<int>(visible.height * kPictureScale));
    // The picture is sized in pixels: its onePixelSize is then exactly a sample of the small picture. Without
    // pictures the maker still exists, and a blur never finishes.
    pictureA_ = engine::RenderTexture::create(width, height, engine::Texture::Format::RGB888, true);
    pictureB_ = engine::RenderTexture::create(width, height, engine::Texture::Format::RGB888, true);
    if (!pictureA_ || !pictureB_) {
        pictureA_ = nullptr;
        pictureB_ = nullptr;
    }
    return true;
}

engine::Vec2 CBlurMaker::spritePosition() const {
    // On a screen taller than the table the layout sits higher by the bias, and so does its centre.
    return kTableCentre + engine::Vec2{0, static_cast<float>(CGameApp::Inst()->gethorizontalBias())};
}

void CBlurMaker::MakeBlur(float unused) {
    (void)unused;
    engine::Node* target = target_.get();
    if (target == nullptr) return;
    // A blur started over an unfinished one starts afresh instead of stacking display sprites.
    DisableBlur();
    DoBlur(0);
    if (!pictureA_) return;

    engine::Sprite* display = engine::Sprite::createWithTexture(pictureA_->texture());
    display->setPosition(spritePosition());
    display->setFlippedX(true);
    display->setRotation(kUprightRotation);
    display->setScale(kDisplayScale);
    display->setBlendFunc(engine::BlendFunc::kDisabled);
    target->addChild(display, kDisplaySpriteZOrder, kDisplaySpriteTag);

    schedule([this](float dt) { DoBlur(dt); }, kPassInterval, kTimerRepeats, 0, kPassTimer);
}

EffectSprite* CBlurMaker::blurSprite() {
    engine::Node* target = target_.get();
    if (auto* found = dynamic_cast<EffectSprite*>(target->childByTag(kBlurSpriteTag))) return found;
    EffectSprite* sprite = EffectSprite::createWithTexture(pictureA_->texture());
    sprite->setPosition(spritePosition());
    sprite->setFlippedX(true);
    sprite->setRotation(kUprightRotation);
    sprite->setScale(kDisplayScale);
    EffectBlur* blur = EffectBlur::create(kBlurRadius);
    blur->setBlurSize(kRepeatedBlurSize);
    sprite->setEffect(blur);
    sprite->setBlendFunc(engine::BlendFunc::kDisabled);
    target->addChild(sprite, kBlurSpriteZOrder, kBlurSpriteTag);
    return sprite;
}

void CBlurMaker::DoBlur(float unused) {
    (void)unused;
    engine::Node* target = target_.get();
    if (!pictureA_ || target == nullptr) return;
    const int done = passes_++;
    const engine::Affine small = engine::Affine::scaling(kPictureScale, kPictureScale);
    if (done == 0) {
        pictureA_->beginWithClear(engine::Color4B(0, 0, 0, 255), small);
        pictureA_->render(target);
        pictureA_->end();
    } else {
        EffectSprite* sprite = blurSprite();
        sprite->setVisible(true);
        const bool odd = passes_ % 2 == 1;
        engine::RenderTexture* destination = odd ? pictureA_.get() : pictureB_.get();
        engine::RenderTexture* source = odd ? pictureB_.get() : pictureA_.get();
        destination->begin(small);
        sprite->setTexture(source->texture());
        destination->render(sprite);
        sprite->setVisible(false);
        destination->end();
        if (auto* display = dynamic_cast<engine::Sprite*>(target->childByTag(kDisplaySpriteTag)))
            display->setTexture(destination->texture());
    }
    if (passes_ == kPassCount) {
        if (engine::Node* sprite = target->childByTag(kBlurSpriteTag)) sprite->setVisible(false);
        unschedule(kPassTimer);
        SendShowResultNotice();
    }
}

void CBlurMaker::DisableBlur() {
    passes_ = 0;
    // A blur cut short must not raise its event later.
    unschedule(kPassTimer);
    if (engine::Node* target = target_.get()) target->removeChildByTag(kDisplaySpriteTag);
}

void CBlurMaker::SendShowResultNotice() {
    engine::Director::instance().events().dispatchCustom(kShowResultEvent);
}

void CBlurMaker::onExit() {
    engine::Director::instance().events().removeCustomListeners(kShowResultEvent);
    Layer::onExit();
}
