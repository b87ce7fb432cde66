/// Particle effects: an emitter that sends out textured quads which move, grow or shrink and change colour over
/// their life. Loaded from a particle file, a property list of ours:
///
///   <plist version="1.0"><dict>
///     <key>maxParticles</key><integer>60</integer>        live particles at most
///     <key>duration</key><real>-1</real>                  seconds of emission; -1 emits until stopped
///     <key>emissionRate</key><real>30</real>              particles a second (default maxParticles / life)
///     <key>life</key><real>1.5</real>  <key>lifeVariance</key><real>0.5</real>          seconds
///     <key>speed</key><real>80</real>  <key>speedVariance</key><real>20</real>          points a second
///     <key>angle</key><real>90</real>  <key>angleVariance</key><real>30</real>          degrees, 0 right, 90 up
///     <key>gravityX</key><real>0</real>  <key>gravityY</key><real>-40</real>           points a second squared
///     <key>positionVarianceX</key><real>10</real>  <key>positionVarianceY</key><real>0</real>
///     <key>startSize</key><real>16</real>  <key>startSizeVariance</key><real>4</real>  points
///     <key>endSize</key><real>4</real>  <key>endSizeVariance</key><real>0</real>       (-1: keeps its start size)
///     <key>startColor</key><string>#ffcc00ff</string>  <key>startColorVariance</key><string>#00000000</string>
///     <key>endColor</key><string>#ff000000</string>  <key>endColorVariance</key><string>#00000000</string>
///     <key>textureFileName</key><string>spark.png</string>  beside the particle file; none draws squares
///     <key>additive</key><false/>                         adds light instead of covering
///     <key>positionType</key><string>free</string>        "free": particles stay where they were emitted in
///                                                         the world; "relative": they move with the emitter
///   </dict></plist>
///
/// Every key may be left out. Variances are spreads either way (value ± variance). Randomness comes from the
/// system's own generator, seeded per system, so a run can be repeated.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

struct ParticleConfig {
    int maxParticles = 50;
    float duration = -1;
    float emissionRate = 0;  // 0: maxParticles / life
    float life = 1, lifeVariance = 0;
    float speed = 50, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    Vec2 gravity;
    Vec2 positionVariance;
    float startSize = 8, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;
    Color4B startColor{255, 255, 255, 255}, startColorVariance{0, 0, 0, 0};
    Color4B endColor{255, 255, 255, 0}, endColorVariance{0, 0, 0, 0};
    std::string texture;  // as found through the search path
    bool additive = false;
    bool freePositions = true;
};

class ParticleSystem : public Node {
public:
    /// Null with one log line naming the file when it is missing or corrupt.
    static ParticleSystem* create(std::string_view file);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    /// Reads a particle file; false with one log line naming it.
    static bool readConfig(std::string_view file, ParticleConfig& out);
    ParticleSystem();
    ~ParticleSystem() override;

    void setConfig(const ParticleConfig& config);
    const ParticleConfig& config() const { return config_; }
    void setTexture(Texture* texture);
    /// Starts emitting afresh, dropping the live particles.
    void resetSystem();
    /// Stops emitting; live particles run out their life.
    void stopSystem();
    bool isActive() const { return active_; }
    std::size_t particleCount() const { return live_; }
    /// Removes the system from its parent once it has stopped and its last particle is gone.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    void seed(std::uint32_t value) { random_.seed(value); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;
    std::string inspectPicture() const override { return config_.texture; }

private:
    struct Particle {
        Vec2 position;  // world or local points, as the position type says
        Vec2 velocity;
        float size, sizeDelta;
        float color[4], colorDelta[4];  // 0..1, straight alpha
        float life;
    };
    float spread(float value, float variance);
    void emit(const Affine& world);

    ParticleConfig config_;
    Ref<Texture> texture_;
    std::vector<Particle> particles_;  // the first `live_` are alive
    std::vector<Quad> quads_;
    std::size_t live_ = 0;
    float elapsed_ = 0;
    float emitCredit_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    std::minstd_rand random_{1};
};

}  // namespace engine
