/*
 * Plays queued bulletins as a chain of timed actions on the strip. StartRunningAnim fetches a text
 * and opens the strip, RunScroll moves the text, EndScroll closes the strip, and OnAnimFinished
 * drops the entry and starts over while the queue holds more. Each stage is started by the
 * callback at the end of the previous one, so stopping the actions breaks the chain. The flag
 * isRunning covers the whole chain and keeps a new-bulletin event from starting a second one.
 */
#include "hall/bulletin/bulletin_ui.h"

#include <algorithm>

#include "core/msg_register.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/render/clipping_node.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/text/rich_text.h"
#include "engine/ui/widget.h"
#include "hall/bulletin/bulletin_logic.h"
#include "hall/bulletin/html_parser.h"

namespace {

constexpr const char* kStencilFrame = "bulletin_stencil.png";
constexpr const char* kBackgroundFrame = "bulletin_bk.png";
constexpr const char* kSpeakerFrame = "bulletin_laba.png";
constexpr const char* kWave1Frame = "bulletin_labaxian1.png";
constexpr const char* kWave2Frame = "bulletin_labaxian2.png";
constexpr const char* kColourName = "c";

constexpr float kSpeakerInset = 5;
constexpr float kOpenWidthSpeed = 1750;  // points of strip a second while it opens as a line
constexpr float kLineHeight = 3;         // the height of that line, in points
// The vertical scale at which the strip starts; the width starts at zero, so nothing shows until
// the line grows.
constexpr float kClosedHeightScale = 0.05f;
constexpr float kOpenUpSeconds = 0.2f;
constexpr float kCloseSeconds = 0.2f;
constexpr float kPauseSeconds = 1.0f;
constexpr float kRunInSpeed = 1000;  // points a second until the text's left edge reaches the window's middle
constexpr float kRunSpeed = 100;     // points a second across the window
constexpr float kTwinkleStep = 0.5f;
constexpr std::uint8_t kOpaque = 255;

/// The colour that the hexadecimal digits after the last "#" of a value name; the default when there are none.
engine::Color3B colourOf(const std::string& value) {
    // Searching from the back skips whatever precedes the colour in the value.
    const std::size_t hash = value.rfind('#');
    if (hash == std::string::npos || hash + 1 >= value.size()) return CBulletinUI::kDefaultColor;
    std::uint32_t number = 0;
    bool any = false;
    for (std::size_t i = hash + 1; i < value.size(); ++i) {
        const char c = value[i];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            // Any other character, such as a closing quote, ends the number; the digits read so
            // far count.
            break;
        }
        number = (number << 4) | digit;
        any = true;
    }
    if (!any) return CBulletinUI::kDefaultColor;
    // "#ff8000" gives 255, 128, 0. Fewer digits fill from the low end, so "#ff" gives 0, 0, 255;
    // of more than six, the last six count.
    return {static_cast<std::uint8_t>((number >> 16) & 0xff), static_cast<std::uint8_t>((number >> 8) & 0xff),
            static_cast<std::uint8_t>(number & 0xff)};
}

}  // namespace

// Yields one item for each parsed run, in text order. A run without a colour mark gets the default
// colour, and an empty text gives an empty list.
std::vector<CBulletinUI::TextItemData> CBulletinUI::ParseStr(std::string_view text) {
    std::vector<TextItemData> items;
    const CHtmlParser parser(text);
    for (const CHtmlParser::HtmlElement& element : parser.Elements()) {
        engine::Color3B colour = kDefaultColor;
        if (auto found = element.attributes.find(kColourName); found != element.attributes.end())
            colour = colourOf(found->second);
        items.push_back({element.text, colour});
    }
    return items;
}

CBulletinUI* CBulletinUI::CreateControlLayer() {
    auto* layer = engine::make<CBulletinUI>();
    return layer->Init() ? layer : nullptr;
}

CBulletinUI* CBulletinUI::AttachTo(engine::Node* parent, int z, engine::Vec2 position, float scale) {
    if (parent == nullptr) return nullptr;
    CBulletinUI* bar = CreateControlLayer();
    if (bar == nullptr) return nullptr;
    // The bar and its strip become siblings under the parent: the layer receives the enter and
    // exit calls, while position, scale and z apply to the strip alone.
    parent->addChild(bar);
    bar->root_->setPosition(position);
    bar->root_->setScale(scale);
    parent->addChild(bar->root_.get(), z);
    return bar;
}

