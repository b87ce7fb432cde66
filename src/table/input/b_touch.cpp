/*
 * Turns touches on the own hand into lifted tiles, drags, discards and kong requests. Every tile's
 * listener leads into the same three handlers, which find the tile under the finger by hit test
 * and not by which listener fired. Began lifts a tile, moved follows the finger and may start a
 * drag, and ended decides between kong, discard and selection. The selected tag, the recent tags
 * and the drag and ghost flags live in the application object, the hand and the chosen discard in
 * the game data, so they outlast a single touch and ResetTouchState has to clear them for a new
 * hand.
 */
#include "table/input/b_touch.h"

#include <algorithm>

#include "core/game_app.h"
#include "core/sound/play_sound.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "table/model/game_data.h"
#include "table/model/table_layout.h"

namespace {

constexpr const char* kClickSetting = "click";
constexpr int kHandPeriod = 3;
// A hand of 14, 11, 8, 5 or 2 tiles leaves remainder 2 and has its last tile set apart by the
// drawn-tile gap; 13, 10, 7, 4 or 1 leave remainder 1 and stand closed up.
constexpr int kDrawnRemainder = 2;
constexpr int kLastHandTag = 14;
constexpr int kSpecialSetOp = 0x200;
constexpr int kWildTileValue = 21;
constexpr int kOnesCode = 43;
constexpr int kFirstComboCode = 45;
constexpr int kLastComboCode = 56;
constexpr int kWindsCode = 41;
constexpr int kDragonsCode = 42;
constexpr int kNinesCode = 44;
constexpr int kWildsForOnes = 3;
constexpr float kLiftHeight = 30;
constexpr float kLiftShift = 10;
constexpr engine::Vec2 kGhostOffset{10, 30};

float tileStepX() {
    // The fraction is dropped: a step of 84.6 would lay the tiles 84 apart.
    return static_cast<float>(static_cast<int>(table_layout::kHandTileStep[Chair_Self].x));
}

engine::Vec2 rightShift() {
    return table_layout::kDrawnTileGap[Chair_Self];
}

CGameData::STilesInfo& ownTiles() {
    return CGameData::GetInst()->tilesInfo[Chair_Self];
}

bool oneTapDiscards() {
    return engine::Settings::instance().getBool(kClickSetting, true);
}

// Each meld group is closed by one kNoTileByte, so counting those bytes counts the groups whatever
// their length.
int groupCount(const MjTiles& melds) {
    return static_cast<int>(std::count(melds.begin(), melds.end(), static_cast<std::int8_t>(kNoTileByte)));
}

/// The code a special set is declared by, from one of its tiles.
int declareCode(int tile) {
    // Honours are tested first because 31 % 10 is also 1: tested later, 31 would give the ones
    // code 43 instead of 41. A tile of no special set, such as 25, comes back unchanged.
    if (tile >= 31 && tile <= 34) return kWindsCode;
    if (tile >= 35 && tile <= 37) return kDragonsCode;
    if (tile % 10 == 1) return kOnesCode;
    if (tile % 10 == 9) return kNinesCode;
    return tile;
}

}  // namespace

CBTouch::CBTouch(engine::Node* layout) : m_layout(layout), m_position(std::make_shared<SpritePosition>()) {}

void CBTouch::AddTouchListener(engine::Node* tile) {
    if (!tile) return;
    auto* listener = engine::TouchListener::create();
    listener->swallowTouches = true;
    // The closures hold a weak handle, so a listener that outlives this object declines the touch
    // instead of calling into a destroyed one.
    engine::Weak<CBTouch> self(this);
    listener->onBegan = [self](engine::Touch* touch, engine::Event* event) {
        return self ? self->onTouchBegan(touch, event) : false;
    };
    listener->onMoved = [self](engine::Touch* touch, engine::Event* event) {
        if (self) self->onTouchMoved(touch, event);
    };
    listener->onEnded = [self](engine::Touch* touch, engine::Event* event) {
        if (self) self->onTouchEnded(touch, event);
    };
    engine::Director::instance().events().addListener(listener, tile);
}

