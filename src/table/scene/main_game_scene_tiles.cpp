// The table scene's tiles: the initial state, the deal, hands and rivers, draws, discards with the enlarged
// stay view and the river cursor, river highlights, the bao tile, the bet, the banker, the wall and the covers.
#include <cmath>

#include <fmt/format.h>

#include "core/game_app.h"
#include "core/sound/play_sound.h"
#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline.h"
#include "engine/ui/widget.h"
#include "table/input/b_touch.h"
#include "table/model/game_data.h"
#include "table/model/table_layout.h"
#include "table/players/table_user.h"
#include "table/render/mahj_action.h"
#include "table/render/render_hand.h"
#include "table/render/render_river.h"
#include "table/scene/main_game_scene.h"

namespace {

CGameApp& app() {
    return *CGameApp::Inst();
}

CGameData& data() {
    return *CGameData::GetInst();
}

constexpr const char* kSeatLights[] = {"Image_lan_xia", "Image_lv_you", "Image_hong_shang", "Image_huang_zuo"};
constexpr const char* kDealBacks[] = {"Hand_0.png", "Hand_1.png", "Hand_2.png", "Hand_3.png"};
constexpr const char* kOnlookerBack = "Hand_0_Visitor.png";
constexpr const char* kRiverLights[] = {"SmallLight_02.png", "SmallLight_13.png", "SmallLight_02.png",
                                        "SmallLight_13.png"};
constexpr engine::Vec2 kCursorLift[] = {{0, 27}, {0, 22}, {0, 27}, {0, 22}};
constexpr engine::Vec2 kRiverLightLift{0, 5};

// dealingCards needs four runs. The first three deal four tiles to each seat, taking m_nDealt from
// 0 to 4, 8 and 12, and the fourth deals the thirteenth tile. kDealPasses must divide
// kDealtBeforeLast evenly, or the count would step over 12 and the last tile would not come due.
constexpr int kDealPasses = 4;
constexpr int kDealtBeforeLast = 12;
constexpr float kDealInterval = 0.2f;
constexpr int kDealRepeats = 3;
constexpr float kDealFlight = 0.2f;
constexpr float kStartDelay = 0.2f;
constexpr float kRefreshAfterDeal = 1.0f;
// Fifty blinks over fifty seconds make one blink a second.
constexpr int kBlinks = 50;
constexpr float kBlinkSeconds = 50.0f;
constexpr int kBlinkTag = 0xb11c;
constexpr int kRestZOrder = 20;
constexpr int kStayZOrder = 150;
constexpr engine::Vec2 kStayBodyAt{50, 74};
constexpr float kStayBodyScale = 1.3f;
constexpr engine::Vec2 kStayFaceAt{33, 35};
constexpr float kSelectedShift = 0.15f;
constexpr float kSelectedGap = 0.3f;
constexpr int kRiverTagsCleared = 50;
constexpr int kMeldTagsCleared = 50;

// Turns a seat or tag into a container index. A negative value would wrap to a huge index, so
// callers check IsSeat or the tag's range first.
std::size_t at(int seat) {
    return static_cast<std::size_t>(seat);
}

// A hand waiting to discard holds 3k + 2 tiles: 14 % 3 is 2, and after one meld 11 % 3 is 2 as
// well. A resting hand of 13 or 10 gives 1. The test therefore works for hands with melds without
// counting them.
bool handHasDrawn(std::size_t length) {
    return length % 3 == 2;
}

}  // namespace

// Puts the scene and the shared game data back to the state before a deal. m_layout must already
// exist, because the three renderers made here are handed its pointer. With m_bDealingPending set
// and m_nRefreshes at 0, the next four tile refreshes lead up to the deal.
void CMainGameScene::initData() {
    m_bThirteenthDue = false;
    m_bDealingPending = true;
    m_nRefreshes = 0;
    m_nDealt = 0;
    m_bAutoScheduled = false;
    m_bResultShown = false;
    m_byLastDiscardSeat = kNoTileByte;
    m_fIdleTime = 0;
    CGameData& d = data();
    d.ClearKongState();
    d.setbMutiyKong(false);
    d.setbDisCard(false);
    d.setbReadyHand(false);
    d.setbTrust(false);
    d.setDiscntState(false);
    d.setPopBackTile(false);
    d.setbAutoManage(false);
    d.setbOping(false);
    d.setdisTag(-1);
    d.setdisTile(-1);
    d.setselectTile(-1);
    d.setselectTag(-1);
    d.setkongType(0);
    d.setWaitDisCard(CGameData::kNone);
    app().setpoint(0);
    app().setbClone(false);
    app().setbDragCard(false);
    m_renderHand = engine::make<CRenderHand>(m_layout.get());
    m_renderRiver = std::make_shared<CRenderRiver>(m_layout.get());
    m_action = engine::make<CMahjAction>(m_layout.get());
    m_renderHand->Touch()->ResetTouchState();
    if (m_tableUser) m_tableUser->UpdateUI();
}

