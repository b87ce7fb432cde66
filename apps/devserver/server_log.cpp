/*
 * Keeps one sink for the whole process behind one mutex, which stays held while a line is written,
 * so a sink must not itself log or replace the sink.
 */
#include "server_log.h"

#include <cstdio>
#include <mutex>

namespace devserver {

namespace {

std::mutex& logLock() {
    static std::mutex lock;
    return lock;
}

LogSink& logSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void setLogSink(LogSink sink) {
    const std::lock_guard guard(logLock());
    logSink() = std::move(sink);
}

void writeLogLine(const std::string& line) {
    const std::lock_guard guard(logLock());
    if (logSink()) return logSink()(line);
    std::fputs(("devserver: " + line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace devserver