bool CBTouch::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const int tag = GetTagByTouchPoint(touch->location());
    // A touch beside the tiles puts the hand back but is still accepted, so a finger that then
    // slides onto a tile lifts it through onTouchMoved.
    if (tag < 0) {
        RestoreHnadCardsShow();
        return true;
    }
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickCard);
    if (isDimmed(tag)) {
        RestoreHnadCardsShow();
        return false;
    }
    PlayClickHandCardtoAction(tag);
    return true;
}

void CBTouch::onTouchMoved(engine::Touch* touch, engine::Event*) {
    CGameApp* app = CGameApp::Inst();
    CGameData* data = CGameData::GetInst();
    const engine::Vec2 p = touch->location();
    const engine::Vec2 local = toLayout(p);
    auto& recent = app->lstRecentTags;

    // While a drag runs this branch returns before the recent tags are updated, so the front entry
    // stays the dragged tile however far the finger goes.
    if (app->getbDragCard() && !recent.empty() && recent.back() != 0) {
        const int dragged = recent.front();
        data->setselectTile(GetTileByTag(dragged));
        if (engine::Node* tile = tileByTag(dragged)) tile->setPosition(local);
        app->setfirstSelectTag(local.y > kDragReleaseY ? dragged : kNoTag);
        return;
    }

    const int tag = GetTagByTouchPoint(p);
    // Off the tiles and below the hand's line the move is not recorded, so slipping out at the
    // bottom cannot pass for the upward exit that starts a drag.
    if (tag == kNoTag && local.y < GetHandCardFristPos().y) return;
    if (tag != kNoTag && isDimmed(tag)) return;

    app->AddNowTagToTwoRecntTag(tag);
    const int oldest = recent.empty() ? kNoTag : recent.front();
    const int mid = app->GetMidRecntTag();
    const int newest = recent.empty() ? kNoTag : recent.back();
    // The click marks the entry into another tile: with recent tags 3, 3, 4 it sounds, with 3, 4,
    // 4 it does not.
    if (newest != kNoTag && newest != mid) CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickCard);

    if (!app->getbDragCard()) PlayClickHandCardtoAction(newest);
    if (!oneTapDiscards()) return;

    // The finger rested on one tile for two moves and has now left the tiles upwards: the tile is dragged.
    engine::Node* held = tileByTag(oldest);
    // Recent tags 4, 4, -1 start a drag of tile 4; 3, 4, -1 do not, as the finger was only passing
    // over.
    if (oldest == mid && oldest != kNoTag && newest == kNoTag && held) {
        if (!app->getbClone()) CloneNewCardByTag(oldest);
        app->setbDragCard(true);
        PlayClickHandCardtoAction(oldest);
        if (!tileHit(held, p) && local.y > kDragFollowY) held->setPosition(local);
    }
}

void CBTouch::onTouchEnded(engine::Touch* touch, engine::Event*) {
    CGameApp* app = CGameApp::Inst();
    CGameData* data = CGameData::GetInst();
    app->setbDragCard(false);
    RemoveCloneCard();

    // The hit test uses the tiles' present places, so a dragged tile is looked for where the last
    // move put it, not at its slot in the hand.
    const int tag = GetTagByTouchPoint(touch->location());
    if (tag == kNoTag) {
        app->setfirstSelectTag(kNoTag);
        return;
    }
    if (isDimmed(tag)) return;
    // An open kong choice is served before any discard, so the tap that picks the kong cannot also
    // throw the tile.
    if (data->getbMutiyKong()) {
        data->setdisTag(tag);
        data->setdisTile(GetTileByTag(tag));
        MultiyKongOp(tag);
        data->setbMutiyKong(false);
        return;
    }
    // With one-tap discarding off, a tap on tile 3 only selects it and a second tap on 3 gets
    // here; a tap on 5 in between moves the selection to 5.
    if (oneTapDiscards() || tag == app->getfirstSelectTag()) {
        discardOrLift(tag);
        return;
    }
    app->setfirstSelectTag(tag);
    PlayClickHandCardtoAction(tag);
    data->setselectTile(GetTileByTag(tag));
}

