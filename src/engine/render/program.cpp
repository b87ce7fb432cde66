/*
 * Builds GLES 2.0 programs, keeps their sources so they can be built again in a new context, and
 * stores uniform values per user. A program that builds is entered in a shared list, and one
 * foreground listener rebuilds everything in that list. Each GL name is paired with the context
 * generation that gave it, which decides whether it may still be deleted. A program state keeps
 * its values on the CPU side and sends them through the program's cached locations when applied.
 */
#include "engine/render/program.h"

#include <algorithm>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/base/asset_misses.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// The attribute and uniform names must match those that `build` binds and looks up. Fragment
// shaders paired with this one receive their input through `v_color` and `v_texCoord`.
constexpr const char* kDefaultVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kTexturedFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Scales all four channels by the texture's alpha, so a premultiplied colour stays premultiplied.
constexpr const char* kAlphaMaskFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord).a;
}
)";

// Has no sampler, so the texture location of this program is -1, which GL ignores when a uniform
// is set.
constexpr const char* kColoredFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

/// Every live program, so that all of them can be rebuilt when the context comes back.
std::vector<Program*>& livePrograms() {
    // Never destroyed: programs held by other statics die at exit in no particular order and still look here.
    static auto& programs = *new std::vector<Program*>;
    return programs;
}

// A weak reference: once the listener is gone it reads as empty, and the next successful `create`
// registers a new one.
Weak<CustomListener>& foregroundListener() {
    static Weak<CustomListener> listener;
    return listener;
}

/// Holds a built-in program for the life of the process.
Program* builtIn(Ref<Program>& slot, const char* fragment) {
    // A failed build leaves the slot empty, so the next request tries again.
    if (!slot) slot = Program::create(kDefaultVertex, fragment);
    return slot.get();
}

Ref<Program> gTextured;
Ref<Program> gAlphaMask;
Ref<Program> gColored;

// Answers 0 on failure, a name GL does not give to a shader.
GLuint compile(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // Starts as false so that a status query that writes nothing counts as a failure.
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating null and is 0 when there is no log, hence
        // the minimum of one byte. Logging through `c_str` stops at that null.
        std::string message(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        logError("shader does not compile: {}", message.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

void Program::watchForeground() {
    if (foregroundListener()) return;
    foregroundListener() =
        Director::instance().events().addCustomListener(kForegroundEvent, [](CustomEvent*) { rebuildAll(); });
}

// `rebuild` neither adds nor removes list entries, which this loop depends on. A program that
// fails to build stays listed and is tried again next time.
void Program::rebuildAll() {
    for (Program* program : livePrograms())
        program->rebuild();
}

Program* Program::textured() {
    return builtIn(gTextured, kTexturedFragment);
}
Program* Program::alphaMask() {
    return builtIn(gAlphaMask, kAlphaMaskFragment);
}
Program* Program::colored() {
    return builtIn(gColored, kColoredFragment);
}

Program* Program::create(std::string_view vertexSource, std::string_view fragmentSource) {
    Ref<Program> program = make<Program>();
    program->vertex_ = vertexSource;
    program->fragment_ = fragmentSource;
    if (!program->build()) return nullptr;
    // Entered after a successful build, so failed programs are not in the list that gets rebuilt.
    livePrograms().push_back(program.get());
    watchForeground();
    return program.get();
}

Program* Program::fromFragmentFile(std::string_view file) {
    if (!Files::exists(file)) {
        reportMissingAsset(AssetKind::Shader, file, fmt::format("shader file missing: {}", file));
        return nullptr;
    }
    const auto text = Files::readText(file);
    if (!text) return nullptr;
    Program* program = create(kDefaultVertex, *text);
    // The compile and link messages do not know the file, so its name is logged here.
    if (program == nullptr) logWarning("shader file {} does not build", file);
    return program;
}

const char* Program::defaultVertexSource() {
    return kDefaultVertex;
}

Program::~Program() {
    auto& programs = livePrograms();
    // The list holds plain pointers, so the entry must go before the object does.
    programs.erase(std::remove(programs.begin(), programs.end(), this), programs.end());
    // A name from an earlier generation went away with its context. The same number may now belong
    // to another program, which deleting it would destroy.
    if (name_ != 0 && generation_ == glContextGeneration()) glDeleteProgram(name_);
}

// Caches -1 for unknown names too, so a uniform the shader lacks is asked for once per build. The
// string is copied because GL needs a terminating null, which a view may lack.
int Program::uniformLocation(std::string_view name) const {
    const auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    const int location = glGetUniformLocation(name_, std::string(name).c_str());
    locations_.emplace(std::string(name), location);
    return location;
}

// The name is cleared first so that a failed build leaves 0 instead of a stale name. Cached
// locations belong to the old link and must go as well. Uniform values do not carry over; a
// program state sends its own again in `apply`.
bool Program::rebuild() {
    if (name_ != 0 && generation_ == glContextGeneration()) glDeleteProgram(name_);
    name_ = 0;
    locations_.clear();
    return build();
}

bool Program::build() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_);
    // Both shaders are compiled before this check, so errors in either one reach the log in a
    // single attempt.
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect at link time, so they must come before it. Fixed slots let
    // the renderer use the same vertex setup for every program.
    glBindAttribLocation(program, kPositionAttribute, "a_position");
    glBindAttribLocation(program, kColorAttribute, "a_color");
    glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    glLinkProgram(program);
    // GL keeps attached shaders until the program itself is deleted, so this merely gives up our
    // hold on them, whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string message(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, message.data());
        logError("shader program does not link: {}", message.c_str());
        glDeleteProgram(program);
        return false;
    }
    name_ = program;
    generation_ = glContextGeneration();
    // Either location is -1 when the linked program does not use that uniform.
    projectionLocation_ = glGetUniformLocation(program, "u_projection");
    textureLocation_ = glGetUniformLocation(program, "u_texture");
    return true;
}

// Passes null through, so the result of a failed program load can be handed in directly.
ProgramState* ProgramState::create(Program* program) {
    if (program == nullptr) return nullptr;
    return make<ProgramState>(program);
}

void ProgramState::setUniform(std::string_view name, Value value) {
    const auto found = uniforms_.find(name);
    // An equal value costs no flush and no new version. The comparison includes the type, so int 1
    // and float 1 count as different.
    if (found != uniforms_.end() && found->second == value) return;
    // Quads already waiting with this state must go out with the values they were drawn with.
    Director::instance().renderer().flushIfUsing(this);
    if (found != uniforms_.end()) {
        found->second = value;
    } else {
        uniforms_.emplace(std::string(name), value);
    }
    ++version_;
}

// The program must already be in use, since the `glUniform` calls write to the current one.
void ProgramState::apply() const {
    for (const auto& [name, value] : uniforms_) {
        const int location = program_->uniformLocation(name);
        // The shader may not use this name, or its compiler may have dropped it; the value stays
        // stored.
        if (location < 0) continue;
        // The stored type picks the GL call, so it must match the shader's declaration: a sampler
        // needs an int, and a float uniform needs a float.
        struct Setter {
            int at;
            void operator()(int v) const { glUniform1i(at, v); }
            void operator()(float v) const { glUniform1f(at, v); }
            void operator()(const std::array<float, 2>& v) const { glUniform2fv(at, 1, v.data()); }
            void operator()(const std::array<float, 3>& v) const { glUniform3fv(at, 1, v.data()); }
            void operator()(const std::array<float, 4>& v) const { glUniform4fv(at, 1, v.data()); }
        };
        std::visit(Setter{location}, value);
    }
}

}  // namespace engine
