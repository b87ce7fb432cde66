/// A shader effect: a program made from the engine's standard vertex shader and a fragment shader file, with
/// the uniform values of one user. The effect survives a lost GL context: it rebuilds its program from the kept
/// fragment text when the program returns to the foreground.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/object.h"

namespace engine {
class CustomListener;
class ProgramState;
}  // namespace engine

class EffectSprite;

class Effect : public engine::Object {
public:
    ~Effect() override;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    /// Fits the effect to the sprite that draws with it; plain effects need nothing of it.
    virtual void setTarget(EffectSprite* sprite);
    /// Null when the shader file was missing or did not build.
    engine::ProgramState* getGLProgramState() const { return programState_.get(); }

protected:
    Effect();
    /// Reads the fragment shader file and builds the program; false when no program could be made.
    bool initGLProgramState(std::string_view fragmentFile);
    /// After the program was rebuilt; effects send their uniforms again here.
    virtual void updateUniforms() {}

private:
    void rebuildProgram();

    engine::Ref<engine::ProgramState> programState_;
    std::string fragmentSource_;
    engine::Ref<engine::CustomListener> foregroundListener_;
};