// Discards the tile if its value lies in 1 to 37 and a discard is allowed now; otherwise the tap
// merely lifts it.
void CBTouch::discardOrLift(int tag) {
    CGameData* data = CGameData::GetInst();
    const int tile = GetTileByTag(tag);
    if (tile < 1 || tile > 37 || !data->getbDisCard()) {
        PlayClickHandCardtoAction(tag);
        return;
    }
    data->DealDisCardOp(static_cast<std::int8_t>(tile));
    data->setdisTag(tag);
    data->setdisTile(tile);
    // No touch yields tag -2, so in two-tap mode the next tap has to select a tile afresh before
    // it can discard.
    CGameApp::Inst()->setfirstSelectTag(kAfterDiscardTag);
    // Sent last, so whoever handles the event finds the discarded tag and tile already stored.
    engine::Director::instance().events().dispatchCustom(kDiscardEvent);
}

int CBTouch::GetTagByTouchPoint(engine::Vec2 world) {
    const int n = static_cast<int>(GetTilesSize(CardType_Hand));
    for (int tag = 0; tag < n; ++tag) {
        if (engine::Node* tile = tileByTag(tag); tile && tileHit(tile, world)) return tag;
    }
    if (engine::Node* drawn = tileByTag(kDrawnTag); drawn && tileHit(drawn, world)) return kDrawnTag;
    return kNoTag;
}

std::int8_t CBTouch::GetTileByTag(int tag) {
    if (tag == kNoTag) return -1;
    const MjTiles& hand = ownTiles().vecHand;
    if (tag >= 0 && static_cast<std::size_t>(tag) < hand.size()) return hand[static_cast<std::size_t>(tag)];
    // Any other tag outside the hand means the drawn tile: with 13 hand tiles, tag 15 lands here.
    return GetTakeTile();
}

std::size_t CBTouch::GetTilesSize(int type) {
    if (type == CardType_Hand) return ownTiles().vecHand.size();
    if (type == CardType_Second) return ownTiles().vecMelds.size();
    return 0;
}

MjTiles CBTouch::GetTiles(int type) {
    if (type == CardType_Hand) return ownTiles().vecHand;
    if (type == CardType_Second) return ownTiles().vecMelds;
    return {};
}

std::int8_t CBTouch::GetTakeTile() {
    return static_cast<std::int8_t>(CGameData::GetInst()->drawInfo[Chair_Self].byTile);
}

engine::Vec2 CBTouch::GetHandCardFristPos() {
    return m_position->getHandFirstCardPosition(Chair_Self, groupCount(ownTiles().vecMelds));
}

// Tiles left of the lifted one keep their slots, the lifted one moves 10 right and 30 up, and
// those to its right make room by one gap. Tag 15 is higher than the hand's indices, so lifting
// the drawn tile leaves the hand in its plain row.
void CBTouch::PlayClickHandCardtoAction(int tag) {
    engine::Node* drawn = tileByTag(kDrawnTag);
    if (drawn) drawn->stopAllActions();
    if (tag == kNoTag) {
        RestoreHnadCardsShow();
        return;
    }
    const engine::Vec2 first = GetHandCardFristPos();
    const float w = tileStepX();
    const int n = static_cast<int>(GetTilesSize(CardType_Hand));
    for (int i = 0; i < n; ++i) {
        engine::Node* tile = tileByTag(i);
        if (!tile) continue;
        const float x = static_cast<float>(i) * w;
        if (i < tag) {
            tile->setPosition(first + engine::Vec2{x, 0});
        } else if (i == tag) {
            tile->setPosition(first + engine::Vec2{x, kLiftHeight} + engine::Vec2{kLiftShift, 0});
        } else {
            tile->setPosition(first + engine::Vec2{x, 0} + rightShift());
        }
        tile->setScale(i == tag ? kLiftedScale : 1.0f);
        tile->setLocalZOrder(i == tag ? kLiftedZOrder : kHandZOrder);
    }
    if (n % kHandPeriod == kDrawnRemainder) {
        // The loop above has just set this tile's place afresh, so the gap is added once per call
        // and repeated calls do not make the tile creep.
        if (engine::Node* last = tileByTag(n - 1)) last->setPosition(last->position() + rightShift());
    }
    if (!drawn) return;
    const float x = static_cast<float>(n) * w;
    if (tag == kDrawnTag) {
        drawn->setPosition(first + engine::Vec2{x + kLiftShift, kLiftHeight} + rightShift());
        drawn->setScale(kLiftedScale);
        drawn->setLocalZOrder(kLiftedZOrder);
    } else {
        // The gap counts twice sideways: once as the drawn tile's own distance from the hand, once
        // because the tiles right of the lifted one have moved over. With 13 hand tiles x is 13
        // steps plus two gaps.
        drawn->setPosition(first + engine::Vec2{x + rightShift().x, 0} + rightShift());
        drawn->setScale(1.0f);
        drawn->setLocalZOrder(kHandZOrder);
    }
}

