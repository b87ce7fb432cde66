/// Touches, keys and named events, and the dispatcher that delivers them to listeners.
///
/// Listeners bound to a node are asked topmost first (reverse drawing order) and only while their node is
/// running, visible on screen and not paused; listeners with a fixed priority come by priority (lower first,
/// negative before the node-bound ones, positive after). Listeners may be added or removed during dispatch,
/// their own included; a removed listener is not called again. The director owns the global dispatcher;
/// further instances serve as private hubs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace engine {

class Node;

/// One finger, in design coordinates (points, y up).
class Touch {
public:
    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    Vec2 delta() const { return location_ - previous_; }

    void begin(int id, Vec2 at) {
        id_ = id;
        location_ = previous_ = start_ = at;
    }
    void moveTo(Vec2 at) {
        previous_ = location_;
        location_ = at;
    }

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

enum class KeyCode {
    Unknown,
    Back,  // Escape on a desktop
    Menu,
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Tab,
};

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type type() const { return type_; }
    /// A listener that handles the event can stop it reaching the rest.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// The node of the listener being called, when it has one.
    Node* currentTarget() const { return target_; }
    void setCurrentTarget(Node* node) { target_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* target_ = nullptr;
};

class CustomEvent : public Event {
public:
    CustomEvent(std::string_view name, void* data) : Event(Type::Custom), name_(name), data_(data) {}
    const std::string& name() const { return name_; }
    /// The producer's pointer, valid during dispatch only.
    void* data() const { return data_; }
    /// A copy of the value the producer's pointer points at, or `fallback` when there is none.
    template <class T>
    T valueOr(T fallback) const {
        return data_ ? *static_cast<const T*>(data_) : fallback;
    }

private:
    std::string name_;
    void* data_;
};

class Listener : public Object {
public:
    enum class Kind { Touch, Keyboard, Custom };
    explicit Listener(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// The node the listener is bound to, or null for a fixed-priority listener.
    Node* owner() const { return owner_.get(); }

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    bool removed_ = false;
    bool paused_ = false;
    bool bound_ = false;  // to a node, as opposed to a fixed priority
    Weak<Node> owner_;
    int priority_ = 0;
    std::uint64_t serial_ = 0;
};

/// One finger at a time. A listener that claims the touch in `onBegan` gets its moves and its end; with
/// swallowing on, a claimed touch reaches no listener below.
class TouchListener : public Listener {
public:
    static TouchListener* create() { return make<TouchListener>(); }
    TouchListener() : Listener(Kind::Touch) {}
    bool swallowTouches = false;
    std::function<bool(Touch*, Event*)> onBegan;
    std::function<void(Touch*, Event*)> onMoved;
    std::function<void(Touch*, Event*)> onEnded;
    std::function<void(Touch*, Event*)> onCancelled;
};

class KeyboardListener : public Listener {
public:
    static KeyboardListener* create() { return make<KeyboardListener>(); }
    KeyboardListener() : Listener(Kind::Keyboard) {}
    std::function<void(KeyCode, Event*)> onPressed;
    std::function<void(KeyCode, Event*)> onReleased;
};

class CustomListener : public Listener {
public:
    CustomListener(std::string_view name, std::function<void(CustomEvent*)> callback)
        : Listener(Kind::Custom), eventName(name), onEvent(std::move(callback)) {}
    std::string eventName;
    std::function<void(CustomEvent*)> onEvent;
};

class EventDispatcher : public Object {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    /// Bound to a node: asked in the node's drawing order, paused and removed with it.
    void addListener(Listener* listener, Node* owner);
    /// Fixed priority, not 0.
    void addListener(Listener* listener, int priority);
    /// A named-event listener at fixed priority 1; the dispatcher keeps it until it is removed.
    CustomListener* addCustomListener(std::string_view name, std::function<void(CustomEvent*)> callback);
    void removeListener(Listener* listener);
    void removeCustomListeners(std::string_view name);
    void removeListenersOf(const Node* owner, bool recursive = false);
    void removeAllListeners();
    void pauseListenersOf(const Node* owner, bool recursive = false);
    void resumeListenersOf(const Node* owner, bool recursive = false);
    bool hasListener(std::string_view customName) const;

    void dispatchCustom(std::string_view name, void* data = nullptr);
    void dispatchKey(KeyCode key, bool pressed);
    /// Touch phases from the input layer; locations in design coordinates.
    void touchBegan(int id, Vec2 at);
    void touchMoved(int id, Vec2 at);
    void touchEnded(int id, Vec2 at);
    void touchCancelled(int id);
    /// Turns input off entirely, as during a scene fade.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    bool enabled_ = true;
};

}  // namespace engine
