// Particle effects (coin sparkles, steam, healing glows): particles emitted
// over time and in bursts from a cone or a sphere, simulated in game time in
// the system's Update, drawn as camera-facing quads with the system's material.
//
// States: Play() starts emitting from the beginning of the duration. Stop()
// ends emission; the system stays "playing" until its last particle dies,
// then it is stopped (a system that never played is stopped too). A system
// without `loop` stops emitting at the end of its duration the same way.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/resources/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Texture;

// A number that is fixed or picked uniformly from [min, max] per particle.
struct MinMax {
    float min = 0.f, max = 0.f;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a plain number is a constant
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Pick() const;
};

// Template readers the particle systems share: a number or [min, max]; a
// colour [r, g, b] or [r, g, b, a]. False (and `out` untouched) otherwise.
bool ReadMinMax(const FieldReader& f, const char* key, MinMax& out);
bool JsonColor(const nlohmann::json& j, Color& out);

// Keys of (time 0..1, value); linear between keys, flat past the ends.
struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;
    Color Evaluate(float t) const;
};
struct Curve {
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float t) const;
};

enum class ParticleShape { Cone, Sphere, Point };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleSimulationSpace { World, Local };

struct ParticleBurst {
    float time = 0.f;  // seconds into the duration
    int count = 0;
};

struct Particle {
    Vector3 position;  // world or local space, as the system simulates
    Vector3 velocity;
    float age = 0.f;
    float lifetime = 1.f;
    float startSize = 1.f;
    Color startColor;
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    static const std::vector<ParticleSystem*>& all();

    // Main module
    float duration = 1.f;          // seconds of one emission cycle
    bool loop = true;
    MinMax startLifetime{1.f};     // seconds
    MinMax startSpeed{2.f};        // world units per second
    MinMax startSize{0.3f};        // world units
    Color startColor = Color::white();
    Color startColorMax = Color::white();  // with randomStartColor, picked between the two
    bool randomStartColor = false;
    float gravityModifier = 0.f;   // times 9.81 units/s^2 downwards
    bool playOnAwake = true;
    int maxParticles = 200;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    ParticleStopAction stopAction = ParticleStopAction::None;

    // Emission
    float rateOverTime = 10.f;     // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape: a cone opens along the transform's forward (+Z); a sphere emits outwards.
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.f;       // cone half-angle, degrees
    float shapeRadius = 0.5f;      // cone base or sphere radius

    // Over lifetime (multiply the start values); empty means unchanged.
    ColorGradient colorOverLifetime;
    Curve sizeOverLifetime;

    // What the quads are drawn with; without one, a soft round sprite blended
    // over the scene. A material without a texture also gets the round sprite.
    std::shared_ptr<Material> material;

    void Play();
    // Ends emission; with clear, the live particles go at once.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now (within maxParticles).
    void Emit(int count);
    // Advances by `dt` seconds of game time (Update does this every frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return (int)particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    // Current colour and size of a particle, over-lifetime modules applied.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // A particle's position in the world.
    Vector3 WorldPositionOf(const Particle& p) const;

    // The round sprite particles use when their material has no texture.
    static std::shared_ptr<Texture> DefaultSprite();
    static std::shared_ptr<Material> DefaultMaterial();

    void Awake() override;
    void Update() override;

    // Template fields: the names above; "startLifetime"/"startSpeed"/"startSize"
    // take a number or [min, max]; "startColor" a colour or [colour, colour];
    // "shape": {"type": "Cone"|"Sphere"|"Point", "angle": 25, "radius": 0.5};
    // "emission": {"rateOverTime": 10, "bursts": [{"time": 0, "count": 30}]}
    // (or "rateOverTime"/"bursts" at the top); "colorOverLifetime":
    // [[t, r, g, b, a], ...] or [{"time": t, "color": [...]}, ...];
    // "sizeOverLifetime": [[t, v], ...]; "simulationSpace": "World"|"Local";
    // "stopAction": "None"|"Disable"|"Destroy"; "material": a path or inline
    // material; "texture": a texture path for the default material.
    void ReadFields(const FieldReader& fields) override;

private:
    void EmitOne();
    void Finish();

    std::vector<Particle> particles_;
    float cycleTime_ = 0.f;
    float emitDebt_ = 0.f;  // fractional particles owed by rateOverTime
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
