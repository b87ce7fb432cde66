/// A private named-event dispatcher with listener handles. Both hubs are built on it. A handle stays safe to
/// pass back after its listener was removed some other way (by name, or all at once): it then removes nothing,
/// and it never names a later listener, because handles are never reused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/object.h"
#include "engine/scene/events.h"
#include "engine/scene/node.h"

namespace core {

class EventHub {
public:
    using Callback = std::function<void(engine::CustomEvent*)>;

    EventHub();
    ~EventHub();
    EventHub(const EventHub&) = delete;
    EventHub& operator=(const EventHub&) = delete;

    /// Adds a listener under a name; the handle is never 0.
    std::uint64_t listen(std::string_view name, Callback callback);
    /// Removes the listener of a handle; 0, an unknown handle or a listener already gone do nothing.
    void remove(std::uint64_t handle);
    /// Removes every listener of a name, whoever added it.
    void removeByName(std::string_view name);
    void removeAll();
    /// Calls the listeners of the name in the order they were added, on the calling thread.
    void dispatch(std::string_view name, void* payload);

    engine::EventDispatcher& dispatcher() { return m_dispatcher; }

private:
    struct Entry {
        engine::Weak<engine::CustomListener> listener;
        std::string name;
    };

    // Held by value: the hub is the dispatcher's only owner.
    engine::EventDispatcher m_dispatcher;
    std::unordered_map<std::uint64_t, Entry> m_handles;
    std::uint64_t m_lastHandle = 0;
};

}  // namespace core
