/*
 * Runs HTTP requests on one worker thread over a libcurl multi handle and delivers the answers on
 * the thread that calls pump. get stores the callback and queues a job, the worker drives the
 * transfer and queues its answer, and pump matches the two by id. Callbacks, the id counter and
 * the worker's start and stop have no lock, so the public methods belong on a single thread. Only
 * the queues between the two threads are guarded by the mutex.
 */
#include "engine/io/http.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include <curl/curl.h>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 5;
constexpr long kConnectSeconds = 10;
constexpr int kIdlePollMilliseconds = 1000;
constexpr long kFirstSuccessStatus = 200;
constexpr long kLastSuccessStatus = 299;

struct Job {
    std::uint64_t id = 0;
    HttpRequest request;
};

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

/// One request in flight, owned by the worker thread.
struct Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::string body;
    // Set by receive, because libcurl reports the abort only as a general write error.
    bool tooBig = false;
    char error[CURL_ERROR_SIZE] = {};
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 10 and 8
    // bytes held, a chunk of 2 is taken and one of 3 aborts.
    if (transfer.body.size() + bytes > transfer.request.maxBytes) {
        transfer.tooBig = true;
        return 0;  // anything but `bytes` aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

/// Sets up the easy handle; false when libcurl refuses an option, which the transfer then reports.
bool configure(Transfer& transfer) {
    CURL* easy = transfer.easy.get();
    const HttpRequest& request = transfer.request;
    for (const auto& header : request.headers) {
        curl_slist* grown = curl_slist_append(transfer.headers.get(), header.c_str());
        // A failed append leaves the old list intact and still owned. After a successful one the
        // old pointer must be released before the reset, which would otherwise free the list that
        // was just extended.
        if (grown == nullptr) return false;
        (void)transfer.headers.release();
        transfer.headers.reset(grown);
    }
    // libcurl reads a timeout of zero as no limit, so zero and negative values become one second.
    const long timeout = std::max(1L, request.timeoutSeconds);
    const auto maxBytes = static_cast<curl_off_t>(request.maxBytes);
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
    // Redirects have a protocol list of their own; this holds them to the same two.
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    // Connecting gets at most ten seconds and never more than the whole request: a timeout of 4
    // gives 4, one of 30 gives 10.
    ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, std::min(timeout, kConnectSeconds)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeout) == CURLE_OK;
    // Keeps libcurl from using signals for its timeouts, which does not suit a program with
    // several threads.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // Stops early when the server announces too large a size; receive catches answers that
    // announce none.
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBytes) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error) == CURLE_OK;
    // Lets the worker get from a finished easy handle back to its transfer.
    ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK;
    if (transfer.headers) ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers.get()) == CURLE_OK;
    if (!request.data.empty()) {
        // The login service reads its arguments from the body of a GET; the request stays a GET on the wire. A
        // server that ignores bodies of GETs would take the unread bytes for the next request, so the connection
        // is not used again.
        ok = ok && curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET") == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L) == CURLE_OK;
        // The size has to be set before the copy below, which would otherwise measure the data up
        // to its first zero byte.
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.data.size())) ==
                       CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.data.c_str()) == CURLE_OK;
    }
    return ok;
}

HttpResponse answer(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
    if (result == CURLE_OK) {
        // An answer with a status outside 200 to 299 keeps its body too, beside the error text.
        response.body = std::move(transfer.body);
        response.succeeded = response.status >= kFirstSuccessStatus && response.status <= kLastSuccessStatus;
        if (!response.succeeded) response.error = fmt::format("{}: status {}", transfer.request.url, response.status);
        return response;
    }
    if (transfer.tooBig || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = fmt::format("{}: the answer is larger than the limit of {} bytes", transfer.request.url,
                                     transfer.request.maxBytes);
    } else {
        // libcurl does not fill the error buffer for every failure, so the general text for the
        // code stands in.
        const char* why = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(result);
        response.error = fmt::format("{}: {}", transfer.request.url, why);
    }
    return response;
}

}  // namespace

struct Http::State {
    // Main thread only.
    std::uint64_t nextId = 1;
    // An id stays here from get until its answer is delivered or it is cancelled; an answer whose
    // id is gone is discarded.
    std::unordered_map<std::uint64_t, Done> callbacks;
    std::thread worker;
    CURLM* multi = nullptr;

    // Shared with the worker, under `mutex`.
    std::mutex mutex;
    std::deque<Job> incoming;
    std::set<std::uint64_t> cancelled;
    std::vector<std::pair<std::uint64_t, HttpResponse>> finished;
    std::atomic<bool> stopping{false};

    void start() {
        if (worker.joinable()) return;
        multi = curl_multi_init();
        if (multi == nullptr) {
            logError("cannot start HTTP: libcurl gave no multi handle");
            return;
        }
        // stop leaves the flag set, so it is cleared before the thread starts; otherwise a new
        // worker would leave its loop at once.
        stopping = false;
        worker = std::thread([this] { run(); });
    }

