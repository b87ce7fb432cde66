/*
 * Loads the clues when the map is empty, then looks the key up.
 */
#include "core/texts/read_clues_xml.h"

namespace {
constexpr const char* kCluesFile = "CluesConfig.xml";
}

std::string CReadCluesXml::ReadXml(const std::string& key) {
    if (mapClues.empty() && !readKeyFile(kCluesFile, mapClues)) return {};
    return GetString(key);
}
