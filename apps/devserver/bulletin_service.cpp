#include "bulletin_service.h"

#include <fstream>

#include "gbk_text.h"
#include "outgoing.h"
#include "protocol/living_records.h"
#include "server_log.h"

namespace devserver {

namespace {

struct Bulletin {
    std::int32_t key;
    const char* text;  // UTF-8 here; GBK on the wire
};

// A run between <c #rrggbb> and </c> shows in that colour; the rest in the strip's gold.
// A bulletin has to fit one frame with room to spare.
constexpr std::size_t kMaxBulletinBytes = 2000;

constexpr Bulletin kWelcome[] = {
    {1, "欢迎来到<c #FFFFFF>四人麻将</c>！祝您<c #FF7A6B>牌运亨通</c>，把把胡牌。"},
    {2, "游戏豆不足时，可在房间领取<c #7CFC9A>救济金</c>；商城里可用金币兑换游戏豆。"},
};

void send(WireConnection& connection, std::int32_t key, const std::string& utf8) {
    Varnesk::BROADCAST_BULLETIN record;
    record.nOrderKey = key;
    record.strText = toGbk(utf8);
    connection.send(Outgoing(protocol::MsgId::BROADCAST_BULLETIN, connection.userId).add(record));
}

}  // namespace

void BulletinService::sendAll(WireConnection& connection) const {
    std::int32_t key = 0;
    for (const Bulletin& bulletin : kWelcome) {
        key = bulletin.key;
        send(connection, key, bulletin.text);
    }
    for (const std::string& text : m_extra)
        send(connection, ++key, text);
}

std::vector<std::string> readBulletins(const std::filesystem::path& file) {
    std::vector<std::string> texts;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logLine("bulletins: cannot read {}", file.string());
        return texts;
    }
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (line.size() > kMaxBulletinBytes) {
            logLine("bulletins: a line of {} is longer than {} bytes and left out", file.string(), kMaxBulletinBytes);
            continue;
        }
        texts.push_back(std::move(line));
    }
    return texts;
}

}  // namespace devserver
