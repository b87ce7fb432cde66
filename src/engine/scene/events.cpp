#include "engine/scene/events.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

constexpr int kCustomListenerPriority = 1;

// A listener as it was when a dispatch began; the serial tells whether it was removed (and perhaps added again)
// since, in which case this dispatch no longer calls it.
struct Entry {
    Ref<Listener> listener;
    std::uint64_t serial;
};

bool isDescendantOf(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n != nullptr; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

}  // namespace

struct EventDispatcher::State {
    std::vector<Ref<Listener>> listeners;
    std::uint64_t nextSerial = 0;

    struct TouchRecord {
        std::unique_ptr<Touch> touch;
        std::vector<Entry> claimed;
    };
    std::map<int, TouchRecord> touches;

    static Node* owner(const Listener& l) { return l.bound_ ? l.owner_.get() : nullptr; }
    static void setPaused(Listener& l, bool paused) { l.paused_ = paused; }

    // Whether the listener may be called now: still added as it was, enabled, and for a node's listener, the
    // node alive, running and not paused (and shown on screen, for touches).
    static bool isLive(const Entry& e, bool needsVisible) {
        const Listener& l = *e.listener;
        if (!l.registered_ || l.serial_ != e.serial || !l.enabled_ || l.paused_) return false;
        if (!l.bound_) return true;
        Node* node = l.owner_.get();
        if (node == nullptr || !node->isRunning()) return false;
        return !needsVisible || node->isVisibleOnScreen();
    }

    // The listeners of one kind in the order they are asked: fixed negative priorities, then the node-bound
    // ones topmost first, then fixed positive priorities. Listeners whose node is gone are dropped on the way.
    std::vector<Entry> collect(Listener::Kind kind, std::string_view customName, bool needsVisible) {
        std::vector<Ref<Listener>> dead;
        std::vector<Entry> out;
        for (const Ref<Listener>& l : listeners) {
            if (l->bound_ && l->owner_.get() == nullptr) {
                dead.push_back(l);
                continue;
            }
            if (l->kind() != kind) continue;
            if (kind == Listener::Kind::Custom && static_cast<CustomListener*>(l.get())->eventName != customName)
                continue;
            Entry e{l, l->serial_};
            if (isLive(e, needsVisible)) out.push_back(std::move(e));
        }
        for (const Ref<Listener>& l : dead) {
            l->registered_ = false;
            l->removed_ = true;
            std::erase_if(listeners, [&](const Ref<Listener>& x) { return x.get() == l.get(); });
        }
        auto rank = [](const Entry& e) {
            const Listener& l = *e.listener;
            if (l.bound_) {
                Node* node = l.owner_.get();
                return std::tuple<int, std::int64_t, std::uint64_t>(1, -std::int64_t(node ? node->drawOrder() : 0),
                                                                    l.serial_);
            }
            return std::tuple<int, std::int64_t, std::uint64_t>(l.priority_ < 0 ? 0 : 2, l.priority_, l.serial_);
        };
        std::sort(out.begin(), out.end(), [&](const Entry& a, const Entry& b) { return rank(a) < rank(b); });
        return out;
    }

    void add(Listener* l, Node* node, int priority) {
        l->registered_ = true;
        l->removed_ = false;
        l->bound_ = node != nullptr;
        l->paused_ = node != nullptr && !node->isRunning();
        l->owner_ = node ? Weak<Node>(node) : Weak<Node>();
        l->priority_ = priority;
        l->serial_ = ++nextSerial;
        listeners.emplace_back(l);
    }

    void remove(Listener* l) {
        if (!l->registered_) return;
        auto it =
            std::find_if(listeners.begin(), listeners.end(), [l](const Ref<Listener>& x) { return x.get() == l; });
        if (it == listeners.end()) return;  // added to another dispatcher
        l->registered_ = false;
        l->removed_ = true;
        listeners.erase(it);  // dispatches in progress hold their own handles
    }

    static bool registered(const Listener& l) { return l.registered_; }
};

EventDispatcher::EventDispatcher() : state_(std::make_unique<State>()) {}

EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

void EventDispatcher::addListener(Listener* listener, Node* owner) {
    if (listener == nullptr || owner == nullptr) {
        logWarning("addListener: a null listener or node");
        return;
    }
    if (State::registered(*listener)) {
        logWarning("addListener: the listener is already added");
        return;
    }
    state_->add(listener, owner, 0);
}

void EventDispatcher::addListener(Listener* listener, int priority) {
    if (listener == nullptr) {
        logWarning("addListener: a null listener");
        return;
    }
    if (priority == 0) {
        logWarning("addListener: priority 0 belongs to listeners bound to nodes");
        return;
    }
    if (State::registered(*listener)) {
        logWarning("addListener: the listener is already added");
        return;
    }
    state_->add(listener, nullptr, priority);
}

CustomListener* EventDispatcher::addCustomListener(std::string_view name, std::function<void(CustomEvent*)> callback) {
    auto* listener = make<CustomListener>(name, std::move(callback));
    addListener(listener, kCustomListenerPriority);
    return listener;
}

void EventDispatcher::removeListener(Listener* listener) {
    if (listener) state_->remove(listener);
}

void EventDispatcher::removeCustomListeners(std::string_view name) {
    std::vector<Listener*> doomed;
    for (const Ref<Listener>& l : state_->listeners) {
        if (l->kind() == Listener::Kind::Custom && static_cast<CustomListener*>(l.get())->eventName == name) {
            doomed.push_back(l.get());
        }
    }
    for (Listener* l : doomed)
        state_->remove(l);
}

