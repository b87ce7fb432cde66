/// The scene in which a hand is played: the turned table layout with the four hands, rivers and meld rows, the
/// operation buttons with their countdown, the claim animations, the side bar, and the result panel over a
/// blurred table. It reacts to application events only and never reads the network; its own copies of the
/// seats' tiles are taken from `CGameData` whenever a seat's tiles are refreshed. Every new hand (the deal, a
/// reconnect, play again) starts from clean state. The scene is never reused: each hand builds a new one.
/// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/base_scene.h"
#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "table/model/sprite_position.h"
#include "table/model/table_vocabulary.h"
#include "table/scene/table_side_panels.h"

namespace engine {
class Action;
class Button;
class Sprite;
class Widget;
enum class KeyCode;
}  // namespace engine

class CBlurMaker;
class CChatMod;
class CRenderResult;
class CTableUser;
class CMahjAction;
class CMahjAni;
class CRenderHand;
class CRenderRiver;
class CRenderWinTiles;

// Sprites on the table are addressed by tag rather than by pointer: a tile is added to the layout
// under a computed number and later found or removed by that number. The tag ranges below are
// therefore a contract between the drawing, deleting and animating methods, and a changed base
// must keep the ranges apart. Seats are counted from the player's own view, with 0 as the own
// seat.
class CMainGameScene : public CBaseScene {
public:
    /// One tile sprite to make: the frame and where it goes.
    struct stMahjongSprite {
        // Name of a sprite frame, such as "River_02.png" for a tile body or "21_small.png" for a
        // face.
        std::string strName;
        // Position in the coordinates of the node that the sprite is added to: the layout for a
        // body, the body itself for a face.
        engine::Vec2 pos;
    };

    static constexpr const char* kLayoutName = "shouyouStart/shouyouStart_2";
    static constexpr const char* kLayoutFileName = "shouyouStart_2";
    static constexpr const char* kResultLayoutName = "shouyouStart/GameResult";
    static constexpr const char* kTableSheet = "Game/Start/Playing.plist";
    static constexpr const char* kSceneSheet = "shouyouStart/shouyouStart0.plist";

    // Child tags of the table layout.
    static constexpr int kHandTagsPerSeat = 100;
    // The own seat's freshly drawn tile has this number instead of a hand index. Tiles in the hand
    // carry their index in the hand copy as tag, so this number has to stay above the longest
    // hand.
    static constexpr int kDrawnTag = 15;
    // A meld tile's tag is this plus 100 per seat plus its index in the filtered meld list, where
    // separators use up an index too. Entry 2 of seat 2 gets 20 + 200 + 2 = 222. Thirty indexes
    // fit before the river tags begin.
    static constexpr int kMeldTagBase = 20;
    // River tiles count up from here, with 100 more per seat: the eighth tile of seat 1 is 50 +
    // 100 + 7 = 157. Numbers up to 98 leave room for 49 tiles before the pile's tag.
    static constexpr int kRiverTagBase = 50;
    // One tag per seat for the pile of set-aside tiles: 99, 199, 299 and 399. It is the last
    // number of the seat's hundred.
    static constexpr int kChickTagBase = 99;
    // Multiplier frames live above the hundreds of the seats: seat 3 uses 600 + 60 + index, so 660
    // to 679.
    static constexpr int kMultiplierTagBase = 600;
    // Upper limit of count entries with a tag of their own, group separators included. A
    // twenty-first entry would take the next seat's first tag.
    static constexpr int kMultiplierTagsPerSeat = 20;
    static constexpr int kDiscardInFlightTag = 400;
    static constexpr int kDragCopyTag = 402;
    static constexpr int kOpButtonFirstTag = 403;
    // The effect's place in the order chow, pong, kong, ting, win is added, which gives 550 to
    // 554.
    static constexpr int kEffectTagBase = 550;
    static constexpr int kRoofTag = 1001;
    static constexpr int kAllRoofTag = 1002;
    static constexpr int kStayLightTag = 11141;
    // Temporary copies of claimed tiles use these four tags while they fold onto the melds. The
    // next redraw of a meld row removes them, whichever seat it is for.
    static constexpr int kClaimTileFirstTag = 11143;
    // In an exposed kong this place goes to the tile taken from the river, as the three hand tiles
    // have used the first three.
    static constexpr int kClaimTileLastTag = 11146;
    static constexpr int kCursorTag = 11150;
    static constexpr int kRiverLightFirstTag = 11151;
    static constexpr int kRiverLightLastTag = 11154;
    static constexpr int kBaoTileTag = 11160;
    static constexpr int kLogoTag = 11161;

