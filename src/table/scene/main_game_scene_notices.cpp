// The table scene's answer to an operation notice: the operation's voice, the effect at the seat, the ready-hand
// mark, the pause of the message gate, declared special sets, and the own seat's claim folding onto its melds.
#include <algorithm>

#include <fmt/format.h>

#include "core/game_app.h"
#include "core/sound/play_sound.h"
#include "core/sound/sound_switches.h"
#include "engine/io/audio.h"
#include "engine/io/settings.h"
#include "engine/render/sprite.h"
#include "engine/ui/widget.h"
#include "table/model/game_data.h"
#include "table/model/table_layout.h"
#include "table/render/mahj_action.h"
#include "table/scene/main_game_scene.h"

namespace {

// Dereferences the instance without a check, so the application object has to exist before a
// notice is handled.
CGameApp& app() {
    return *CGameApp::Inst();
}

CGameData& data() {
    return *CGameData::GetInst();
}

/// The kinds of operation in the order they are told apart, with their voice, effect sprite and animation.
struct OpKind {
    std::int32_t mask;
    const char* voice;
    int effect;
    const char* animation;
};
// The first entry whose mask shares a bit with the operation wins, for the voice as well as for
// the effect. Changing the order could change the result for an operation with bits of several
// kinds.
constexpr OpKind kOpKinds[] = {
    {kMjOpChowMask, "Audio/chow-{}", 0, "chow"}, {MjOp_Pong, "Audio/pong-{}", 1, "pong"},
    {kMjOpKongMask, "Audio/kong-{}", 2, "kong"}, {MjOp_Ting, "Audio/ting-{}", 3, "ting"},
    {kMjOpWinMask, "Audio/win-{}", 4, "win"},
};

// Indexed by seat, so the first name is the own seat's mark.
constexpr const char* kTingMarks[] = {"Image_ting_xia", "Image_ting_you", "Image_ting_shang", "Image_ting_zuo"};
constexpr int kHandTileZOrder = 111;
constexpr int kRiverTileZOrder = 222;
constexpr std::uint8_t kDimmed = 100;
constexpr std::uint8_t kOpaque = 255;
// Used when no user is found at the seat, or when the user's data gives a number without a voice
// file.
constexpr int kVoiceOfUnseated = 1;
// In a notice, a tile number above this is the code of a special set and not a tile.
constexpr int kFirstSpecialCode = 40;
/// The declared special sets by their code: 41 the winds is bit 0, up to 54.
constexpr int kFirstDeclaredCode = 41;
constexpr int kLastDeclaredCode = 54;
// Added to the fold time, so the moved copy stays on the table for another 0.3 s after its flight,
// 0.6 s in all.
constexpr float kCurveRemoval = 0.3f;

// `size` says how many members count; a 0 behind them is only padding.
struct SetMembers {
    int code;
    std::int8_t members[4];
    int size;
};
constexpr SetMembers kSpecialSets[] = {
    {WindKong_Winds, {31, 32, 33, 34}, 4},
    {WindKong_Dragons, {35, 36, 37, 0}, 3},
    {WindKong_Ones, {1, 11, 21, 0}, 3},
    {WindKong_Nines, {9, 19, 29, 0}, 3},
};

/// A count byte in a special set after its first member marks the set as declared.
struct DeclaredMark {
    std::int8_t member;
    int bit;
};
// The bits are the same ones that a notice sets through its code: winds 1, dragons 2, ones 4,
// nines 8. The first member identifies the set.
constexpr DeclaredMark kDeclaredMarks[] = {{1, 4}, {9, 8}, {31, 1}, {35, 2}};
constexpr std::int8_t kFirstCountByte = 54;

std::size_t at(int seat) {
    return static_cast<std::size_t>(seat);
}

}  // namespace

