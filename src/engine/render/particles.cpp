/*
 * Reads emitter settings from a property list, then simulates and draws the particles they
 * describe. Setting a config sizes two arrays to the particle limit, and the live particles stay
 * packed at the front of the first. Each update turns saved-up emission credit into new particles,
 * then ages and moves the live ones and fills the gap of each dead one from the end. Drawing turns
 * that live range into quads and hands them over in one call. Updates run between entering and
 * leaving the scene.
 */
#include "engine/render/particles.h"

#include <filesystem>
#include <numbers>

#include "engine/base/asset_misses.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/render/property_list.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

constexpr float kFull = 255.0f;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180;

// An empty string skips the parser and keeps the fallback.
Color4B colorOf(const PlistValue& root, std::string_view key, Color4B fallback) {
    Color4B color = fallback;
    const std::string text = root.string(key);
    if (!text.empty()) parseColor(text.c_str(), color);
    return color;
}

}  // namespace

// Values gather in a local config whose defaults serve as the fallbacks, and `out` is written at
// the very end, so a failed read leaves the caller's config as it was.
bool ParticleSystem::readConfig(std::string_view file, ParticleConfig& out) {
    if (!Files::exists(file)) {
        reportMissingAsset(AssetKind::Particles, file, fmt::format("particle file missing: {}", file));
        return false;
    }
    const auto text = Files::readText(file);
    if (!text) return false;
    const auto parsed = parsePropertyList(*text);
    if (!parsed.root) {
        logWarning("particle file {} is corrupt: {}", file, parsed.error);
        return false;
    }
    const PlistValue& p = *parsed.root;
    ParticleConfig c;
    c.maxParticles = static_cast<int>(p.number("maxParticles", static_cast<float>(c.maxParticles)));
    c.duration = p.number("duration", c.duration);
    c.emissionRate = p.number("emissionRate", c.emissionRate);
    c.life = p.number("life", c.life);
    c.lifeVariance = p.number("lifeVariance", c.lifeVariance);
    c.speed = p.number("speed", c.speed);
    c.speedVariance = p.number("speedVariance", c.speedVariance);
    c.angle = p.number("angle", c.angle);
    c.angleVariance = p.number("angleVariance", c.angleVariance);
    c.gravity = {p.number("gravityX", 0), p.number("gravityY", 0)};
    c.positionVariance = {p.number("positionVarianceX", 0), p.number("positionVarianceY", 0)};
    c.startSize = p.number("startSize", c.startSize);
    c.startSizeVariance = p.number("startSizeVariance", c.startSizeVariance);
    c.endSize = p.number("endSize", c.endSize);
    c.endSizeVariance = p.number("endSizeVariance", c.endSizeVariance);
    c.startColor = colorOf(p, "startColor", c.startColor);
    c.startColorVariance = colorOf(p, "startColorVariance", c.startColorVariance);
    c.endColor = colorOf(p, "endColor", c.endColor);
    c.endColorVariance = colorOf(p, "endColorVariance", c.endColorVariance);
    c.additive = p.boolean("additive", false);
    // Any text other than "relative", a misspelling included, gives free positions.
    c.freePositions = p.string("positionType", "free") != "relative";
    const std::string picture = p.string("textureFileName");
    if (!picture.empty()) {
        // The picture is looked up beside the particle file: "fx/fire.plist" with "spark.png"
        // gives "fx/spark.png", while a file without a folder leaves the name unchanged.
        const auto folder = std::filesystem::path(file).parent_path();
        c.texture = folder.empty() ? picture : (folder / picture).generic_string();
    }
    // `update` divides by the life when no emission rate is given, and emitting needs at least one
    // slot.
    if (c.maxParticles <= 0 || c.life <= 0) {
        logWarning("particle file {} has no room or no life for particles", file);
        return false;
    }
    out = std::move(c);
    return true;
}

