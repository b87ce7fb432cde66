/// The queue of broadcast bulletins that the bulletin bar scrolls across the lobby, the room and the tables.
/// Bulletins come out in ascending order of their key; of equal keys the one that arrived last comes first. The
/// entry on screen stays queued until its scroll has ended, so one that arrives meanwhile never disturbs it. A
/// bulletin whose text is empty, or does not convert from GBK, is dropped at once: it would block every later one.
/// One instance for the process; main thread only.
#pragma once

#include <list>
#include <string>

#include "net/wire/pack.h"
#include "protocol/living_records.h"

class CBulletinLogic {
public:
    static CBulletinLogic* Instance();

    /// 1 for a bulletin, which it takes; 0 for anything else.
    int ProcNetMessage(Pack& pack);
    void ProcBulletinInfo(Pack& pack);
    /// Takes a bulletin with its text in GBK; queues it and raises the new-bulletin event unless the text is empty.
    void InsertNewBulletin(Varnesk::BROADCAST_BULLETIN bulletin);

    /// The text of the bulletin to show next, which becomes the current one; empty when nothing is queued.
    std::string GetNextBulletinText();
    /// Drops the current bulletin, if there is one, after its scroll.
    void RemoveHandledBulletin();
    bool IsListEmpty() const { return bulletinList.empty(); }
    void ClearBulletinMsg();

    CBulletinLogic(const CBulletinLogic&) = delete;
    CBulletinLogic& operator=(const CBulletinLogic&) = delete;

private:
    using List = std::list<Varnesk::BROADCAST_BULLETIN>;

    CBulletinLogic() = default;

    List bulletinList;  // descending keys; the last entry shows next
    List::iterator curBulletin = bulletinList.end();
    bool hasCurrent = false;
};
