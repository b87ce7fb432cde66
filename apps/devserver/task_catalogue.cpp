/*
 * Holds the two constant tables that decide which tasks and benefits exist, and hands them out
 * whole, by id or as JSON. TaskBook walks them to fill and advance its records, and TaskService
 * looks up an award by task id. The tables last as long as the program, so the spans and pointers
 * given out stay valid.
 */
#include "task_catalogue.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace devserver {
namespace {

// Each row is id, counter, target and award: task 101 is done after 3 hands and pays 300 beans.
constexpr TaskSpec kTasks[] = {
    {101, TaskCounter::HandsPlayed, 3, 300},
    {102, TaskCounter::HandsWon, 1, 500},
    {103, TaskCounter::HandsPlayed, 10, 2000},
};

// A chain of three (the present unlocks the first hands, which unlock the longer run), a repeating share, an
// invitation paid in phone credit and a login bonus that the client collects by itself.
constexpr BenefitSpec kBenefits[] = {
    {1, 0, "新手礼包_新人见面礼，登录即可领取_欢迎来到四人麻将，这份礼包请收好", 0, 3000, TaskCounter::Present, 1, 1,
     2},
    {2, 0, "新手任务_完成3局对局_新手任务完成后解锁对局任务", 0, 2000, TaskCounter::HandsPlayed, 3, 1, 3},
    {3, 0, "对局任务_完成10局对局_每局打完都算一局", 0, 5000, TaskCounter::HandsPlayed, 10, 1, 0},
    {10, kRepeatingBenefit, "分享到朋友圈_把游戏分享到微信朋友圈_每次分享成功都可领取一次", 0, 500, TaskCounter::Shared,
     1, 0, 0},
    {20, 0,
     "邀请好友_邀请好友一起玩_好友通过您的邀请链接注册，并完成5局对局后，您可获得话费奖励，奖励充值到您绑定的手机", 3,
     5, TaskCounter::Invited, 1, 0, 0},
    {30, 0, "每日登录_每天登录送游戏豆_自动发放", kAutoClaimCurrency, 200, TaskCounter::Present, 1, 0, 0},
};

}  // namespace

std::span<const TaskSpec> taskCatalogue() {
    return kTasks;
}

std::span<const BenefitSpec> benefitCatalogue() {
    return kBenefits;
}

// Gives null for an id outside the table, so a caller must rule that out before using the result.
const TaskSpec* findTask(std::int32_t id) {
    for (const TaskSpec& task : kTasks)
        if (task.id == id) return &task;
    return nullptr;
}

const BenefitSpec* findBenefit(std::int32_t id) {
    for (const BenefitSpec& benefit : kBenefits)
        if (benefit.id == id) return &benefit;
    return nullptr;
}

// Objects come out in table order. The counter is left out: the client gets the number to reach,
// but not what is counted on the server.
std::string benefitJson() {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    out.StartArray();
    for (const BenefitSpec& benefit : kBenefits) {
        out.StartObject();
        out.Key("taskId");
        out.Int(benefit.id);
        out.Key("taskType");
        out.Int(benefit.type);
        out.Key("taskText");
        out.String(benefit.text);
        out.Key("currencyType");
        out.Int(benefit.currency);
        out.Key("currencyNum");
        // Written as an int, so an amount in the table has to fit in 32 bits; the largest now is
        // 5000.
        out.Int(static_cast<int>(benefit.amount));
        out.Key("taskNumber");
        out.Int(benefit.target);
        out.Key("firstTaskId");
        out.Int(benefit.first);
        out.Key("nextTaskId");
        out.Int(benefit.next);
        out.EndObject();
    }
    out.EndArray();
    return text.GetString();
}

}  // namespace devserver
