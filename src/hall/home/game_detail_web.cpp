#include "hall/home/game_detail_web.h"

#include <rapidjson/document.h>

#include "core/support/down_loader.h"

namespace {

constexpr std::size_t kSchemeSeparatorLength = 3;  // "://"

std::string stringMember(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return {};
    const auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsString()) return {};
    return {found->value.GetString(), found->value.GetStringLength()};
}

}  // namespace

std::optional<GameListJson> ReadGameListJson(std::string_view text) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) return std::nullopt;

    GameListJson list;
    if (!document.IsObject()) return list;
    const auto title = document.FindMember("title");
    if (title != document.MemberEnd()) list.imageRoot = stringMember(title->value, "imageRoot");
    const auto games = document.FindMember("games");
    if (games == document.MemberEnd() || !games->value.IsArray()) return list;
    for (const rapidjson::Value& game : games->value.GetArray()) {
        auto entry = std::make_unique<GameDetailWeb>();
        entry->name = stringMember(game, "name");
        entry->icon = stringMember(game, "icon");
        entry->iostoken = stringMember(game, "iostoken");
        entry->androidtoken = stringMember(game, "androidtoken");
        entry->appstorepath = stringMember(game, "appstorepath");
        entry->apkpath = stringMember(game, "apkpath");
        list.games.push_back(std::move(entry));
    }
    return list;
}

bool IsStorableIconName(std::string_view icon, std::string_view listFileName) {
    if (icon.empty() || icon == listFileName) return false;
    // The downloader's rules for a local name; a name it would have to shorten or cut at a slash is refused too.
    return CDownLoader::GetLocalFileName(CDownLoader::kPlainName, icon) == icon;
}

std::string SchemeOfLaunchToken(std::string_view token) {
    if (token.size() <= kSchemeSeparatorLength) return {};
    return std::string(token.substr(0, token.size() - kSchemeSeparatorLength));
}
