#include "engine/base/object.h"

namespace engine {

namespace {
std::vector<Object*>& pool() {
    static std::vector<Object*> objects;
    return objects;
}
}  // namespace

Object::Object() = default;

Object::~Object() {
    if (alive_) *alive_ = nullptr;
}

void Object::release() {
    if (--refs_ == 0) delete this;
}

const std::shared_ptr<Object*>& Object::liveness() {
    if (!alive_) alive_ = std::make_shared<Object*>(this);
    return alive_;
}

void FramePool::adopt(Object* object) {
    pool().push_back(object);
}

void FramePool::drain() {
    // Releasing may destroy objects whose destructors make new ones; those wait for the next drain.
    std::vector<Object*> objects;
    objects.swap(pool());
    for (Object* object : objects)
        object->release();
    objects.clear();
    if (pool().empty()) pool().swap(objects);  // keeps the capacity, so a steady frame allocates nothing
}

std::size_t FramePool::size() {
    return pool().size();
}

}  // namespace engine