// Copies a seat's tiles from the game data into the scene. Drawing and discards work mostly on
// these copies, so they stay as they were until the next refresh even if the game data moves on.
void CMainGameScene::UpdateTiles(char seat) {
    if (!IsSeat(seat)) return;
    const CGameData::STilesInfo& info = data().tilesInfo[at(seat)];
    m_hands[at(seat)] = info.vecHand;
    m_melds[at(seat)] = info.vecMelds;
    m_rivers[at(seat)] = info.vecRiver;
}

// Takes one seat's tile refresh. The first four only fill the copies, and the fourth starts the
// deal. Later ones redraw the seat at once. In a broken game there is no deal animation, so the
// refreshes draw from the first one on.
void CMainGameScene::ListenUpdateTilesMsg(char seat) {
    UpdateTiles(seat);
    // An onlooker may still have the finished hand and its result on the table, so these are
    // cleared before anything new is drawn.
    if (m_bResultShown && app().getbVisitor()) {
        RemoveAllCards();
        if (m_tableUser) m_tableUser->SetUIVisible(true);
    }
    // Worked out before the counter moves and before m_bDealingPending is cleared, so the fourth
    // refresh itself does not draw standing hands under the tiles about to be dealt.
    const bool dealt = !m_bDealingPending && m_nRefreshes > 3;
    if ((dealt || app().bBrokenGame) && IsSeat(seat)) {
        m_byLastRefreshedSeat = seat;
        _ShowCPKTiles(seat, m_melds[at(seat)]);
        _ShowRiverTiles(seat, m_rivers[at(seat)]);
        _ShowHandTiles(seat, m_hands[at(seat)], m_melds[at(seat)], true);
    }
    // before is the number of refreshes ahead of this one, so 3 means that this is the fourth.
    const int before = m_nRefreshes++;
    if (m_bDealingPending && before == 3) {
        if (!app().bBrokenGame) {
            ShowStartRoofTmp();
            m_bDealingPending = false;
            if (m_renderHand) m_renderHand->Touch()->ResetTouchState();
            // Runs 0.2 s apart starting at 0.2 s put the fourth at 0.8 s, and its 0.2 s flight
            // lands at 1.0 s. That equals kRefreshAfterDeal, so a longer interval or flight needs
            // a later refresh too.
            schedule([this](float t) { dealingCards(t); }, kDealInterval, kDealRepeats, kDealInterval, "deal");
            scheduleOnce([this](float t) { showTimerSprite(t); }, kRefreshAfterDeal, "timer_sprite");
            scheduleOnce([this](float t) { PlayStartAnimation(t); }, kStartDelay, "start_animation");
            PlayStartAction();
            scheduleOnce(
                [this](float) {
                    // Redraws seats 1 to 3 by feeding them through this same method. The deal does
                    // not start again, because m_bDealingPending is already false. Seat 0 is left
                    // out: for a player its redraw hangs on the thirteenth tile's landing.
                    for (char s = 1; s < kSeatCount; ++s)
                        ListenUpdateTilesMsg(s);
                },
                kRefreshAfterDeal, "refresh_after_deal");
        }
        if (m_tableUser) m_tableUser->SetUIVisible(true);
    }
    m_bResultShown = false;
}

