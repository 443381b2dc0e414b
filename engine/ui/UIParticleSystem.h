// Particles drawn by the interface (reward bursts, sparkles on a card):
// emitted over time and in bursts from a point, a ring or the edge of a
// rectangle, simulated in game time in the widget's own UI units and drawn
// as textured quads at the widget's depth, so they sit among the views.
//
// States as the scene's particle systems: Play() starts a cycle; Stop() ends
// emission and the system stays "playing" until its last particle dies.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class Texture;

enum class UIParticleShape { Point, Ring, Edge };

class UIParticleSystem : public UIWidget {
public:
    struct Particle {
        Vector2 position{0.f};  // UI units from the widget's centre
        Vector2 velocity{0.f};
        float age = 0.f, lifetime = 1.f;
        float size = 10.f;
        float angle = 0.f, spin = 0.f;  // degrees, degrees a second
        Color color;
    };

    float duration = 1.f;          // seconds of one emission cycle
    bool loop = false;
    float startDelay = 0.f;        // seconds before the first cycle starts
    MinMax startLifetime{1.f};     // seconds
    MinMax startSpeed{200.f};      // UI units a second
    MinMax startSize{24.f};        // UI units
    MinMax startRotation{0.f};     // degrees
    MinMax rotationSpeed{0.f};     // degrees a second
    Color startColor = Color::white();
    Color startColorMax = Color::white();
    bool randomStartColor = false;
    float gravity = 0.f;           // UI units a second², downwards
    float drag = 0.f;              // share of the speed lost a second (0..5)
    float rateOverTime = 0.f;      // particles a second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;
    bool playOnAwake = true;
    // Emission: from the centre; from a ring of `shapeRadius`; or from the
    // edge of the widget's own rectangle (then moving outwards).
    UIParticleShape shape = UIParticleShape::Point;
    float shapeRadius = 0.f;
    // Directions: within `shapeAngle` degrees either side of `direction` (0 = up).
    float direction = 0.f;
    float shapeAngle = 180.f;
    ColorGradient colorOverLifetime;
    Curve sizeOverLifetime;
    // "Destroy": the object goes once the system has stopped.
    ParticleStopAction stopAction = ParticleStopAction::None;

    void SetTexture(const std::string& path);
    std::shared_ptr<Texture> mainTexture() const override { return texture_; }

    void Play();
    void Stop(bool clear = false);
    void Emit(int count);
    void Simulate(float dt);
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return (int)particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void Update() override;
    void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override;

    // Widget fields, the names above ("startLifetime" and the other ranges:
    // a number or [min, max]; "startColor": a colour or [colour, colour];
    // "shape": "Point"|"Ring"|"Edge"; "bursts": [{"time", "count"}];
    // "colorOverLifetime": [[t, r, g, b, a], ...]; "sizeOverLifetime":
    // [[t, v], ...]; "stopAction": "None"|"Destroy"), and "texture".
    void ReadFields(const FieldReader& fields) override;

private:
    void EmitOne();
    float Pick(const MinMax& m);
    std::vector<Particle> particles_;
    std::shared_ptr<Texture> texture_;
    std::minstd_rand draws_;  // its own sequence: an effect never shifts the game's draws
    bool playing_ = false, emitting_ = false;
    float time_ = 0.f, delay_ = 0.f, rateDebt_ = 0.f;
    size_t nextBurst_ = 0;
};

}  // namespace engine
