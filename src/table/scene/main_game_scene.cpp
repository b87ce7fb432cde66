/*
 * Builds the table scene, connects the game's events to its handlers and undoes both when the
 * scene is left. Create runs init, which loads sheets and layout, makes the animations and then
 * the sprites that use them. onEnter subscribes to the events, and onEntryFinished then opens the
 * message gate of the application object, so messages find their handlers in place. While the
 * scene runs, update counts idle time and picks up requests left in CGameData, such as a selected
 * tile or auto play. onExit drops subscriptions, timers and flags that would otherwise outlast the
 * scene.
 */
#include "table/scene/main_game_scene.h"

#include <string_view>

#include <fmt/format.h>

#include "activities/tasks/task.h"
#include "core/game_app.h"
#include "core/popups/popup_box.h"
#include "core/scenes/scene_tags.h"
#include "core/sound/play_sound.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/text/label.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_input.h"
#include "engine/ui/timeline.h"
#include "engine/ui/widget.h"
#include "hall/lobby/lobby_widgets.h"
#include "net/reply_bodies.h"
#include "platform/host_bridge.h"
#include "table/chat/chat_mod.h"
#include "table/chat/chat_schedule.h"
#include "table/model/game_data.h"
#include "table/players/table_user.h"
#include "table/render/blur_maker.h"
#include "table/render/mahj_action.h"
#include "table/render/render_hand.h"
#include "table/render/render_river.h"
#include "table/render/render_win_tiles.h"
#include "table/result/render_result.h"

namespace {

CGameApp& app() {
    return *CGameApp::Inst();
}

CGameData& data() {
    return *CGameData::GetInst();
}

/// The frame animations of the table, each made once per scene.
struct AnimationSpec {
    const char* name;
    int first;
    int count;
};
// Frame numbers run from first to first + count - 1: the cursor uses cursor_1.png to
// cursor_16.png, chow uses chow_0.png to chow_13.png.
constexpr AnimationSpec kAnimations[] = {
    {"cursor", 1, 16}, {"chow", 0, 14}, {"pong", 0, 14}, {"kong", 0, 14},
    {"start", 0, 14},  {"ting", 0, 14}, {"win", 0, 14},
};
// Seconds per frame, so the 14-frame effects last 0.7 s and one turn of the cursor 0.8 s.
constexpr float kAnimationFrameDelay = 0.05f;

constexpr const char* kSeatLights[] = {"Image_lan_xia", "Image_lv_you", "Image_hong_shang", "Image_huang_zuo"};
// The position in this list is added to kEffectTagBase to form the sprite's tag, so reordering the
// names changes which effect a tag finds.
constexpr const char* kEffectFrames[] = {"chow_0.png", "pong_0.png", "kong_0.png",
                                         "ting_0.png", "win_0.png",  "start_0.png"};
// Lower than kEffectZOrder, so an effect is drawn over the cursor.
constexpr int kCursorZOrder = 145;
constexpr int kEffectZOrder = 200;
constexpr engine::Vec2 kOffTable{-100, -100};
constexpr const char* kTimelines[] = {"Animation0", "Animation1", "Animation2", "Animation3", "Animation4"};

constexpr std::string_view kGateKey = "msg_gate";
constexpr float kOwnFrameY = 118;
/// With the own frame raised, the left seat's frame moves up too, halfway to the ranking button above it.
constexpr float kLeftFrameY = 282;
constexpr const char* kReloadModel = "SM-G9200";
constexpr float kReloadDelay = 0.5f;

}  // namespace

// Creation -------------------------------------------------------------------------------------------------------

CMainGameScene* CMainGameScene::Create() {
    // Building can fail after the object exists, so init is a separate step and callers get either
    // a complete scene or null.
    auto* scene = engine::make<CMainGameScene>();
    if (scene->init()) return scene;
    engine::logError("the table scene could not be built");
    return nullptr;
}

CMainGameScene::~CMainGameScene() = default;