    void stop() {
        if (!worker.joinable()) return;
        stopping = true;
        curl_multi_wakeup(multi);
        // The worker takes its easy handles out of the multi handle on its way out, so it must be
        // finished before the cleanup. The queues are emptied afterwards so that nothing old
        // reaches a later worker.
        worker.join();
        curl_multi_cleanup(multi);
        multi = nullptr;
        std::lock_guard lock(mutex);
        incoming.clear();
        cancelled.clear();
        finished.clear();
    }

    void wake() {
        if (multi != nullptr) curl_multi_wakeup(multi);
    }

    /// The worker: adds queued requests, drops cancelled ones, drives transfers and hands finished answers over.
    void run() {
        std::map<std::uint64_t, std::unique_ptr<Transfer>> active;
        auto drop = [&](std::map<std::uint64_t, std::unique_ptr<Transfer>>::iterator it) {
            // The easy handle must leave the multi handle before erasing the transfer frees it.
            curl_multi_remove_handle(multi, it->second->easy.get());
            return active.erase(it);
        };
        while (!stopping) {
            std::deque<Job> jobs;
            std::set<std::uint64_t> dropped;
            {
                std::lock_guard lock(mutex);
                jobs.swap(incoming);
                dropped.swap(cancelled);
            }
            for (auto& job : jobs) {
                // A request cancelled before the worker picked it up is never sent.
                if (dropped.count(job.id) != 0) continue;
                auto transfer = std::make_unique<Transfer>();
                transfer->id = job.id;
                transfer->request = std::move(job.request);
                transfer->easy.reset(curl_easy_init());
                if (!transfer->easy || !configure(*transfer) ||
                    curl_multi_add_handle(multi, transfer->easy.get()) != CURLM_OK) {
                    // A failed setup takes the same way as any answer, so its callback also runs
                    // from pump.
                    HttpResponse failed;
                    failed.error = fmt::format("{}: the request could not be set up", transfer->request.url);
                    std::lock_guard lock(mutex);
                    finished.emplace_back(job.id, std::move(failed));
                    continue;
                }
                active.emplace(job.id, std::move(transfer));
            }
            for (const auto id : dropped) {
                // An id that is not active belongs to a transfer that has already finished or was
                // skipped above.
                if (const auto it = active.find(id); it != active.end()) drop(it);
            }

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* transfer = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                if (transfer == nullptr) continue;
                // The answer and the id are taken out first, because drop frees the transfer and
                // makes the message invalid.
                HttpResponse response = answer(*transfer, message->data.result);
                const auto id = transfer->id;
                drop(active.find(id));
                std::lock_guard lock(mutex);
                finished.emplace_back(id, std::move(response));
            }
            // Sleeps until a socket is ready, a wakeup arrives or a second has passed. A wakeup
            // sent while the worker is busy makes the next poll return at once, so a job queued
            // meanwhile does not wait.
            curl_multi_poll(multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
        }
        // Transfers still running at a stop are abandoned without an answer.
        while (!active.empty())
            drop(active.begin());
    }
};

Http& Http::instance() {
    static Http http;
    return http;
}

Http::Http() : state_(std::make_unique<State>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

Http::~Http() {
    shutdown();
    curl_global_cleanup();
}

std::uint64_t Http::get(HttpRequest request, Done done) {
    state_->start();
    const std::uint64_t id = state_->nextId++;
    state_->callbacks.emplace(id, std::move(done));
    {
        std::lock_guard lock(state_->mutex);
        state_->incoming.push_back(Job{id, std::move(request)});
    }
    state_->wake();
    return id;
}

void Http::cancel(std::uint64_t id) {
    // Erasing the callback is what keeps it from being called, even if the answer is already
    // waiting for pump. An unknown or delivered id ends here.
    if (state_->callbacks.erase(id) == 0) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->cancelled.insert(id);
    }
    state_->wake();
}

void Http::pump() {
    std::vector<std::pair<std::uint64_t, HttpResponse>> ready;
    {
        std::lock_guard lock(state_->mutex);
        // Swapped out so that callbacks run without the lock; one that calls get or cancel needs
        // to take it itself.
        ready.swap(state_->finished);
    }
    for (auto& [id, response] : ready) {
        // Looked up one at a time: a callback may cancel the others or shut everything down.
        const auto it = state_->callbacks.find(id);
        if (it == state_->callbacks.end()) continue;
        // Moved out and erased before the call, because the callback may change the map and
        // invalidate the iterator.
        Done done = std::move(it->second);
        state_->callbacks.erase(it);
        if (done) done(response);
    }
}

void Http::shutdown() {
    state_->stop();
    // Callbacks still waiting are dropped without being called; a later get starts a new worker.
    state_->callbacks.clear();
}

std::size_t Http::pending() const {
    // Answers that have arrived but wait for pump still count.
    return state_->callbacks.size();
}

}  // namespace engine