    // Operation buttons, in the order of their tags.
    enum EOpButton { OpBtn_Pass = 0, OpBtn_Chow, OpBtn_Pong, OpBtn_Kong, OpBtn_Ting, OpBtn_Win, OpBtn_Count };

    // Timing, in seconds.
    static constexpr float kGateAfterNotice = 1.0f;
    static constexpr float kIdleKick = 30.0f;
    static constexpr float kIdleAfterKick = -100.0f;
    static constexpr float kIdleAfterResult = -1000.0f;
    static constexpr float kAutoPlayDelay = 2.0f;
    static constexpr float kCoverTime = 1.0f;
    static constexpr float kLeaveDelay = 0.2f;
    static constexpr float kResultLeaveTime = 60.0f;
    static constexpr float kResultDelay = 1.0f;
    static constexpr float kReconnectDelay = 0.1f;
    static constexpr float kCursorDelay = 0.3f;
    // Length of both the straight fold and the curved flight of a claim. It is shorter than
    // kGateAfterNotice, so the movement ends within the pause that a claim asks for.
    static constexpr float kFoldTime = 0.3f;
    static constexpr int kCountdownStart = 15;

    static CMainGameScene* Create();
    ~CMainGameScene() override;

    bool init() override;
    void onEnter() override;
    void onEntryFinished() override;
    void onExit() override;
    void update(float dt) override;

    // Set-up and wiring.
    bool ShowMainGameUI();
    void ShowTableLogo();
    void CreateAnimation();
    void InitSprites();
    void ListenEvent();
    void SetMsgProReady(float delay);
    void SetMsgProReadyTrue(float unused);
    void ClearTimeOut() { m_fIdleTime = 0; }
    // Turns a server chair into the seat as this player sees it. The result is compared with seat
    // numbers, where 0 is the own seat.
    char S2CChair(std::uint8_t serverChair) const;
    void onExitToLobby(float unused);
    void ChangeTable(float unused);
    void LeaveTableOutTime(float unused);
    void HandUpAgain(float unused);
    void ReLoadTextureCache(float unused);
    // Callers check the result for null and attach the sprite themselves, with the tag and z-order
    // they need.
    engine::Sprite* CreateMahjong(stMahjongSprite& sprite);
    // The claim animations multiply the group step by this number, so that the next group lands
    // behind the ones already laid down.
    static int GetFlatNum(const MjTiles& melds);
    static int countFlatNum(const MjTiles& melds) { return GetFlatNum(melds); }

    void ListenKeyBack(engine::KeyCode key);
    void ListenKeyboardBlank();
    void ListenEnterForground();

    // Tiles.
    void initData();
    void UpdateTiles(char seat);
    void ListenUpdateTilesMsg(char seat);
    void ListenDrawMsg(char seat);
    void ListenBaoTileMsg();
    void ListenBetMsg(int bet);
    void ListenBankerMsg(char seat);
    void ListenDisCard();
    void dealingCards(float unused);
    void PlayStartAnimation(float unused);
    void PlayStartAction();
    void ShowUserInfo();
    void showTimerSprite(float unused = 0);
    void _ShowHandTiles(char seat, const MjTiles& hand, const MjTiles& melds, bool withDrawn);
    void _ShowRiverTiles(char seat, const MjTiles& river);
    void DeleteHandTiles(char seat, bool withDrawn);
    void _DeleteRiverTiles(char seat, int count);
    void RemoveAllHandCards();
    void RemoveAllCards();
    void RemoveSpriteNow();
    void ShowDrawTile(char seat, int tile);
    void PlayDisCardAction(char seat, int tile);
    void PlayTakeCardEnterHandAction();
    void OnDisCardNotice(char seat, int tile);
    void ShowStayCard(char seat, int tile);
    void DelayShowCursor(float unused);
    void RestoreHnadCardsShow();
    void ShowLightInRiver(int tile);
    void DeleteAllLight();
    void SetCursorVisible(bool visible);
    void ShowBaoTile(int tile);
    void DeleteBaoTile();
    void ShowBet(int bet);
    void ShowBanker(char seat);
    void UpdateWallNum(char seat);
    void BlinkColorTimer(char seat);
    void stopAllBlink();
    void ShowRoofTmp();
    void ShowAllRoofTmp();
    void ShowStartRoofTmp();
    void SetRoofVisible(bool visible);
    void SetAllRoofVisible(bool visible);