bool CMainGameScene::init() {
    if (!CBaseScene::init()) return false;
    setTag(SceneTag_MainGame);
    setTurned(true);
    engine::Director& director = engine::Director::instance();
    // These two sheets are required, and without either one the scene is given up.
    if (!director.spriteFrames().addSheet(kTableSheet) || !director.spriteFrames().addSheet(kSceneSheet)) {
        engine::logError("the table scene's sheets are missing");
        return false;
    }
    // The result of loading these is not checked. A missing animation sheet shows up later as a
    // warning in CreateAnimation, and the scene still opens.
    for (const char* sheet :
         {"Game/Start/chow.plist", "Game/Start/pong.plist", "Game/Start/kong.plist", "Game/Start/ting.plist",
          "Game/Start/win.plist", "Game/Start/start.plist", "Game/Start/cursor.plist", "Game/Start/ResultPoints.plist",
          "shouyou/shouyou0.plist", "Game/Start/Expression.plist"})
        director.spriteFrames().addSheet(sheet);
    // Creates m_layout, which find and InitSprites depend on, so it precedes them.
    if (!ShowMainGameUI()) return false;
    // Must run before InitSprites, which takes the cursor animation from the director's store by
    // name.
    CreateAnimation();
    initData();
    InitSprites();
    // An onlooker gets the visitor panel in place of the task display.
    if (app().getbVisitor()) {
        setShown("Panel_layVisitor", true);
    } else {
        ShowTaskUI();
    }
    scheduleUpdate();
    ShowDayRankList();
    CreatePBlurMaker();
    InitMatchUI();
    ShowBulletinUI();
    return true;
}

// Returns null both before the layout is loaded and for an unknown name, so callers test the
// result.
engine::Widget* CMainGameScene::find(std::string_view name) const {
    return m_layout ? m_layout->findByName(name) : nullptr;
}

void CMainGameScene::setShown(std::string_view name, bool shown) const {
    if (engine::Widget* widget = find(name)) widget->setVisible(shown);
}

// The callback keeps a plain pointer to the scene, so the widget must not be tapped after the
// scene is gone. The click sound comes first, then the handler.
void CMainGameScene::wireTap(std::string_view name, void (CMainGameScene::*handler)()) {
    lobby_widgets::OnTap(find(name), [this, handler](engine::Widget*) {
        CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
        (this->*handler)();
    });
}

void CMainGameScene::showPopup(const std::string& text) {
    PopupLayer::CreatePopupLayerOneBtn(this, app().GetClueTitle(), text, 0, 0);
}

// Takes the key of a text held by the application object, whereas showPopup takes the finished
// text.
void CMainGameScene::showClue(const char* key) {
    showPopup(app().GetClue(key));
}

bool CMainGameScene::ShowMainGameUI() {
    m_layout = engine::LayoutLoader::load(kLayoutName);
    if (!m_layout) {
        engine::logError("the table layout '{}' could not be loaded", kLayoutName);
        return false;
    }
    lobby_widgets::TurnIntoFrame(m_layout.get());
    AddNode(LayerType_Main, m_layout.get());
    m_layout->setVisible(true);
    ShowTableLogo();
    m_tableUser = engine::make<CTableUser>();
    m_tableUser->InitUI(m_layout.get());
    m_tableUser->UpdateUI();
    // The player frames start hidden. onEnter shows them at once for a player who reconnects or
    // looks on.
    m_tableUser->SetUIVisible(false);
    // The own frame stands above the left end of the own hand, where the meld row grows.
    if (engine::Widget* own = find("Panel_UserInfo_0")) own->setPositionY(kOwnFrameY);
    if (engine::Widget* left = find("Panel_UserInfo_3")) left->setPositionY(kLeftFrameY);

    // Names are keyed by server chair. Clearing first keeps names from an earlier call out, and a
    // negative table number or an unknown table leaves the map empty.
    m_chairNames.clear();
    if (app().nTableID >= 0) {
        if (const CGameApp::STableInfo* table = app().GetTableInfo(static_cast<unsigned>(app().nTableID)))
            for (const Varnesk::stGameUser* user : table->vecUsers)
                m_chairNames[static_cast<std::int8_t>(user->byChairID)] = user->strNickName;
    }
    // Done ahead of the visitor branch, so the operation buttons are set up for onlookers too.
    InitOpButtons();
    if (app().getbVisitor()) {
        // An onlooker has no side bar: its buttons (auto play, chat, settings) serve a seated player only.
        setShown("Panel_Bianlan", false);
        return true;
    }
    // Its result becomes the result of the whole build: false here makes init fail and Create
    // return null.
    return InitSetingUI();
}

