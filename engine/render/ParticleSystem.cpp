// Particle emission and simulation. Runs in the system's Update with the game
// clock's delta, so --speed and --fixed-dt runs stay in step with the game.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// Hard cap whatever a template asks for: a typo must not allocate millions.
constexpr int kParticleLimit = 100000;

// Lists the systems currently alive; the constructor adds and the destructor removes, so the raw
// pointers do not outlive their objects.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> r;
    return r;
}

template <class K>
const K* Bracket(const std::vector<K>& keys, float t, float& f) {
    // keys are sorted by time; returns the left key of the span holding t
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        if (t <= keys[i + 1].first) {
            // With keys at 0, 0.5 and 1, t = 0.75 skips the first span and lands in the second,
            // giving f = (0.75 - 0.5) / 0.5 = 0.5. A span too short to divide by takes the right
            // key's value.
            float span = keys[i + 1].first - keys[i].first;
            f = span > 1e-6f ? std::clamp((t - keys[i].first) / span, 0.f, 1.f) : 1.f;
            return &keys[i];
        }
    // Reached with fewer than two keys or with t past the last one; callers then use the last key.
    // A non-null result always has a key after it, which is why they may read k + 1.
    return nullptr;
}

void ReadBursts(const nlohmann::json& j, std::vector<ParticleBurst>& out) {
    if (!j.is_array()) return;
    // A valid array replaces the earlier bursts, so an empty array removes them all; anything else
    // leaves them alone.
    out.clear();
    for (auto& b : j) {
        ParticleBurst burst;
        if (b.is_object()) {
            burst.time = b.value("time", 0.f);
            burst.count = b.value("count", 0);
        } else if (b.is_array() && b.size() == 2 && b[0].is_number() && b[1].is_number()) {
            burst.time = b[0].get<float>();
            burst.count = b[1].get<int>();
        } else {
            continue;
        }
        // Entries without a positive count would emit nothing and are dropped.
        if (burst.count > 0) out.push_back(burst);
    }
}

}  // namespace

bool ReadMinMax(const FieldReader& f, const char* key, MinMax& out) {
    float v;
    if (f.Read(key, v)) {
        out = MinMax(v);
        return true;
    }
    std::vector<float> r;
    if (f.Read(key, r) && r.size() == 2) {
        // The bounds may come in either order: [3, 1] is stored as min 1, max 3, which Pick()
        // relies on.
        out = MinMax(std::min(r[0], r[1]), std::max(r[0], r[1]));
        return true;
    }
    return false;
}

bool JsonColor(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        c[i] = j[i].get<float>();
    }
    // Written only after every element has passed, so a bad entry leaves the caller's colour
    // untouched.
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

// A fixed value is returned without drawing a random number.
float MinMax::Pick() const { return max > min ? Random::Range(min, max) : min; }

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().first) return keys.front().second;
    float f;
    if (auto* k = Bracket(keys, t, f)) return Lerp(k->second, (k + 1)->second, f);
    return keys.back().second;
}

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 1.f;
    if (t <= keys.front().first) return keys.front().second;
    float f;
    if (auto* k = Bracket(keys, t, f)) return math::Lerp(k->second, (k + 1)->second, f);
    return keys.back().second;
}

ParticleSystem::ParticleSystem() { Registry().push_back(this); }

ParticleSystem::~ParticleSystem() {
    auto& r = Registry();
    auto it = std::find(r.rbegin(), r.rend(), this);
    if (it != r.rend()) {
        *it = r.back();
        r.pop_back();
    }
}

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Registry(); }

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    // Calling Play() during emission does not restart the cycle. After emission has ended it does,
    // and particles still alive from before are kept.
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.f;
    emitDebt_ = 0.f;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    // With particles left, the system stays playing and Simulate() finishes it once the last one
    // dies; with none left, it finishes now.
    if (particles_.empty()) Finish();
}

void ParticleSystem::Clear() {
    particles_.clear();
    // While emission continues, an empty system is still playing, so clearing must not trigger the
    // stop action.
    if (!emitting_ && playing_) Finish();
}

