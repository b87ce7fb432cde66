#include "core/event_hub.h"

#include <utility>

namespace core {

EventHub::EventHub() {
    m_dispatcher.setEnabled(true);
}

EventHub::~EventHub() {
    m_dispatcher.removeAllListeners();
}

std::uint64_t EventHub::listen(std::string_view name, Callback callback) {
    engine::CustomListener* listener = m_dispatcher.addCustomListener(name, std::move(callback));
    const std::uint64_t handle = ++m_lastHandle;
    m_handles.emplace(handle, Entry{engine::Weak<engine::CustomListener>(listener), std::string(name)});
    return handle;
}

void EventHub::remove(std::uint64_t handle) {
    if (handle == 0) return;
    const auto found = m_handles.find(handle);
    if (found == m_handles.end()) return;
    // The dispatcher ignores a listener that it no longer holds.
    if (engine::CustomListener* listener = found->second.listener.get()) m_dispatcher.removeListener(listener);
    m_handles.erase(found);
}

void EventHub::removeByName(std::string_view name) {
    m_dispatcher.removeCustomListeners(name);
    std::erase_if(m_handles, [name](const auto& entry) { return entry.second.name == name; });
}

void EventHub::removeAll() {
    m_dispatcher.removeAllListeners();
    m_handles.clear();
}

void EventHub::dispatch(std::string_view name, void* payload) {
    m_dispatcher.dispatchCustom(name, payload);
}

}  // namespace core
