/*
 * Turns broadcast messages into a sorted list and hands out entries from its back end. A message
 * passes from ProcNetMessage through the UTF-8 conversion into the list, and the event raised last
 * tells a listener to fetch it. GetNextBulletinText marks an entry as current and
 * RemoveHandledBulletin erases that entry.
 */
#include "hall/bulletin/bulletin_logic.h"

#include "core/msg_register.h"
#include "engine/base/log.h"
#include "platform/text_convert.h"
#include "protocol/msg_catalogue.h"

namespace {
using protocol::MsgId;
}

CBulletinLogic* CBulletinLogic::Instance() {
    static CBulletinLogic instance;
    return &instance;
}

int CBulletinLogic::ProcNetMessage(Pack& pack) {
    if (static_cast<MsgId>(pack.MessageId()) != MsgId::BROADCAST_BULLETIN) return 0;
    ProcBulletinInfo(pack);
    return 1;
}

void CBulletinLogic::ProcBulletinInfo(Pack& pack) {
    Varnesk::BROADCAST_BULLETIN bulletin;
    pack.buffer >> bulletin;
    InsertNewBulletin(std::move(bulletin));
}

void CBulletinLogic::InsertNewBulletin(Varnesk::BROADCAST_BULLETIN bulletin) {
    std::string text;
    string_util::char2utf8(bulletin.strText, text);
    if (text.empty()) {
        engine::logWarning("bulletin {} dropped: its text is empty or not GBK", bulletin.nOrderKey);
        return;
    }
    bulletin.strText = std::move(text);
    auto at = bulletinList.begin();
    // Equal keys are passed over too, so 7 put into 9, 7, 5 gives 9, 7, new 7, 5.
    while (at != bulletinList.end() && at->nOrderKey >= bulletin.nOrderKey)
        ++at;
    bulletinList.insert(at, std::move(bulletin));
    CMsgRegister::GetInst()->dispatchCustomEvent(EvtNewBulletin, nullptr);
}

std::string CBulletinLogic::GetNextBulletinText() {
    if (bulletinList.empty()) return {};
    curBulletin = std::prev(bulletinList.end());
    hasCurrent = true;
    return curBulletin->strText;
}

void CBulletinLogic::RemoveHandledBulletin() {
    // Insertions leave list iterators valid, so this erases the fetched entry even if a lower key
    // has arrived since.
    if (hasCurrent) bulletinList.erase(curBulletin);
    hasCurrent = false;
    curBulletin = bulletinList.end();
}

void CBulletinLogic::ClearBulletinMsg() {
    bulletinList.clear();
    hasCurrent = false;
    curBulletin = bulletinList.end();
}