void ParticleSystem::Finish() {
    // The old state is saved before the flags are reset, so the stop action runs once per playing
    // period and not for a system that was already stopped.
    bool wasPlaying = playing_;
    playing_ = false;
    emitting_ = false;
    if (!wasPlaying || !gameObject()) return;
    if (stopAction == ParticleStopAction::Destroy) Destroy(gameObject());
    else if (stopAction == ParticleStopAction::Disable) gameObject()->SetActive(false);
}

void ParticleSystem::Emit(int count) {
    // Room turns negative if maxParticles is lowered below the live count; the loop then does
    // nothing. Particles beyond the room are dropped, not queued.
    int room = std::min(maxParticles, kParticleLimit) - (int)particles_.size();
    for (int i = 0; i < std::min(count, room); ++i) EmitOne();
    // Emit() works without Play(): the system counts as playing but not emitting, so Simulate()
    // finishes it when these particles are gone.
    if (count > 0 && !particles_.empty()) playing_ = true;
}

void ParticleSystem::EmitOne() {
    Vector3 pos(0.f), dir(0.f, 0.f, 1.f);
    switch (shape) {
        case ParticleShape::Cone: {
            // The same random disc point sets both the start position and the lean. With an angle
            // of 25, a particle at the rim leans 25 degrees, one halfway out 12.5, and one at the
            // centre goes straight ahead. Sine and cosine keep the direction at unit length, so
            // startSpeed alone sets the speed.
            Vector2 d = Random::insideUnitCircle();
            float r = glm::length(d);
            pos = Vector3(d * shapeRadius, 0.f);
            // the further from the axis, the more the direction leans out
            float lean = r * std::clamp(shapeAngle, 0.f, 90.f) * math::Deg2Rad;
            Vector2 out = r > 1e-6f ? d / r : Vector2(0.f);
            dir = Vector3(out * std::sin(lean), std::cos(lean));
            break;
        }
        case ParticleShape::Sphere: {
            // Particles start anywhere inside the sphere, not just on its surface, and fly away
            // from its centre. A sample too close to the centre has no usable direction and goes
            // up instead.
            Vector3 s = Random::insideUnitSphere();
            float l = glm::length(s);
            dir = l > 1e-6f ? s / l : Vector3(0, 1, 0);
            pos = s * shapeRadius;
            break;
        }
        case ParticleShape::Point: {
            Vector3 s = Random::insideUnitSphere();
            float l = glm::length(s);
            dir = l > 1e-6f ? s / l : Vector3(0, 1, 0);
            break;
        }
    }
    Particle p;
    float speed = startSpeed.Pick();
    // World-space particles are placed through the transform once, at birth, so moving the object
    // later does not drag them along. Local ones stay relative to it and are converted in
    // WorldPositionOf().
    if (simulationSpace == ParticleSimulationSpace::World && transform()) {
        Transform* t = transform();
        p.position = t->TransformPoint(pos);
        p.velocity = t->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // The lower bound keeps age / lifetime in ColorOf() and SizeOf() from dividing by zero.
    p.lifetime = std::max(startLifetime.Pick(), 1e-3f);
    p.startSize = startSize.Pick();
    // One random value blends all channels together, so the result lies on the line between the
    // two colours.
    p.startColor = randomStartColor ? Lerp(startColor, startColorMax, Random::value()) : startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    // age and move the live ones, dropping those whose time is up (an idle
    // system, most of the figures' effects most of the time, skips the
    // gravity's turn into local space: it walks up the figure's parents)
    if (!particles_.empty()) {
        // This is already the velocity change for the whole step, not an acceleration: a modifier
        // of 1 and dt of 0.1 give -0.981. Local particles need it turned into their own space so
        // that they still fall down in the world when the object is rotated.
        Vector3 g(0.f, -kGravity * gravityModifier * dt, 0.f);
        if (simulationSpace == ParticleSimulationSpace::Local && transform())
            g = transform()->InverseTransformDirection(g);
        // Survivors are moved forward over the dead ones in place, keeping their order without a
        // second list; resize() then cuts off the leftovers.
        size_t keep = 0;
        for (size_t i = 0; i < particles_.size(); ++i) {
            Particle& p = particles_[i];
            p.age += dt;
            if (p.age >= p.lifetime) continue;
            // Velocity changes before position, so gravity already affects the movement of this
            // step.
            p.velocity += g;
            p.position += p.velocity * dt;
            particles_[keep++] = p;
        }
        particles_.resize(keep);
    }

    // emission, cycle by cycle so a long step still fires every burst once
    float left = dt;
    // Caps the work of one call at 64 passes; a huge dt with a tiny duration loses the remaining
    // time instead of stalling the frame.
    int guard = 0;
    while (emitting_ && left > 0.f && guard++ < 64) {
        float cycle = std::max(duration, 0.01f);
        // A step never crosses the end of a cycle. Looping with a duration of 1, a dt of 2.5 from
        // the start is split into 1, 1 and 0.5.
        float step = std::min(left, cycle - cycleTime_);
        float from = cycleTime_, to = cycleTime_ + step;
        // The window includes its start but not its end, so a burst on the border of two steps
        // fires in the later one. The end of the cycle is the exception, as no later step would
        // cover a burst placed exactly there. Bursts timed after the duration do not fire.
        for (auto& b : bursts)
            if (b.time >= from && (b.time < to || (to >= cycle && b.time <= cycle))) Emit(b.count);
        // Keeps the rate right at any frame length: at 10 per second and steps of 0.05 s, each
        // step adds 0.5, so every second step emits one particle.
        emitDebt_ += rateOverTime * step;
        int n = (int)emitDebt_;
        if (n > 0) {
            Emit(n);
            // The whole count is paid off even if Emit() had no room, so a full system does not
            // save up particles and release them later in a rush.
            emitDebt_ -= n;
        }
        cycleTime_ = to;
        left -= step;
        if (cycleTime_ >= cycle - 1e-6f) {
            if (loop) cycleTime_ = 0.f;
            else {
                cycleTime_ = cycle;
                emitting_ = false;
            }
        }
    }
    // Checked after emission, so particles born in this step keep the system playing. This covers
    // both a non-looping cycle that ran out and an earlier Stop().
    if (playing_ && !emitting_ && particles_.empty()) Finish();
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (colorOverLifetime.keys.empty()) return p.startColor;
    // Dividing by the lifetime turns seconds into the 0..1 time of the keys: age 0.5 of a 2 second
    // life reads the gradient at 0.25.
    return p.startColor * colorOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (sizeOverLifetime.keys.empty()) return p.startSize;
    return p.startSize * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

Vector3 ParticleSystem::WorldPositionOf(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::Local && transform()) return transform()->TransformPoint(p.position);
    return p.position;
}

std::shared_ptr<Texture> ParticleSystem::DefaultSprite() {
    static std::shared_ptr<Texture> sprite = [] {
        const int n = 32;
        auto t = Texture::Create(n, n);
        t->path = "<particle>";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres are mapped to -1..1, so column 0 gives -0.96875 and column 31
                // gives 0.96875, which keeps the sprite symmetric.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // soft falloff towards the rim, zero at the edge
                float a = std::clamp(1.f - d, 0.f, 1.f);
                // Smoothstep flattens the ramp at both ends: 0.5 stays 0.5, while 0.25 drops to
                // about 0.156.
                a = a * a * (3 - 2 * a);
                uint8_t* px = &t->pixels[(size_t)(y * n + x) * 4];
                // The colour is plain white; only alpha carries the round shape.
                px[0] = px[1] = px[2] = 255;
                px[3] = (uint8_t)std::lround(a * 255);
            }
        return t;
    }();
    return sprite;
}