// The notice is read from `CGameData`, so it has to be stored there before this runs. Discard, win
// and claim each return from their own branch, and a ready declaration comes last. Giving up only
// hides the buttons.
void CMainGameScene::ListenOpNoticeMsg() {
    const CGameData& d = data();
    const char seat = static_cast<char>(d.byOpNoticeChair);
    const int tile = d.byOpNoticeTile;
    const int op = d.nOpNoticeOp;
    if (seat == 0 && op != MjOp_GiveUp) ShowAllRoofTmp();
    HideAllOpButtons();
    PlayOpAudio(static_cast<char>(tile), seat, op);
    if (op == MjOp_DisCard) {
        OnDisCardNotice(seat, tile);
        return;
    }
    if (op & kMjOpWinMask) {
        PlayCPKTHAnimation(seat, op);
        SetAllRoofVisible(true);
        return;
    }
    if (op & kMjOpClaimMask) {
        UpdateTimer();
        // The pause of one second is longer than the 0.3 s fold and the 0.6 s after which a curved
        // tile is removed.
        SetMsgProReady(kGateAfterNotice);
        BlinkColorTimer(seat);
        PlayCPKTHAnimation(seat, op);
        // Only the player's own claim is shown tile by tile. Other seats, and a visitor watching
        // seat 0, get just the effect.
        if (seat == 0 && !app().getbVisitor()) {
            CGameData& own = data();
            // Two cases lead to the special-set animation: the kong type and tile already chosen
            // in `CGameData` form such a kong, or the notice itself carries a set code.
            if (own.IsDovrKong(static_cast<std::int8_t>(own.getkongType()),
                               static_cast<std::int8_t>(own.getselectTile())) ||
                tile > kFirstSpecialCode) {
                // PlayDovrAction takes the type from `CGameData` and not as an argument. The reset
                // to 0 behind it keeps this type from deciding the next claim.
                own.setkongType(tile);
                PlayDovrAction();
                own.setkongType(0);
            } else {
                PlayCPKAction(0, static_cast<char>(tile), op);
            }
        }
        SetCursorVisible(false);
        // Hand tiles may have been dimmed, so tags 0 to 13 are made opaque again. This happens for
        // any seat's notice of this kind.
        if (op == MjOp_KongAddToSet && m_layout) {
            for (int tag = 0; tag <= 13; ++tag)
                if (engine::Node* sprite = m_layout->childByTag(tag)) sprite->setOpacity(kOpaque);
            return;
        }
        // Records the declared set as one bit: code 41 gives 1 and code 43 gives 1 << 2 = 4.
        // CheckKongState derives the same kind of bit from the melds.
        if (op == MjOp_KongSpecialSet && seat == 0 && tile >= kFirstDeclaredCode && tile <= kLastDeclaredCode)
            data().AddKongState(1 << (tile - kFirstDeclaredCode));
        return;
    }
    if (op == MjOp_Ting) {
        showTingIcon(seat);
        PlayCPKTHAnimation(seat, op);
        // From here the own hand counts as ready and auto-play is switched on.
        if (seat == 0) {
            data().setbReadyHand(true);
            data().setbAutoManage(true);
        }
    }
}

// Silent when effects are switched off, on giving up, and for an operation of no known kind. The
// voice depends on the user sitting at the seat.
void CMainGameScene::PlayOpAudio(char tile, int seat, int op) {
    if (!engine::Settings::instance().getBool("effect", true)) return;
    if (op == MjOp_GiveUp || op == 0) return;
    int voice = kVoiceOfUnseated;
    // The table's users as the room knows them; asking through GetTableInfo would fetch more tables on every call.
    const auto table = app().mapTables.find(static_cast<std::uint32_t>(app().nTableID));
    // A negative table id turns into a large key in the lookup above; the test for 0 or more keeps
    // such a match from being used.
    if (app().nTableID >= 0 && table != app().mapTables.end())
        for (const Varnesk::stGameUser* user : table->second.vecUsers)
            if (S2CChair(user->byChairID) == seat) voice = 2 - user->bySex;
    // `2 - bySex` gives 1 for 1 and 2 for 0. Anything else falls outside the two voices and is
    // replaced here.
    if (voice < 1 || voice > 2) voice = kVoiceOfUnseated;
    std::string file;
    if (op == MjOp_DisCard) {
        const int t = static_cast<std::uint8_t>(tile);
        if (!IsTile(t)) return;
        // Tile numbers skip 10, 20 and 30, while the file numbers run without gaps: 9 stays 9, 11
        // becomes 10, 21 becomes 19 and 37 becomes 34.
        file = fmt::format("Audio/{}-{}", t - t / 10, voice);
    } else {
        for (const OpKind& kind : kOpKinds)
            if (op & kind.mask) {
                // The pattern comes from a table at run time, so it has to be wrapped to pass
                // fmt's compile-time check of format strings.
                file = fmt::format(fmt::runtime(kind.voice), voice);
                break;
            }
        // Leaving before the next call means that an unknown operation does not play the general
        // claim sound either.
        if (file.empty()) return;
        CPlaySound::PlaySoundEffect(CPlaySound::SoundType_CPKOp);
    }
    engine::Audio::instance().playEffect(file + sound::kSoundExtension);
}

