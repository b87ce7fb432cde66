/// The servers' console: one line for each thing worth knowing (a login, a validation code, a refused frame).
/// Lines go to standard output unless a sink is set, and whole lines never interleave.
#pragma once

#include <functional>
#include <string>

#include <fmt/format.h>

namespace devserver {

using LogSink = std::function<void(const std::string& line)>;

/// Replaces where the lines go; an empty sink restores standard output.
void setLogSink(LogSink sink);
void writeLogLine(const std::string& line);

template <class... Args>
void logLine(fmt::format_string<Args...> format, Args&&... args) {
    writeLogLine(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace devserver
