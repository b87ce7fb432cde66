#include "core/msg_register.h"

#include <cstdint>
#include <utility>

CMsgRegister* CMsgRegister::GetInst() {
    static CMsgRegister instance;
    return &instance;
}

CMsgRegister::~CMsgRegister() {
    m_hub.removeAll();
    m_targets.clear();
}

std::string CMsgRegister::GetEventName(EEvtID id) {
    return std::to_string(static_cast<int>(id));
}

std::uint64_t CMsgRegister::keyOf(const void* target) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target));
}

std::uint64_t CMsgRegister::ListenEvent(EEvtID id, Callback callback) {
    if (id < 0 || id >= kHubBEventCount) return 0;
    return m_hub.listen(GetEventName(id), std::move(callback));
}

void CMsgRegister::RemoveListen(std::uint64_t handle) {
    m_hub.remove(handle);
}

void CMsgRegister::DispatchEvent(const engine::CustomEvent& event) {
    m_hub.dispatch(event.name(), event.data());
}

void CMsgRegister::dispatchCustomEvent(EEvtID id, void* payload) {
    m_hub.dispatch(GetEventName(id), payload);
}

void CMsgRegister::addListenCustomEvent(const void* target, EEvtID id, Callback callback) {
    std::string name = GetEventName(id);
    m_hub.listen(name, std::move(callback));
    m_targets[keyOf(target)].push_back(std::move(name));
}

void CMsgRegister::removeCustomEventListenersForTarget(const void* target) {
    const auto found = m_targets.find(keyOf(target));
    if (found == m_targets.end()) return;
    // Taken out first: a listener removed here may be the one whose call is removing it.
    const std::vector<std::string> names = std::move(found->second);
    m_targets.erase(found);
    for (const std::string& name : names)
        m_hub.removeByName(name);
}

void CMsgRegister::removeCustomEventListeners(const void* target, EEvtID id) {
    const std::string name = GetEventName(id);
    m_hub.removeByName(name);
    const auto found = m_targets.find(keyOf(target));
    if (found == m_targets.end()) return;
    std::erase(found->second, name);
    if (found->second.empty()) m_targets.erase(found);
}

void CMsgRegister::clearCustomEventDispatcher() {
    for (const auto& [key, names] : m_targets)
        for (const std::string& name : names)
            m_hub.removeByName(name);
    m_targets.clear();
}
