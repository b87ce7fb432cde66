/// Hand-over of what the host reports from threads of its own (the WeChat share result) to the game's main
/// thread. The host side posts from any thread; the program's per-frame update calls `deliverHostEvents`, which
/// hands each waiting result, in order, to the receiver registered on the main thread.
#pragma once

#include <functional>

namespace platform {

struct WeChatShareResult {
    bool success = false;
    int value = 0;
    bool operator==(const WeChatShareResult&) const = default;
};

/// Safe from any thread.
void postWeChatShareResult(WeChatShareResult result);

/// The game's handler of share results (the task messages); an empty function unregisters it. Main thread.
void setWeChatShareReceiver(std::function<void(const WeChatShareResult&)> receiver);

/// Delivers what has been posted since the last call; a result that finds no receiver is logged and dropped.
/// Called once per frame on the main thread.
void deliverHostEvents();

}  // namespace platform
