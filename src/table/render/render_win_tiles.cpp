/*
 * Builds the result row from left to right around one running position, which each drawing step
 * reads and some advance. The lists are first split into exposed groups, concealed hand and
 * winning tile. The wild count goes before the row's start, badges go under the groups, and then
 * groups, hand and winning tile follow. All sprites hang in one container, so placing or shrinking
 * it moves or scales the whole row. Start position and small size have to be set before rendering,
 * since they are read when the container is made.
 */
#include "table/render/render_win_tiles.h"

#include <fmt/format.h>

#include "core/game_app.h"
#include "engine/ui/atlas_text.h"
#include "table/model/game_data.h"
#include "table/model/table_layout.h"
#include "table/render/render.h"

namespace {

constexpr std::uint8_t kGroupEnd = kNoTileByte;
constexpr std::uint8_t kWildMark = 48;
constexpr std::uint8_t kFirstTileAbove = 38;
constexpr int kWild = 21;
/// Count bytes are 53 plus the copies; 49 to 53 are marks of a single time.
constexpr int kCountBase = 53;
constexpr int kSingleMarkFrom = 49;
/// A group this short is a chow, pong or kong: three single multipliers.
constexpr std::size_t kPlainGroupMax = 5;
constexpr int kPlainMultipliers = 3;
constexpr int kResultLists = 3;

constexpr engine::Vec2 kChickGap{10, 0};
constexpr float kChickBadgeBelow = 35;
constexpr float kRowBadgeBelow = 37;
/// The fourth tile of a group lies on the second, raised.
constexpr engine::Vec2 kFourthRaise{0, 15};
constexpr engine::Vec2 kGroupGap{10, 0};
constexpr engine::Vec2 kWinTileGap{10, 0};
constexpr engine::Vec2 kWildMarkPos{13, 85};
constexpr float kWildMarkRotation = 90;

constexpr const char* kBadgeFrame = "PeishuKuang.png";
constexpr const char* kWildMarkPicture = "Game/checkGang.png";
const engine::AtlasFont kBadgeFont{"Game/Start/Peishu0.png", 16, 17, '/'};

engine::Vec2 step() {
    return table_layout::kHandTileStep[Chair_Self];
}

/// Where the j-th tile (or badge) of a group goes from the group's start.
engine::Vec2 inGroup(int j) {
    const int fourth = 3;
    // The fourth tile, j = 3, is one step along and 15 up, while the first three lie at 0, 1 and 2
    // steps.
    if (j == fourth) return step() + kFourthRaise;
    return step() * static_cast<float>(j);
}

// A group always takes three steps plus a gap of 10, because a fourth tile adds no width.
engine::Vec2 groupAdvance() {
    return step() * 3 + kGroupGap;
}

}  // namespace

CRenderWinTiles::CRenderWinTiles(engine::Node* resultLayout) : m_layout(resultLayout) {}

CRenderWinTiles::~CRenderWinTiles() = default;

// The initial winning tile of -1 falls through to null here, so an unset one draws nothing.
engine::Sprite* CRenderWinTiles::RenderOne(int, int tile) {
    if (tile == tile_faces::kBackTile) return engine::Sprite::createWithFrameName(table_layout::kResultBackFrame);
    if (!tile_faces::isTile(tile)) return nullptr;
    engine::Sprite* body = engine::Sprite::createWithFrameName(table_layout::kResultTileFrame);
    engine::Sprite* face = engine::Sprite::createWithFrameName(tile_faces::faceFrame(tile));
    if (!body || !face) return nullptr;
    face->setPosition(table_layout::kResultFaceOffset);
    body->addChild(face);
    return body;
}

void CRenderWinTiles::RenderWinTiles(const std::vector<MjTiles>& lists) {
    engine::Node* layout = m_layout.get();
    if (!layout) return;
    // A new container starts the row afresh.
    if (m_container) m_container->removeFromParent();
    // Positions are relative to the container, so the row starts at zero and the panel's start
    // point is applied once, to the container.
    m_pos = {};
    m_container = engine::Node::create();
    m_container->setContentSize({0, 0});
    m_container->setPosition(m_startPos);
    if (m_bSmallSize) m_container->setScale(kSmallScale);
    layout->addChild(m_container, kContainerZOrder);

    DecomWinTiles(lists);
    RenderChick();
    // Badges have to come before the groups: they walk the row with a local copy of the running
    // position, which drawing the groups then moves on.
    RenderFlatBeiShu(m_flat);
    RenderWinFlatTiles(m_flat);
    RenderWinHandTiles(m_hand);
    RenderWinTile();
}

void CRenderWinTiles::DecomWinTiles(std::vector<MjTiles> lists) {
    if (lists.size() != kResultLists) return;
    // Without a separate winning tile, the last concealed one takes its place: a hand of 3, 4, 5,
    // 9, 9 with an empty third list becomes 3, 4, 5, 9 and winning tile 9. The lists are a copy,
    // so the caller's stay whole.
    if (lists[2].empty() && !lists[1].empty()) {
        lists[2].push_back(lists[1].back());
        lists[1].pop_back();
    }
    if (!lists[0].empty()) m_flat = lists[0];
    if (!lists[1].empty()) m_hand = lists[1];
    if (!lists[2].empty()) m_winTile = lists[2].front();
}