// One timed step of the deal. Progress lives in m_nDealt and m_bThirteenthDue, not in the timer. A
// step that finds a hand still empty returns without advancing, and that run is used up.
void CMainGameScene::dealingCards(float /*unused*/) {
    for (const MjTiles& hand : m_hands)
        if (hand.empty()) return;
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_Deal);
    const bool onlooker = app().getbVisitor();
    // Sends tile n of a seat flying from the deal origin to its slot, growing from nothing on the
    // way. Returns null when the back picture is missing, so the caller must check before adding
    // actions.
    auto dealOne = [this, onlooker](int seat, int n) {
        const MjTiles& hand = m_hands[at(seat)];
        const engine::Vec2 first = m_pos.getHandFirstCardPosition(seat, 0);
        engine::Sprite* body =
            engine::Sprite::createWithFrameName(seat == 0 && onlooker ? kOnlookerBack : kDealBacks[at(seat)]);
        if (!body) return static_cast<engine::Sprite*>(nullptr);
        // Only the player's own tiles get a face. Other seats, and seat 0 as seen by an onlooker,
        // show backs only.
        if (seat == 0 && !onlooker && n < static_cast<int>(hand.size()))
            if (engine::Sprite* face = engine::Sprite::createWithFrameName(fmt::format("{}.png", hand[at(n)]))) {
                face->setPosition(m_pos.getTileInHandCardPosition());
                body->addChild(face);
            }
        // Seat 1 stacks later tiles behind earlier ones, from 30 down to 18 for n = 12, while seat
        // 3 stacks them in front, from 0 up to 12. The other two seats use one level for the whole
        // row.
        const int z = seat == 1 ? 30 - n : seat == 3 ? n : 10;
        body->setPosition(m_pos.getDealingOri());
        body->setScale(0);
        // These are the same tags DeleteHandTiles clears, which is how the dealt sprites vanish
        // when the standing hand is drawn.
        m_layout->addChild(body, z, kHandTagsPerSeat * seat + n);
        const engine::Vec2 to = first + table_layout::kHandTileStep[at(seat)] * static_cast<float>(n);
        body->runAction(engine::Spawn::create(
            {engine::MoveTo::create(kDealFlight, to), engine::ScaleTo::create(kDealFlight, 1.0f)}));
        return body;
    };
    if (m_nDealt < kDealtBeforeLast) {
        for (int pass = 0; pass < kDealPasses; ++pass) {
            for (int seat = 0; seat < kSeatCount; ++seat)
                dealOne(seat, m_nDealt);
            ++m_nDealt;
        }
    } else if (m_bThirteenthDue) {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            engine::Sprite* body = dealOne(seat, kDealtBeforeLast);
            if (seat == 0 && body && !onlooker) {
                // The callback runs after the flight, when the scene may be gone, so it holds a
                // weak reference. The redraw removes seat 0's tiles tagged 0 to 13, this body with
                // tag 12 among them, so it has to stay the last step of the sequence.
                engine::Weak<CMainGameScene> self(this);
                body->runAction(
                    engine::Sequence::create({engine::DelayTime::create(kDealFlight), engine::CallFunc::create([self] {
                                                  if (!self) return;
                                                  CMainGameScene* scene = self.get();
                                                  scene->_ShowHandTiles(0, scene->m_hands[0], scene->m_melds[0], false);
                                                  CPlaySound::StopEffectSound();
                                              })}));
            }
        }
        m_bThirteenthDue = false;
        // At 13 neither branch applies any more, so extra runs deal nothing.
        m_nDealt = kDealtBeforeLast + 1;
    }
    // Set at the end of the third step rather than acted on at once, so the thirteenth tile waits
    // for the next run.
    if (m_nDealt == kDealtBeforeLast) m_bThirteenthDue = true;
}

void CMainGameScene::PlayStartAnimation(float /*unused*/) {
    runEffect(kEffectTagBase + 5, "start", data().getstdPoint());
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_GameStart);
}

// Plays a named animation on a node that must already sit in the layout under the given tag, then
// hides it. Does nothing if the node, the m_animations entry or the cached frames are missing. The
// parameter at hides the index helper of that name in this body.
void CMainGameScene::runEffect(int tag, const std::string& animation, engine::Vec2 at) {
    if (!m_layout) return;
    engine::Node* effect = m_layout->childByTag(tag);
    const auto found = m_animations.find(animation);
    if (!effect || found == m_animations.end()) return;
    // The stored action only proves that the name belongs to a frame animation. What plays is a
    // fresh Animate built from the director's frames.
    auto* animate = dynamic_cast<engine::Animate*>(found->second.get());
    engine::Animation* frames = engine::Director::instance().animations().find(animation);
    if (!animate || !frames) return;
    // Without this, the Hide at the end of an earlier run could blank an effect that has just been
    // restarted.
    effect->stopAllActions();
    effect->setPosition(at);
    effect->setVisible(true);
    effect->runAction(engine::Sequence::create(
        {engine::Animate::create(frames), engine::DelayTime::create(CMahjAni::kAfterPause), engine::Hide::create()}));
}

