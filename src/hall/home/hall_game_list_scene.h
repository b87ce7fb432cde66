/// The hall: the scene after the login. It shows the hall layout with its tabs and, on the game tab, the family's
/// games from a JSON list, one button each with an icon fetched on demand. This game's button leads to the lobby;
/// another game's launches that app with the saved account, or offers its download when it is not installed.
///
/// The list is rebuilt on every entry (from the stored copy), on the reload button and on every return to the
/// foreground. A rebuild drops the old entries with their buttons and cancels their replies, so nothing is ever
/// left pointing at an entry that is gone. An icon name from the list is stored only when it is a plain file name
/// of its own in the writable directory; a hostile list can neither write elsewhere nor replace the client's files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/base_scene.h"
#include "engine/base/object.h"
#include "hall/home/game_detail_web.h"

namespace engine {
class Widget;
struct HttpResponse;
}  // namespace engine

class CControlHallLayMediator;
class CDownLoader;

class CHallGameListScene : public CBaseScene {
public:
    static constexpr int kSceneTag = 3875;
    static constexpr const char* kLayoutFile = "Hall/Game_16X9";
    static constexpr const char* kBackground = "hallbg.jpg";
    static constexpr const char* kListFileName = "gamelist.json";
    static constexpr int kButtonsPerLine = 4;

    /// Null when the layout or its mediator cannot be made.
    static CHallGameListScene* Create();
    CHallGameListScene();
    ~CHallGameListScene() override;

    void SwitchToPhoneBind();
    /// Opens the hall on its personal tab (the title bar's player-info button).
    void OpenPersonalTab();

    void ShowUI();
    void ListenEvent();
    void DownLoadGameListJson();
    void ParserGameListJson(const std::string& path);
    void GetGameListWeb();
    void GetGameListDetailWeb();
    void OnGameBtnClick(engine::Widget* sender);
    void CallBtnGetGameListAgain(engine::Widget* sender);
    void ListnerLoginLobbyServerResult();
    void ListeneReadLoginIniResult(float dt);
    void DelayShowWaittingLayer(float dt);
    void ClearHttpReqList();

    /// Where the list is fetched from; the login logic sets it from the login configuration.
    static void SetGameListURL(std::string url);
    static const std::string& GetGameListURL();

    engine::Widget* layout() const { return m_layout.get(); }
    CControlHallLayMediator* mediator() const { return m_mediator.get(); }
    const std::vector<std::unique_ptr<GameDetailWeb>>& games() const { return m_games; }
    const std::string& iconRoot() const { return m_iconRoot; }

    void onEnter() override;
    void onEntryFinished() override;
    void onExit() override;

private:
    bool init() override;
    void AddLoadingLayer();
    void BuildGameList(std::string_view json);
    void ClearGameList();
    void OnGameListReply(const engine::HttpResponse& reply);
    void OnGameIconReply(std::uint64_t generation, std::size_t index, const engine::HttpResponse& reply);
    void OnLobbyLoginDone(bool succeeded);
    void OnDownLoadGameConfirm(std::uint64_t generation, std::size_t index);
    void ShowIcon(GameDetailWeb& game);
    std::string IconPath(const GameDetailWeb& game) const;
    void ForgetRequest(std::uint64_t id);

    std::vector<std::uint64_t> m_handles;  // hub B
    std::uint64_t m_updateListHandle = 0;  // hub A
    std::uint64_t m_lobbyLoginHandle = 0;  // hub B, only during the automatic login
    engine::Ref<engine::Widget> m_layout;
    std::vector<std::unique_ptr<GameDetailWeb>> m_games;
    std::string m_iconRoot;
    std::size_t m_iconReplies = 0;
    std::uint64_t m_listGeneration = 0;  // a reply of an older list finds another number and does nothing
    engine::Ref<CControlHallLayMediator> m_mediator;
    engine::Ref<CDownLoader> m_listDownloader;
    engine::Ref<CDownLoader> m_refreshDownloader;
    std::vector<std::uint64_t> m_requests;  // HTTP requests in flight
    bool m_openPersonalTab = false;
};