void CMainGameScene::PlayCPKTHAnimation(char seat, int op) {
    if (!IsSeat(seat)) return;
    for (const OpKind& kind : kOpKinds)
        if (op & kind.mask) {
            runEffect(kEffectTagBase + kind.effect, kind.animation, m_pos.getCPKTHPosition(seat));
            return;
        }
}

// The mark is shown for any seat. For the player at seat 0, the hand tiles are dimmed as well and
// the roof is shown; a visitor sees only the mark.
void CMainGameScene::showTingIcon(char seat) {
    if (!IsSeat(seat)) return;
    setShown(kTingMarks[at(seat)], true);
    if (seat != 0 || app().getbVisitor()) return;
    setShown("Image_TurstText", false);
    if (m_layout)
        for (int tag = 0; tag < static_cast<int>(m_hands[0].size()); ++tag)
            if (engine::Node* sprite = m_layout->childByTag(tag)) sprite->setOpacity(kDimmed);
    SetRoofVisible(true);
}

void CMainGameScene::HideTingIcon() {
    for (const char* mark : kTingMarks)
        setShown(mark, false);
}

// Builds a flat tile for an animation. A number that is no tile, such as kNoTileByte for a missing
// drawn tile, gives a body without a face.
engine::Sprite* CMainGameScene::makeTempTile(int tile, engine::Vec2 at, int tag, int z) {
    if (!m_layout) return nullptr;
    m_scratch = {"River_02.png", at};
    engine::Sprite* body = CreateMahjong(m_scratch);
    if (!body) return nullptr;
    if (IsTile(tile)) {
        m_scratch = {fmt::format("{}_small.png", tile), m_pos.getTileInCardPosition(0)};
        if (engine::Sprite* face = CreateMahjong(m_scratch)) body->addChild(face);
    }
    m_layout->addChild(body, z, tag);
    return body;
}

// Finds the centre of a standing tile from its tag. Tag 3 lies 3 - 0.5 = 2.5 tile widths from the
// start; the drawn tile beside 13 others uses 14 - 0.5 = 13.5 widths plus the gap. Half a tile is
// taken off or added because the result is a centre.
engine::Vec2 CMainGameScene::slotPosition(int tag, int handLength) const {
    const engine::Size tileSize = table_layout::kStandingTileSize;
    const bool inHand = tag >= 0 && tag < static_cast<int>(m_hands[0].size()) && tag != kDrawnTag;
    const float q = inHand ? static_cast<float>(tag) : static_cast<float>(handLength + 1);
    const float gap = tag == kDrawnTag ? table_layout::kDrawnTileGap[0].x : 0;
    SpritePosition pos;
    return pos.getHandFirstCardPosition(0, 0) +
           engine::Vec2{q * tileSize.width + gap - tileSize.width / 2, tileSize.height / 2};
}

// The free place behind the groups already laid down: with two groups, two group steps from the
// first. It is right only while the meld copy does not yet contain the new group.
engine::Vec2 CMainGameScene::meldTarget() const {
    SpritePosition pos;
    return pos.getCPKFirstCardPosition(0) + table_layout::groupStep(0) * static_cast<float>(GetFlatNum(m_melds[0]));
}

// A tag without a sprite is skipped, so a set of three folds its three tiles onto the first three
// places.
void CMainGameScene::foldFourTiles(engine::Vec2 target) {
    if (!m_layout || !m_action) return;
    const engine::Vec2 step = table_layout::kMeldStep[0];
    const engine::Vec2 targets[] = {target, target + step, target + step * 2,
                                    target + table_layout::kFourthTileOffset[0]};
    for (int i = 0; i < 4; ++i)
        if (engine::Node* tile = m_layout->childByTag(kClaimTileFirstTag + i))
            m_action->PlayFoldAct(tile, m_pos.getCardFlyPosition(i), targets[i], kFoldTime);
}

