/*
 * Turns the events of a game connection into task messages: the list on entering, the hand's own
 * task at its start, and one message for each task that moved at its end. All progress lives in
 * the TaskBook, shared with the lobby side; this class asks the book what changed and reports it.
 * A claim is settled in the book first, and credited through GameService only if the book says it
 * is paid.
 */
#include "task_service.h"

#include "benefit_service.h"
#include "outgoing.h"
#include "server_log.h"

namespace devserver {
namespace {

using protocol::MsgId;

std::int32_t stateOf(const Progress& progress) {
    return progress.done ? Varnesk::kTaskStateDone : Varnesk::kTaskStateOpen;
}

}  // namespace

bool TaskService::onMessage(WireConnection& connection, Pack& message) {
    if (static_cast<MsgId>(message.MessageId()) != MsgId::CG_TASK_GETAWARD_REQ) return false;
    onClaim(connection, message);
    return true;
}

void TaskService::onEntered(WireConnection& connection) {
    Varnesk::GC_TASK_TASKINFOLIST list;
    // Paid tasks are absent from the list, while done ones stay in it until their award is
    // claimed.
    for (const auto& [id, progress] : m_book.openTasks(connection.userId))
        list.vecTaskInfo.push_back({id, stateOf(progress), progress.progress, {}, 0, 0});
    connection.send(Outgoing(MsgId::GC_TASK_TASKINFOLIST, connection.userId).add(list));
}

void TaskService::onHandStarted(WireConnection& connection) {
    connection.send(Outgoing(MsgId::GC_NEWTASK_INFO, connection.userId).add(Varnesk::GC_NEWTASK_INFO{0, kHandTaskId}));
}

void TaskService::onHandEnded(WireConnection& connection, std::int32_t score) {
    // Only a score above zero is a win; a hand that ends at zero still counts as played.
    const auto [tasks, benefits] = m_book.handPlayed(connection.userId, score > 0);
    for (const Step& step : tasks) {
        Varnesk::GC_TASK_WRITETASKOPERINFO progress;
        progress.nTaskID = step.id;
        progress.nState = stateOf(step.now);
        progress.nProgress = step.now.progress;
        connection.send(Outgoing(MsgId::GC_TASK_WRITETASKOPERINFO, connection.userId).add(progress));
        if (step.now.done) logLine("game: player {} finished task {}", connection.userId, step.id);
    }
    // The book has already recorded the benefit steps, so without a lobby connection only this
    // notice is dropped, not the progress.
    if (const ConnectionPtr lobby = m_book.lobbyOf(connection.userId)) BenefitService::sendSteps(*lobby, benefits);
}

void TaskService::onClaim(WireConnection& connection, Pack& message) {
    std::uint32_t claimant = 0;
    std::int32_t taskId = 0;
    // Read to reach the task id behind it; the claim itself is settled for the connection's own
    // user.
    readField(message, claimant);
    readField(message, taskId);
    Varnesk::GC_TASK_GETAWARD result;
    result.nTaskID = taskId;
    const TaskBook::Claim claim = m_book.claimTask(connection.userId, taskId);
    // An unknown task and one that is unfinished or already paid get the same answer.
    result.nResult = claim == TaskBook::Claim::Paid ? Varnesk::kAwardGranted : Varnesk::kAwardNone;
    if (claim == TaskBook::Claim::Paid) {
        // Not null here: Paid is returned only for ids that the book took from this same
        // catalogue.
        const TaskSpec* task = findTask(taskId);
        logLine("game: player {} collects {} for task {}", connection.userId, task->award, taskId);
        m_games.credit(connection.userId, task->award);
    }
    connection.send(Outgoing(MsgId::GC_TASK_GETAWARD, connection.userId).add(result));
}

}  // namespace devserver
