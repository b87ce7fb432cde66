/// Engine objects kept under a name for the process, each held with one reference: a screen parks a layout
/// here to reuse it later. A name that is taken keeps its first object.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/object.h"

class CClassPool {
public:
    /// Made on first use.
    static CClassPool* GetInstance();
    /// Releases every object and deletes the pool; the next `GetInstance` makes a new one.
    static void Purge();

    /// Keeps `object` under `name`, unless the object is null or the name is taken.
    void PushPool(std::string_view name, engine::Object* object);
    /// Releases and forgets the object under `name`, if there is one.
    void PopPool(std::string_view name);
    engine::Object* GetClassPtr(std::string_view name) const;
    void ClearPool();

private:
    /// The instance's slot, made after the director so that pooled nodes die before it at exit.
    static std::unique_ptr<CClassPool>& s_pCClassPool();
    std::map<std::string, engine::Ref<engine::Object>, std::less<>> objects_;
};