// The order matters: the tags are looked up first, then the real sprites are removed, and then
// copies are put in the same slots under the claim tags. The copies do the flying, which leaves
// the hand's own tags free for the remaining tiles.
void CMainGameScene::PlayCPKAction(char seat, char tile, int op) {
    if (seat != 0 || !m_layout) return;
    const int t = static_cast<std::uint8_t>(tile);
    ShowRoofTmp();
    const int riverTag = GetRiverLastCard(m_byLastDiscardSeat);
    DeleteRiverLastCard(riverTag, op);
    const std::vector<int> tags = FindCPKTiles(tile, op);
    // The faces come from the hand as it was before the claim.
    const MjTiles before = m_hands[0];
    const int drawnBefore = m_byLastDrawn;
    for (int tag : tags)
        m_layout->removeChildByTag(tag);
    // One group more than now, because the claim lays down a new one and the rest of the hand
    // moves up behind it.
    const engine::Vec2 oneMore = m_pos.getHandFirstCardPosition(0, GetFlatNum(m_melds[0]) + 1);
    const MjTiles& rest = before;
    // A tile added to an existing group creates no new group, so the hand does not shift here; it
    // closes up at the end of the method.
    if (op != MjOp_KongAddToPong && op != MjOp_KongAddToSet && m_action)
        m_action->PlayKong(rest, drawnBefore, t, oneMore);
    const int n = static_cast<int>(before.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const int k = tags[i];
        // Tag 15 is not a place in the hand copy, so the drawn tile's face comes from its own
        // variable. The range test also guards the index.
        const int face = k >= 0 && k < n && k != kDrawnTag ? before[static_cast<std::size_t>(k)] : drawnBefore;
        makeTempTile(face, slotPosition(k, n), kClaimTileFirstTag + static_cast<int>(i), kHandTileZOrder);
    }
    const bool claimed = op == MjOp_ChowLeft || op == MjOp_ChowMid || op == MjOp_ChowRight || op == MjOp_Pong ||
                         op == MjOp_KongExposed || (op & kMjOpChowMask) != 0;
    // The river tile joins the hand copies. A chow or pong has taken two claim tags, so it gets
    // the third, 11145; an exposed kong has taken three, so it gets 11146.
    if (claimed || op == MjOp_KongExposed)
        makeTempTile(t, data().gettoRiverPos(), op == MjOp_KongExposed ? kClaimTileLastTag : kClaimTileFirstTag + 2,
                     kRiverTileZOrder);
    const engine::Vec2 target = meldTarget();
    const engine::Vec2 step = table_layout::kMeldStep[0];
    if (!m_action) return;
    auto fold = [this](int tag, int fly, engine::Vec2 to) {
        if (engine::Node* sprite = m_layout->childByTag(tag))
            m_action->PlayFoldAct(sprite, m_pos.getCardFlyPosition(fly), to, kFoldTime);
    };
    // The two hand tiles go to the outer places and the claimed tile to the middle one.
    if ((op & kMjOpChowMask) || op == MjOp_Pong) {
        fold(kClaimTileFirstTag, 0, target);
        fold(kClaimTileFirstTag + 1, 2, target + step * 2);
        fold(kClaimTileFirstTag + 2, 1, target + step);
    } else if (op == MjOp_KongExposed || op == MjOp_KongConcealed || t == WindKong_Winds) {
        foldFourTiles(target);
    } else if (tags.size() == 3 && (t == WindKong_Dragons || t == WindKong_Ones || t == WindKong_Nines)) {
        // Sets of three fold only if all three members were found.
        foldFourTiles(target);
    } else if (op == MjOp_KongAddToPong || op == MjOp_KongAddToSet) {
        engine::Node* moving = m_layout->childByTag(kClaimTileFirstTag);
        if (moving) {
            m_action->PlayBezierAct(moving, GetReKongToPos(0, tile, op), kFoldTime);
            // The callback runs after 0.6 s, when the layout may be gone. The weak reference turns
            // it into a no-op in that case.
            engine::Weak<engine::Widget> layout(m_layout.get());
            scheduleOnce(
                [layout](float) {
                    if (layout) layout->removeChildByTag(kClaimTileFirstTag);
                },
                kFoldTime + kCurveRemoval, "curve_removal");
        }
        engine::Node* drawn = m_layout->childByTag(kDrawnTag);
        if (drawn) drawn->setOpacity(kOpaque);
        if (!tags.empty()) data().settagReKong(tags.front());
        const engine::Vec2 first = m_pos.getHandFirstCardPosition(0, GetFlatNum(data().tilesInfo[0].vecMelds));
        // When the drawn tile was itself the one added, its sprite has been removed above, so
        // kNoTileByte is passed and the hand closes up without it.
        m_action->PlayAfterDisCardAct(before, drawn ? drawnBefore : kNoTileByte, t, first);
    }
}