void CMainGameScene::ShowTableLogo() {
    auto* logo = dynamic_cast<engine::ImageView*>(find("Image_tableLogoTU"));
    if (!logo) return;
    logo->loadPicture("tableLogo.png", engine::PictureSource::Frame);
    logo->setVisible(true);
    // The tag lets the logo be found again among the layout's children without its name.
    logo->setTag(kLogoTag);
}

void CMainGameScene::CreateAnimation() {
    engine::Director& director = engine::Director::instance();
    m_animations.clear();
    for (const AnimationSpec& recipe : kAnimations) {
        std::vector<engine::Ref<engine::SpriteFrame>> frames;
        for (int i = recipe.first; i < recipe.first + recipe.count; ++i)
            if (engine::SpriteFrame* frame = director.spriteFrames().find(fmt::format("{}_{}.png", recipe.name, i)))
                frames.emplace_back(frame);
        // An incomplete animation is left out entirely instead of playing with gaps, and the
        // others are still made. Later lookups by name must therefore cope with a missing entry.
        if (frames.size() != static_cast<std::size_t>(recipe.count)) {
            engine::logWarning("the table animation '{}' lacks frames", recipe.name);
            continue;
        }
        engine::Animation* animation = engine::Animation::create(std::move(frames), kAnimationFrameDelay);
        // Each animation is kept twice: in the director's store, where InitSprites finds the
        // cursor by name, and as a ready action in m_animations, which onExit clears.
        director.animations().add(recipe.name, animation);
        m_animations[recipe.name] = engine::Ref<engine::Action>(engine::Animate::create(animation));
    }
}

// The steps run in order and a missing widget ends the method. Without the countdown, the wall
// counter or one of the seat lights, there is no cursor, no effect sprite and no tap handler for
// the ready button.
void CMainGameScene::InitSprites() {
    if (!m_layout || !m_layout->isVisible()) return;
    auto* countdown = dynamic_cast<engine::AtlasText*>(find("AtlasLabel_jishiqi_num"));
    if (!countdown) return;
    countdown->setString(std::to_string(kCountdownStart));
    engine::Widget* wall = find("AtlasLabel_daoshu_num");
    if (!wall) return;
    wall->setVisible(true);
    for (const char* light : kSeatLights) {
        engine::Widget* widget = find(light);
        if (!widget) return;
        widget->setVisible(true);
    }

    if (engine::Sprite* cursor = engine::Sprite::createWithFrameName("cursor_1.png")) {
        // Parked outside the table and hidden below, so the cursor cannot flash up at a wrong
        // place before it has a tile to point at.
        cursor->setPosition(kOffTable);
        m_layout->addChild(cursor, kCursorZOrder, kCursorTag);
        // If the animation was left out for lack of frames, the cursor still exists but stands
        // still on its first picture.
        if (engine::Animation* animation = engine::Director::instance().animations().find("cursor"))
            if (engine::Animate* animate = engine::Animate::create(animation))
                cursor->runAction(engine::RepeatForever::create(animate));
        cursor->setVisible(false);
    }
    for (int i = 0; i < static_cast<int>(std::size(kEffectFrames)); ++i) {
        engine::Sprite* effect = engine::Sprite::createWithFrameName(kEffectFrames[i]);
        // A missing frame leaves a hole in the tags and does not shift the rest: without
        // kong_0.png, kEffectTagBase + 2 is unused and ting stays at + 3.
        if (!effect) continue;
        m_layout->addChild(effect, kEffectZOrder, kEffectTagBase + i);
        effect->setVisible(false);
    }
    // Connected directly and not through wireTap, so no click sound is played at this place.
    lobby_widgets::OnTap(find("Button_Ready_Btn_back"), [this](engine::Widget*) { CallReadyBack(); });
    if (engine::Widget* roof = find("Panel_roof")) {
        roof->setTag(kRoofTag);
        roof->setVisible(false);
    }
    if (engine::Widget* roof = find("Panel_Allroof")) {
        roof->setTag(kAllRoofTag);
        roof->setVisible(false);
    }
    // The layout marks a reference point with this widget. Its position is stored in the shared
    // table data, and when the widget is missing the stored value is left alone.
    engine::Widget* std = find("stdPoint");
    if (!std) return;
    data().setstdPoint(std->position());
}

