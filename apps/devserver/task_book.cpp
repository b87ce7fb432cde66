/*
 * Keeps one record for each player, made on first use, and moves it on as hands, shares and claims
 * come in. player() fills the record from both catalogues, so later code can look up a catalogue
 * id without checking for it. An entry becomes done through advance() and paid through a claim,
 * and paying one benefit of a chain is what makes isOpen() let the next one through. The calls
 * that count steps return copies of just the entries that changed, ready to be sent.
 */
#include "task_book.h"

#include <chrono>

namespace devserver {
namespace {

constexpr std::int32_t kSecondsPerDay = 24 * 3600;

/// The friends each player starts with having invited: one who has played his hands, one who has not yet.
std::vector<Varnesk::LC_GET_INVITERECORD> firstInvites(std::uint32_t userId) {
    const auto now = static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    // Each player gets friends' ids derived from his own: user 7 has invited 71 and 72.
    const auto base = static_cast<std::int32_t>(userId) * 10;
    return {{base + 1, now - 3 * kSecondsPerDay, 1}, {base + 2, now - kSecondsPerDay, 0}};
}

}  // namespace

// The reference stays good while other players are added, since a std::map does not move its
// elements.
TaskBook::Player& TaskBook::player(std::uint32_t userId) {
    auto [found, made] = m_players.try_emplace(userId);
    Player& entry = found->second;
    // The rest runs once for each player; running it again would wipe his progress and payments.
    if (!made) return entry;
    for (const TaskSpec& task : taskCatalogue())
        entry.tasks[task.id] = {};
    entry.invites = firstInvites(userId);
    bool invitedDone = false;
    for (const Varnesk::LC_GET_INVITERECORD& record : entry.invites)
        invitedDone = invitedDone || record.byFinished != 0;
    for (const BenefitSpec& benefit : benefitCatalogue()) {
        Progress start;
        // One of the starting friends has finished, so the invitation starts done, as the presents
        // do. Done is not paid: the award still waits for a claim.
        if (benefit.counter == TaskCounter::Present || (benefit.counter == TaskCounter::Invited && invitedDone)) {
            start.progress = benefit.target;
            start.done = true;
        }
        entry.benefits[benefit.id] = start;
    }
    return entry;
}

// A repeating benefit is never marked paid, so the first test does not close it.
bool TaskBook::isOpen(Player& entry, const BenefitSpec& benefit) const {
    if (entry.benefits[benefit.id].paid) return false;
    // Behind another benefit of its chain, it opens once that one has been paid.
    for (const BenefitSpec& other : benefitCatalogue())
        if (other.next == benefit.id) return entry.benefits[other.id].paid;
    // No other benefit names this one as its next: it heads a chain or stands alone.
    return true;
}

std::map<std::int32_t, Progress> TaskBook::openTasks(std::uint32_t userId) {
    std::map<std::int32_t, Progress> open;
    for (const auto& [id, progress] : player(userId).tasks)
        if (!progress.paid) open[id] = progress;
    return open;
}

std::map<std::int32_t, Progress> TaskBook::openBenefits(std::uint32_t userId) {
    Player& entry = player(userId);
    std::map<std::int32_t, Progress> open;
    for (const BenefitSpec& benefit : benefitCatalogue())
        if (isOpen(entry, benefit)) open[benefit.id] = entry.benefits[benefit.id];
    return open;
}

const std::vector<Varnesk::LC_GET_INVITERECORD>& TaskBook::invites(std::uint32_t userId) {
    return player(userId).invites;
}

// True only when the step counted, so callers report nothing for a finished entry. With a target
// of 3 the calls give 1, 2 and 3, the third sets done, and a fourth returns false and leaves 3.
bool TaskBook::advance(Progress& progress, std::int32_t target) {
    if (progress.done || progress.paid) return false;
    ++progress.progress;
    progress.done = progress.progress >= target;
    return true;
}

std::pair<std::vector<Step>, std::vector<Step>> TaskBook::handPlayed(std::uint32_t userId, bool won) {
    Player& entry = player(userId);
    std::vector<Step> tasks;
    for (const TaskSpec& task : taskCatalogue()) {
        // A won hand also counts as a played one: it moves tasks 101, 102 and 103, a lost hand
        // only 101 and 103.
        const bool counts = task.counter == TaskCounter::HandsPlayed || (task.counter == TaskCounter::HandsWon && won);
        Progress& progress = entry.tasks[task.id];
        if (counts && advance(progress, task.target)) tasks.push_back({task.id, progress});
    }
    std::vector<Step> benefits;
    for (const BenefitSpec& benefit : benefitCatalogue()) {
        // Hands count for benefit 3 only once benefit 2 has been paid, not when it is merely done;
        // hands played in between move neither.
        if (benefit.counter != TaskCounter::HandsPlayed || !isOpen(entry, benefit)) continue;
        Progress& progress = entry.benefits[benefit.id];
        if (advance(progress, benefit.target)) benefits.push_back({benefit.id, progress});
    }
    return {tasks, benefits};
}

std::vector<Step> TaskBook::shared(std::uint32_t userId) {
    Player& entry = player(userId);
    std::vector<Step> steps;
    for (const BenefitSpec& benefit : benefitCatalogue()) {
        if (benefit.counter != TaskCounter::Shared || !isOpen(entry, benefit)) continue;
        Progress& progress = entry.benefits[benefit.id];
        // The repeating share has a target of 1, so after one share further ones change nothing
        // until the award is claimed.
        if (advance(progress, benefit.target)) steps.push_back({benefit.id, progress});
    }
    return steps;
}

TaskBook::Claim TaskBook::claimTask(std::uint32_t userId, std::int32_t id) {
    Player& entry = player(userId);
    const auto found = entry.tasks.find(id);
    if (found == entry.tasks.end()) return Claim::Unknown;
    if (!found->second.done || found->second.paid) return Claim::NotDone;
    // Marked before the caller credits the award, so a repeated claim gets NotDone.
    found->second.paid = true;
    return Claim::Paid;
}

TaskBook::Claim TaskBook::claimBenefit(std::uint32_t userId, std::int32_t id, std::int32_t& unlocked) {
    // Set first, so that every early return reports that nothing was opened.
    unlocked = 0;
    const BenefitSpec* benefit = findBenefit(id);
    if (benefit == nullptr) return Claim::Unknown;
    Player& entry = player(userId);
    Progress& progress = entry.benefits[id];
    if (!isOpen(entry, *benefit) || !progress.done) return Claim::NotDone;
    if (benefit->type == kRepeatingBenefit) {
        // Cleared instead of marked paid, because isOpen() would refuse a paid benefit from then
        // on.
        progress = {};
        return Claim::Paid;
    }
    progress.paid = true;
    unlocked = benefit->next;
    return Claim::Paid;
}

void TaskBook::setLobby(std::uint32_t userId, const ConnectionPtr& connection) {
    // The book holds the connection weakly, so it does not keep a closed one alive; a later login
    // simply replaces it.
    player(userId).lobby = connection;
}

// Unlike the calls that go through player(), this makes no record for an unknown player. Null
// means either no record or a connection that no longer exists.
ConnectionPtr TaskBook::lobbyOf(std::uint32_t userId) const {
    const auto found = m_players.find(userId);
    return found != m_players.end() ? found->second.lobby.lock() : nullptr;
}

}  // namespace devserver