// Looks for the tiles in the scene's copy of the hand, with the drawn tile as a fallback for
// kongs.
std::vector<int> CMainGameScene::FindCPKTiles(char tile, int op) const {
    const int t = static_cast<std::uint8_t>(tile);
    const MjTiles& hand = m_hands[0];
    std::vector<int> tags;
    // Skips places already taken, so a search for several equal tiles yields different sprites.
    // Gives -1 when no further one exists.
    auto firstOf = [&hand, &tags](int value) {
        for (std::size_t i = 0; i < hand.size(); ++i)
            if (hand[i] == value && std::find(tags.begin(), tags.end(), static_cast<int>(i)) == tags.end())
                return static_cast<int>(i);
        return -1;
    };
    // A value that is missing from the hand is passed over without a substitute.
    auto takeRun = [&](std::initializer_list<int> values) {
        for (int value : values) {
            if (tags.size() >= 2) break;
            const int index = firstOf(value);
            if (index >= 0) tags.push_back(index);
        }
    };
    auto takeCopies = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const int index = firstOf(t);
            if (index < 0) break;
            tags.push_back(index);
        }
    };
    switch (op) {
        // The side names the place of the two hand tiles against the claimed one: for tile 5,
        // right takes 6 and 7, middle 4 and 6, left 3 and 4.
        case MjOp_ChowRight: takeRun({t + 1, t + 2}); break;
        case MjOp_ChowMid: takeRun({t - 1, t + 1}); break;
        case MjOp_ChowLeft: takeRun({t - 2, t - 1}); break;
        case MjOp_Pong: takeCopies(2); break;
        case MjOp_KongExposed: takeCopies(3); break;
        case MjOp_KongConcealed:
            takeCopies(4);
            // The fourth copy may be the tile just drawn, which has its own tag and need not be in
            // the hand list.
            if (tags.size() == 3 && t == m_byLastDrawn) tags.push_back(kDrawnTag);
            break;
        case MjOp_KongAddToPong:
        case MjOp_KongAddToSet:
            takeCopies(1);
            if (tags.empty() && t == m_byLastDrawn) tags.push_back(kDrawnTag);
            break;
        case MjOp_KongSpecialSet:
            // Takes one tile per member, even if the hand has several of it. With 31, 31, 32, 33
            // in hand and 34 drawn, the tags are 0, 2, 3 and 15. A code outside the table yields
            // nothing.
            for (const SetMembers& set : kSpecialSets) {
                if (set.code != t) continue;
                std::vector<int> found;
                for (std::size_t i = 0; i < hand.size(); ++i) {
                    const bool member =
                        std::find(set.members, set.members + set.size, hand[i]) != set.members + set.size;
                    const bool seen = std::any_of(found.begin(), found.end(),
                                                  [&](int j) { return hand[static_cast<std::size_t>(j)] == hand[i]; });
                    if (member && !seen && static_cast<int>(found.size()) < set.size)
                        found.push_back(static_cast<int>(i));
                }
                tags = found;
                const bool drawnInSet =
                    std::find(set.members, set.members + set.size, m_byLastDrawn) != set.members + set.size;
                if (static_cast<int>(tags.size()) == set.size - 1 && drawnInSet) tags.push_back(kDrawnTag);
            }
            break;
        default: break;
    }
    return tags;
}

// Walks the seat's meld list, counts closed groups by their separators, and works out where in the
// matching group the added tile should land.
engine::Vec2 CMainGameScene::GetReKongToPos(char seat, char tile, int op) {
    if (!IsSeat(seat)) return {};
    const int t = static_cast<std::uint8_t>(tile);
    const engine::Vec2 base = m_pos.getHandFirstCardPosition(seat, 0);
    const engine::Vec2 s = table_layout::kMeldStep[at(seat)];
    const engine::Vec2 g = table_layout::kGroupGap[at(seat)];
    const MjTiles& melds = m_melds[at(seat)];
    auto byte = [&melds](std::size_t i) { return static_cast<int>(static_cast<std::uint8_t>(melds[i])); };
    bool found = false;
    engine::Vec2 target;
    int groups = 0;
    for (std::size_t i = 0; i < melds.size(); ++i) {
        if (byte(i) == kNoTileByte) {
            ++groups;
            continue;
        }
        // Each closed group takes three tile steps and one gap: after two groups the offset is six
        // steps and two gaps.
        const engine::Vec2 groupAt = base + (s * 3 + g) * static_cast<float>(groups);
        if (op == MjOp_KongAddToPong) {
            // Three equal bytes in a row identify a pong of the tile. The bound on `i` keeps the
            // look-ahead inside the list.
            if (i + 2 < melds.size() && byte(i) == t && byte(i + 1) == t && byte(i + 2) == t) {
                target = groupAt + s + g;
                found = true;
            }
        } else if (op == MjOp_KongAddToSet) {
            // `first` and `second` name the set and `k` the tile's place in it: 33 gives 31, 32
            // and 2, and 21 gives 1, 11 and 21 / 10 = 2. For a tile of no set, `first` stays 0 and
            // nothing matches.
            int first = 0, second = 0, k = 0;
            if (t >= 31 && t <= 34)
                first = 31, second = 32, k = t - 31;
            else if (t >= 35 && t <= 37)
                first = 35, second = 36, k = t - 35;
            else if (t == 1 || t == 11 || t == 21)
                first = 1, second = 11, k = t / 10;
            else if (t == 9 || t == 19 || t == 29)
                first = 9, second = 19, k = t / 10;
            // The second member is expected two bytes on, because a count byte stands between the
            // members.
            if (first != 0 && i + 2 < melds.size() && byte(i) == first && byte(i + 2) == second) {
                target = groupAt + s * static_cast<float>(k);
                found = true;
            }
        }
    }
    return found ? target : engine::Vec2{};
}

