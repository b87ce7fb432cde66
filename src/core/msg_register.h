/// Hub B: the account, shop, phone, match, ranking and task events, known on their dispatcher by their number
/// written in decimal. Screens either keep the handles of `ListenEvent`, or register under themselves as target
/// and drop everything at once with `removeCustomEventListenersForTarget`. The second form removes by event
/// number, so it also silences other listeners of those numbers, whoever added them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/event_hub.h"
#include "core/hub_events.h"

class CMsgRegister {
public:
    using Callback = std::function<void(engine::CustomEvent*)>;

    /// The one instance, built on first use, kept to the end of the process.
    static CMsgRegister* GetInst();

    /// "0" to "71".
    static std::string GetEventName(EEvtID id);

    /// 0, and nothing added, for a number outside the hub's range.
    std::uint64_t ListenEvent(EEvtID id, Callback callback);
    /// 0 and handles of listeners already removed are ignored.
    void RemoveListen(std::uint64_t handle);
    void DispatchEvent(const engine::CustomEvent& event);
    void dispatchCustomEvent(EEvtID id, void* payload);

    /// Adds a listener and records its event under the target; the number is not range-checked here.
    void addListenCustomEvent(const void* target, EEvtID id, Callback callback);
    /// Removes every listener of every event recorded under the target, then forgets the target.
    void removeCustomEventListenersForTarget(const void* target);
    /// Removes every listener of one event and forgets it under the target.
    void removeCustomEventListeners(const void* target, EEvtID id);
    /// Removes the listeners of every recorded event and forgets all targets.
    void clearCustomEventDispatcher();

    CMsgRegister(const CMsgRegister&) = delete;
    CMsgRegister& operator=(const CMsgRegister&) = delete;
    ~CMsgRegister();

private:
    CMsgRegister() = default;
    static std::uint64_t keyOf(const void* target);

    core::EventHub m_hub;
    std::map<std::uint64_t, std::vector<std::string>> m_targets;
};
