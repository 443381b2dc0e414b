// Interface particles: emission, simulation and quads.
#include "engine/ui/UIParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Runs a small particle simulation inside a widget and draws each particle as a textured quad.
// Update advances Simulate by the frame time; it emits by rate and by bursts, moves the particles
// and removes the expired ones, and OnFill turns those left into vertices. playing_ says that
// there is something to simulate, emitting_ that new particles are still due, so a system can go
// on playing after emission ends. Directions are in degrees, with 0 pointing up and 90 to the
// right.
constexpr float kDegToRad = 0.017453292519943295f;
// a typo in a template must not allocate millions
constexpr int kParticleLimit = 2000;

// The counter is shared by all systems, so those woken one after another normally get different
// random sequences. It starts from the same value in each run.
uint32_t NextSeed() {
    static uint32_t counter = 0x2545F491u;
    counter = counter * 1664525u + 1013904223u;
    return counter | 1u;
}

}  // namespace

void UIParticleSystem::SetTexture(const std::string& path) {
    texture_ = path.empty() ? ParticleSystem::DefaultSprite() : Texture::LoadOrPlaceholder(path);
    MarkAsChanged();
}

// An equal or reversed range yields min, which also keeps the distribution from getting bounds in
// the wrong order.
float UIParticleSystem::Pick(const MinMax& m) {
    if (m.max <= m.min) return m.min;
    std::uniform_real_distribution<float> d(m.min, m.max);
    return d(draws_);
}

void UIParticleSystem::Awake() {
    UIWidget::Awake();
    draws_.seed(NextSeed());
    if (!texture_) texture_ = ParticleSystem::DefaultSprite();
    if (playOnAwake) Play();
}

// Restarts the clock, the delay and the bursts, but particles still alive are kept.
void UIParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    time_ = 0.f;
    delay_ = startDelay;
    rateDebt_ = 0.f;
    nextBurst_ = 0;
}

// Without clear, live particles finish their lives: playing_ stays true until Simulate finds none
// left.
void UIParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    if (particles_.empty()) playing_ = false;
    MarkAsChanged();
}

// Sets playing_ but not emitting_, so on a stopped system the emitted particles live out their
// time and nothing follows them.
void UIParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    if (count > 0) playing_ = true;
}

void UIParticleSystem::EmitOne() {
    // At the limit a new particle is dropped and no older one makes way. A negative maxParticles
    // counts as 0.
    if ((int)particles_.size() >= std::clamp(maxParticles, 0, kParticleLimit)) return;
    Particle p;
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    // Spreads shapeAngle to both sides: direction 0 with an angle of 30 gives -30 to 30.
    float dirDeg = direction + (unit(draws_) * 2.f - 1.f) * shapeAngle;
    if (shape == UIParticleShape::Ring) {
        const float a = unit(draws_) * 360.f * kDegToRad;
        p.position = Vector2(std::sin(a), std::cos(a)) * shapeRadius;
        dirDeg = a / kDegToRad;  // outwards from the ring
    } else if (shape == UIParticleShape::Edge) {
        // a point on the rectangle's edge, chosen by length, moving out from it
        const float w = (float)width(), h = (float)height();
        // s is a distance along the outline, clockwise from the top left corner, and each test
        // subtracts the side already passed. For 100 by 50, s = 120 leaves 20 on the right side,
        // so the particle starts at (50, 5) and heads right.
        float s = unit(draws_) * 2.f * (w + h);
        if (s < w) p.position = Vector2(s - w * 0.5f, h * 0.5f), dirDeg = 0.f;
        else if ((s -= w) < h) p.position = Vector2(w * 0.5f, h * 0.5f - s), dirDeg = 90.f;
        else if ((s -= h) < w) p.position = Vector2(w * 0.5f - s, -h * 0.5f), dirDeg = 180.f;
        else p.position = Vector2(-w * 0.5f, -h * 0.5f + (s - w)), dirDeg = 270.f;
        // Each side replaced the direction chosen above, so the spread has to be added again.
        dirDeg += (unit(draws_) * 2.f - 1.f) * shapeAngle;
    }
    const float speed = Pick(startSpeed);
    p.velocity = Vector2(std::sin(dirDeg * kDegToRad), std::cos(dirDeg * kDegToRad)) * speed;
    // The lower bound also keeps OnFill from dividing by a zero lifetime.
    p.lifetime = std::max(0.01f, Pick(startLifetime));
    p.size = Pick(startSize);
    p.angle = Pick(startRotation);
    p.spin = Pick(rotationSpeed);
    if (randomStartColor) {
        // One random number serves all four channels, so the colour lies on the straight blend
        // between the two ends.
        const float t = unit(draws_);
        p.color = Color(startColor.r + (startColorMax.r - startColor.r) * t,
                        startColor.g + (startColorMax.g - startColor.g) * t,
                        startColor.b + (startColorMax.b - startColor.b) * t,
                        startColor.a + (startColorMax.a - startColor.a) * t);
    } else {
        p.color = startColor;
    }
    particles_.push_back(p);
}

