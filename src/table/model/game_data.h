/// The one table state of the client: the tiles of the four seats as the game server last sent them, what the
/// server offers the player now, the last operation made at the table, the result of the hand, the reconnect
/// snapshot, and the selection and animation state that the table screens share. It owns the kong analysis and
/// turns each of the player's choices into an operation for the server, which always carries the serial of the
/// last operation request. No sender sends unless its condition holds. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/support/property.h"
#include "engine/base/geometry.h"
#include "table/model/extent_mj_hand.h"
#include "table/model/table_vocabulary.h"

class CGameData {
public:
    /// One seat's tiles.
    struct STilesInfo {
        std::int32_t nChairID = 0;  // the server chair; kept only in the reconnect snapshot's list
        MjTiles vecHand;            // other seats' concealed tiles count, their values do not
        MjTiles vecMelds;           // each group ends with 255
        MjTiles vecRiver;
        MjTiles vecChick;  // set-aside wild tiles
        std::int32_t nReserved = 0;
    };

    /// One seat's last draw.
    struct SDrawInfo {
        std::uint8_t byTile = kNoTileByte;  // 255 again after the own discard
        std::uint8_t byFlag = 0;
        std::uint32_t nWallCount = 0;
    };

    /// One seat's line of the result.
    struct stResult {
        std::uint8_t byChairID = 0;  // server chair
        std::int32_t nScore = 0;     // negative for a loss
        std::int64_t llFlags = 0;
        std::int32_t nExposedKongs = 0;
        std::int32_t nConcealedKongs = 0;
        std::int32_t nWindKongs = 0;
    };

    /// Where operations go: (tile or code, operation bits, request serial).
    using OpSender = std::function<void(char tile, int op, int serial)>;

    static constexpr int kNone = -1;
    /// The tag of the drawn tile among the own hand's tags.
    static constexpr int kDrawnTileTag = 15;
    /// Every rule of the kong analysis on.
    static constexpr int kAllRules = 0xffff;
    /// The winner's flag that shows his winning tile apart from the hand.
    static constexpr std::int64_t kFlagWinTileApart = 0x10;

    static CGameData* GetInst();
    /// Destroys the table state with its message handler; the next GetInst starts afresh.
    static void DestroyInst();

    CGameData();
    virtual ~CGameData();
    CGameData(const CGameData&) = delete;
    CGameData& operator=(const CGameData&) = delete;

    MAHJONG_PROPERTY(bool, bMutiyKong, false)
    MAHJONG_PROPERTY(bool, bDisCard, false)
    MAHJONG_PROPERTY(int, disTag, kNone)
    MAHJONG_PROPERTY(int, disTile, kNone)
    MAHJONG_PROPERTY(int, selectTile, kNone)
    MAHJONG_PROPERTY(int, selectTag, kNone)
    MAHJONG_PROPERTY(int, takeTile, kNone)
    MAHJONG_PROPERTY(bool, bReadyHand, false)
    MAHJONG_PROPERTY(bool, bTrust, false)
    MAHJONG_PROPERTY(bool, bAutoManage, false)
    MAHJONG_PROPERTY_REF(engine::Vec2, toRiverPos, {})
    MAHJONG_PROPERTY(bool, bOping, false)
    MAHJONG_PROPERTY(int, tagReKong, kNone)
    MAHJONG_PROPERTY_REF(engine::Vec2, stdPoint, {})
    MAHJONG_PROPERTY(int, kongType, 0)
    MAHJONG_PROPERTY(bool, KongTakeTile, false)
    MAHJONG_PROPERTY(bool, DiscntState, false)
    MAHJONG_PROPERTY(bool, PopBackTile, false)
    MAHJONG_PROPERTY(int, WaitDisCard, kNone)
    MAHJONG_PROPERTY(std::string, AppParams, {})

public:
    /// Operations are sent through the application object unless a sender is set here.
    void SetOpSender(OpSender sender) { m_opSender = std::move(sender); }
    /// Starts a new hand: every hand-scoped property back to "nothing", no declared set.
    void ResetHandState();

    // Operation senders.
    void DealDisCardOp(std::int8_t tile);
    /// 2 and nothing sent unless exactly one chow form is set; else 0.
    int DealChowOp(int bits);
    void DealTingOp();
    void DealGiveUpOp();
    int DealPongOp();
    void DealWinOp();
    /// 0 when it sent; 1 when there is no single kong, and the player picks one by tapping.
    int DealKongOp();
    /// Sends a wild-tile combination the player picked; non-zero when it sent.
    int SendDovrConcreteOp2S(int code, std::int8_t tile, int op);
    int DealMulityChowOp() const { return 2; }

    // The kong analysis.
    std::uint8_t CheckKong(bool enable, int ops, std::int8_t tile, const MjTiles& melds, int ruleBits, bool wildWinds);
    int CheckKongOp(std::uint8_t kong, const MjTiles& melds) const;
    bool IsInKong(std::uint8_t tile) const;
    int GetOneCount() const;
    MjTiles GetKongTiles() const;
    void AddKongState(int bits);
    void ClearKongState();
    void SetReWindKongState(int bits);
    /// How many of the wild-tile combinations 45 to 54 are candidates.
    int CheckOneSel() const;
    CExtentMjHand& KongAnalysis() { return *m_kong; }

    /// The tiles that the special set just made takes from the hand, sorted.
    MjTiles GetCurKongTilesByType() const;
    /// The hand tags those tiles come from (15 for the drawn tile).
    std::vector<int> GetCurKongTagByTiles() const;
    bool IsDovrKong(std::int8_t code, std::int8_t tile) const;

    std::array<STilesInfo, kSeatCount> tilesInfo;
    std::array<SDrawInfo, kSeatCount> drawInfo;

    // The last operation request.
    std::uint8_t byOpReqTile = kNoTileByte;
    std::uint32_t nOpReqMask = 0;   // EMjOpFlag bits offered
    std::uint32_t nOpReqValue = 0;  // the serial every answer echoes

    // The last operation notice.
    std::uint8_t byOpNoticeChair = kNoTileByte;  // client seat
    std::uint8_t byOpNoticeTile = kNoTileByte;
    std::int32_t nOpNoticeOp = 0;

    // The last result.
    std::uint8_t byWinChair = kNoTileByte;  // server chair; 255 without a winner
    std::vector<MjTiles> vecResultTiles;
    std::uint8_t byResultParam = 0;
    std::vector<stResult> vecResult;

    std::uint8_t byBaoTile = kNoTileByte;

    // The reconnect snapshot.
    std::int32_t nBet = 0;
    std::uint8_t byBankerChair = kNoTileByte;  // client seat
    std::uint8_t bySnapshotParam = 0;
    std::int32_t nSnapshotParam = 0;
    std::uint8_t byTingBaoTile = kNoTileByte;
    std::int32_t nSnapshotExtra = 0;
    std::int32_t nWallCount = 0;
    std::vector<STilesInfo> vecSnapshotTiles;
    std::vector<std::uint8_t> vecTingChairs;  // server chairs

private:
    void sendOp(std::uint8_t tile, int op);

    std::unique_ptr<CExtentMjHand> m_kong;
    OpSender m_opSender;
};
