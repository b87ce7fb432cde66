// The meld rows of the table: the laid-down groups as flat tiles, the multiplier frames standing on the tiles of
// a special set, and each seat's pile of set-aside wild tiles.
#include <algorithm>

#include <fmt/format.h>

#include "engine/render/sprite.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/widget.h"
#include "table/model/game_data.h"
#include "table/model/table_layout.h"
#include "table/scene/main_game_scene.h"

namespace {

// Degrees by seat, used for tile faces and for the frames with the counts. The side seats 1 and 3
// turn in opposite directions.
constexpr float kFaceRotation[] = {0, -90, 0, 90};

// Added by seat to the face's position, so the mark moves along when the face's place in the body
// changes.
constexpr engine::Vec2 kWildMarkOffset[] = {{-3, 5}, {-8, -2}, {-3, 5}, {8, -1}};
// Distance by seat from the first meld tile to the pile, which keeps the pile beside the row
// instead of on it.
constexpr engine::Vec2 kPileOffset[] = {{0, 55}, {0, -40}, {0, -50}, {0, 35}};
// Measured inside the pile's tile, as the badge is a child of that tile and not of the layout.
constexpr engine::Vec2 kPileBadgeAt[] = {{15, 5}, {45, 16.5f}, {15, -5}, {45, 16.5f}};
constexpr const char* kBadgeFrame = "PeishuKuang.png";
constexpr const char* kWildMark = "Game/checkGang.png";
const engine::AtlasFont kBadgeFont{"Game/Start/Peishu0.png", 16, 17, '/'};
constexpr float kBadgeScale = 0.7f;
constexpr int kBadgeZOrder = 60;
constexpr int kPileZOrder = 20;
// Orders the badge among the children of the pile's tile only, so it does not compete with the
// z-orders on the layout.
constexpr int kPileBadgeZOrder = 50;
// Puts the fourth tile of a group above the three it lies on.
constexpr int kFourthZOrder = 30;

/// Bytes of a meld list.
constexpr int kWildMarker = 48;
// Bytes 49 to 53 all stand for a count of one.
constexpr int kFirstCount = 49;
// Above this, the count is the byte less 53: 54 gives 1 and 56 gives 3.
constexpr int kCountBase = 53;
// Bytes from 38 up are markers and counts, except the separator 255, and get no tile of their own.
constexpr int kDrawnBelow = 38;
// A group this short holds no counts, so it is given three ones.
constexpr std::size_t kPlainGroupBytes = 5;

std::size_t at(int seat) {
    return static_cast<std::size_t>(seat);
}

// The list holds signed bytes, in which the separator 255 reads as -1. Without this step a
// comparison with kNoTileByte would fail.
int byteOf(std::int8_t value) {
    return static_cast<std::uint8_t>(value);
}

}  // namespace

// Collects bytes up to a separator and then turns the whole group into counts. The group 1, 54,
// 11, 56, 21, 54, 255 has six members before the separator and gives 1, 3, 1, 255.
std::vector<int> CMainGameScene::MultiplierCounts(const MjTiles& melds) {
    std::vector<int> counts;
    std::vector<int> group;
    for (std::int8_t value : melds) {
        const int b = byteOf(value);
        if (b != kNoTileByte) {
            group.push_back(b);
            continue;
        }
        // The ones stand for frames that stay hidden, since _ShowBeiShu shows a frame only for a
        // count other than 1.
        if (group.size() <= kPlainGroupBytes) {
            counts.insert(counts.end(), {1, 1, 1});
        } else {
            // Tile bytes and the wild marker are below 49, match neither branch and add nothing.
            for (int member : group) {
                if (member > kCountBase)
                    counts.push_back(member - kCountBase);
                else if (member >= kFirstCount)
                    counts.push_back(1);
            }
        }
        counts.push_back(kNoTileByte);
        group.clear();
    }
    // A last group without its separator is not counted, because counts are added only when a 255
    // is met.
    return counts;
}

