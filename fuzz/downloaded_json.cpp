// The files the client fetches from its servers or keeps for itself, each through the reader that takes it: the
// game list (and whether each icon name it gives may be stored), the task and benefit lists with the chains of
// benefits they lock, the remembered accounts, and the product list. The same text goes to every reader, each
// from the place where the client looks for its file. Nothing may crash or hang, an icon name let through
// stays a plain file name of the client's folder, and a list of accounts written out reads back the same.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <unistd.h>

#include "activities/tasks/task_data.h"
#include "engine/base/log.h"
#include "engine/base/object.h"
#include "engine/io/files.h"
#include "hall/home/game_detail_web.h"
#include "hall/home/hall_game_list_scene.h"
#include "hall/legacy_account/json_unit.h"
#include "hall/shop/product_config.h"

namespace {

constexpr const char* kProductFile = "xml/product.xml";

/// A folder of this process, gone when it ends.
struct OwnFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("mahjong-fuzz-json-" + std::to_string(::getpid()));
    OwnFolder() { std::filesystem::create_directories(path / "xml"); }
    ~OwnFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
};

/// The folder that is both the writable directory and the first place searched.
const std::filesystem::path& folder() {
    static const OwnFolder own;
    static const bool ready = [] {
        engine::setLogSink([](engine::LogLevel, std::string_view) {});
        engine::Files::setSearchPath({own.path});
        engine::Files::setWritableDirectory(own.path);
        return true;
    }();
    (void)ready;
    return own.path;
}

bool plainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.front() != '.' &&
           name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void readGameList(std::string_view text) {
    const std::optional<GameListJson> list = ReadGameListJson(text);
    if (!list) return;
    for (const auto& game : list->games) {
        if (IsStorableIconName(game->icon, CHallGameListScene::kListFileName) &&
            (!plainFileName(game->icon) || game->icon == CHallGameListScene::kListFileName))
            std::abort();
    }
}

void readTaskLists(std::string_view text) {
    std::map<int, CTaskData::STTaskInfo> tasks;
    CTaskData::ReadJsonList(text, false, tasks);
    CTaskData::ReadJsonList(text, true, tasks);

    // The client's own store, from its files: every benefit reported walks the chain it locks.
    CTaskData& store = *CTaskData::GetInst();
    store.Reset();
    store.ReadTaskList();
    store.ReadBenefitList();
    std::map<int, CTaskData::STTaskInfo> benefits;
    CTaskData::ReadJsonList(text, true, benefits);
    for (const auto& [id, info] : benefits) {
        store.UpdateBenifitProgressInfo(id, info.taskNumber, false);
        store.FindLockedBenefit(info.nextTaskId);
    }
    store.Reset();
}

void readAccounts(const std::filesystem::path& file) {
    engine::Ref<CJsonUnit> first(CJsonUnit::create());
    const std::string written = first->MakeJsonBuffer();
    if (!engine::Files::writeAtomically(file, written)) return;
    engine::Ref<CJsonUnit> again(CJsonUnit::create());
    if (again->MakeJsonBuffer() != written) std::abort();
}

void readProducts() {
    ProductConfigCache& cache = *ProductConfigCache::getInstance();
    cache.clearData();
    if (cache.loadConfigFromFile()) {
        for (int type = ProductConfig::ProductType_Unknown; type <= ProductConfig::ProductType_PremiumCoin; ++type)
            (void)cache.getConfigByType(static_cast<ProductConfig::ProductType>(type));
    }
    cache.clearData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& here = folder();
    const std::string text(reinterpret_cast<const char*>(data), size);

    readGameList(text);

    // A file that cannot be written (a full disk) says nothing about the readers: the input is skipped.
    for (const char* name : {CTaskData::kTaskListFile, CTaskData::kBenefitListFile, CJsonUnit::kFileName})
        if (!engine::Files::writeAtomically(here / name, text)) return 0;
    if (!engine::Files::writeAtomically(here / kProductFile, text)) return 0;
    readTaskLists(text);
    readAccounts(here / CJsonUnit::kFileName);
    readProducts();
    engine::FramePool::drain();
    return 0;
}