void CMainGameScene::PlayStartAction() {
    ShowUserInfo();
    if (!m_layout) return;
    for (const char* timeline : {"Animation0", "Animation1", "Animation2", "Animation3"})
        engine::Timeline::play(m_layout.get(), timeline);
    if (engine::Node* logo = m_layout->childByTag(kLogoTag)) logo->setVisible(true);
    engine::Timeline::play(m_layout.get(), "Animation4");
}

void CMainGameScene::ShowUserInfo() {
    showTimerSprite();
    if (m_layout)
        if (engine::Node* logo = m_layout->childByTag(kLogoTag)) logo->setVisible(true);
    if (app().bBrokenGame) {
        setShown("Panel_Jishiqi", true);
        setShown("Panel_baopai", true);
    }
}

void CMainGameScene::showTimerSprite(float /*unused*/) {
    m_bTimerShown = true;
    setShown("Panel_Jishiqi", true);
    setShown("Panel_baopai", true);
}

// Replaces the seat's standing tiles. With withDrawn false, the separately tagged drawn tile stays
// on the table.
void CMainGameScene::_ShowHandTiles(char seat, const MjTiles& hand, const MjTiles& /*melds*/, bool withDrawn) {
    DeleteHandTiles(seat, withDrawn);
    if (m_renderHand) m_renderHand->Render(seat, hand);
}

void CMainGameScene::_ShowRiverTiles(char seat, const MjTiles& river) {
    if (!m_layout || !IsSeat(seat)) return;
    // The landed discard goes too: the river drawn now holds it, unless a claim took it away.
    _DeleteRiverTiles(seat, static_cast<int>(river.size()));
    if (m_renderRiver) m_renderRiver->Render(seat, river);
}

void CMainGameScene::DeleteHandTiles(char seat, bool withDrawn) {
    if (!m_layout || !IsSeat(seat)) return;
    // Several sprites may carry the same tag, for example a dealt one and a rendered one, so
    // removal repeats until the tag is free.
    for (int i = 0; i <= 13; ++i)
        while (m_layout->childByTag(kHandTagsPerSeat * seat + i))
            m_layout->removeChildByTag(kHandTagsPerSeat * seat + i);
    if (withDrawn)
        while (m_layout->childByTag(kHandTagsPerSeat * seat + kDrawnTag))
            m_layout->removeChildByTag(kHandTagsPerSeat * seat + kDrawnTag);
}

void CMainGameScene::_DeleteRiverTiles(char seat, int count) {
    if (!m_layout || !IsSeat(seat)) return;
    // The bound is inclusive and so covers one tile more than count. When a claim cuts a river
    // from 8 tiles to 7, offset 7 is still cleared.
    for (int i = 0; i <= count; ++i)
        m_layout->removeChildByTag(kRiverTagBase + kHandTagsPerSeat * seat + i);
    // The flying discard has one tag shared by all seats, so clearing any seat's river removes it.
    while (m_layout->childByTag(kDiscardInFlightTag))
        m_layout->removeChildByTag(kDiscardInFlightTag);
}

void CMainGameScene::RemoveAllHandCards() {
    for (char seat = 0; seat < kSeatCount; ++seat)
        DeleteHandTiles(seat, true);
}

void CMainGameScene::RemoveAllCards() {
    HideResultUI();
    DeleteBaoTile();
    HideTingIcon();
    for (char seat = 0; seat < kSeatCount; ++seat) {
        if (m_renderHand) m_renderHand->RemoveOldDraw(seat);
        DeleteHandTiles(seat, true);
        // The scene's copies may already hold the next hand's tiles when this runs from a refresh,
        // so their sizes say nothing about the sprites still on the table. A fixed bound is used
        // instead.
        _DeleteRiverTiles(seat, kRiverTagsCleared);
        DeleteFlatBeiShu(seat);
        DeleteFlatTiles(seat, kMeldTagsCleared);
    }
}

void CMainGameScene::RemoveSpriteNow() {
    if (!m_layout) return;
    m_layout->removeChildByTag(kStayLightTag);
    SetCursorVisible(false);
    DeleteAllLight();
    HideAllOpButtons();
}

