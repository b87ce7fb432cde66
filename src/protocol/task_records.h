/// Records of the tasks of the game server and of the benefits of the lobby server: progress of one task, a list
/// of tasks, an award result, a new task, the invitation states and the players invited. Fields that the client
/// reads past without using carry a plain name of their place (`nCarried1`...). Each lists its fields once, in
/// wire order.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "protocol/record_io.h"

namespace Varnesk {

/// What an award is made of; read past.
struct TASK_AWARDITEMINFO {
    std::int32_t nCarried1 = 0;
    std::int32_t nCarried2 = 0;
    std::int32_t nCarried3 = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nCarried1, s.nCarried2, s.nCarried3); }
};

/// The state of a task or benefit that is finished.
inline constexpr std::int32_t kTaskStateDone = 1;
inline constexpr std::int32_t kTaskStateOpen = 0;

/// Progress of one task (38529) or benefit (38549).
struct GC_TASK_WRITETASKOPERINFO {
    std::uint16_t wCarried1 = 0;
    std::int32_t nTaskID = 0;
    std::int32_t nCarried2 = 0;
    std::int32_t nState = 0;
    std::int32_t nProgress = 0;
    std::int32_t nCarried3 = 0;
    TASK_AWARDITEMINFO award;
    std::uint16_t wCarried4 = 0;
    std::int32_t nCarried5 = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.wCarried1, s.nTaskID, s.nCarried2, s.nState, s.nProgress, s.nCarried3, s.award, s.wCarried4,
                        s.nCarried5);
    }
};

/// The result of an award claim (38535, 38551).
struct GC_TASK_GETAWARD {
    std::uint16_t wCarried1 = 0;
    std::int32_t nTaskID = 0;
    std::int32_t nCarried2 = 0;
    std::int32_t nResult = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.wCarried1, s.nTaskID, s.nCarried2, s.nResult); }
};

/// Award results that the screens tell apart.
inline constexpr std::int32_t kAwardGranted = 1;
inline constexpr std::int32_t kAwardNone = 0;
inline constexpr std::int32_t kAwardIngotLimit = 4;
inline constexpr std::int32_t kAwardNoPhone = 5;

/// A task or benefit that has just been given to the player (38536, 38552).
struct GC_NEWTASK_INFO {
    std::int32_t nCarried1 = 0;
    std::int32_t nTaskID = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nCarried1, s.nTaskID); }
};

/// One entry of a task or benefit list.
struct GC_SINGLETASK_INFO {
    std::int32_t nTaskID = 0;
    std::int32_t nState = 0;
    std::int32_t nProgress = 0;
    TASK_AWARDITEMINFO award;
    std::uint16_t wCarried1 = 0;
    std::int32_t nCarried2 = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nTaskID, s.nState, s.nProgress, s.award, s.wCarried1, s.nCarried2);
    }
};

/// The whole task list (38526) or benefit list (38548).
struct GC_TASK_TASKINFOLIST {
    std::int32_t nCarried1 = 0;
    std::vector<GC_SINGLETASK_INFO> vecTaskInfo;
    std::uint8_t byCarried2 = 0;
    std::string strCarried3;
    std::int32_t nCarried4 = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nCarried1, s.vecTaskInfo, s.byCarried2, s.strCarried3, s.nCarried4);
    }
};

/// Whether one invitation benefit is complete (38555).
struct INVITETASK_STATUS_INFO {
    std::int32_t nTaskID = 0;
    std::int32_t nFinished = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nTaskID, s.nFinished); }
};

/// The invitation states (38555).
struct SC_GET_INVITETASK_STATUS_ACK {
    std::vector<INVITETASK_STATUS_INFO> vecStatus;

    static auto FieldsOf(auto& s) { return std::tie(s.vecStatus); }
};

/// One player whom this player invited.
struct LC_GET_INVITERECORD {
    std::int32_t nInviteUserID = 0;
    std::int32_t nInviteTime = 0;  // seconds since the epoch
    std::uint8_t byFinished = 0;   // non-zero: his invitation is complete

    static auto FieldsOf(auto& s) { return std::tie(s.nInviteUserID, s.nInviteTime, s.byFinished); }
};

/// The players invited (38557).
struct SC_GET_INVITERECORD_ACK {
    std::vector<LC_GET_INVITERECORD> vecRecords;
    std::uint8_t byCarried1 = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.vecRecords, s.byCarried1); }
};

/// A claim of a benefit award (38550).
struct CS_BENEFIT_GETAWARD_REQ {
    std::int32_t nUserID = 0;  // the player's own id
    std::int32_t nTaskID = 0;

    static auto FieldsOf(auto& s) { return std::tie(s.nUserID, s.nTaskID); }
};

}  // namespace Varnesk
