/// The game server's tasks: the task list at every game login, a step for each hand played or won, the hand's own
/// task at every start, and the claim of an award, which pays once. Playing a hand also moves on the lobby's
/// benefits that count hands.
#pragma once

#include "game_service.h"
#include "task_book.h"

namespace devserver {

class TaskService : public GameModule {
public:
    TaskService(TaskBook& book, GameService& games) : m_book(book), m_games(games) {}

    bool onMessage(WireConnection& connection, Pack& message) override;
    void onEntered(WireConnection& connection) override;
    void onHandStarted(WireConnection& connection) override;
    void onHandEnded(WireConnection& connection, std::int32_t score) override;

private:
    void onClaim(WireConnection& connection, Pack& message);

    TaskBook& m_book;
    GameService& m_games;
};

}  // namespace devserver