// A draw passes the turn: the seat's light blinks, the timer and wall count update, and the tile
// appears beside the hand. The wall count and the tile both come from this seat's drawInfo entry,
// which must be filled beforehand.
void CMainGameScene::ListenDrawMsg(char seat) {
    if (!IsSeat(seat)) return;
    BlinkColorTimer(seat);
    UpdateTimer();
    UpdateWallNum(seat);
    const int tile = data().drawInfo[at(seat)].byTile;
    ShowDrawTile(seat, tile);
    m_byLastDrawn = tile;
    // PlayDisCardAction and PlayTakeCardEnterHandAction later read this to tell the drawn tile
    // from the rest of the hand.
    data().settakeTile(tile);
}

void CMainGameScene::ShowDrawTile(char seat, int tile) {
    if (!m_renderHand || !IsSeat(seat)) return;
    // The row starts further along when the seat has melds, so the drawn tile is placed from the
    // same meld-dependent base.
    const engine::Vec2 base = m_pos.getHandFirstCardPosition(seat, GetFlatNum(m_melds[at(seat)]));
    m_renderHand->RenderDraw(seat, tile, m_layout.get(), base);
}

void CMainGameScene::ListenBaoTileMsg() {
    ShowBaoTile(data().byBaoTile);
}

void CMainGameScene::ListenBetMsg(int bet) {
    ShowBet(bet);
}

void CMainGameScene::ListenBankerMsg(char seat) {
    ShowBanker(seat);
}

// Discards -------------------------------------------------------------------------------------------------------

void CMainGameScene::ListenDisCard() {
    // Plays the local player's own discard straight away, before its notice arrives. The flag is
    // cleared even if the tile turns out to be invalid.
    CGameData& d = data();
    d.setbDisCard(false);
    const int tile = d.getdisTile();
    if (!IsTile(tile)) return;
    ShowAllRoofTmp();
    // This must come first: it may correct the discard tag, which the next call reads to find the
    // gap in the hand. Both read the drawn tile, so that is cleared only afterwards.
    PlayDisCardAction(0, tile);
    PlayTakeCardEnterHandAction();
    // The drawn tile has gone into the river or into the hand: a kong of another seat's discard, offered
    // before the next draw, must not count it as just drawn.
    d.settakeTile(CGameData::kNone);
    // Marks the discard as awaiting its notice. Until OnDisCardNotice clears it for seat 0,
    // RestoreHnadCardsShow only closes the gaps around an enlarged tile.
    d.setWaitDisCard(tile);
    if (m_layout && m_layout->childByTag(kDragCopyTag)) {
        m_layout->removeChildByTag(kDragCopyTag);
        app().setbClone(false);
    }
}

// Takes the discarded tile's sprite out of the hand and lets the river renderer start a discard
// from the same spot. For the local player it first makes sure that the discard tag really points
// at the tile.
void CMainGameScene::PlayDisCardAction(char seat, int tile) {
    if (!m_layout || !IsSeat(seat)) return;
    CGameData& d = data();
    const bool onlooker = app().getbVisitor();
    if (seat == 0 && !onlooker) {
        const MjTiles& hand = m_hands[0];
        int candidate = -1;
        const int tag = d.getdisTag();
        // With 3k + 2 tiles the hand already includes the drawn one as its last entry, so that
        // entry becomes the drawn tile.
        if (tag == kDrawnTag && handHasDrawn(hand.size())) {
            d.settakeTile(hand.back());
            candidate = d.gettakeTile();
        } else if (tag == kDrawnTag) {
            candidate = d.gettakeTile();
        } else if (tag >= 0 && tag < static_cast<int>(hand.size())) {
            candidate = hand[at(tag)];
        }
        // If the tag points at another tile and the discard is not the drawn one, the first match
        // in the hand wins. In a hand of 3, 5, 8, 9 with tag 1 and tile 9, the tag becomes 3.
        if (candidate != tile && tile != d.gettakeTile()) {
            for (std::size_t i = 0; i < hand.size(); ++i)
                if (hand[i] == tile) {
                    d.setdisTag(static_cast<int>(i));
                    break;
                }
        }
    }
    scheduleOnce([this](float t) { DelayShowCursor(t); }, kCursorDelay, "show_cursor");
    DeleteAllLight();
    int source = seat == 0 ? (onlooker ? kDrawnTag : d.getdisTag()) : kHandTagsPerSeat * seat + kDrawnTag;
    // A tag of -1, the value initData sets, means that no sprite was picked. The tile is then
    // drawn in the drawn place first, so there is something to discard from.
    if (source == -1) {
        if (m_renderHand)
            m_renderHand->RenderDraw(0, tile, m_layout.get(),
                                     m_pos.getHandFirstCardPosition(0, GetFlatNum(m_melds[0])));
        source = kDrawnTag;
    }
    engine::Node* sprite = m_layout->childByTag(source);
    if (!sprite && seat != 0) {
        // Another seat that discards from its hand: its last standing tile goes.
        for (int i = 13; i >= 0 && !sprite; --i)
            sprite = m_layout->childByTag(kHandTagsPerSeat * seat + i);
    }
    if (!sprite) return;
    // The position has to be read before the sprite leaves its parent, since the sprite may not
    // outlive the removal.
    const engine::Vec2 from = sprite->position();
    sprite->removeFromParent();
    if (m_renderRiver) m_renderRiver->RenderDisCard(seat, tile, m_layout.get(), from);
}

