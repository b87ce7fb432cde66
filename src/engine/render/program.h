/// Shader programs with named uniforms. A program state holds uniform values for one user of a program and sets
/// them when it is drawn. Programs are rebuilt from their kept sources after the GL context is lost.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/object.h"

namespace engine {

class Texture;

/// Vertex attributes are a_position (vec2), a_color (vec4, normalised bytes) and a_texCoord (vec2); the
/// projection comes as u_projection and the texture as u_texture.
class Program : public Object {
public:
    /// Built-in programs.
    static Program* textured();   // colour times texture
    static Program* alphaMask();  // colour with the texture's alpha (text)
    static Program* colored();    // colour alone
    /// Compiles and links; logs the compiler's message and answers null on failure.
    static Program* create(std::string_view vertexSource, std::string_view fragmentSource);
    /// The default vertex shader with a fragment shader file from the assets.
    static Program* fromFragmentFile(std::string_view file);
    /// Text of the default vertex shader, for programs that supply only a fragment shader.
    static const char* defaultVertexSource();
    ~Program() override;

    std::uint32_t glName() const { return name_; }
    int uniformLocation(std::string_view name) const;
    /// Compiles again from the kept sources (after the context was lost).
    bool rebuild();
    /// Rebuilds every live program; done on the foreground event and when a new context is attached.
    static void rebuildAll();
    /// Where the renderer binds the vertex attributes, and the locations of the two standard uniforms.
    static constexpr unsigned kPositionAttribute = 0;
    static constexpr unsigned kColorAttribute = 1;
    static constexpr unsigned kTexCoordAttribute = 2;
    int projectionLocation() const { return projectionLocation_; }
    int textureLocation() const { return textureLocation_; }

    Program() = default;

private:
    bool build();
    static void watchForeground();
    std::string vertex_;
    std::string fragment_;
    std::uint32_t name_ = 0;
    std::uint32_t generation_ = 0;  // of the context that gave the name
    int projectionLocation_ = -1;
    int textureLocation_ = -1;
    mutable std::map<std::string, int, std::less<>> locations_;
};

class ProgramState : public Object {
public:
    using Value = std::variant<int, float, std::array<float, 2>, std::array<float, 3>, std::array<float, 4>>;
    static ProgramState* create(Program* program);
    Program* program() const { return program_.get(); }
    void setUniform(std::string_view name, Value value);
    void setUniform(std::string_view name, float x, float y) { setUniform(name, std::array<float, 2>{x, y}); }
    void setUniform(std::string_view name, float x, float y, float z, float w) {
        setUniform(name, std::array<float, 4>{x, y, z, w});
    }
    /// Sets the program's uniforms from the kept values; the renderer calls it before drawing.
    void apply() const;
    /// Identifies states whose uniforms are equal, so that their quads may share a batch.
    std::uint64_t version() const { return version_; }

    explicit ProgramState(Program* program) : program_(program) {}

private:
    Ref<Program> program_;
    std::map<std::string, Value, std::less<>> uniforms_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