// Tile 0 gives a back unless `forceFaceUp` is set, and the wild marker 48 gives the face of the
// wild tile with a mark on it. A missing face or mark still leaves a usable body; null means that
// the body itself could not be made.
engine::Sprite* CMainGameScene::makeFlatTile(int seat, int tile, bool forceFaceUp) {
    const bool faceUp = forceFaceUp || tile != 0;
    m_scratch.strName = faceUp ? table_layout::kRiverFrame[at(seat)] : table_layout::kFlatBackFrame[at(seat)];
    m_scratch.pos = {};
    engine::Sprite* body = CreateMahjong(m_scratch);
    if (!body || !faceUp) return body;
    const bool wild = tile == kWildMarker;
    const int shown = wild ? kWildTile : tile;
    m_scratch.strName = fmt::format("{}_small.png", shown);
    m_scratch.pos = m_pos.getTileInCardPosition(seat);
    if (engine::Sprite* face = CreateMahjong(m_scratch)) {
        face->setRotation(kFaceRotation[at(seat)]);
        body->addChild(face);
    }
    if (wild) {
        m_scratch.strName = kWildMark;
        m_scratch.pos = m_pos.getTileInCardPosition(seat) + kWildMarkOffset[at(seat)];
        engine::Sprite* mark = engine::Sprite::create(kWildMark);
        if (mark) {
            mark->setPosition(m_scratch.pos);
            mark->setRotation(kFaceRotation[at(seat)] + 90);
            body->addChild(mark);
        }
    }
    return body;
}

void CMainGameScene::_ShowCPKTiles(char seat, const MjTiles& melds) {
    if (!m_layout || !IsSeat(seat)) return;
    _ShowBeiShu(seat, melds);
    // A row drawn before from a longer list leaves no tile behind.
    const std::size_t s = at(seat);
    // The count comes from the raw list, which is at least as long as the filtered one, so it
    // covers each tag the row can have used. After 12 bytes and then 5, tags 0 to 11 of the row
    // are cleared.
    DeleteFlatTiles(seat, static_cast<unsigned>(std::max(melds.size(), m_meldTilesDrawn[s])));
    m_meldTilesDrawn[s] = melds.size();
    for (int tag = kClaimTileFirstTag; tag <= kClaimTileLastTag; ++tag)
        m_layout->removeChildByTag(tag);

    // Tiles and separators stay; a wild marker turns the next 21 into a wild tile; counts go.
    MjTiles filtered;
    // Stays set until a wild tile follows, so 48, 21, 54 becomes the single entry 48: the marker
    // replaces the tile and the count is dropped.
    bool wildNext = false;
    for (std::int8_t value : melds) {
        const int b = byteOf(value);
        if (b == kWildMarker) {
            wildNext = true;
            continue;
        }
        if (b == kNoTileByte || b < kDrawnBelow) {
            if (wildNext && b == kWildTile) {
                filtered.push_back(static_cast<std::int8_t>(kWildMarker));
                wildNext = false;
                continue;
            }
            filtered.push_back(value);
        }
    }

    const engine::Vec2 step = table_layout::kMeldStep[s];
    engine::Vec2 start = m_pos.getCPKFirstCardPosition(seat);
    const int base = kMeldTagBase + kHandTagsPerSeat * seat;
    int j = 0;
    // The index also runs over separators. Tags therefore have gaps, and the deletion has to go by
    // list length.
    for (std::size_t i = 0; i < filtered.size(); ++i) {
        const int b = byteOf(filtered[i]);
        if (b == kNoTileByte) {
            start += table_layout::groupStep(seat);
            j = 0;
            continue;
        }
        ++j;
        engine::Sprite* body = makeFlatTile(seat, b, false);
        if (!body) continue;
        // `j` counts from 1 within the group. Three tiles lie side by side, and the fourth is
        // placed by its own offset from the group's start.
        body->setPosition(j <= 3 ? start + step * static_cast<float>(j - 1)
                                 : start + table_layout::kFourthTileOffset[s]);
        const int index = static_cast<int>(i);
        // Seat 1 counts down from 30, so its later tiles lie under the earlier ones; for the other
        // seats later tiles lie on top.
        int z = seat == 1 ? 10 + 20 - index : 10 + index;
        if (j == 4) z = kFourthZOrder;
        m_layout->addChild(body, z, base + index);
    }
    ShowFlatOne(seat);
}

