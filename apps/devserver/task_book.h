/// Where every player stands with his tasks and benefits, for the life of the server: the progress of each, what
/// has been paid (a task or benefit pays once; a repeating benefit starts again after its award), which benefits
/// of a chain are open, and the friends he invited. The game and the lobby sides share one book on the servers'
/// one I/O thread, so it takes no lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "protocol/task_records.h"
#include "task_catalogue.h"
#include "wire_connection.h"

namespace devserver {

struct Progress {
    std::int32_t progress = 0;
    bool done = false;
    bool paid = false;
};

/// A step that changed a task or benefit: its id and where it stands now.
struct Step {
    std::int32_t id = 0;
    Progress now;
};

class TaskBook {
public:
    /// Tasks not yet paid, by id.
    std::map<std::int32_t, Progress> openTasks(std::uint32_t userId);
    /// Benefits that are open (first of their chain, or behind a paid one) and not yet paid, by id.
    std::map<std::int32_t, Progress> openBenefits(std::uint32_t userId);
    const std::vector<Varnesk::LC_GET_INVITERECORD>& invites(std::uint32_t userId);

    /// A hand ended: what moved on, tasks and benefits apart.
    std::pair<std::vector<Step>, std::vector<Step>> handPlayed(std::uint32_t userId, bool won);
    /// A share to the circle of friends was reported: the benefits that moved on.
    std::vector<Step> shared(std::uint32_t userId);

    enum class Claim { Paid, NotDone, Unknown };
    /// Marks a done, unpaid task as paid.
    Claim claimTask(std::uint32_t userId, std::int32_t id);
    /// Marks a done, unpaid benefit as paid, or starts a repeating one again; `unlocked` is the benefit that the
    /// payment opened, 0 when none.
    Claim claimBenefit(std::uint32_t userId, std::int32_t id, std::int32_t& unlocked);

    /// The player's lobby connection, for what the game side moves on.
    void setLobby(std::uint32_t userId, const ConnectionPtr& connection);
    ConnectionPtr lobbyOf(std::uint32_t userId) const;

private:
    struct Player {
        std::map<std::int32_t, Progress> tasks;
        std::map<std::int32_t, Progress> benefits;
        std::vector<Varnesk::LC_GET_INVITERECORD> invites;
        std::weak_ptr<WireConnection> lobby;
    };
    Player& player(std::uint32_t userId);
    bool isOpen(Player& player, const BenefitSpec& benefit) const;
    static bool advance(Progress& progress, std::int32_t target);

    std::map<std::uint32_t, Player> m_players;
};

}  // namespace devserver
