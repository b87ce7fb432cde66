#include "core/utilities/file_mgr.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/log.h"
#include "engine/io/files.h"

namespace {
// A path names one file: it is never searched for along the asset folders.
std::filesystem::path asPath(std::string_view path) {
    return std::filesystem::path(std::string(path));
}

bool isFileAt(std::string_view path) {
    if (path.empty()) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(asPath(path), error);
}
}  // namespace

bool FileMgr::isExistFileForName(std::string_view name) {
    return !name.empty() && engine::Files::exists(name);
}

bool FileMgr::isExistFileForPath(std::string_view path) {
    return isFileAt(path);
}

std::string FileMgr::getFileDataForName(std::string_view name) {
    if (!isExistFileForName(name)) return {};
    return engine::Files::readText(name).value_or(std::string{});
}

std::string FileMgr::getFileDataForPath(std::string_view path) {
    if (!isFileAt(path)) return {};
    std::ifstream in(asPath(path), std::ios::binary);
    std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        engine::logWarning("file utility: could not read {}", path);
        return {};
    }
    return contents;
}

int FileMgr::saveToFile(std::string_view text, std::string_view path) {
    if (path.empty()) {
        engine::logWarning("file utility: nothing is saved without a path");
        return 0;
    }
    if (!engine::Files::writeAtomically(asPath(path), text)) {
        engine::logWarning("file utility: could not write {}", path);
        return 0;
    }
    return 1;
}
