/// The game server's hand-play messages: the table timer and the draws, operation requests and notices, tile
/// updates, dice, result, bao tile, reconnect snapshot and bet. Each handler reads its body, stores what it
/// carries in the table state and raises one application event, to which the table screens react. While the
/// table state is disconnected every one of them is dropped unread. It keeps no state of its own. Main thread
/// only; event payloads point at the handler's own values and live only while the event is dispatched.
#pragma once

#include <cstdint>

class Pack;

class CGameMsg {
public:
    static CGameMsg* GetInst();
    /// Called by the table state as it ends.
    static void DestroyInst();

    CGameMsg() = default;
    virtual ~CGameMsg() = default;
    CGameMsg(const CGameMsg&) = delete;
    CGameMsg& operator=(const CGameMsg&) = delete;

    /// Handles one message by its id; ids it does not know are ignored.
    void GameMsgHandler(Pack& pack);

    void OnMsgGCGetTimer(Pack& pack);
    void OnMsgGCMajhOpReq(Pack& pack);
    void OnMsgGCMajhOpNotice(Pack& pack);
    void OnMsgGCMahjDrawn(Pack& pack);
    void OnMsgGCMahjUpdateTiles(Pack& pack);
    void OnMsgGCMahjDice(Pack& pack);
    void OnMsgGCMahjGameResult(Pack& pack);
    void OnMsgGCMahjBaoTile(Pack& pack);
    void OnMsgGCMahjDisconnData(Pack& pack);
    void OnMsgGCMahjShowBet(Pack& pack);
};