// Events ---------------------------------------------------------------------------------------------------------

void CMainGameScene::onEnter() {
    CBaseScene::onEnter();
    // Subscribes before the reconnect display below and well before onEntryFinished opens the
    // gate.
    ListenEvent();
    // While this flag is set, ListenKeyBack refuses to leave the table.
    app().setbGaming(true);
    CPlaySound::StopBgMusic();
    CPlaySound::PlayBgMusic(CPlaySound::MusicType_GamingBg);
    if (app().bBrokenGame || app().getbVisitor()) {
        ShowReConnectUI(0);
        if (m_tableUser) m_tableUser->SetUIVisible(true);
    }
}

void CMainGameScene::onEntryFinished() {
    CBaseScene::onEntryFinished();
    // The gate opens here and not in onEnter, after all handlers of ListenEvent have been
    // registered.
    app().setMsgProcReady(true);
    m_panels.ListenMatchRankList();
    CTask::GetInst()->ReUpdateGoldTask();
}

// Uses two kinds of subscription. Listeners given to the dispatcher are bound to the scene, while
// those of the application object return handles that onExit has to give back.
void CMainGameScene::ListenEvent() {
    engine::EventDispatcher& events = engine::Director::instance().events();
    auto* discard =
        engine::make<engine::CustomListener>("MSG_DISCARD", [this](engine::CustomEvent*) { ListenDisCard(); });
    events.addListener(discard, this);
    // Removes every listener for this event, whoever added it, so that only the one added next
    // reacts to a tap beside the keyboard.
    events.removeCustomListeners("llEvt_keyboardBlank");
    // Bound to the scene, so that it goes with the scene.
    events.addListener(engine::make<engine::CustomListener>("llEvt_keyboardBlank",
                                                            [this](engine::CustomEvent*) { ListenKeyboardBlank(); }),
                       this);

    CGameApp& game = app();
    // New application events should go through this helper: a handle that is not stored here is
    // not removed in onExit, and its handler would keep pointing at a scene that is gone.
    auto listen = [this, &game](EEvent event, auto handler) {
        m_hubAHandles.push_back(game.ListenEvent(event, std::move(handler)));
    };
    // The payload is read as a pointer to one signed byte. An event without payload yields -1,
    // which the handlers receive like any other value.
    auto seatOf = [](engine::CustomEvent* e) {
        return e && e->data() ? static_cast<char>(*static_cast<std::int8_t*>(e->data())) : static_cast<char>(-1);
    };
    listen(llEvt_Error, [this](engine::CustomEvent*) { ListenError(); });
    listen(llEvt_DisConnect, [this](engine::CustomEvent*) { ListenDisConnect(); });
    listen(llEvt_Unnamed2, [this](engine::CustomEvent*) { ListenAccLanded(); });
    listen(llEvt_kickByUser, [this](engine::CustomEvent* e) {
        // The payload type is taken on trust by the cast, so the sender has to pass exactly this
        // structure. Without it the event is ignored.
        const auto* notice = e ? static_cast<const Varnesk::GC_KICK_BY_USER*>(e->data()) : nullptr;
        if (notice) ListenKickByUser(static_cast<int>(notice->nUserID), notice->strNickName);
    });
    listen(llEvt_ShowBet, [this](engine::CustomEvent* e) {
        ClearTimeOut();
        // The timeout is cleared even when the event has no payload, but the bet handler runs only
        // with one.
        if (e && e->data()) ListenBetMsg(*static_cast<std::int32_t*>(e->data()));
    });
    listen(llEvt_ShowBanker, [this, seatOf](engine::CustomEvent* e) {
        ClearTimeOut();
        ListenBankerMsg(seatOf(e));
    });
    listen(llEvt_UpdateTiles, [this, seatOf](engine::CustomEvent* e) {
        ClearTimeOut();
        ListenUpdateTilesMsg(seatOf(e));
    });
    listen(llEvt_DrawCard, [this, seatOf](engine::CustomEvent* e) {
        ClearTimeOut();
        ListenDrawMsg(seatOf(e));
        // The timer sprite appears with the first draw, and the flag keeps later draws from
        // showing it again.
        if (!m_bTimerShown) showTimerSprite();
    });
    listen(llEvt_OnMajhOpReq, [this](engine::CustomEvent*) {
        ClearTimeOut();
        ListenOpRequestMsg();
    });
    listen(llEvt_OnMajhOpNotice, [this](engine::CustomEvent*) {
        ClearTimeOut();
        ListenOpNoticeMsg();
    });
    listen(llEvt_OnGameResult, [this](engine::CustomEvent*) {
        // Sets the idle clock to a fixed value in place of ClearTimeOut, so the time left until
        // the kick in update is kIdleKick minus kIdleAfterResult.
        m_fIdleTime = kIdleAfterResult;
        ListenGameResultMsg();
    });
    listen(llEvt_OnBaoTile, [this](engine::CustomEvent*) {
        ClearTimeOut();
        ListenBaoTileMsg();
    });
    listen(llEvt_OnChat, [this](engine::CustomEvent*) {
        ClearTimeOut();
        ListenChat();
    });
    listen(llEvt_OnConnectFromBroken, [this](engine::CustomEvent*) {
        ClearTimeOut();
        ListenReConnectMsg();
    });
    listen(llEvt_Gaming, [this](engine::CustomEvent*) { ListenGaming(); });

    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    keys->onReleased = [this](engine::KeyCode key, engine::Event*) { ListenKeyBack(key); };
    events.addListener(keys, this);
    listen(llEvt_OnEnterForground, [this](engine::CustomEvent*) { ListenEnterForground(); });
    CTask::GetInst()->ListenTaskMsg();
}

