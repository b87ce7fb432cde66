/*
 * Keeps tasks and benefits in maps keyed by id, with the entries read from JSON apart from the
 * progress reported for them. The lists should be read before progress is applied:
 * `UpdateTaskItemData` drops an id that is not listed, and `UpdateBenifitProgressInfo` works out
 * locks only for a listed benefit. Prompt texts need no such order, since `GetTaskPrompt` loads
 * them on first use. The request methods at the end build a message and hand it to the app or to
 * the lobby sender.
 */
#include "activities/tasks/task_data.h"

#include <filesystem>
#include <set>

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include "core/game_app.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "hall/account/lobby_request.h"
#include "net/wire/pack.h"
#include "protocol/msg_catalogue.h"

namespace {

using protocol::MsgId;
using protocol::ToWire;

/// An integer member, or 0 when it is absent or not an integer.
std::int32_t intMember(const rapidjson::Value& object, const char* key) {
    const auto found = object.FindMember(key);
    // Only a whole number that fits a signed 32-bit integer counts: 5 is taken, while 5.0, "5" and
    // 3000000000 all give 0.
    if (found == object.MemberEnd() || !found->value.IsInt()) return 0;
    return found->value.GetInt();
}

std::string textMember(const rapidjson::Value& object, const char* key) {
    const auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsString()) return {};
    // The length is passed along so that a text with a zero character inside is not cut short
    // there.
    return {found->value.GetString(), found->value.GetStringLength()};
}

std::uint32_t ownUserId() {
    return CGameApp::Inst()->lobbyUser.nUserID;
}

}  // namespace

CTaskData* CTaskData::GetInst() {
    static CTaskData instance;
    return &instance;
}

// Emptying the maps also lets the files be read again, because `ReadTaskList` and
// `ReadPromptFromFile` return at once while theirs hold anything.
void CTaskData::Reset() {
    finishTaskId = 0;
    gamingTaskId = 0;
    mapTaskInfo.clear();
    mapBenefitInfo.clear();
    mapTask.clear();
    mapBenefitProgress.clear();
    mapLockedBenefit.clear();
    mapTaskPrompt.clear();
    vecInviteRecord.clear();
}

// Files --------------------------------------------------------------------------------------------------------

void CTaskData::ReadJsonList(std::string_view text, bool chained, std::map<int, STTaskInfo>& into) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    // A text that does not parse, or whose root is not an array, leaves `into` as it was; a single
    // entry that is not an object is skipped without losing the others.
    if (document.HasParseError() || !document.IsArray()) return;
    for (const rapidjson::Value& entry : document.GetArray()) {
        if (!entry.IsObject()) continue;
        STTaskInfo info;
        info.taskId = intMember(entry, "taskId");
        info.taskType = intMember(entry, "taskType");
        info.taskText = textMember(entry, "taskText");
        info.currencyType = static_cast<std::uint16_t>(intMember(entry, "currencyType"));
        info.currencyNum = intMember(entry, "currencyNum");
        info.taskNumber = intMember(entry, "taskNumber");
        // Unchained entries keep 0 in both fields, and 0 is what the chain walks take as the end.
        if (chained) {
            info.firstTaskId = intMember(entry, "firstTaskId");
            info.nextTaskId = intMember(entry, "nextTaskId");
        }
        // The id is still readable as the key here, since the move only takes effect in the
        // assignment. Of two entries with the same id the later one wins.
        into[info.taskId] = std::move(info);
    }
}

void CTaskData::ReadTaskList() {
    if (!mapTaskInfo.empty()) return;
    if (const std::optional<std::string> text = engine::Files::readText(kTaskListFile))
        ReadJsonList(*text, false, mapTaskInfo);
}

void CTaskData::ReadBenefitList() {
    const std::filesystem::path path = std::filesystem::path(engine::Files::writableDirectory()) / kBenefitListFile;
    // Until the first download has landed there is no list yet, which is not a missing asset.
    if (!engine::Files::exists(path.string())) return;
    // Unlike the task list, this is read at every call, so a newer download takes effect. Its
    // entries are merged over the old ones, and ids that the new file lacks stay.
    if (const std::optional<std::string> text = engine::Files::readText(path.string()))
        ReadJsonList(*text, true, mapBenefitInfo);
}

bool CTaskData::ReadPrompts(std::string_view text, std::unordered_map<std::string, std::string>& into, int& error) {
    tinyxml2::XMLDocument document;
    error = document.Parse(text.data(), text.size());
    if (error != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr) return true;
    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* first = child->FirstAttribute();
        // The element's name is the key and its first attribute the text, whatever that attribute
        // is called. An element without attributes gives an empty text, not the unknown prompt.
        into.try_emplace(child->Name(), first != nullptr ? first->Value() : "");
    }
    return true;
}

void CTaskData::ReadPromptFromFile() {
    if (!mapTaskPrompt.empty()) return;
    const std::string path = engine::Files::fullPath(kPromptFile);
    if (path.empty()) return;
    const std::optional<std::string> text = engine::Files::readText(path);
    // The starting value is what the log reports when the file could not be read, because
    // `ReadPrompts` then never runs to set it.
    int error = tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED;
    if (!text || !ReadPrompts(*text, mapTaskPrompt, error)) {
        engine::logWarning("Fail to load[{}] error:{}", path, error);
        mapTaskPrompt.clear();
    }
}

std::string CTaskData::GetTaskPrompt(const std::string& key) {
    // A failed load leaves the table empty, so the next prompt asked for tries the file again.
    if (mapTaskPrompt.empty()) ReadPromptFromFile();
    const auto found = mapTaskPrompt.find(key);
    return found != mapTaskPrompt.end() ? found->second : kUnknownPrompt;
}