void CBTouch::RestoreHnadCardsShow() {
    CGameData* data = CGameData::GetInst();
    if (data->getWaitDisCard() != CGameData::kNone) {
        // A discard is on its way: the tiles keep their places until the hand is drawn anew.
        for (int tag = 0; tag <= kLastHandTag; ++tag) {
            if (engine::Node* tile = tileByTag(tag)) {
                tile->setScale(1.0f);
                tile->setLocalZOrder(kHandZOrder);
            }
        }
        return;
    }
    const engine::Vec2 first = GetHandCardFristPos();
    const float w = tileStepX();
    const int n = static_cast<int>(GetTilesSize(CardType_Hand));
    for (int i = 0; i < n; ++i) {
        engine::Node* tile = tileByTag(i);
        if (!tile) continue;
        tile->setPosition(first + engine::Vec2{static_cast<float>(i) * w, 0});
        tile->setScale(1.0f);
        tile->setLocalZOrder(kHandZOrder);
    }
    if (n % kHandPeriod == kDrawnRemainder) {
        if (engine::Node* last = tileByTag(n - 1)) last->setPosition(last->position() + rightShift());
    }
    if (engine::Node* drawn = tileByTag(kDrawnTag)) {
        drawn->setPosition(first + engine::Vec2{static_cast<float>(n) * w, 0} + rightShift());
        drawn->setScale(1.0f);
        drawn->setLocalZOrder(kHandZOrder);
    }
}

void CBTouch::CloneNewCardByTag(int tag) {
    if (tag == kNoTag) return;
    RemoveCloneCard();
    // Has to follow RemoveCloneCard, which clears the same flag.
    CGameApp::Inst()->setbClone(true);
    auto* tile = dynamic_cast<engine::Sprite*>(tileByTag(tag));
    if (!tile || !tile->spriteFrame() || !tile->parent()) return;
    engine::Sprite* ghost = engine::Sprite::createWithFrame(tile->spriteFrame());
    if (!ghost) return;
    // The offset equals the lift of 10 and 30, so a ghost made from a tile in its plain place
    // stands where that tile would be lifted.
    ghost->setPosition(tile->position() + kGhostOffset);
    tile->parent()->addChild(ghost, tile->localZOrder(), kGhostTag);
    ghost->setOpacity(kGhostOpacity);
    ghost->setLocalZOrder(kLiftedZOrder);
    ghost->setScale(kLiftedScale);
    for (engine::Node* child : tile->children()) {
        auto* face = dynamic_cast<engine::Sprite*>(child);
        if (!face || !face->spriteFrame()) continue;
        engine::Sprite* faceCopy = engine::Sprite::createWithFrame(face->spriteFrame());
        faceCopy->setPosition(face->position());
        faceCopy->setRotation(face->rotation());
        ghost->addChild(faceCopy);
        // Only the first child sprite with a picture is taken as the tile's face; further children
        // are not copied.
        break;
    }
}

void CBTouch::RemoveCloneCard() {
    CGameApp::Inst()->setbClone(false);
    // The ghost was added to the tile's parent, so finding it here relies on the hand tiles being
    // direct children of the layout.
    if (engine::Node* layout = m_layout.get()) layout->removeChildByTag(kGhostTag);
}