    // Operation buttons and the countdown.
    void InitOpButtons();
    bool InitSetingUI();
    void LoadMutliyChowLayout();
    void ListenOpRequestMsg();
    void ShowCurOpButtons(std::uint32_t bits);
    void PlayPhoneShock();
    void OpRequest(std::uint32_t bits);
    void UpdateTimer();
    void DelaySetLabelTime(float unused);
    void updateTimer(float unused);
    void HideAllOpButtons();
    void CancelTrust();
    void CallOpBtnSelect(engine::Widget* button);
    void OnBtnGiveUp();
    void OnBtnChow();
    void OnBtnPong();
    void OnBtnKong();
    void OnBtnTing();
    void OnBtnHu();
    void _ShowMultiyChow(int tile);
    void AddTileToChowCard(engine::Widget* button, int firstTile);
    /// A standing tile's face for a chooser slot; null for no tile.
    engine::Sprite* RenderTile(int tile);
    void RemoveTileOnChowCard();
    void CallMutliySelect(engine::Widget* button);
    void CallExpandSideBar();
    void CallCollapseSideBar();
    void CallChatButton();
    void CallSettingButton();
    void CallTrust();
    void CallCancelTrust();
    void HideSettingUI();
    void AutoManage(float unused);

    // Operation notices and claims.
    void ListenOpNoticeMsg();
    void PlayOpAudio(char tile, int seat, int op);
    void PlayCPKTHAnimation(char seat, int op);
    void showTingIcon(char seat);
    void HideTingIcon();
    // Own seat only: for another seat it returns at once. It must run while the scene's hand and
    // meld copies still hold the state before the claim, as it takes faces, slots and the landing
    // place from them.
    void PlayCPKAction(char seat, char tile, int op);
    // Counterpart of PlayCPKAction for special-set kongs. It reads the kong type from `CGameData`,
    // so the caller sets that first and clears it afterwards.
    void PlayDovrAction();
    // Yields sprite tags, not tiles: an index into the own hand copy, or kDrawnTag. The list is
    // shorter than the operation needs when tiles are not found, and empty for operations that
    // take nothing from the hand.
    std::vector<int> FindCPKTiles(char tile, int op) const;
    // Gives the zero vector when the seat is invalid or no group fits the tile.
    engine::Vec2 GetReKongToPos(char seat, char tile, int op);
    // Yields a sprite tag, not the tile's value, and -1 when the number is no seat.
    int GetRiverLastCard(int seat) const;
    void DeleteRiverLastCard(int tag, int op);
    // Recovers the declared special sets from the own meld copy, so that copy has to be filled
    // first.
    void CheckKongState();

    // Result, reconnect and side panels.
    void ListenGameResultMsg();
    void DelayShowResult(float unused);
    void ShowResult();
    void HideResultUI();
    void DisableBGBlur();
    void CallResultBack();
    void CallChangeTable();
    void CallPlayAgain();
    void ListenReConnectMsg();
    void ShowReConnectUI(float unused);
    void ListenChat();
    void ListenError();
    void ListenDisConnect();
    void ListenAccLanded();
    void ListenKickByUser(int userId, const std::string& gbkNickname);
    void ListenGaming();
    void CallReadyBack();
    void CreatePBlurMaker();
    void ShowDayRankList();
    void ShowTaskUI();
    void InitMatchUI();
    void ShowBulletinUI();
    void CallDayRankButton();
    void CallMatchRankButton();
    void ListenMatchRankListInfo();
    /// The seat's word ("我", "下家", "对家", "上家"); empty for no seat.
    std::string GetUserNameByChair(char seat) const;
    void InitUserFrameInfo();
    void CallHeadSelect(char seat);
    /// Shows the seat's info frame for three seconds.
    void SetUserFrameInfoVisible(char seat);

    // Melds.
    void _ShowCPKTiles(char seat, const MjTiles& melds);
    // Needs the raw meld list: the count bytes it shows are dropped from the list that
    // _ShowCPKTiles draws tiles from.
    void _ShowBeiShu(char seat, const MjTiles& melds);
    void ShowFlatOne(char seat);
    // `count` is a number of tags from the seat's first meld tag, not a number of tiles, because
    // separators leave gaps.
    void DeleteFlatTiles(char seat, unsigned count);
    void DeleteFlatBeiShu(char seat);
    void DeleteFlatOne(char seat);

    /// The counts that the multiplier frames of a meld list show, each group's closed by 255.
    static std::vector<int> MultiplierCounts(const MjTiles& melds);
    /// The chows of tile `t` that the hand can make: left (t-2, t-1, t), middle, right.
    static std::array<bool, 3> PossibleChows(const MjTiles& hand, int t);

