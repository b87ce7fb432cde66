/// Which GL context the names of textures, programs and buffers belong to. A new context (a surface attached
/// again, or one rebuilt after the old was lost) starts a new generation; a name from an older generation means
/// nothing now and must not be deleted, since the same number may already name something else.
#pragma once

#include <cstdint>

namespace engine {

/// The generation of the current context; 0 before any renderer was initialised.
std::uint32_t glContextGeneration();
/// Called by the renderer when it is initialised on a context.
void startGlContextGeneration();

}  // namespace engine