void EventDispatcher::removeListenersOf(const Node* owner, bool recursive) {
    if (owner == nullptr) return;
    std::vector<Listener*> doomed;
    for (const Ref<Listener>& l : state_->listeners) {
        Node* o = State::owner(*l);
        if (o && (o == owner || (recursive && isDescendantOf(o, owner)))) doomed.push_back(l.get());
    }
    for (Listener* l : doomed)
        state_->remove(l);
}

void EventDispatcher::removeAllListeners() {
    std::vector<Listener*> all;
    for (const Ref<Listener>& l : state_->listeners)
        all.push_back(l.get());
    for (Listener* l : all)
        state_->remove(l);
}

void EventDispatcher::pauseListenersOf(const Node* owner, bool recursive) {
    for (const Ref<Listener>& l : state_->listeners) {
        Node* o = State::owner(*l);
        if (o && (o == owner || (recursive && isDescendantOf(o, owner)))) State::setPaused(*l, true);
    }
}

void EventDispatcher::resumeListenersOf(const Node* owner, bool recursive) {
    for (const Ref<Listener>& l : state_->listeners) {
        Node* o = State::owner(*l);
        if (o && (o == owner || (recursive && isDescendantOf(o, owner)))) State::setPaused(*l, false);
    }
}

bool EventDispatcher::hasListener(std::string_view customName) const {
    return std::any_of(state_->listeners.begin(), state_->listeners.end(), [customName](const Ref<Listener>& l) {
        return l->kind() == Listener::Kind::Custom && static_cast<CustomListener*>(l.get())->eventName == customName;
    });
}

void EventDispatcher::dispatchCustom(std::string_view name, void* data) {
    CustomEvent event(name, data);
    for (const Entry& e : state_->collect(Listener::Kind::Custom, name, false)) {
        if (!State::isLive(e, false)) continue;
        auto* l = static_cast<CustomListener*>(e.listener.get());
        event.setCurrentTarget(l->owner());
        if (l->onEvent) l->onEvent(&event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    Event event(Event::Type::Keyboard);
    for (const Entry& e : state_->collect(Listener::Kind::Keyboard, {}, false)) {
        if (!State::isLive(e, false)) continue;
        auto* l = static_cast<KeyboardListener*>(e.listener.get());
        event.setCurrentTarget(l->owner());
        const auto& callback = pressed ? l->onPressed : l->onReleased;
        if (callback) callback(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::touchBegan(int id, Vec2 at) {
    if (!enabled_) return;
    touchCancelled(id);  // a finger that began again without ending
    auto& record = state_->touches[id];
    record.touch = std::make_unique<Touch>();
    record.touch->begin(id, at);
    Touch* touch = record.touch.get();
    std::vector<Entry> claimed;
    Event event(Event::Type::Touch);
    for (const Entry& e : state_->collect(Listener::Kind::Touch, {}, true)) {
        if (!State::isLive(e, true)) continue;
        auto* l = static_cast<TouchListener*>(e.listener.get());
        event.setCurrentTarget(l->owner());
        bool claims = l->onBegan && l->onBegan(touch, &event);
        if (claims) {
            claimed.push_back(e);
            if (l->swallowTouches) break;
        }
        if (event.isStopped()) break;
    }
    auto it = state_->touches.find(id);
    if (it == state_->touches.end() || it->second.touch.get() != touch) return;  // ended from within a listener
    if (claimed.empty()) {
        state_->touches.erase(it);
        return;
    }
    it->second.claimed = std::move(claimed);
}

void EventDispatcher::touchMoved(int id, Vec2 at) {
    auto it = state_->touches.find(id);
    if (it == state_->touches.end()) return;
    if (!enabled_) {
        touchCancelled(id);
        return;
    }
    Touch* touch = it->second.touch.get();
    touch->moveTo(at);
    // A listener may end this touch or begin another; the record may go, so the list is kept aside.
    std::vector<Entry> claimed = it->second.claimed;
    Event event(Event::Type::Touch);
    for (const Entry& e : claimed) {
        if (!State::isLive(e, false)) continue;
        auto* l = static_cast<TouchListener*>(e.listener.get());
        event.setCurrentTarget(l->owner());
        if (l->onMoved) l->onMoved(touch, &event);
        auto now = state_->touches.find(id);
        if (now == state_->touches.end() || now->second.touch.get() != touch) break;  // ended meanwhile
    }
}

void EventDispatcher::touchEnded(int id, Vec2 at) {
    auto it = state_->touches.find(id);
    if (it == state_->touches.end()) return;
    if (!enabled_) {
        touchCancelled(id);
        return;
    }
    State::TouchRecord record = std::move(it->second);
    state_->touches.erase(it);
    if (at != record.touch->location()) record.touch->moveTo(at);
    Event event(Event::Type::Touch);
    for (const Entry& e : record.claimed) {
        if (!State::isLive(e, false)) continue;
        auto* l = static_cast<TouchListener*>(e.listener.get());
        event.setCurrentTarget(l->owner());
        if (l->onEnded) l->onEnded(record.touch.get(), &event);
    }
}

void EventDispatcher::touchCancelled(int id) {
    auto it = state_->touches.find(id);
    if (it == state_->touches.end()) return;
    State::TouchRecord record = std::move(it->second);
    state_->touches.erase(it);
    Event event(Event::Type::Touch);
    for (const Entry& e : record.claimed) {
        if (!State::isLive(e, false)) continue;
        auto* l = static_cast<TouchListener*>(e.listener.get());
        event.setCurrentTarget(l->owner());
        if (l->onCancelled) l->onCancelled(record.touch.get(), &event);
    }
}

}  // namespace engine
