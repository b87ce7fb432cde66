/*
 * Keeps the process-wide host in one function-local slot and falls back to a plain `Host` when the
 * slot is empty.
 */
#include "platform/host.h"

#include "platform/text_convert.h"

namespace platform {

namespace {

std::shared_ptr<Host>& installed() {
    static std::shared_ptr<Host> current;
    return current;
}

}  // namespace

Host::~Host() = default;

std::optional<std::string> Host::toGbk(std::string_view utf8) {
    return string_util::utf8ToGbk(utf8);
}

Host& host() {
    static Host neutral;
    const auto& current = installed();
    return current ? *current : neutral;
}

std::shared_ptr<Host> installHost(std::shared_ptr<Host> next) {
    // The move leaves the slot null, so the old host survives only through the returned pointer.
    auto previous = std::move(installed());
    installed() = std::move(next);
    return previous;
}

}  // namespace platform