// Holds back game messages for the given seconds. If the scene is left before then, unscheduleAll
// in onExit drops the reopening, and the gate is left for the next scene to open.
void CMainGameScene::SetMsgProReady(float delay) {
    app().setMsgProcReady(false);
    scheduleOnce([this](float dt) { SetMsgProReadyTrue(dt); }, delay, kGateKey);
}

void CMainGameScene::SetMsgProReadyTrue(float /*unused*/) {
    // A table on its way out leaves the messages to the scene that replaces it: opened here, the next hand's start
    // would reach this table, which ignores it, and the waiting table after it would never hear it.
    const engine::Director& director = engine::Director::instance();
    // All three tests are needed: the scene may no longer be the running one, may have a successor
    // waiting, or may be in the middle of the change.
    if (director.runningScene() != this || director.hasPendingScene() || director.isInTransition()) return;
    app().setMsgProcReady(true);
}

char CMainGameScene::S2CChair(std::uint8_t serverChair) const {
    // The leading :: is required, as the member hides the free function of the same name and the
    // call would not reach it. Seats are counted relative to the own server chair.
    return static_cast<char>(
        ::S2CChair(static_cast<std::int8_t>(serverChair), static_cast<std::int8_t>(app().nChairID)));
}

int CMainGameScene::GetFlatNum(const MjTiles& melds) {
    int count = 0;
    for (std::int8_t b : melds)
        if (static_cast<std::uint8_t>(b) == kNoTileByte) ++count;
    return count;
}

engine::Sprite* CMainGameScene::CreateMahjong(stMahjongSprite& sprite) {
    // Looks the frame up first, so an unknown name gives null without trying to create a sprite.
    // The new sprite has no parent yet, and adding it to a node is left to the caller.
    if (!engine::Director::instance().spriteFrames().find(sprite.strName)) return nullptr;
    engine::Sprite* made = engine::Sprite::createWithFrameName(sprite.strName);
    if (made) made->setPosition(sprite.pos);
    return made;
}