int CMainGameScene::GetRiverLastCard(int seat) const {
    if (!IsSeat(seat)) return -1;
    // River tags start at the base, so the last one is base - 1 + size: seat 2 with five tiles
    // gives 50 + 200 - 1 + 5 = 254.
    return kRiverTagBase + kHandTagsPerSeat * seat - 1 + static_cast<int>(m_rivers[at(seat)].size());
}

void CMainGameScene::DeleteRiverLastCard(int tag, int op) {
    if (!m_layout || tag < 0) return;
    // Other operations take nothing from the river, so its last tile stays.
    if (op & (kMjOpChowMask | MjOp_Pong | MjOp_KongExposed)) m_layout->removeChildByTag(tag);
}

// Same course as PlayCPKAction, but the tags come from `CGameData`, which knows the chosen kong,
// and the tiles fold as one group of up to four.
void CMainGameScene::PlayDovrAction() {
    if (!m_layout) return;
    CGameData& d = data();
    // Cleared first, so that it ends up true only if one of this kong's tags has no sprite.
    d.setKongTakeTile(false);
    ShowRoofTmp();
    const std::vector<int> tags = d.GetCurKongTagByTiles();
    const MjTiles before = m_hands[0];
    const int drawnBefore = m_byLastDrawn;
    for (int tag : tags) {
        if (m_layout->childByTag(tag)) {
            m_layout->removeChildByTag(tag);
        } else if (tag == kDrawnTag && d.tilesInfo[0].vecHand.size() % 3 == 2) {
            // The drawn tile may already stand in the hand as its last tile instead of under tag
            // 15. A hand of 14 leaves remainder 2 when divided by 3, and the tile is then found
            // under tag 13.
            m_layout->removeChildByTag(static_cast<int>(d.tilesInfo[0].vecHand.size()) - 1);
        } else {
            d.setKongTakeTile(true);
        }
    }
    if (m_action)
        m_action->PlayKong(before, drawnBefore, d.getkongType(),
                           m_pos.getHandFirstCardPosition(0, GetFlatNum(m_melds[0]) + 1));
    const int n = static_cast<int>(before.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const int tag = tags[i];
        // Tag 15 lies beyond the hand copy, so it falls through to the drawn tile.
        const int face = tag >= 0 && tag < n ? before[static_cast<std::size_t>(tag)] : drawnBefore;
        makeTempTile(face, slotPosition(tag, n), kClaimTileFirstTag + static_cast<int>(i), kHandTileZOrder);
    }
    foldFourTiles(meldTarget());
}

// Starts at 1, because each count byte is judged by the member before it: 31 followed by 54 marks
// the winds as declared and adds bit 1.
void CMainGameScene::CheckKongState() {
    const MjTiles& melds = m_melds[0];
    for (std::size_t i = 1; i < melds.size(); ++i) {
        // Skips separators, tiles and the lower markers, so only bytes from 54 up are looked at.
        if (static_cast<std::uint8_t>(melds[i]) == kNoTileByte || melds[i] < kFirstCountByte) continue;
        for (const DeclaredMark& mark : kDeclaredMarks)
            if (melds[i - 1] == mark.member) data().AddKongState(mark.bit);
    }
}
