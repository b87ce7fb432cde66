/// GET requests over libcurl on a worker thread, answered on the main thread from the frame loop.
/// Only http and https; certificates are checked; a time limit and a size limit apply; any status but 2xx is a
/// failure.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    // Request data, sent as the body of the GET (with a Content-Length); such a connection is not used again,
    // since a server that ignores bodies of GETs would read the body as the next request.
    std::string data;
    long timeoutSeconds = 15;
    std::size_t maxBytes = 8u << 20;
};

struct HttpResponse {
    bool succeeded = false;
    long status = 0;
    std::string body;
    std::string error;  // why it failed, for the log
};

class Http {
public:
    static Http& instance();
    using Done = std::function<void(const HttpResponse&)>;
    /// Queues a request; `done` runs on the main thread during a later `pump`. Returns an id for `cancel`.
    std::uint64_t get(HttpRequest request, Done done);
    /// The callback of a cancelled request never runs.
    void cancel(std::uint64_t id);
    /// Delivers finished responses; the director calls it every frame.
    void pump();
    /// Waits for the workers to end; pending callbacks are dropped.
    void shutdown();
    std::size_t pending() const;

private:
    Http();
    ~Http();
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