// Frames stand at the same steps as the tiles of the row, so the two methods must keep using the
// same step and offset tables.
void CMainGameScene::_ShowBeiShu(char seat, const MjTiles& melds) {
    if (!m_layout || !IsSeat(seat)) return;
    DeleteFlatBeiShu(seat);
    const std::size_t s = at(seat);
    const std::vector<int> counts = MultiplierCounts(melds);
    engine::Vec2 start = m_pos.getBeiShuFirstPosition(seat);
    const int base = kMultiplierTagBase + kMultiplierTagsPerSeat * seat;
    int r = 0;
    for (std::size_t x = 0; x < counts.size(); ++x) {
        const int m = counts[x];
        if (m == kNoTileByte) {
            start += table_layout::groupStep(seat);
            r = 0;
            continue;
        }
        // Separators use up numbers too: five groups of three counts and a separator fill all 20.
        if (static_cast<int>(x) >= kMultiplierTagsPerSeat) break;
        engine::Sprite* frame = engine::Sprite::createWithFrameName(kBadgeFrame);
        if (!frame) continue;
        frame->setPosition(r < 3 ? start + table_layout::kMeldStep[s] * static_cast<float>(r)
                                 : start + table_layout::kFourthTileOffset[s]);
        frame->setScale(kBadgeScale);
        frame->setRotation(kFaceRotation[s]);
        // The text is the count less one after a zero, so a count of 3 gives "02".
        if (engine::AtlasText* label = engine::AtlasText::create(fmt::format("0{}", m - 1), kBadgeFont)) {
            const engine::Size size = frame->contentSize();
            label->setPosition({size.width / 2, size.height / 2});
            frame->addChild(label);
        }
        // A hidden frame is still added, which keeps the tags in line with the positions in
        // `counts`.
        frame->setVisible(m != 1);
        m_layout->addChild(frame, kBadgeZOrder, base + static_cast<int>(x));
        ++r;
    }
}

// Reads the pile from `CGameData`, not from a copy in the scene. One tile stands for the whole
// pile, and the badge gives the number of further tiles: a pile of five shows 4.
void CMainGameScene::ShowFlatOne(char seat) {
    if (!m_layout || !IsSeat(seat)) return;
    const MjTiles& chick = CGameData::GetInst()->tilesInfo[at(seat)].vecChick;
    if (chick.empty()) return;
    DeleteFlatOne(seat);
    const std::size_t s = at(seat);
    m_scratch.strName = table_layout::kRiverFrame[s];
    m_scratch.pos = m_pos.getCPKFirstCardPosition(seat) + kPileOffset[s];
    engine::Sprite* body = CreateMahjong(m_scratch);
    if (!body) return;
    m_layout->addChild(body, kPileZOrder, kChickTagBase + kHandTagsPerSeat * seat);
    m_scratch.strName = fmt::format("{}_small.png", kWildTile);
    m_scratch.pos = m_pos.getTileInCardPosition(seat);
    if (engine::Sprite* face = CreateMahjong(m_scratch)) {
        face->setRotation(kFaceRotation[s]);
        body->addChild(face);
    }
    if (chick.size() < 2) return;
    engine::Sprite* frame = engine::Sprite::createWithFrameName(kBadgeFrame);
    if (!frame) return;
    frame->setPosition(kPileBadgeAt[s]);
    frame->setScale(kBadgeScale);
    frame->setRotation(kFaceRotation[s]);
    body->addChild(frame, kPileBadgeZOrder);
    if (engine::AtlasText* label = engine::AtlasText::create(std::to_string(chick.size() - 1), kBadgeFont)) {
        label->setPosition({frame->contentSize().width / 4, 0});
        frame->addChild(label);
    }
}

void CMainGameScene::DeleteFlatTiles(char seat, unsigned count) {
    if (!m_layout || !IsSeat(seat)) return;
    const int base = kMeldTagBase + kHandTagsPerSeat * seat;
    for (unsigned i = 0; i < count; ++i)
        m_layout->removeChildByTag(base + static_cast<int>(i));
}

void CMainGameScene::DeleteFlatBeiShu(char seat) {
    if (!m_layout || !IsSeat(seat)) return;
    const int base = kMultiplierTagBase + kMultiplierTagsPerSeat * seat;
    // Clears the seat's whole range, since the number of frames drawn last time is not kept.
    for (int i = 0; i < kMultiplierTagsPerSeat; ++i)
        m_layout->removeChildByTag(base + i);
}

void CMainGameScene::DeleteFlatOne(char seat) {
    if (!m_layout || !IsSeat(seat)) return;
    m_layout->removeChildByTag(kChickTagBase + kHandTagsPerSeat * seat);
}