bool CBulletinUI::Init() {
    engine::Director::instance().spriteFrames().addSheet(kSheet);
    engine::Sprite* stencil = engine::Sprite::createWithFrameName(kStencilFrame);
    engine::Sprite* background = engine::Sprite::createWithFrameName(kBackgroundFrame);
    engine::Sprite* speaker = engine::Sprite::createWithFrameName(kSpeakerFrame);
    engine::Sprite* wave1 = engine::Sprite::createWithFrameName(kWave1Frame);
    engine::Sprite* wave2 = engine::Sprite::createWithFrameName(kWave2Frame);
    // All five pictures are checked before anything is built, so a failure leaves no half-made
    // strip behind.
    if (!stencil || !background || !speaker || !wave1 || !wave2) {
        engine::logError("bulletin bar: the strip's pictures of '{}' are missing", kSheet);
        return false;
    }
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    if (clip == nullptr) return false;
    clip_ = clip;
    stencil_ = stencil;

    root_ = engine::Widget::create();
    root_->setTouchEnabled(false);
    root_->setAnchorPoint({0.5f, 0.5f});
    root_->setPosition(kPosition);

    const engine::Size back = background->contentSize();
    // Anchored at its right edge, the background grows from right to left when its width scales
    // from 0 to 1, and at full width it is centred on the root.
    background->setAnchorPoint({1, 0.5f});
    background->setPosition(back.width / 2, 0);
    root_->addChild(background);
    background_ = background;

    const engine::Size speakerSize = speaker->contentSize();
    speaker->setAnchorPoint({0, 0.5f});
    speaker->setPosition(-back.width / 2 + kSpeakerInset, 0);
    root_->addChild(speaker);
    for (engine::Sprite* wave : {wave1, wave2}) {
        wave->setAnchorPoint({0, 0.5f});
        // The waves are children of the loudspeaker, so they are placed from its corner and hide
        // along with it.
        wave->setPosition(speakerSize.width, speakerSize.height / 2);
        speaker->addChild(wave);
    }
    speaker_ = speaker;
    wave1_ = wave1;
    wave2_ = wave2;

    clip->setAnchorPoint({0, 0.5f});
    // Moves the text window right of the centre, by half the width of loudspeaker and wave plus
    // the inset: widths of 40 and 20 give x = 35.
    clip->setPosition((speakerSize.width + wave1->contentSize().width) / 2 + kSpeakerInset, 0);
    root_->addChild(clip);

    // The strip stays hidden unless the call below finds a bulletin that was queued before this
    // bar existed; no new event would announce that one.
    root_->setVisible(false);
    StartRunningAnim();
    return true;
}

engine::RichText* CBulletinUI::GetRichText() const {
    return text_.get();
}

// Replaces the previous text with one rich text made of the coloured runs. It stays hidden until
// RunScroll has put it at its starting place.
void CBulletinUI::InitText(std::string_view text) {
    if (engine::RichText* old = text_.get()) old->removeFromParent();
    engine::ClippingNode* clip = clip_.get();
    if (clip == nullptr) return;
    engine::RichText* rich = engine::RichText::create();
    rich->setPosition(0, 0);
    rich->setVisible(false);
    clip->addChild(rich);
    // Tags number the runs from 0 in the order they are shown.
    int tag = 0;
    for (const TextItemData& item : ParseStr(text))
        rich->pushBackElement(engine::RichElementText::create(tag++, item.color, kOpaque, item.text, "", kFontSize));
    text_ = rich;
}

void CBulletinUI::StartRunningAnim() {
    const std::string text = CBulletinLogic::Instance()->GetNextBulletinText();
    // With nothing to show the strip stays as it is and isRunning stays false, so the next event
    // can start it.
    if (text.empty()) return;
    InitText(text);
    engine::Sprite* background = background_.get();
    if (!text_ || !stencil_ || background == nullptr) return;
    root_->setVisible(true);
    const engine::Size back = background->contentSize();
    background->stopAllActions();
    background->setScale(0, kClosedHeightScale);
    // The callbacks hold the bar weakly, so one that fires after the bar is gone does nothing.
    const engine::Weak<CBulletinUI> self(this);
    // The width opens first, then the height: a background of 700 by 60 takes 700 / 1750 = 0.4 s
    // to become a line scaled to 3 / 60 = 0.05, then 0.2 s to reach full height.
    background->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(back.width / kOpenWidthSpeed, 1, back.height > 0 ? kLineHeight / back.height : 1),
         engine::ScaleTo::create(kOpenUpSeconds, 1, 1), engine::CallFunc::create([self] {
             if (CBulletinUI* bar = self.get()) bar->RunScroll();
         })}));
    isRunning = true;
}

