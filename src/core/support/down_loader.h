/// Fetches a file over HTTP into the writable directory, reusing a file that is already there unless a refresh is
/// asked for. The local name is the URL's last segment, prefixed with "<type>_" unless the type is -1.
///
/// A local name is always a single, non-empty file name inside the writable directory, never a hidden file nor
/// one of the client's own files (the settings, the saved accounts): a URL that would name anything else fails at
/// once. A reply is written through a temporary file, so a failed write fails the download and leaves the old
/// file whole. Destroying the downloader drops the reply of the request in flight: a late reply calls nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/object.h"

namespace engine {
struct HttpResponse;
}

class CDownLoader : public engine::Object {
public:
    using DoneCallback = std::function<void(bool)>;
    /// The type that keeps the URL's last segment as it is.
    static constexpr int kPlainName = -1;

    static CDownLoader* create();
    CDownLoader() = default;
    ~CDownLoader() override;

    /// The local name for a type and a URL, or empty when the URL's last segment cannot name a file of ours.
    static std::string GetLocalFileName(int type, std::string_view url);
    /// Calls `done` with true once the file is in place (at once when it is there already and `force` is off),
    /// with false when the name is refused, the request fails or the file cannot be written. A new call drops the
    /// reply of a request still in flight.
    void DownLoadFileByURL(int type, std::string_view url, DoneCallback done, bool force);

    /// The full path of the file of the latest call; empty when its name was refused.
    const std::string& localPath() const { return strLocalPath; }

private:
    void OnReply(const engine::HttpResponse& reply, const std::string& path, const DoneCallback& done, bool force);

    std::string strLocalPath;
    std::uint64_t pRequest = 0;  // the id of the request in flight, 0 when none
};