// Lets the drawn tile move into the gap left by a discard from the hand. If the drawn tile itself
// was discarded, nothing moves. A tag outside the hand passes 0 as the discarded tile.
void CMainGameScene::PlayTakeCardEnterHandAction() {
    ShowRoofTmp();
    CGameData& d = data();
    const int tag = d.getdisTag();
    if (tag == kDrawnTag) return;
    const MjTiles& hand = m_hands[0];
    const int tile = tag >= 0 && tag < static_cast<int>(hand.size()) ? hand[at(tag)] : 0;
    const engine::Vec2 first = m_pos.getHandFirstCardPosition(0, GetFlatNum(d.tilesInfo[0].vecMelds));
    if (m_action) m_action->PlayAfterDisCardAct(hand, d.gettakeTile(), tile, first);
    m_byLastDrawn = kNoTileByte;
}

// Handles the notice of any seat's discard. The local player's own tile was already moved by
// ListenDisCard, so only the pending mark and the cursor remain. For other seats, and for an
// onlooker's seat 0, the whole discard plays here.
void CMainGameScene::OnDisCardNotice(char seat, int tile) {
    CGameData& d = data();
    d.setbDisCard(false);
    SetMsgProReady(kGateAfterNotice);
    // DelayShowCursor takes the seat from this field when its timer fires, so it is set before the
    // timer is started.
    m_byLastDiscardSeat = seat;
    ShowStayCard(seat, tile);
    stopAllBlink();
    if (seat == 0 && !app().getbVisitor()) {
        d.setWaitDisCard(CGameData::kNone);
        scheduleOnce([this](float t) { DelayShowCursor(t); }, kCursorDelay, "show_cursor");
        return;
    }
    PlayDisCardAction(seat, tile);
    RestoreHnadCardsShow();
}

// Shows the enlarged discard in front of seats 1 to 3. For seat 0 it only removes the previous
// one, as the removal comes before the seat check.
void CMainGameScene::ShowStayCard(char seat, int tile) {
    if (!m_layout) return;
    m_layout->removeChildByTag(kStayLightTag);
    if (seat < 1 || seat >= kSeatCount) return;
    engine::Sprite* light = engine::Sprite::createWithFrameName("BigLight.png");
    if (!light) return;
    light->setPosition(m_pos.getDisCardStayPosition(seat));
    m_layout->addChild(light, kStayZOrder, kStayLightTag);
    engine::Sprite* body = engine::Sprite::createWithFrameName("Hand_0.png");
    // The frame is looked up first, so a tile number without a picture takes the cleanup path
    // below and leaves no empty light behind.
    engine::Sprite* face = engine::Director::instance().spriteFrames().find(fmt::format("{}.png", tile))
                               ? engine::Sprite::createWithFrameName(fmt::format("{}.png", tile))
                               : nullptr;
    if (!body || !face) {
        m_layout->removeChildByTag(kStayLightTag);
        return;
    }
    body->setPosition(kStayBodyAt);
    body->setScale(kStayBodyScale);
    light->addChild(body);
    face->setPosition(kStayFaceAt);
    body->addChild(face);
}