std::shared_ptr<Material> ParticleSystem::DefaultMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>();
        d->path = "<particle>";
        d->shader = "Transparent";
        d->renderQueue = Material::kQueueTransparent;
        return d;
    }();
    return m;
}

void ParticleSystem::ReadFields(const FieldReader& f) {
    const auto& j = f.raw();
    f.Read("duration", duration);
    f.Read("loop", loop);
    ReadMinMax(f, "startLifetime", startLifetime);
    ReadMinMax(f, "startSpeed", startSpeed);
    ReadMinMax(f, "startSize", startSize);
    if (f.Has("startColor")) {
        const auto& c = j["startColor"];
        Color a, b;
        // A single colour is tried first. A pair of colours has two elements, which JsonColor()
        // rejects, so the forms cannot be confused. If neither fits, the earlier colours stay.
        if (JsonColor(c, a)) {
            startColor = startColorMax = a;
            randomStartColor = false;
        } else if (c.is_array() && c.size() == 2 && JsonColor(c[0], a) && JsonColor(c[1], b)) {
            startColor = a;
            startColorMax = b;
            randomStartColor = true;
        }
    }
    f.Read("gravityModifier", gravityModifier);
    f.Read("playOnAwake", playOnAwake);
    f.Read("maxParticles", maxParticles);
    maxParticles = std::clamp(maxParticles, 0, kParticleLimit);
    std::string s;
    // Any text other than "Local" selects World; likewise an unknown stop action becomes None.
    if (f.Read("simulationSpace", s)) simulationSpace = s == "Local" ? ParticleSimulationSpace::Local : ParticleSimulationSpace::World;
    if (f.Read("stopAction", s))
        stopAction = s == "Destroy" ? ParticleStopAction::Destroy
                     : s == "Disable" ? ParticleStopAction::Disable
                                      : ParticleStopAction::None;
    f.Read("rateOverTime", rateOverTime);
    if (f.Has("bursts")) ReadBursts(j["bursts"], bursts);
    // Read after the top-level fields, so values inside "emission" win when both are given.
    if (f.Has("emission") && j["emission"].is_object()) {
        const auto& e = j["emission"];
        if (e.contains("rateOverTime") && e["rateOverTime"].is_number()) rateOverTime = e["rateOverTime"].get<float>();
        if (e.contains("bursts")) ReadBursts(e["bursts"], bursts);
    }
    if (f.Has("shape") && j["shape"].is_object()) {
        const auto& sh = j["shape"];
        // A shape object without a type selects the cone, while a missing angle or radius keeps
        // its current value.
        std::string type = sh.value("type", std::string("Cone"));
        shape = type == "Sphere" ? ParticleShape::Sphere : type == "Point" ? ParticleShape::Point : ParticleShape::Cone;
        if (sh.contains("angle") && sh["angle"].is_number()) shapeAngle = sh["angle"].get<float>();
        if (sh.contains("radius") && sh["radius"].is_number()) shapeRadius = sh["radius"].get<float>();
    }
    if (f.Has("colorOverLifetime") && j["colorOverLifetime"].is_array()) {
        colorOverLifetime.keys.clear();
        for (auto& k : j["colorOverLifetime"]) {
            Color c;
            // In the array form the first number is the time and the rest is the colour: [0.5, 1,
            // 0, 0] is opaque red at 0.5. Entries that match neither form are skipped.
            if (k.is_object() && k.contains("color") && JsonColor(k["color"], c))
                colorOverLifetime.keys.emplace_back(k.value("time", k.value("t", 0.f)), c);
            else if (k.is_array() && k.size() >= 4 && k[0].is_number() &&
                     JsonColor(nlohmann::json(std::vector<nlohmann::json>(k.begin() + 1, k.end())), c))
                colorOverLifetime.keys.emplace_back(k[0].get<float>(), c);
        }
        // Bracket() scans for the first key at or after t and needs ascending times, so templates
        // may list keys in any order.
        std::sort(colorOverLifetime.keys.begin(), colorOverLifetime.keys.end(),
                  [](auto& a, auto& b) { return a.first < b.first; });
    }
    if (f.Has("sizeOverLifetime") && j["sizeOverLifetime"].is_array()) {
        sizeOverLifetime.keys.clear();
        for (auto& k : j["sizeOverLifetime"]) {
            if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                sizeOverLifetime.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
            else if (k.is_object())
                sizeOverLifetime.keys.emplace_back(k.value("time", k.value("t", 0.f)), k.value("value", 1.f));
        }
        std::sort(sizeOverLifetime.keys.begin(), sizeOverLifetime.keys.end(),
                  [](auto& a, auto& b) { return a.first < b.first; });
    }
    std::string where = gameObject() ? "'" + gameObject()->name() + "'" : std::string("ParticleSystem");
    if (f.Has("material")) material = MeshRenderer::MaterialFromField(j["material"], where);
    if (f.Read("texture", s)) {
        // Cloned before the texture is set, because the material may be the shared default or a
        // cached one used by others. It must follow the "material" field so the texture lands on
        // the material just read.
        material = (material ? material : DefaultMaterial())->Clone();
        material->texture = s;
    }
    bool enabled;
    if (f.Read("enabled", enabled)) SetEnabled(enabled);
}

}  // namespace engine
