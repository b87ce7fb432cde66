/// Reference counting for everything the scene graph holds.
///
/// An object starts with one reference held by the frame pool, so what `make` returns lives to the end of the
/// frame unless a parent, a cache or a `Ref` keeps it. Code never counts by hand: `Ref` is the strong handle and
/// `Weak` the one for whatever may outlive the object (singletons, timers, HTTP callbacks). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int referenceCount() const { return refs_; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;
    friend class FramePool;
    friend class Node;  // a parent holds its children by count, in the order it draws them

    void retain() { ++refs_; }
    void release();
    const std::shared_ptr<Object*>& liveness();

    int refs_ = 1;
    std::shared_ptr<Object*> alive_;  // made on first weak use; cleared when the object dies
};

/// Holds the references of objects made during the current frame and drops them at its end.
class FramePool {
public:
    static void adopt(Object* object);
    /// Releases everything adopted so far. The frame loop calls it after drawing; tests call it when they like.
    static void drain();
    static std::size_t size();
};

/// Constructs an object and hands it to the frame pool.
template <class T, class... Args>
T* make(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    FramePool::adopt(object);
    return object;
}

/// A strong handle: keeps its object alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    ~Ref() { reset(); }
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset() {
        if (T* p = std::exchange(p_, nullptr)) static_cast<Object*>(p)->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    template <class>
    friend class Ref;
    T* p_ = nullptr;
};

/// A weak handle: reads as null once its object is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* p) {
        if (p) alive_ = static_cast<Object*>(p)->liveness();
    }
    T* get() const { return alive_ && *alive_ ? static_cast<T*>(*alive_) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { alive_.reset(); }

private:
    std::shared_ptr<Object*> alive_;
};

}  // namespace engine
