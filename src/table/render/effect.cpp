#include "table/render/effect.h"

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/render/program.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/node.h"

namespace {

/// Before the node-bound listeners and the engine's own rebuild of every program, so that the effect draws
/// correctly in the first frame after the return.
constexpr int kForegroundPriority = -1;

}  // namespace

Effect::Effect() {
    foregroundListener_ = engine::make<engine::CustomListener>(engine::kForegroundEvent,
                                                               [this](engine::CustomEvent*) { rebuildProgram(); });
    engine::Director::instance().events().addListener(foregroundListener_.get(), kForegroundPriority);
}

Effect::~Effect() {
    // The director outlives every scene, but an effect kept by a static may die after it.
    if (engine::Director::exists()) engine::Director::instance().events().removeListener(foregroundListener_.get());
}

void Effect::setTarget(EffectSprite* sprite) {
    (void)sprite;
}

bool Effect::initGLProgramState(std::string_view fragmentFile) {
    const auto text = engine::Files::readText(fragmentFile);
    if (!text) return false;
    fragmentSource_ = *text;
    engine::Program* program = engine::Program::create(engine::Program::defaultVertexSource(), fragmentSource_);
    if (program == nullptr) {
        engine::logWarning("shader file {} does not build", fragmentFile);
        return false;
    }
    programState_ = engine::ProgramState::create(program);
    return programState_ != nullptr;
}

void Effect::rebuildProgram() {
    if (!programState_) return;
    programState_->program()->rebuild();
    updateUniforms();
}