// Plays the discard sound and moves the cursor to the seat's river. The sound comes before the
// checks, so it is heard even when no cursor can be placed.
void CMainGameScene::DelayShowCursor(float /*unused*/) {
    const int seat = m_byLastDiscardSeat;
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_DisCard);
    if (!m_layout || !IsSeat(seat) || !m_renderRiver) return;
    engine::Node* cursor = m_layout->childByTag(kCursorTag);
    if (!cursor) return;
    // The length comes from the game data, which may be ahead of the scene's m_rivers copy.
    const int length = static_cast<int>(data().tilesInfo[at(seat)].vecRiver.size());
    cursor->setPosition(m_renderRiver->GetPos(seat, length) + kCursorLift[at(seat)]);
    cursor->setVisible(true);
    // Just below kStayZOrder, so the enlarged discard covers the cursor.
    cursor->setLocalZOrder(145);
}

// Puts the local hand back in order after a selection. With no discard pending, tiles return to
// exact slots at normal size. With one pending, only offsets are undone, because the tags may have
// a gap where the discard was.
void CMainGameScene::RestoreHnadCardsShow() {
    if (!m_layout) return;
    const int n = static_cast<int>(m_hands[0].size());
    const float w = std::floor(table_layout::kHandTileStep[0].x);
    if (data().getWaitDisCard() == CGameData::kNone) {
        const engine::Vec2 first = m_pos.getHandFirstCardPosition(0, GetFlatNum(data().tilesInfo[0].vecMelds));
        for (int i = 0; i < n; ++i) {
            engine::Node* tile = m_layout->childByTag(i);
            if (!tile) continue;
            tile->setScale(1.0f);
            engine::Vec2 to = first + engine::Vec2{static_cast<float>(i) * w, 0};
            // In a hand of 14 the tile at index 13 is the drawn one, so it stands apart by the
            // usual gap.
            if (handHasDrawn(static_cast<std::size_t>(n)) && i == n - 1) to += table_layout::kDrawnTileGap[0];
            tile->setPosition(to);
            tile->setLocalZOrder(kRestZOrder);
        }
        if (engine::Node* drawn = m_layout->childByTag(kDrawnTag)) {
            drawn->setScale(1.0f);
            // A separately tagged drawn tile is not counted in n, so it takes the slot after the
            // last one: slot 13 for a hand of 13, plus the gap.
            drawn->setPosition(first + engine::Vec2{static_cast<float>(n) * w, 0} + table_layout::kDrawnTileGap[0]);
            drawn->setLocalZOrder(kRestZOrder);
        }
        return;
    }
    bool shifted = false;
    float shift = 0;
    // Tags run from left to right, so tiles after the enlarged one are those it pushed aside. With
    // a width of 100, the enlarged tile moves 15 left and later ones 30 left. The enlarged tile
    // keeps its size and goes back to the row's height.
    for (int tag = 0; tag <= 14; ++tag) {
        engine::Node* tile = m_layout->childByTag(tag);
        if (!tile) continue;
        if (tile->scaleX() > 1.0f) {
            const float width = tile->contentSize().width;
            tile->setPosition({tile->position().x - kSelectedShift * width, m_pos.getHandFirstCardPosition(0, 0).y});
            shift = kSelectedGap * width;
            shifted = true;
            continue;
        }
        if (shifted) tile->setPosition(tile->position() - engine::Vec2{shift, 0});
        tile->setScale(1.0f);
        tile->setLocalZOrder(kRestZOrder);
    }
}

// Marks the river tiles equal to the given one. Tags count up across all four rivers, so the
// matches must fit between kRiverLightFirstTag and kRiverLightLastTag, or DeleteAllLight would
// miss the rest. Earlier lights are not removed here.
void CMainGameScene::ShowLightInRiver(int tile) {
    if (!m_layout) return;
    int tag = kRiverLightFirstTag;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const MjTiles& river = m_rivers[at(seat)];
        for (std::size_t x = 0; x < river.size(); ++x) {
            if (river[x] != tile) continue;
            engine::Sprite* light = engine::Sprite::createWithFrameName(kRiverLights[at(seat)]);
            if (!light) continue;
            light->setPosition(m_pos.getCardInRiver(seat, static_cast<int>(x)) + kRiverLightLift);
            m_layout->addChild(light, 200, tag++);
        }
    }
}