void CMainGameScene::update(float dt) {
    CBaseScene::update(dt);
    m_fIdleTime += dt;
    if (m_fIdleTime > kIdleKick) {
        // The clock is moved before the exit begins, since it goes on counting for as long as this
        // scene is updated.
        m_fIdleTime = kIdleAfterKick;
        showClue("strKicktouGame");
        app().Relogin();
        app().EnterLogin();
        return;
    }
    // A one-time request: the old lights are removed, matching tiles in the river are lit, and the
    // value is set to -1 so that the next frame does not repeat the work.
    const int selected = data().getselectTile();
    if (IsTile(selected)) {
        DeleteAllLight();
        ShowLightInRiver(selected);
        data().setselectTile(-1);
    }
    // The other two conditions can hold for many frames in a row. The flag makes sure that only
    // the first of them schedules the automatic move.
    if (data().getbOping() && !m_bAutoScheduled && data().getbAutoManage()) {
        m_bAutoScheduled = true;
        scheduleOnce([this](float t) { AutoManage(t); }, kAutoPlayDelay, "auto_manage");
    }
}

void CMainGameScene::ListenKeyBack(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    if (app().getbGaming()) {
        showClue("strForbidLeave");
        return;
    }
    // Leaving is delayed and bound to the scene's scheduler, so onExit cancels it if the scene
    // goes away first.
    scheduleOnce([this](float t) { ChangeTable(t); }, kLeaveDelay, "change_table");
}

void CMainGameScene::ListenKeyboardBlank() {
    engine::TextInput::blur();
}

void CMainGameScene::ListenEnterForground() {
    const std::optional<std::string> params = androidGetLaunchParams();
    // Reloading is limited to one phone model and to a return that brings launch parameters. The
    // pointer-like test comes before the access, as the parameters can be absent.
    if (androidGetPhoneModel() == kReloadModel && params && !params->empty()) {
        data().setAppParams(*params);
        scheduleOnce([this](float t) { ReLoadTextureCache(t); }, kReloadDelay, "reload_textures");
    }
    if (m_tableUser) m_tableUser->UpdateUI();
}

void CMainGameScene::ReLoadTextureCache(float /*unused*/) {
    engine::Director::instance().textures().reloadAll();
    // Raised after the reload, so labels refresh when the textures have already been read again.
    engine::LabelRefresh::raise();
}

// Leaving --------------------------------------------------------------------------------------------------------

void CMainGameScene::onExitToLobby(float /*unused*/) {
    app().QuitRoom();
    app().EnterLobby();
}

void CMainGameScene::ChangeTable(float /*unused*/) {
    app().QuitTable();
    app().EnterRoom();
}

void CMainGameScene::LeaveTableOutTime(float /*unused*/) {
    app().QuitTable();
    app().EnterRoom();
}

void CMainGameScene::HandUpAgain(float /*unused*/) {
    // The flag is set before the game is entered again, and the ready signal comes last.
    app().setbGameAgain(true);
    app().EnterGame();
    app().HandUp();
}

void CMainGameScene::onExit() {
    CBaseScene::onExit();
    // The stored handlers capture this scene, so they are removed before it can be destroyed.
    // Otherwise the application object would call into freed memory.
    for (std::uint64_t handle : m_hubAHandles)
        app().RemoveListen(handle);
    m_hubAHandles.clear();
    app().bBrokenGame = false;
    app().setbVisitor(false);
    // Cancels the delayed calls that are still waiting, among them auto play, the table change and
    // the reopening of the message gate.
    unscheduleAll();
    if (m_layout) {
        // Each timeline is stopped by name before the layout's timelines are released.
        for (const char* timeline : kTimelines)
            engine::Timeline::stop(m_layout.get(), timeline);
        engine::Timeline::release(m_layout.get());
    }
    m_animations.clear();
    // Clears the fan count that CRenderResult stored after an own win, so it does not carry over
    // to the next table.
    app().setpoint(0);
    CSchedule::GetInst()->RemoveSchedule();
    app().setbGaming(false);
    CPlaySound::StopBgMusic();
    CPlaySound::PlayBgMusic(CPlaySound::MusicType_GameBg);
    // Counterpart of ListenMatchRankList in onEntryFinished.
    m_panels.RemoveListen();
}
