/*
 * Tracks the current application through one shared pointer, set on construction and read by
 * `current`.
 */
#include "engine/scene/application.h"

#include "engine/base/log.h"

namespace engine {

namespace {
Application*& currentApplication() {
    static Application* current = nullptr;
    return current;
}
}  // namespace

Application::Application() {
    if (currentApplication() != nullptr) logWarning("a second application replaces the first");
    currentApplication() = this;
}

Application::~Application() {
    // An application that was already replaced must not clear its successor's registration when it
    // is destroyed.
    if (currentApplication() == this) currentApplication() = nullptr;
}

Application* Application::current() {
    return currentApplication();
}

}  // namespace engine