void CMainGameScene::DeleteAllLight() {
    if (!m_layout) return;
    for (int tag = kRiverLightFirstTag; tag <= kRiverLightLastTag; ++tag)
        m_layout->removeChildByTag(tag);
}

void CMainGameScene::SetCursorVisible(bool visible) {
    if (!m_layout) return;
    if (engine::Node* cursor = m_layout->childByTag(kCursorTag)) cursor->setVisible(visible);
}

// kNoTileByte leaves the current bao tile as it is. Another value that is not a tile shows a plain
// back, and a real tile shows its small face. The old sprite goes first, so repeated calls do not
// stack.
void CMainGameScene::ShowBaoTile(int tile) {
    if (!m_layout || tile == kNoTileByte) return;
    DeleteBaoTile();
    const bool real = IsTile(tile);
    engine::Sprite* body = engine::Sprite::createWithFrameName(real ? "River_02.png" : "Flat_2.png");
    if (!body) return;
    body->setPosition(m_pos.getBaoPosition());
    m_layout->addChild(body, kStayZOrder, kBaoTileTag);
    if (!real) return;
    if (engine::Sprite* face = engine::Sprite::createWithFrameName(fmt::format("{}_small.png", tile))) {
        face->setPosition(m_pos.getTileInCardPosition(0));
        body->addChild(face);
    }
}

void CMainGameScene::DeleteBaoTile() {
    if (m_layout) m_layout->removeChildByTag(kBaoTileTag);
}

void CMainGameScene::ShowBet(int bet) {
    if (auto* label = dynamic_cast<engine::Text*>(find("Label_bet"))) label->setString(std::to_string(bet));
}

// An invalid seat leaves the previous banker mark in place.
void CMainGameScene::ShowBanker(char seat) {
    if (!IsSeat(seat)) return;
    for (int s = 0; s < kSeatCount; ++s)
        setShown(fmt::format("Image_Zhuang{}", s), s == seat);
}

void CMainGameScene::UpdateWallNum(char seat) {
    if (!IsSeat(seat)) return;
    if (auto* label = dynamic_cast<engine::AtlasText*>(find("AtlasLabel_daoshu_num")))
        label->setString(std::to_string(data().drawInfo[at(seat)].nWallCount));
}

// Stopping the other lights first keeps one seat blinking at a time. An invalid seat therefore
// just turns all the lights off.
void CMainGameScene::BlinkColorTimer(char seat) {
    stopAllBlink();
    if (!IsSeat(seat)) return;
    engine::Widget* light = find(kSeatLights[at(seat)]);
    if (!light) return;
    light->setVisible(true);
    engine::Action* blink = engine::Blink::create(kBlinkSeconds, kBlinks);
    blink->setTag(kBlinkTag);
    light->runAction(blink);
}

void CMainGameScene::stopAllBlink() {
    for (const char* name : kSeatLights)
        if (engine::Widget* light = find(name)) {
            light->stopActionByTag(kBlinkTag);
            // A blink may be stopped in either phase, so visibility is set explicitly.
            light->setVisible(false);
        }
}

// Shows a cover and hides it after kCoverTime. The timer holds the widget weakly, as it may be
// gone by then. The key names the timer, so the setters below can cancel it and must use the same
// string.
void CMainGameScene::coverFor(engine::Widget* cover, std::string_view key) {
    if (!cover) return;
    cover->setVisible(true);
    engine::Weak<engine::Widget> weak(cover);
    scheduleOnce(
        [weak](float) {
            if (weak) weak->setVisible(false);
        },
        kCoverTime, key);
}

void CMainGameScene::ShowRoofTmp() {
    coverFor(find("Panel_roof"), "roof");
}

void CMainGameScene::ShowAllRoofTmp() {
    coverFor(find("Panel_Allroof"), "all_roof");
}

void CMainGameScene::ShowStartRoofTmp() {
    coverFor(find("Panel_StartRoof"), "start_roof");
}

void CMainGameScene::SetRoofVisible(bool visible) {
    // A timer left from ShowRoofTmp would otherwise hide a cover that was just set to stay
    // visible.
    unschedule("roof");
    setShown("Panel_roof", visible);
}

void CMainGameScene::SetAllRoofVisible(bool visible) {
    // The same order matters here, with the key that ShowAllRoofTmp uses.
    unschedule("all_roof");
    setShown("Panel_Allroof", visible);
}
