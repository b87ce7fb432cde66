/// The tasks of the game server and the benefits of the lobby server: what each one counts, how far it must
/// go and what it pays. The task ids and amounts are the ones the client's "task.json" lists; the benefit list is
/// served to the client as "benefit.json", chains included.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace devserver {

/// What moves a task or benefit on.
enum class TaskCounter {
    HandsPlayed,  // one step for every hand played to its end
    HandsWon,     // one step for every hand won
    Shared,       // one step for every share to the circle of friends
    Invited,      // done once an invited friend has finished his part
    Present,      // done from the start: a gift to be collected
};

struct TaskSpec {
    std::int32_t id = 0;
    TaskCounter counter = TaskCounter::HandsPlayed;
    std::int32_t target = 1;
    std::int64_t award = 0;  // game beans
};

struct BenefitSpec {
    std::int32_t id = 0;
    std::int32_t type = 0;  // 3: starts again after each award
    const char* text = "";  // title_description_detail, UTF-8
    std::uint16_t currency = 0;
    std::int64_t amount = 0;
    TaskCounter counter = TaskCounter::HandsPlayed;
    std::int32_t target = 1;
    std::int32_t first = 0;  // the first of its chain
    std::int32_t next = 0;   // the one it unlocks
};

/// The currency of a benefit that the client claims by itself as soon as it is done.
inline constexpr std::uint16_t kAutoClaimCurrency = 4;
/// The benefit type whose progress starts again after each award.
inline constexpr std::int32_t kRepeatingBenefit = 3;
/// The task the server gives every hand as the hand's own task; nothing pays it.
inline constexpr std::int32_t kHandTaskId = 201;

std::span<const TaskSpec> taskCatalogue();
std::span<const BenefitSpec> benefitCatalogue();
const TaskSpec* findTask(std::int32_t id);
const BenefitSpec* findBenefit(std::int32_t id);
/// The benefit list as the client reads it: one JSON array of objects.
std::string benefitJson();

}  // namespace devserver