// Tasks --------------------------------------------------------------------------------------------------------

const CTaskData::STTaskInfo* CTaskData::FindTask(int id) const {
    const auto found = mapTaskInfo.find(id);
    return found != mapTaskInfo.end() ? &found->second : nullptr;
}

void CTaskData::UpdateTaskItemData(int id, int progress, bool done) {
    const STTaskInfo* task = FindTask(id);
    if (task == nullptr) return;
    // Ordinary tasks enter the progress map and so the list on screen. For a gaming task only the
    // id is kept, the latest replacing the one before, and the other types store nothing.
    if (task->taskType == TaskType_Ordinary)
        mapTask[id] = STProcess{progress, done, 0};
    else if (task->taskType == TaskType_Gaming)
        gamingTaskId = id;
}

void CTaskData::RemoveMapTaskItem(int id) {
    mapTask.erase(id);
}

void CTaskData::ClearMapTask() {
    mapTask.clear();
}

std::int64_t CTaskData::GetGoldByTaskId(int id) const {
    const STTaskInfo* task = FindTask(id);
    return task != nullptr ? task->currencyNum : 0;
}

// Benefits -----------------------------------------------------------------------------------------------------

void CTaskData::UpdateBenifitProgressInfo(int id, int progress, bool done) {
    // Progress is stored even for a benefit that is not listed. For a listed one, being reported
    // means it is open: it leaves the locked set, and those behind it in the chain are locked.
    mapBenefitProgress[id] = STProcess{progress, done, 0};
    if (!mapBenefitInfo.contains(id)) return;
    mapLockedBenefit.erase(id);
    FindLockedBenefit(id);
}

void CTaskData::FindLockedBenefit(int id) {
    // Locks everything after `id`, but not `id` itself. With a chain 1, 2, 3, a call for 1 locks 2
    // and 3, and one for 2 locks only 3. The walk ends at 0, at an unlisted id or at one already
    // seen.
    std::set<int> seen{id};
    for (;;) {
        const auto current = mapBenefitInfo.find(id);
        if (current == mapBenefitInfo.end()) return;
        const int next = current->second.nextTaskId;
        if (next == 0 || !mapBenefitInfo.contains(next) || !seen.insert(next).second) return;
        mapLockedBenefit[next] = STProcess{};
        id = next;
    }
}

bool CTaskData::IsBenifitInList(int id) const {
    return mapBenefitProgress.contains(id);
}

void CTaskData::RemoveBenefitItem(int id) {
    mapBenefitProgress.erase(id);
}

void CTaskData::ClearBenefitProgressInfo() {
    mapBenefitProgress.clear();
    mapLockedBenefit.clear();
}

CTaskData::STTaskInfo CTaskData::GetBenefitDataByID(int id) const {
    const auto found = mapBenefitInfo.find(id);
    return found != mapBenefitInfo.end() ? found->second : STTaskInfo{};
}

int CTaskData::GetLastBenefitID(int id) const {
    const STTaskInfo asked = GetBenefitDataByID(id);
    std::set<int> seen;
    // Finds the benefit just before `id` by walking from the head of its chain, as entries only
    // point forwards. In the chain 1, 2, 3, asking for 3 starts at 1, whose next is 2, then finds
    // that the next of 2 is 3 and returns 2. The head of a plain chain and an unknown id give 0.
    for (int current = asked.firstTaskId; current != 0 && seen.insert(current).second;) {
        const int next = GetBenefitDataByID(current).nextTaskId;
        if (next == id) return current;
        current = next;
    }
    return 0;
}

// Invitations --------------------------------------------------------------------------------------------------

void CTaskData::UpdateInviteRevordVec(const std::vector<Varnesk::LC_GET_INVITERECORD>& records) {
    // Appends, so records that arrive in several batches add up; `ReqGetInvitingRecord` empties
    // the list first, which keeps a new request from doubling the old records.
    vecInviteRecord.insert(vecInviteRecord.end(), records.begin(), records.end());
}

// Requests -----------------------------------------------------------------------------------------------------

void CTaskData::SendGetTaskAwardReq(int taskId) {
    CGameApp::Inst()->SendGetTaskAwardReq(taskId);
}

void CTaskData::ReqGetBenefitAward(int benefitId) {
    // The first field carries the player's own id, as the task award claim does.
    account::SendLobbyRequest(MsgId::CS_BENEFIT_GETAWARD_REQ,
                              Varnesk::CS_BENEFIT_GETAWARD_REQ{static_cast<std::int32_t>(ownUserId()), benefitId});
}

void CTaskData::ReqGetInvitingProgress(const std::vector<int>& benefitIds) {
    Pack pack(ToWire(MsgId::CS_GET_INVITETASK_STATUS_REQ));
    // The message is a 16-bit count followed by that many 32-bit ids, so the count must go in
    // first and the list may hold at most 65535 ids.
    pack.buffer.AddValue(static_cast<std::uint16_t>(benefitIds.size()));
    for (const int id : benefitIds)
        pack.buffer.AddValue(static_cast<std::int32_t>(id));
    account::SendLobbyRequest(pack);
}

void CTaskData::ReqGetInvitingRecord() {
    vecInviteRecord.clear();
    account::SendLobbyRequest(MsgId::CS_GET_INVITERECORD_REQ);
}

void CTaskData::ReqWeChatShare() {
    account::SendLobbyRequest(MsgId::CS_WECHAT_SHARE_REQ);
}
