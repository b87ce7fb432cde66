#include "bulletin_service.h"

#include "gbk_text.h"
#include "outgoing.h"
#include "protocol/living_records.h"

namespace devserver {

namespace {

struct Bulletin {
    std::int32_t key;
    const char* text;  // UTF-8 here; GBK on the wire
};

// A run between <c #rrggbb> and </c> shows in that colour; the rest in the strip's gold.
constexpr Bulletin kWelcome[] = {
    {1, "欢迎来到<c #FFFFFF>四人麻将</c>！祝您<c #FF7A6B>牌运亨通</c>，把把胡牌。"},
    {2, "游戏豆不足时，可在房间领取<c #7CFC9A>救济金</c>；商城里可用金币兑换游戏豆。"},
};

}  // namespace

void BulletinService::sendWelcome(WireConnection& connection) {
    for (const Bulletin& bulletin : kWelcome) {
        Varnesk::BROADCAST_BULLETIN record;
        record.nOrderKey = bulletin.key;
        record.strText = toGbk(bulletin.text);
        connection.send(Outgoing(protocol::MsgId::BROADCAST_BULLETIN, connection.userId).add(record));
    }
}

}  // namespace devserver
