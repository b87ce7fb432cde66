/*
 * Finds files by name in a list of folders, reads them whole, and replaces them through a
 * temporary file. Reads resolve their name with fullPath, which holds the folder lock shared
 * during the lookup only; the two setters take it exclusively. A write uses its path as given,
 * without the search folders. Its steps run in a fixed order, and a failure before the rename
 * leaves the target as it was.
 */
#include "engine/io/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <shared_mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/asset_misses.h"
#include "engine/base/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnlyMode = 0600;
constexpr mode_t kSharedMode = 0644;

struct Folders {
    std::shared_mutex mutex;
    std::vector<fs::path> search;
    std::string writable;
};

// Built on first use, so the order in which static objects are initialised does not matter.
Folders& folders() {
    static Folders f;
    return f;
}

/// A relative asset name may not climb out of the folder it is looked up in.
bool climbsOut(const fs::path& name) {
    // Compares whole components: "a/../b" is refused, while "a..b/c" passes.
    for (const auto& part : name) {
        if (part == "..") return true;
    }
    return false;
}

bool isFile(const fs::path& path) {
    std::error_code error;
    // With an error code the check answers false instead of throwing, for instance when a folder
    // may not be entered.
    return fs::is_regular_file(path, error);
}

template <class Container>
std::optional<Container> readWhole(std::string_view name) {
    const std::string path = Files::fullPath(name);
    if (path.empty()) {
        reportMissingAsset(AssetKind::File, name, fmt::format("file not found: {}", name));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logWarning("cannot open file: {}", path);
        return std::nullopt;
    }
    // In one read of the file's size, not character by character; then whatever the size did not tell, as
    // with the kernel's files, which report none.
    Container contents;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A failed seek leaves the fail bit set, and then the seek back and the read below would do
    // nothing.
    in.clear();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        contents.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(contents.data()), static_cast<std::streamsize>(size));
        // Keeps only the bytes that arrived, in case the file shrank after it was measured.
        contents.resize(static_cast<std::size_t>(in.gcount()));
        // A short read sets the end and fail bits, which are no error here; a bad bit is kept for
        // the check below.
        in.clear(in.rdstate() & std::ios::badbit);
    }
    std::copy(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), std::back_inserter(contents));
    if (in.bad()) {
        logWarning("cannot read file: {}", path);
        return std::nullopt;
    }
    return contents;
}

/// Closes the descriptor and removes the temporary file unless the rename went through.
class TemporaryFile {
public:
    // mkstemp writes the real name over the X's of the pattern in place, so path_ names the
    // created file afterwards.
    explicit TemporaryFile(std::string pattern) : path_(std::move(pattern)) { fd_ = ::mkstemp(path_.data()); }
    ~TemporaryFile() {
        closeFile();
        // closeFile leaves the number in fd_, which therefore still tells here that a file was
        // created.
        if (!kept_ && fd_ != kNoFile) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool valid() const { return fd_ != kNoFile; }
    int fd() const { return open_ ? fd_ : kNoFile; }
    const std::string& path() const { return path_; }
    bool closeFile() {
        // A second close does nothing, so the destructor can call this after an explicit close
        // without hitting a descriptor number that has since been reused.
        if (!open_ || fd_ == kNoFile) return true;
        open_ = false;
        return ::close(fd_) == 0;
    }
    void keep() { kept_ = true; }

private:
    static constexpr int kNoFile = -1;
    std::string path_;
    int fd_ = kNoFile;
    bool open_ = true;
    bool kept_ = false;
};

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only a part: if it takes 4 of 10 bytes, the next round offers the
        // remaining 6.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// Makes the rename itself durable; a folder that cannot be opened for this is not an error.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void Files::setSearchPath(std::vector<fs::path> search) {
    std::unique_lock lock(folders().mutex);
    folders().search = std::move(search);
}

void Files::setWritableDirectory(const fs::path& folder) {
    std::string text = folder.string();
    // An empty folder stays empty rather than becoming "/", because fullPath reads an empty value
    // as no writable directory.
    if (!text.empty() && text.back() != '/') text += '/';
    std::unique_lock lock(folders().mutex);
    folders().writable = std::move(text);
}

std::string Files::writableDirectory() {
    std::shared_lock lock(folders().mutex);
    return folders().writable;
}

std::string Files::fullPath(std::string_view name) {
    if (name.empty()) return {};
    const fs::path path(name);
    // Absolute paths skip both the search folders and the check for "..".
    if (path.is_absolute()) return isFile(path) ? path.string() : std::string();
    if (climbsOut(path)) {
        logWarning("refused a file name that leaves the asset folders: {}", name);
        return {};
    }
    std::shared_lock lock(folders().mutex);
    for (const auto& folder : folders().search) {
        fs::path candidate = folder / path;
        if (isFile(candidate)) return candidate.string();
    }
    if (!folders().writable.empty()) {
        fs::path candidate = fs::path(folders().writable) / path;
        if (isFile(candidate)) return candidate.string();
    }
    return {};
}

std::optional<std::string> Files::readText(std::string_view name) {
    return readWhole<std::string>(name);
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(std::string_view name) {
    return readWhole<std::vector<std::uint8_t>>(name);
}

bool Files::writeAtomically(const fs::path& path, std::string_view contents, bool ownerOnly) {
    // A path that ends in a slash has no file name and is refused too.
    if (path.empty() || path.filename().empty()) {
        logError("cannot write a file without a name: '{}'", path.string());
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code error;
    fs::create_directories(folder, error);

    // The temporary file sits in the same folder so that the rename never crosses file systems.
    TemporaryFile temporary((folder / ("." + path.filename().string() + ".XXXXXX")).string());
    if (!temporary.valid()) {
        logError("cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    const mode_t mode = ownerOnly ? kOwnerOnlyMode : kSharedMode;
    // The contents are synced before the rename, so that the new name cannot survive a power loss
    // without its data. The close is checked as well, since some file systems report a failed
    // write only then. The chain stops at the first step that fails, and the destructor removes
    // the temporary file.
    if (::fchmod(temporary.fd(), mode) != 0 || !writeAll(temporary.fd(), contents) || ::fsync(temporary.fd()) != 0 ||
        !temporary.closeFile()) {
        logError("cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    if (::rename(temporary.path().c_str(), path.c_str()) != 0) {
        logError("cannot replace {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    // The temporary name is gone after the rename, so the destructor has nothing left to unlink.
    temporary.keep();
    syncFolder(folder);
    return true;
}

}  // namespace engine
