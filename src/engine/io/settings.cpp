/*
 * Keeps a map of typed values in memory and mirrors it to one JSON file. `open` empties the map
 * and fills it from the file; the getters then look only at the map. A setter that changes
 * something, or a `remove` that finds its key, rewrites the whole file through `flush`. Values set
 * before `open` stay in memory and are dropped when `open` clears the map, so it has to come
 * first.
 */
#include "engine/io/settings.h"

#include <cmath>
#include <map>
#include <system_error>
#include <variant>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/log.h"
#include "engine/io/files.h"

namespace engine {

namespace {

using Value = std::variant<bool, std::int32_t, double, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

/// Reads a JSON object of booleans, numbers and texts; anything else in it is left out.
std::optional<Store> parse(const std::string& text, const std::filesystem::path& file) {
    rapidjson::Document document;
    // The length is passed along, so the text is parsed to its end and not just to a first zero
    // byte.
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) {
        logWarning("settings file {} is corrupt ({} at byte {}); starting with no settings", file.string(),
                   rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return std::nullopt;
    }
    if (!document.IsObject()) {
        logWarning("settings file {} is corrupt (not an object); starting with no settings", file.string());
        return std::nullopt;
    }
    Store store;
    // Arrays, nested objects and nulls match no branch below, so they are missing from the map and
    // vanish from the file at the next save. When a key occurs twice, `emplace` keeps the first.
    for (const auto& member : document.GetObject()) {
        std::string key(member.name.GetString(), member.name.GetStringLength());
        const auto& value = member.value;
        // The integer test has to come before `IsNumber`, which holds for integers too. So 7 is
        // stored as an integer, while 7.0 and 3000000000, which does not fit 32 bits, are stored
        // as doubles.
        if (value.IsBool()) {
            store.emplace(std::move(key), value.GetBool());
        } else if (value.IsInt()) {
            store.emplace(std::move(key), static_cast<std::int32_t>(value.GetInt()));
        } else if (value.IsNumber()) {
            store.emplace(std::move(key), value.GetDouble());
        } else if (value.IsString()) {
            store.emplace(std::move(key), std::string(value.GetString(), value.GetStringLength()));
        }
    }
    return store;
}

// The map is sorted by key, so equal stores give the same text whatever the order of the calls
// that filled them.
std::string serialise(const Store& store) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : store) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        std::visit(
            [&writer](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Each branch is compiled only for its own type, which is why the last one may
                // call string members on `v`.
                if constexpr (std::is_same_v<T, bool>) {
                    writer.Bool(v);
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    writer.Int(v);
                } else if constexpr (std::is_same_v<T, double>) {
                    writer.Double(v);  // always written with a fraction or exponent, so it reads back as a double
                } else {
                    writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
                }
            },
            value);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()).append("\n");
}

// Null means either that the key is absent or that it holds another type; the getters treat both
// alike. The pointer leads into the store, so use it before the entry is changed or erased.
template <class T>
const T* find(const Store& store, std::string_view key) {
    // The map's transparent `std::less<>` lets a `string_view` be looked up without building a
    // string.
    const auto it = store.find(key);
    return it == store.end() ? nullptr : std::get_if<T>(&it->second);
}