void CBTouch::MultiyKongOp(int tag) {
    CGameData* data = CGameData::GetInst();
    int tile = kNoTag;
    if (tag == kDrawnTag) {
        tile = GetTakeTile();
        if (!data->IsInKong(static_cast<std::uint8_t>(tile))) return;
    } else if (tag >= 0 && static_cast<std::size_t>(tag) < GetTilesSize(CardType_Hand)) {
        tile = GetTileByTag(tag);
        if (!data->IsInKong(static_cast<std::uint8_t>(tile))) return;
    } else {
        return;
    }
    // The operation comes from the kongs listed at the last check; 0 means the tile belongs to
    // none, and nothing is sent.
    const int op = data->CheckKongOp(static_cast<std::uint8_t>(tile), ownTiles().vecMelds);
    if (op == 0) return;
    if (op == kSpecialSetOp) {
        // Three wild tiles can form the ones set by themselves, so code 43 is sent without trying
        // the combinations.
        if (tile == kWildTileValue && data->GetOneCount() == kWildsForOnes) {
            sendOp(static_cast<char>(kOnesCode), kSpecialSetOp);
            return;
        }
        // The concrete combinations 45 to 56 are tried in order and the first that reports a
        // non-zero result ends the search. If none does, the tile is replaced by its general set
        // code, for example 32 by 41 or 19 by 44.
        for (int code = kFirstComboCode; code <= kLastComboCode; ++code) {
            if (data->SendDovrConcreteOp2S(code, static_cast<std::int8_t>(tile), kSpecialSetOp) != 0) return;
        }
        tile = declareCode(tile);
    }
    sendOp(static_cast<char>(tile), op);
}

void CBTouch::ResetTouchState() {
    RemoveCloneCard();
    CGameApp* app = CGameApp::Inst();
    app->lstRecentTags.clear();
    app->InitCTouchData();
    // A discard that was waiting for its animation belongs to the old hand.
    CGameData::GetInst()->setWaitDisCard(CGameData::kNone);
    if (engine::Node* drawn = tileByTag(kDrawnTag)) drawn->stopAllActions();
    // Tiles dimmed for the old hand's last offer take touches again.
    for (int tag = 0; tag <= kDrawnTag; ++tag) {
        if (engine::Node* tile = tileByTag(tag)) tile->setOpacity(kFullOpacity);
    }
    // Must come after the waiting discard is cleared: while one is set, this call resets only
    // scale and order and leaves the tiles where the old hand had them.
    RestoreHnadCardsShow();
}

void CBTouch::sendOp(char tile, int op) {
    // The serial is read at the moment of sending, so the answer carries the number of the request
    // that is current then.
    const int serial = static_cast<int>(CGameData::GetInst()->nOpReqValue);
    if (m_opSender) {
        m_opSender(tile, op, serial);
    } else {
        CGameApp::Inst()->SendOpAck(tile, op, serial);
    }
}

engine::Node* CBTouch::tileByTag(int tag) const {
    engine::Node* layout = m_layout.get();
    // Negative tags such as -1 and -2 are markers, not tiles, and must not reach the child lookup.
    return layout && tag >= 0 ? layout->childByTag(tag) : nullptr;
}

bool CBTouch::isDimmed(int tag) const {
    engine::Node* tile = tileByTag(tag);
    // Opacity itself is the flag, and only exactly 100 counts; changing the dimming value
    // elsewhere would make dimmed tiles playable.
    return tile && tile->opacity() == kDimmedOpacity;
}

bool CBTouch::tileHit(engine::Node* tile, engine::Vec2 world) const {
    // The point is converted into the tile's own space, so the touch area moves and grows with a
    // lifted tile.
    return table_layout::kTileHitRect.contains(tile->convertToNodeSpace(world));
}

engine::Vec2 CBTouch::toLayout(engine::Vec2 world) const {
    engine::Node* layout = m_layout.get();
    return layout ? layout->convertToNodeSpace(world) : world;
}
