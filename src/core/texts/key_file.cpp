/*
 * Turns XML key files into maps and answers lookups in them. readKeyFile resolves the name, reads
 * the text and hands it to parseKeyFile, while lookupText works on any filled map. The parse and
 * not-found messages pass through firstReport, whose set of names lasts for the whole process.
 */
#include "core/texts/key_file.h"

#include <mutex>
#include <set>

#include <tinyxml2.h>

#include "engine/base/asset_misses.h"
#include "engine/base/log.h"
#include "engine/io/files.h"

namespace {

/// True the first time a name is reported, so that a table that retries a broken file logs it once.
bool firstReport(std::string_view name) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(mutex);
    return reported.emplace(name).second;
}

}  // namespace

std::optional<std::size_t> parseKeyFile(std::string_view xml, KeyTexts& into, std::string_view origin) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        if (firstReport(origin)) {
            engine::logWarning("text file {}: not a readable XML document (line {}: {})", origin,
                               document.ErrorLineNum(), document.ErrorName());
        }
        return std::nullopt;
    }
    std::size_t count = 0;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    // A document without a root element, such as one holding just a comment, yields no entries and
    // a count of 0, not a failure.
    for (auto* entry = root != nullptr ? root->FirstChildElement() : nullptr; entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* first = entry->FirstAttribute();
        into[entry->Name()] = first != nullptr ? first->Value() : "";
        // Counts elements, not distinct keys: two entries with the same name add 2 here but leave
        // one key in the map.
        ++count;
    }
    return count;
}

std::optional<std::size_t> readKeyFile(std::string_view name, KeyTexts& into) {
    const std::string path = engine::Files::fullPath(name);
    if (path.empty()) {
        if (firstReport(name)) {
            engine::reportMissingAsset(engine::AssetKind::File, name,
                                       fmt::format("text file {}: not found in the assets", name));
        }
        return std::nullopt;
    }
    const auto contents = engine::Files::readText(path);
    if (!contents) return std::nullopt;
    // The resolved path becomes the origin, so parse failures are remembered by path and missing
    // files by name.
    return parseKeyFile(*contents, into, path);
}

std::string lookupText(const KeyTexts& texts, const std::string& key) {
    const auto found = texts.find(key);
    if (found != texts.end()) return found->second;
    engine::reportMissingAsset(engine::AssetKind::TextKey, key, fmt::format("text key {}: in no table", key));
    return std::string(kUnknownText);
}