ParticleSystem* ParticleSystem::create(std::string_view file) {
    ParticleConfig config;
    if (!readConfig(file, config)) return nullptr;
    return createWithConfig(config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* system = make<ParticleSystem>();
    system->setConfig(config);
    return system;
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setConfig(const ParticleConfig& config) {
    config_ = config;
    config_.maxParticles = std::max(config_.maxParticles, 1);
    // All storage up front: a running effect allocates nothing.
    particles_.assign(static_cast<std::size_t>(config_.maxParticles), Particle{});
    quads_.assign(static_cast<std::size_t>(config_.maxParticles), Quad{});
    // Replaces a texture given earlier through `setTexture`; call that after the config to
    // override it.
    texture_ = config_.texture.empty() ? nullptr : Director::instance().textures().get(config_.texture);
    resetSystem();
}

void ParticleSystem::setTexture(Texture* texture) {
    texture_ = texture;
}

// Old particles stay in the array, but with a live count of zero they are neither moved nor drawn,
// and `emit` overwrites them. The random generator is not reseeded, so a restart continues its
// sequence; call `seed` as well to repeat a run.
void ParticleSystem::resetSystem() {
    live_ = 0;
    elapsed_ = 0;
    emitCredit_ = 0;
    active_ = true;
}

void ParticleSystem::stopSystem() {
    active_ = false;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Value 80 with variance 20 lands between 60 and 100. A zero variance draws no random number, so
// giving a property its first variance shifts the numbers that all later draws receive.
float ParticleSystem::spread(float value, float variance) {
    if (variance == 0) return value;
    std::uniform_real_distribution<float> unit(-1, 1);
    return value + variance * unit(random_);
}

// The caller must make sure that a slot is free, as the index is not checked here. Reordering the
// statements that call `spread` changes what a given seed produces.
void ParticleSystem::emit(const Affine& world) {
    Particle& p = particles_[live_++];
    const Vec2 start(spread(0, config_.positionVariance.x), spread(0, config_.positionVariance.y));
    p.position = config_.freePositions ? world.apply(start) : start;
    const float angle = spread(config_.angle, config_.angleVariance) * kDegreesToRadians;
    const float speed = spread(config_.speed, config_.speedVariance);
    // The emitter's transform is not applied to the velocity, so turning the node does not turn
    // the direction of free particles.
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps the divisions by life below finite when the variance reaches the whole life.
    p.life = std::max(spread(config_.life, config_.lifeVariance), 0.001f);
    p.size = std::max(spread(config_.startSize, config_.startSizeVariance), 0.0f);
    // A negative end size takes the particle's own start size, which makes the change zero.
    // Otherwise, going from 16 to 4 points over 1.5 seconds gives -8 points a second.
    const float endSize =
        config_.endSize < 0 ? p.size : std::max(spread(config_.endSize, config_.endSizeVariance), 0.0f);
    p.sizeDelta = (endSize - p.size) / p.life;
    // Member pointers let one loop handle the channels in the order r, g, b, a; `draw` relies on
    // alpha being at index 3.
    const std::uint8_t Color4B::*channels[] = {&Color4B::r, &Color4B::g, &Color4B::b, &Color4B::a};
    for (int i = 0; i < 4; ++i) {
        const auto channel = channels[i];
        // Colour and variance are both scaled to 0..1: a channel of 204 with variance 51 becomes
        // 0.8 ± 0.2, and the clamp holds the result in range.
        const float from = std::clamp(
            spread(config_.startColor.*channel / kFull, config_.startColorVariance.*channel / kFull), 0.0f, 1.0f);
        const float to = std::clamp(
            spread(config_.endColor.*channel / kFull, config_.endColorVariance.*channel / kFull), 0.0f, 1.0f);
        p.color[i] = from;
        p.colorDelta[i] = (to - from) / p.life;
    }
}

void ParticleSystem::update(float dt) {
    if (active_) {
        // The default rate replaces particles about as fast as they die: 60 particles living 1.5
        // seconds need 40 a second.
        const float rate =
            config_.emissionRate > 0 ? config_.emissionRate : static_cast<float>(config_.maxParticles) / config_.life;
        // The credit carries fractions between frames: 30 a second at 60 frames a second adds 0.5
        // a frame, so one particle appears every second frame.
        emitCredit_ += rate * dt;
        const Affine world = toWorldTransform();
        while (emitCredit_ >= 1 && live_ < particles_.size()) {
            emit(world);
            emitCredit_ -= 1;
        }
        // While the array is full, credit would pile up and burst out once slots come free, so at
        // most one particle's worth is kept.
        if (live_ == particles_.size()) emitCredit_ = std::min(emitCredit_, 1.0f);
        elapsed_ += dt;
        // Checked after emitting, so even a duration of zero emits for one update. A negative
        // duration does not end by itself.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }
    // Particles emitted above take this step too. The index stays put after a replacement, so the
    // particle moved into the slot gets its own step. If the dead one was last, it is copied onto
    // itself and the loop ends.
    for (std::size_t i = 0; i < live_;) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            p = particles_[--live_];  // the last takes the place of the dead one
            continue;
        }
        // Velocity changes before position: from rest, gravity -40 over 0.5 seconds gives velocity
        // -20 and a move of -10.
        p.velocity += config_.gravity * dt;
        p.position += p.velocity * dt;
        p.size = std::max(p.size + p.sizeDelta * dt, 0.0f);
        for (int c = 0; c < 4; ++c)
            p.color[c] = std::clamp(p.color[c] + p.colorDelta[c] * dt, 0.0f, 1.0f);
        ++i;
    }
    // Kept last, as the parent may hold the last reference to this system and no member may be
    // touched afterwards.
    if (!active_ && live_ == 0 && autoRemove_) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) {
    (void)flags;
    if (live_ == 0) return;
    // Free particles already hold world points; relative ones go through the emitter's transform.
    const Affine& place = config_.freePositions ? Affine::identity() : transform;
    const float opacity = displayedOpacity() / kFull;
    for (std::size_t i = 0; i < live_; ++i) {
        const Particle& p = particles_[i];
        const float alpha = p.color[3] * opacity;
        // Multiplies by alpha and rounds to a byte: value 0.8 at alpha 0.5 gives 102.
        const auto channel = [alpha](float value) { return static_cast<std::uint8_t>(value * alpha * kFull + 0.5f); };
        // A premultiplied colour with no alpha adds light under the usual blend, so additive systems batch too.
        const Color4B color(channel(p.color[0]), channel(p.color[1]), channel(p.color[2]),
                            config_.additive ? 0 : static_cast<std::uint8_t>(alpha * kFull + 0.5f));
        const float half = p.size / 2;
        const Vec2 tl = place.apply({p.position.x - half, p.position.y + half});
        const Vec2 bl = place.apply({p.position.x - half, p.position.y - half});
        const Vec2 tr = place.apply({p.position.x + half, p.position.y + half});
        const Vec2 br = place.apply({p.position.x + half, p.position.y - half});
        quads_[i] = {
            {tl.x, tl.y, color, 0, 0}, {bl.x, bl.y, color, 0, 1}, {tr.x, tr.y, color, 1, 0}, {br.x, br.y, color, 1, 1}};
    }
    // Passes just the quads filled above; those beyond the live count are left from earlier
    // frames.
    renderer.drawQuads(texture_.get(), nullptr, BlendFunc::kAlphaPremultiplied, {quads_.data(), live_});
}

}  // namespace engine
