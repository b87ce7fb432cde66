/*
 * Buffers share results in a queue guarded by a mutex until the main thread collects them. Only
 * the queue is locked; the receiver has no lock, so it must be set and called on one thread.
 */
#include "platform/host_events.h"

#include <mutex>
#include <vector>

#include "engine/base/log.h"

namespace platform {

namespace {

struct ShareQueue {
    std::mutex mutex;
    std::vector<WeChatShareResult> waiting;
};

ShareQueue& queue() {
    static ShareQueue shared;
    return shared;
}

std::function<void(const WeChatShareResult&)>& receiver() {
    static std::function<void(const WeChatShareResult&)> current;
    return current;
}

}  // namespace

void postWeChatShareResult(WeChatShareResult result) {
    auto& shared = queue();
    const std::lock_guard lock(shared.mutex);
    shared.waiting.push_back(result);
}

void setWeChatShareReceiver(std::function<void(const WeChatShareResult&)> next) {
    receiver() = std::move(next);
}

void deliverHostEvents() {
    std::vector<WeChatShareResult> results;
    {
        auto& shared = queue();
        const std::lock_guard lock(shared.mutex);
        // Swapping empties the queue in one short step, and the receiver then runs without the
        // lock. A result posted from inside the receiver therefore does not deadlock but waits for
        // the next call.
        results.swap(shared.waiting);
    }
    for (const auto& result : results) {
        // Looked up for each result: a receiver may unregister itself.
        if (const auto current = receiver()) {
            // `current` is a copy, so the function stays alive even when it replaces or clears the
            // receiver while running.
            current(result);
        } else {
            engine::logInfo("WeChat share result {} ({}) arrived with no one to take it", result.success, result.value);
        }
    }
}

}  // namespace platform