void UIParticleSystem::Simulate(float dt) {
    if (!playing_) return;
    if (delay_ > 0.f) {
        delay_ -= dt;
        if (delay_ > 0.f) return;
        // Only the time beyond the delay is simulated: 0.05 of delay left and a step of 0.08 give
        // 0.03.
        dt = -delay_;
        delay_ = 0.f;
    }
    if (emitting_) {
        time_ += dt;
        rateDebt_ += rateOverTime * dt;
        // The fraction is carried over to the next frame. At 10 per second and steps of 0.016 the
        // debt grows by 0.16, so the seventh step emits one and keeps 0.12; without the carry
        // nothing would ever be emitted.
        const int n = (int)rateDebt_;
        rateDebt_ -= n;
        for (int i = 0; i < n; ++i) EmitOne();
        // The minimum lets the loop below end even for a duration of 0, since each turn must take
        // some time off.
        const float cycle = std::max(duration, 0.01f);
        // a frame may cross the end of a cycle: its bursts fire, then the next cycle's
        for (;;) {
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(time_, cycle)) Emit(bursts[nextBurst_++].count);
            if (time_ < cycle) break;
            if (!loop) {
                emitting_ = false;
                break;
            }
            // The remainder starts the next cycle: 2.1 in a cycle of 2 leaves 0.1, and bursts due
            // by then fire on the next turn. Bursts timed after the cycle's end never fire.
            time_ -= cycle;
            nextBurst_ = 0;
        }
    }
    // Stops at 0 so that a long step cannot reverse the motion: drag 5 over 0.3 seconds would give
    // -0.5.
    const float keep = std::max(0.f, 1.f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Update compares playing_ before and after this call to notice the end.
    if (!emitting_ && particles_.empty()) playing_ = false;
    MarkAsChanged();
}

void UIParticleSystem::Update() {
    // Only a system that was playing and ends in this step destroys its object, so one that has
    // not started yet is left alone.
    const bool was = playing_;
    Simulate(Time::deltaTime());
    if (was && !playing_ && stopAction == ParticleStopAction::Destroy) Destroy(gameObject());
}

void UIParticleSystem::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
    const float alpha = finalAlpha();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        Color c = p.color;
        if (!colorOverLifetime.keys.empty()) {
            const Color k = colorOverLifetime.Evaluate(t);
            c = Color(c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a);
        }
        c = Color(c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a * alpha);
        // Nearly invisible or sizeless particles are skipped before anything is appended, so the
        // three arrays stay at four entries per quad.
        if (c.a <= 0.002f) continue;
        float half = p.size * 0.5f;
        if (!sizeOverLifetime.keys.empty()) half *= sizeOverLifetime.Evaluate(t);
        if (half <= 0.f) continue;
        // Half the size is already multiplied into both terms, so the corners need only sums.
        // Positive angles turn counter-clockwise, unlike emission directions.
        const float a = p.angle * kDegToRad, cs = std::cos(a) * half, sn = std::sin(a) * half;
        // corners (left, bottom), (left, top), (right, top), (right, bottom), turned by the angle
        const Vector2 corner[4] = {{-cs + sn, -sn - cs}, {-cs - sn, -sn + cs}, {cs - sn, sn + cs}, {cs + sn, sn - cs}};
        for (const Vector2& k : corner) verts.emplace_back(p.position.x + k.x, p.position.y + k.y, 0.f);
        uvs.emplace_back(0.f, 0.f);
        uvs.emplace_back(0.f, 1.f);
        uvs.emplace_back(1.f, 1.f);
        uvs.emplace_back(1.f, 0.f);
        cols.insert(cols.end(), 4, c);
    }
}

