#include "core/support/down_loader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"

namespace {

namespace fs = std::filesystem;

// Every request of the client carries this request data; the servers that answer downloads expect it.
constexpr const char* kRequestData = "method=events.all.list";
// Longest local name, in bytes; a longer one is cut at a character boundary.
constexpr std::size_t kMaxLocalName = 1020;
// Files of the client's own in the writable directory, besides the settings file, which may lie elsewhere.
constexpr std::array<std::string_view, 1> kOwnFiles = {"account.json"};

/// The length of the longest prefix of `text` within `limit` bytes that ends on a whole UTF-8 character.
std::size_t cutAtCharacter(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t end = limit;
    // Continuation bytes are 10xxxxxx: step back to the byte that starts the cut character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u)
        --end;
    return end;
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    const fs::path left = fs::weakly_canonical(a.empty() ? fs::path(".") : a, error);
    if (error) return false;
    const fs::path right = fs::weakly_canonical(b.empty() ? fs::path(".") : b, error);
    return !error && left == right;
}

bool isOwnFile(std::string_view name) {
    if (std::find(kOwnFiles.begin(), kOwnFiles.end(), name) != kOwnFiles.end()) return true;
    const fs::path settings = engine::Settings::instance().file();
    return !settings.empty() && settings.filename() == name &&
           sameFolder(settings.parent_path(), fs::path(engine::Files::writableDirectory()));
}

/// A single, visible file name: no separator, no hidden file (temporary files of writes are hidden), nothing
/// that the C library would cut short.
bool isPlainFileName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20u || byte == 0x7Fu;
    });
}

}  // namespace

CDownLoader* CDownLoader::create() {
    return engine::make<CDownLoader>();
}

CDownLoader::~CDownLoader() {
    if (pRequest != 0) engine::Http::instance().cancel(pRequest);
}

std::string CDownLoader::GetLocalFileName(int type, std::string_view url) {
    const std::size_t slash = url.rfind('/');
    const std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
    if (segment.empty()) return {};
    std::string name = type == kPlainName ? std::string(segment) : fmt::format("{}_{}", type, segment);
    name.resize(cutAtCharacter(name, kMaxLocalName));
    if (!isPlainFileName(name) || isOwnFile(name)) return {};
    return name;
}

void CDownLoader::DownLoadFileByURL(int type, std::string_view url, DoneCallback done, bool force) {
    engine::Http& http = engine::Http::instance();
    if (pRequest != 0) http.cancel(std::exchange(pRequest, 0));

    const std::string name = GetLocalFileName(type, url);
    if (name.empty()) {
        strLocalPath.clear();
        engine::logWarning("download refused: '{}' names no file that may be stored", url);
        if (done) done(false);
        return;
    }
    strLocalPath = engine::Files::writableDirectory() + name;

    std::error_code error;
    if (!force && fs::is_regular_file(strLocalPath, error)) {
        if (done) done(true);
        return;
    }

    engine::HttpRequest request;
    request.url = std::string(url);
    request.data = kRequestData;
    engine::Weak<CDownLoader> self(this);
    pRequest = http.get(std::move(request),
                        [self, path = strLocalPath, done = std::move(done), force](const engine::HttpResponse& reply) {
                            if (CDownLoader* loader = self.get()) loader->OnReply(reply, path, done, force);
                        });
}

void CDownLoader::OnReply(const engine::HttpResponse& reply, const std::string& path, const DoneCallback& done,
                          bool force) {
    pRequest = 0;
    bool stored = reply.succeeded;
    if (!reply.succeeded) {
        engine::logWarning("download of {} failed: {}", path, reply.error);
    } else {
        std::error_code error;
        if (force || !fs::exists(path, error)) stored = engine::Files::writeAtomically(path, reply.body);
    }
    // Last: the owner may let go of this downloader from its callback.
    if (done) done(stored);
}