    // What tests and the other table screens read.
    engine::Widget* GetLayout() const { return m_layout.get(); }
    engine::Widget* GetResultLayout() const { return m_resultLayout.get(); }
    CRenderHand* GetRenderHand() const { return m_renderHand.get(); }
    CTableUser* GetTableUser() const { return m_tableUser.get(); }
    CChatMod* GetChat() const { return m_chat.get(); }
    const CTableSidePanels& GetSidePanels() const { return m_panels; }
    // The seat is used as an index without a check, so it must be 0 to 3. The reference points
    // into the scene, so it shows later refreshes and ends with the scene.
    const MjTiles& HandCopy(int seat) const { return m_hands[static_cast<std::size_t>(seat)]; }
    const MjTiles& MeldCopy(int seat) const { return m_melds[static_cast<std::size_t>(seat)]; }
    const MjTiles& RiverCopy(int seat) const { return m_rivers[static_cast<std::size_t>(seat)]; }
    int CountdownValue() const { return m_nCountdown; }
    float IdleTime() const { return m_fIdleTime; }
    bool ResultShown() const { return m_bResultShown; }
    bool DealingPending() const { return m_bDealingPending; }
    std::uint32_t OfferedBits() const { return m_nOpReqMask; }
    int LastDrawnTile() const { return m_byLastDrawn; }
    /// The operation buttons shown now, right to left.
    std::vector<int> VisibleOpButtonTags() const;

private:
    engine::Widget* find(std::string_view name) const;
    void setShown(std::string_view name, bool shown) const;
    void wireTap(std::string_view name, void (CMainGameScene::*handler)());
    void showPopup(const std::string& text);
    void showClue(const char* key);
    void coverFor(engine::Widget* cover, std::string_view key);
    engine::Sprite* makeFlatTile(int seat, int tile, bool forceFaceUp);
    engine::Sprite* makeTempTile(int tile, engine::Vec2 at, int tag, int z);
    engine::Vec2 slotPosition(int tag, int handLength) const;
    engine::Vec2 meldTarget() const;
    void runEffect(int tag, const std::string& animation, engine::Vec2 at);
    void foldFourTiles(engine::Vec2 target);

    // Parent of the tiles and frames drawn on the table. The drawing and deleting methods test it
    // for null and return early.
    engine::Ref<engine::Widget> m_layout;
    engine::Ref<engine::Widget> m_resultLayout;
    std::map<std::string, engine::Ref<engine::Action>> m_animations;
    std::vector<engine::Ref<engine::Button>> m_opButtons;
    std::vector<engine::Weak<engine::Button>> m_visibleButtons;
    engine::Ref<CRenderHand> m_renderHand;
    std::shared_ptr<CRenderRiver> m_renderRiver;
    engine::Ref<CMahjAction> m_action;
    engine::Ref<CMahjAni> m_ani;
    std::shared_ptr<CRenderWinTiles> m_winTiles;
    std::shared_ptr<CRenderResult> m_renderResult;
    engine::Ref<CTableUser> m_tableUser;
    std::shared_ptr<CChatMod> m_chat;
    engine::Weak<CBlurMaker> m_blur;
    CTableSidePanels m_panels;
    SpritePosition m_pos;
    // Shared by the tile-making methods as the argument of CreateMahjong, which takes a non-const
    // reference. Set both name and position before each call, because the values of the previous
    // sprite remain in it.
    stMahjongSprite m_scratch;

    // For seat 0 an index into this list is also the tag of the tile's sprite, so list and sprites
    // must change together.
    std::array<MjTiles, kSeatCount> m_hands;
    std::array<MjTiles, kSeatCount> m_rivers;
    // Raw bytes, not just tiles: 255 closes a group, 48 marks a wild tile, and bytes from 49 up
    // are counts.
    std::array<MjTiles, kSeatCount> m_melds;
    // Length of the raw list at the last drawing, per seat, separators and counts included.
    std::array<std::size_t, kSeatCount> m_meldTilesDrawn{};

    std::uint32_t m_nOpReqMask = 0;
    std::uint8_t m_byOpReqTile = kNoTileByte;
    std::uint32_t m_nOpReqValue = 0;

    // Compared with a claimed tile to decide whether the drawn sprite belongs to the claim;
    // kNoTileByte stands for none.
    int m_byLastDrawn = kNoTileByte;
    // Starts as no seat, so GetRiverLastCard gives -1 and DeleteRiverLastCard leaves the rivers
    // alone until a discarding seat is recorded.
    int m_byLastDiscardSeat = kNoTileByte;
    int m_byLastRefreshedSeat = kNoTileByte;

    int m_nCountdown = 0;
    int m_nDealt = 0;
    bool m_bDealingPending = true;
    bool m_bThirteenthDue = false;
    int m_nRefreshes = 0;
    bool m_bTimerShown = false;
    bool m_bAutoScheduled = false;
    bool m_bResultShown = false;
    bool m_bSettingShown = false;
    float m_fIdleTime = 0;
    engine::Vec2 m_chowCentre;

    std::map<std::int8_t, std::string> m_chairNames;
    std::vector<std::uint64_t> m_hubAHandles;
};
