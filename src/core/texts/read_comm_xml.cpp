/*
 * Loads the phrases while the map is empty and keeps the parser's count, which includes entries
 * with repeated keys.
 */
#include "core/texts/read_comm_xml.h"

namespace {
constexpr const char* kCommLagFile = "ChatCommLag.xml";
}

std::string CReadCommXml::ReadXml(const std::string& key) {
    if (mapCommLag.empty()) {
        const auto count = readKeyFile(kCommLagFile, mapCommLag);
        if (!count) return {};
        nCount = static_cast<int>(*count);
    }
    return GetString(key);
}
