/*
 * Passes each line to the installed sink or, without one, to the standard error with its level's
 * prefix, one line at a time under a mutex.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
std::function<void(LogLevel, std::string_view)>& sink() {
    static std::function<void(LogLevel, std::string_view)> s;
    return s;
}
}  // namespace

void logLine(LogLevel level, std::string_view line) {
    // Held while the sink runs, so a sink must not call logLine or setLogSink itself.
    std::lock_guard lock(sinkMutex());
    if (sink()) {
        sink()(level, line);
        return;
    }
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    // A view need not end in a zero byte, hence the explicit length.
    std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

std::function<void(LogLevel, std::string_view)> setLogSink(std::function<void(LogLevel, std::string_view)> s) {
    std::lock_guard lock(sinkMutex());
    return std::exchange(sink(), std::move(s));
}

}  // namespace engine
