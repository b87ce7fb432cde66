/*
 * Named engine objects are held by counted references in one map, so an object stays alive at
 * least until its name is popped or the pool is cleared.
 */
#include "core/support/class_pool.h"

#include "engine/scene/director.h"

std::unique_ptr<CClassPool>& CClassPool::s_pCClassPool() {
    // Statics die in reverse order of construction, so the director has to be touched first.
    engine::Director::instance();
    static std::unique_ptr<CClassPool> pool;
    return pool;
}

CClassPool* CClassPool::GetInstance() {
    std::unique_ptr<CClassPool>& pool = s_pCClassPool();
    if (!pool) pool = std::make_unique<CClassPool>();
    return pool.get();
}

void CClassPool::Purge() {
    std::unique_ptr<CClassPool>& pool = s_pCClassPool();
    if (!pool) return;
    pool->ClearPool();
    pool.reset();
}

void CClassPool::PushPool(std::string_view name, engine::Object* object) {
    if (object == nullptr) return;
    objects_.try_emplace(std::string(name), object);
}

void CClassPool::PopPool(std::string_view name) {
    const auto it = objects_.find(name);
    if (it != objects_.end()) objects_.erase(it);
}

engine::Object* CClassPool::GetClassPtr(std::string_view name) const {
    const auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second.get();
}

void CClassPool::ClearPool() {
    // Moved out first: releasing an object may run code that asks the pool again.
    auto released = std::move(objects_);
    // A moved-from map has no guaranteed content; this makes it surely empty before `released`
    // lets the objects go.
    objects_.clear();
}
