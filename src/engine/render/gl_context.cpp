#include "engine/render/gl_context.h"

namespace engine {

namespace {

std::uint32_t gGeneration = 0;  // main thread only, as GL is

}  // namespace

std::uint32_t glContextGeneration() {
    return gGeneration;
}
void startGlContextGeneration() {
    ++gGeneration;
}

}  // namespace engine