void UIParticleSystem::ReadFields(const FieldReader& f) {
    UIWidget::ReadFields(f);
    f.Read("duration", duration);
    f.Read("loop", loop);
    f.Read("startDelay", startDelay);
    ReadMinMax(f, "startLifetime", startLifetime);
    ReadMinMax(f, "startSpeed", startSpeed);
    ReadMinMax(f, "startSize", startSize);
    ReadMinMax(f, "startRotation", startRotation);
    ReadMinMax(f, "rotationSpeed", rotationSpeed);
    if (f.Has("startColor")) {
        const auto& j = f.raw()["startColor"];
        Color a, b;
        // A single colour is tried first, then a pair to pick between. Anything else leaves the
        // current colours as they are.
        if (JsonColor(j, a)) {
            startColor = startColorMax = a;
            randomStartColor = false;
        } else if (j.is_array() && j.size() == 2 && JsonColor(j[0], a) && JsonColor(j[1], b)) {
            startColor = a;
            startColorMax = b;
            randomStartColor = true;
        }
    }
    f.Read("gravity", gravity);
    f.Read("drag", drag);
    drag = std::clamp(drag, 0.f, 5.f);
    f.Read("rateOverTime", rateOverTime);
    f.Read("maxParticles", maxParticles);
    f.Read("playOnAwake", playOnAwake);
    f.Read("shapeRadius", shapeRadius);
    f.Read("shapeAngle", shapeAngle);
    f.Read("direction", direction);
    std::string s;
    // Unknown names fall back to Point here and to None for stopAction below.
    if (f.Read("shape", s)) shape = s == "Ring" ? UIParticleShape::Ring : s == "Edge" ? UIParticleShape::Edge : UIParticleShape::Point;
    if (f.Read("stopAction", s)) stopAction = s == "Destroy" ? ParticleStopAction::Destroy : ParticleStopAction::None;
    if (f.Has("bursts") && f.raw()["bursts"].is_array()) {
        // A given list replaces the old one; entries that are not objects or have no positive
        // count are left out.
        bursts.clear();
        for (const auto& b : f.raw()["bursts"]) {
            if (!b.is_object()) continue;
            ParticleBurst burst;
            burst.time = b.value("time", 0.f);
            burst.count = std::clamp(b.value("count", 0), 0, kParticleLimit);
            if (burst.count > 0) bursts.push_back(burst);
        }
        // Simulate steps through the bursts with one index and stops at the first not yet due, so
        // they must be in time order.
        std::sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    }
    if (f.Has("colorOverLifetime") && f.raw()["colorOverLifetime"].is_array()) {
        colorOverLifetime.keys.clear();
        for (const auto& k : f.raw()["colorOverLifetime"]) {
            // A key is the life fraction followed by four colour channels; malformed ones are
            // skipped singly.
            if (!k.is_array() || k.size() != 5 || !k[0].is_number()) continue;
            Color c;
            if (JsonColor(nlohmann::json{k[1], k[2], k[3], k[4]}, c)) colorOverLifetime.keys.emplace_back(k[0].get<float>(), c);
        }
    }
    if (f.Has("sizeOverLifetime") && f.raw()["sizeOverLifetime"].is_array()) {
        sizeOverLifetime.keys.clear();
        for (const auto& k : f.raw()["sizeOverLifetime"])
            if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                sizeOverLifetime.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
    }
    if (f.Read("texture", s)) SetTexture(s);
}

}  // namespace engine
