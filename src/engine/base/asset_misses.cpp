/*
 * Each report is logged first and then added to one process-wide list, unless it is there already;
 * that list is read and cleared under the same mutex.
 */
#include "engine/base/asset_misses.h"

#include <algorithm>
#include <mutex>

#include "engine/base/log.h"

namespace engine {

namespace {

struct Record {
    std::mutex mutex;
    std::vector<MissingAsset> misses;
};

Record& record() {
    static Record r;
    return r;
}

}  // namespace

void reportMissingAsset(AssetKind kind, std::string_view name, std::string_view line) {
    // Logged before the lock is taken, and on repeats too, so a log sink may itself call
    // missingAssets without a deadlock.
    logLine(LogLevel::Warning, line);
    Record& r = record();
    std::lock_guard lock(r.mutex);
    MissingAsset miss{kind, std::string(name)};
    // Kind and name must both match, so a sheet and a picture of one name are two misses.
    if (std::find(r.misses.begin(), r.misses.end(), miss) == r.misses.end()) r.misses.push_back(std::move(miss));
}

std::vector<MissingAsset> missingAssets() {
    Record& r = record();
    std::lock_guard lock(r.mutex);
    return r.misses;
}

void clearMissingAssets() {
    Record& r = record();
    std::lock_guard lock(r.mutex);
    r.misses.clear();
}

std::string_view assetKindName(AssetKind kind) {
    // Indexed by the enum's value, so the order must follow AssetKind.
    constexpr std::string_view kNames[] = {"file",  "picture", "sheet",     "frame", "layout",
                                           "sound", "shader",  "particles", "font",  "text key"};
    return kNames[static_cast<int>(kind)];
}

}  // namespace engine