/// A save cut short by a kill leaves its temporary file beside the store; the next start clears it away.
void removeLeftovers(const std::filesystem::path& file) {
    // For a store named settings.json the prefix is ".settings.json.", 15 characters, so only
    // names of exactly 21 characters that begin with it are removed.
    const std::string prefix = "." + file.filename().string() + ".";
    constexpr std::size_t kUniqueLetters = 6;  // what the temporary file's name adds
    std::error_code error;
    // A bare file name has an empty parent path, which cannot be listed, so the current directory
    // stands in for it.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // With the error code given, a folder that cannot be opened yields an empty listing instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + kUniqueLetters && name.compare(0, prefix.size(), prefix) == 0) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace

struct Settings::State {
    std::filesystem::path file;
    Store store;
    // Limits the warning in `flush` to one for each run of changes without a file; `open` resets
    // it.
    bool reportedNoFile = false;

    void set(std::string_view key, Value value, Settings& settings) {
        const auto it = store.find(key);
        if (it != store.end()) {
            // Variants compare their type first, so replacing the integer 1 by the double 1.0
            // counts as a change and is written.
            if (it->second == value) return;  // unchanged: no write
            it->second = std::move(value);
        } else {
            store.emplace(std::string(key), std::move(value));
        }
        // The map is changed before the file is written, so getters see the new value whether or
        // not the write succeeds.
        settings.flush();
    }
};

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings::Settings() : state_(std::make_unique<State>()) {}
// Defined here because destroying `state_` needs the complete `State`, which the header only
// declares.
Settings::~Settings() = default;

std::filesystem::path Settings::file() const {
    return state_->file;
}

void Settings::open(const std::filesystem::path& file) {
    state_->file = file;
    // Cleared before anything can fail, so each early return below leaves an empty store and not
    // the values of a file opened earlier.
    state_->store.clear();
    state_->reportedNoFile = false;
    removeLeftovers(file);
    std::error_code error;
    // A missing file is normal on a first run, so it is told apart here and logged as information,
    // not as a failure.
    if (!std::filesystem::exists(file, error)) {
        logInfo("settings file {} does not exist yet; starting with no settings", file.string());
        return;
    }
    // An absolute path is looked up as it is, never through the asset folders.
    const auto text = Files::readText(std::filesystem::absolute(file, error).string());
    if (!text) return;  // already reported, naming the file
    // A corrupt file gives no value, and the store stays as empty as it was cleared above.
    if (auto store = parse(*text, file)) state_->store = std::move(*store);
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const auto* value = find<bool>(state_->store, key);
    return value ? *value : fallback;
}

// A stored double is not converted: after `setDouble` with 3.0, this returns the fallback for the
// same key.
std::int32_t Settings::getInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = find<std::int32_t>(state_->store, key);
    return value ? *value : fallback;
}

double Settings::getDouble(std::string_view key, double fallback) const {
    // The exact type is tried first; an integer widens to a double without loss.
    if (const auto* value = find<double>(state_->store, key)) return *value;
    // A whole number was stored as an integer by someone else; it is still a number.
    if (const auto* value = find<std::int32_t>(state_->store, key)) return *value;
    return fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const auto* value = find<std::string>(state_->store, key);
    return value ? *value : std::string(fallback);
}

void Settings::setBool(std::string_view key, bool value) {
    state_->set(key, value, *this);
}
void Settings::setInt(std::string_view key, std::int32_t value) {
    state_->set(key, value, *this);
}
void Settings::setDouble(std::string_view key, double value) {
    // JSON has no form for NaN or infinity. The previous value of the key, if there is one, stays
    // in place.
    if (!std::isfinite(value)) {
        logWarning("setting {} not changed: {} cannot be stored", key, value);
        return;
    }
    state_->set(key, value, *this);
}
void Settings::setString(std::string_view key, std::string_view value) {
    state_->set(key, std::string(value), *this);
}

// Ignores the type, so this can be true for a key whose getter still returns its fallback.
bool Settings::has(std::string_view key) const {
    return state_->store.find(key) != state_->store.end();
}

void Settings::remove(std::string_view key) {
    const auto it = state_->store.find(key);
    // Removing an absent key leaves the file untouched.
    if (it == state_->store.end()) return;
    state_->store.erase(it);
    flush();
}

bool Settings::flush() {
    if (state_->file.empty()) {
        if (!state_->reportedNoFile) logWarning("settings are kept in memory only: no settings file was opened");
        state_->reportedNoFile = true;
        return false;
    }
    // The whole store is written each time, so the cost of one change grows with the number of
    // settings.
    return Files::writeAtomically(state_->file, serialise(state_->store), true);
}

}  // namespace engine