void CRenderWinTiles::RenderChick() {
    CGameData* data = CGameData::GetInst();
    int seat = Chair_Self;
    if (!data->vecResultTiles.empty()) {
        // The winner's chair is converted to a seat as seen from this client. Without result tiles
        // the own seat's count is shown.
        seat =
            S2CChair(static_cast<std::int8_t>(data->byWinChair), static_cast<std::int8_t>(CGameApp::Inst()->nChairID));
    }
    if (seat < 0 || seat >= kSeatCount) return;
    const int chicks = static_cast<int>(data->tilesInfo[static_cast<std::size_t>(seat)].vecChick.size());
    if (chicks <= 0) return;
    // The wild tile stands one step and 10 units before the first group, so it does not move the
    // row.
    const engine::Vec2 at = m_pos - step() - kChickGap;
    if (engine::Sprite* wild = RenderOne(Chair_Self, kWild)) {
        wild->setPosition(at);
        addToContainer(wild);
    }
    addBadge(at - engine::Vec2{0, kChickBadgeBelow}, chicks);
}

void CRenderWinTiles::RenderFlatBeiShu(const MjTiles& flat) {
    // Each group's multipliers, each list closed by a group end.
    std::vector<int> multipliers;
    MjTiles group;
    for (std::int8_t entry : flat) {
        const auto v = static_cast<std::uint8_t>(entry);
        if (v != kGroupEnd) {
            group.push_back(entry);
            continue;
        }
        // Length tells the group kinds apart. Up to five entries give three single multipliers; in
        // a longer group the multipliers are read from its count bytes.
        if (group.size() <= kPlainGroupMax) {
            multipliers.insert(multipliers.end(), kPlainMultipliers, 1);
        } else {
            for (std::int8_t g : group) {
                const int value = static_cast<std::uint8_t>(g);
                // A byte of 55 means two copies and gives 2; 49 to 53 give 1. Tiles and the wild
                // mark lie below 49 and add nothing.
                if (value > kCountBase) {
                    multipliers.push_back(value - kCountBase);
                } else if (value >= kSingleMarkFrom) {
                    multipliers.push_back(1);
                }
            }
        }
        // The group end doubles as the separator. No multiplier can equal 255, since the largest
        // byte before it gives 201. Entries after the last group end get no badges.
        multipliers.push_back(kGroupEnd);
        group.clear();
    }

    engine::Vec2 row = m_pos - engine::Vec2{0, kRowBadgeBelow};
    int j = 0;
    for (int m : multipliers) {
        if (m == kGroupEnd) {
            row += groupAdvance();
            j = 0;
            continue;
        }
        if (m > 0) addBadge(row + inGroup(j), m);
        ++j;
    }
}

void CRenderWinTiles::RenderWinFlatTiles(const MjTiles& flat) {
    bool marked = false;
    int j = 0;
    for (std::int8_t entry : flat) {
        const auto v = static_cast<std::uint8_t>(entry);
        // The mark and the group end are tested before the general cut at 38, which would
        // otherwise skip both. Count bytes are dropped there without using a place.
        if (v == kWildMark) {
            marked = true;
            continue;
        }
        if (v == kGroupEnd) {
            m_pos += groupAdvance();
            j = 0;
            continue;
        }
        if (v >= kFirstTileAbove) continue;
        engine::Sprite* tile = RenderOne(Chair_Self, v);
        if (tile) {
            tile->setPosition(m_pos + inGroup(j));
            // A mark applies to the next wild tile only: in 48, 21, 21 the first 21 gets the
            // picture. It is spent even if that sprite could not be made.
            if (marked && v == kWild) {
                if (engine::Sprite* mark = engine::Sprite::create(kWildMarkPicture)) {
                    mark->setPosition(kWildMarkPos);
                    mark->setRotation(kWildMarkRotation);
                    tile->addChild(mark);
                }
            }
            addToContainer(tile);
        }
        if (v == kWild) marked = false;
        // The place advances for a missing sprite too, keeping later tiles above their badges.
        ++j;
    }
}

void CRenderWinTiles::RenderWinHandTiles(const MjTiles& hand) {
    std::size_t count = hand.size();
    // When the pop-back flag is set, the last concealed entry is not drawn.
    if (CGameData::GetInst()->getPopBackTile() && count > 0) --count;
    // With nothing to draw, the position stays put and the winning tile stands where the hand
    // would have begun.
    if (count == 0) return;
    engine::Vec2 last = m_pos;
    for (std::size_t i = 0; i < count; ++i) {
        last = m_pos + engine::Vec2{step().x * static_cast<float>(i), 0};
        if (engine::Sprite* tile = RenderOne(Chair_Self, hand[i])) {
            tile->setPosition(last);
            addToContainer(tile);
        }
    }
    // Four tiles end at three steps, so the winning tile goes at four steps plus 10.
    m_pos = last + step() + kWinTileGap;
}

void CRenderWinTiles::RenderWinTile() {
    engine::Sprite* tile = RenderOne(Chair_Self, m_winTile);
    if (!tile) return;
    tile->setPosition(m_pos);
    addToContainer(tile);
}

void CRenderWinTiles::addBadge(engine::Vec2 at, int times) {
    engine::Sprite* badge = engine::Sprite::createWithFrameName(kBadgeFrame);
    if (!badge) return;
    badge->setPosition(at);
    // The number shown is one less than the multiplier, after a leading zero: 3 reads "02". A
    // multiplier of 1 would read "00", so its label is hidden and just the frame remains.
    engine::AtlasText* label = engine::AtlasText::create(fmt::format("0{}", times - 1), kBadgeFont);
    if (label) {
        const engine::Size size = badge->contentSize();
        label->setPosition(size.width / 2, size.height / 2);
        label->setVisible(times != 1);
        badge->addChild(label);
    }
    addToContainer(badge, kBadgeZOrder);
}

void CRenderWinTiles::addToContainer(engine::Node* node, int z) {
    // The drawing steps can be called on their own; before a container exists their sprites are
    // not attached.
    if (m_container && node) m_container->addChild(node, z);
}