void CBulletinUI::RunScroll() {
    engine::RichText* rich = text_.get();
    engine::Sprite* stencil = stencil_.get();
    if (rich == nullptr || stencil == nullptr) return;
    ShowTwinkleAnim(true);
    const float tw = rich->contentSize().width;
    const float sw = stencil->contentSize().width;
    rich->stopAllActions();
    rich->setAnchorPoint({0.5f, 0.5f});
    // The anchor is the text's centre, so this puts its left edge at the window's right edge. For
    // a text of 600 and a window of 400 the centre starts at 500.
    rich->setPosition(tw / 2 + sw / 2, 0);
    rich->setVisible(true);
    const engine::Weak<CBulletinUI> self(this);
    // With those widths the first move takes 200 / 1000 = 0.2 s to bring the centre to 300, where
    // the left edge is at 0. The second takes 600 / 100 = 6 s to reach -500, where the right edge
    // is at -200 and the text has left the window.
    rich->runAction(engine::Sequence::create({engine::MoveTo::create((sw / 2) / kRunInSpeed, {tw / 2, 0}),
                                              engine::MoveTo::create(tw / kRunSpeed, {-(tw / 2) - (sw / 2), 0}),
                                              engine::CallFunc::create([self] {
                                                  if (CBulletinUI* bar = self.get()) bar->EndScroll();
                                              })}));
}

// Flattens the strip to zero height and waits out the pause before OnAnimFinished; the bulletin
// stays queued until then.
void CBulletinUI::EndScroll() {
    ShowTwinkleAnim(false);
    if (engine::RichText* rich = text_.get()) rich->setVisible(false);
    engine::Sprite* background = background_.get();
    if (background == nullptr) return;
    background->stopAllActions();
    const engine::Weak<CBulletinUI> self(this);
    background->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kCloseSeconds, 1, 0),
                                  engine::DelayTime::create(kPauseSeconds), engine::CallFunc::create([self] {
                                      if (CBulletinUI* bar = self.get()) bar->OnAnimFinished();
                                  })}));
}

void CBulletinUI::OnAnimFinished() {
    root_->setVisible(false);
    isRunning = false;
    CBulletinLogic* queue = CBulletinLogic::Instance();
    // The shown entry must go before the restart below, or the queue could hand out the same one
    // again.
    queue->RemoveHandledBulletin();
    if (!queue->IsListEmpty()) StartRunningAnim();
}

// Stopping the actions of both background and text breaks the chain whichever stage it has
// reached. OnAnimFinished is then not called, so the queue keeps its entry and a later
// StartRunningAnim fetches from it afresh.
void CBulletinUI::StopRunningAnim() {
    if (engine::Sprite* background = background_.get()) background->stopAllActions();
    if (engine::RichText* rich = text_.get()) rich->stopAllActions();
    ShowTwinkleAnim(false);
    root_->setVisible(false);
    isRunning = false;
}

// Shows the loudspeaker with its waves in a loop of 1.5 s: first wave, second wave, none, half a
// second each. Switching off hides the loudspeaker and ends the loop.
void CBulletinUI::ShowTwinkleAnim(bool on) {
    engine::Sprite* speaker = speaker_.get();
    if (speaker == nullptr) return;
    speaker->setVisible(on);
    if (!on) {
        speaker->stopAllActions();
        return;
    }
    const engine::Weak<engine::Sprite> one = wave1_;
    const engine::Weak<engine::Sprite> two = wave2_;
    auto show = [one, two](bool first, bool second) {
        return engine::CallFunc::create([one, two, first, second] {
            if (engine::Sprite* wave = one.get()) wave->setVisible(first);
            if (engine::Sprite* wave = two.get()) wave->setVisible(second);
        });
    };
    // A loop still running would switch the same waves out of step with the new one.
    speaker->stopAllActions();
    speaker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {show(true, false), engine::DelayTime::create(kTwinkleStep), show(false, true),
         engine::DelayTime::create(kTwinkleStep), show(false, false), engine::DelayTime::create(kTwinkleStep)})));
}

void CBulletinUI::ListenEvent() {
    // The callback captures the bar itself, so onExit must remove it before the bar can go away.
    listeners_.push_back(CMsgRegister::GetInst()->ListenEvent(EvtNewBulletin, [this](engine::CustomEvent*) {
        // While a chain runs the event can be ignored: OnAnimFinished looks at the queue again at
        // its end.
        if (!isRunning) StartRunningAnim();
    }));
}

void CBulletinUI::RemoveListenEvent() {
    for (const std::uint64_t handle : listeners_)
        CMsgRegister::GetInst()->RemoveListen(handle);
    listeners_.clear();
}

void CBulletinUI::onEnter() {
    engine::Layer::onEnter();
    ListenEvent();
}

void CBulletinUI::onExit() {
    RemoveListenEvent();
    engine::Layer::onExit();
}
