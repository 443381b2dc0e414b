// Rigidbody integration: sequential impulses at the contact points with the
// floor and static boxes, then a positional push-out and a sleep test.
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Tuning of the contact model, chosen for coins and small goods (0.05..1 m).
constexpr float kContactMargin = 0.01f;    // m: contacts start this far before touching
constexpr float kSlop = 0.001f;            // m: penetration left alone (stops jitter)
constexpr float kBounceThreshold = 0.5f;   // m/s: slower impacts do not bounce
constexpr float kRollingDamping = 1.5f;    // 1/s: spin lost while touching (rolling resistance)
constexpr float kSleepSpeed = 0.05f;       // m/s
constexpr float kSleepSpin = 0.15f;        // rad/s
constexpr float kSleepDelay = 0.3f;        // s at rest before sleeping
// Each pass visits every contact in turn, so later contacts see the corrections made by earlier
// ones.
constexpr int kSolverIterations = 10;

// A box described by `half`, or a sphere described by `radius`; the other field stays zero. A
// capsule becomes two spheres.
struct Part {
    bool box = false;
    Vector3 offset{0.f};  // from the body origin, in the body's rotated frame
    Vector3 half{0.f};
    float radius = 0.f;
};

struct BodyShape {
    std::vector<Part> parts;
    Vector3 invInertia{1.f};  // principal axes = the body's axes
};

// Turns the object's colliders into parts with the lossy scale already applied, then derives the
// inertia from them. The inertia is proportional to the mass and gets inverted, so the mass must
// be above 0, as SetMass requires.
BodyShape BuildShape(const GameObject* go, float mass) {
    BodyShape shape;
    Vector3 scale = go->transform()->lossyScale();
    Vector3 absScale = glm::abs(scale);
    std::vector<Collider*> colliders;
    go->GetComponents(colliders);
    for (Collider* c : colliders) {
        if (!c->enabled() || c->isTrigger()) continue;
        // The signed scale is used so that a mirrored object mirrors its offsets too; the sizes
        // below take the absolute scale.
        Vector3 offset = c->center() * scale;
        if (auto* b = dynamic_cast<BoxCollider*>(c)) {
            shape.parts.push_back({true, offset, glm::abs(b->size() * scale) * 0.5f, 0.f});
        } else if (auto* s = dynamic_cast<SphereCollider*>(c)) {
            float r = s->radius() * std::max({absScale.x, absScale.y, absScale.z});
            shape.parts.push_back({false, offset, Vector3(0.f), r});
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
            int d = cap->direction();
            float r = cap->radius() * std::max(absScale[(d + 1) % 3], absScale[(d + 2) % 3]);
            float half = std::max(0.f, cap->height() * absScale[d] * 0.5f - r);
            Vector3 axis(0.f);
            // Height 2 and radius 0.5 at unit scale put the two end spheres 0.5 either side of the
            // offset.
            axis[d] = half;
            shape.parts.push_back({false, offset - axis, Vector3(0.f), r});
            shape.parts.push_back({false, offset + axis, Vector3(0.f), r});
        }
    }
    // Inertia of the parts' bounding box (a lone sphere uses its own); a
    // bare body counts as a 10 cm ball so torques still behave.
    Vector3 inertia;
    if (shape.parts.empty() || (shape.parts.size() == 1 && !shape.parts[0].box)) {
        float r = shape.parts.empty() ? 0.05f : std::max(shape.parts[0].radius, 0.01f);
        // Solid sphere, 2/5 m r²: a bare body of mass 1 with radius 0.05 gets 0.001.
        inertia = Vector3(0.4f * mass * r * r);
    } else {
        Vector3 lo(1e30f), hi(-1e30f);
        for (auto& p : shape.parts) {
            Vector3 ext = p.box ? p.half : Vector3(p.radius);
            lo = glm::min(lo, p.offset - ext);
            hi = glm::max(hi, p.offset + ext);
        }
        // At least 2 cm per axis, so flat or zero-sized parts still have a finite inverse inertia.
        Vector3 d = glm::max(hi - lo, Vector3(0.02f));
        // Solid box, m/12 times the sum of the other two sides squared: a 1 kg unit cube gets 1/6
        // on each axis.
        inertia = mass / 12.f * Vector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
    }
    shape.invInertia = 1.f / inertia;
    return shape;
}

// Turns v into the body's frame, where the inertia is one number per axis, scales it and turns it
// back. The conjugate is the inverse only while q has unit length.
Vector3 ApplyInvInertia(const BodyShape& s, const Quaternion& q, Vector3 v) {
    return q * (s.invInertia * (glm::conjugate(q) * v));
}

// The normal points from the static side towards the body, so a positive impulse along it
// separates the two.
struct Contact {
    Vector3 point;
    Vector3 normal;
    float depth;  // > 0 overlapping, < 0 a gap within the margin
};

void PointVsStatics(Vector3 p, float radius, const Rigidbody::StepContext& ctx, std::vector<Contact>& out) {
    if (ctx.floorEnabled) {
        // With the floor at 0 and radius 0.5, a centre at 0.4 gives depth 0.1; at 0.505 it gives
        // -0.005, a gap still within the margin.
        float depth = ctx.floorHeight - (p.y - radius);
        if (depth > -kContactMargin) out.push_back({Vector3(p.x, p.y - radius, p.z), Vector3(0, 1, 0), depth});
    }
    for (const auto& box : ctx.statics) {
        Vector3 l = box.ToLocal(p);
        // Clamping the local centre yields the closest point of the box. A remainder means the
        // centre is outside; none means it is inside or on the surface.
        Vector3 clamped = glm::clamp(l, -box.halfExtents, box.halfExtents);
        Vector3 d = l - clamped;
        float dist2 = glm::dot(d, d);
        if (dist2 > 1e-12f) {
            float dist = std::sqrt(dist2);
            if (dist - radius > kContactMargin) continue;
            Vector3 n = box.rotation * (d / dist);
            out.push_back({box.ToWorld(clamped), n, radius - dist});
        } else {
            // inside: leave through the nearest face
            int axis = 0;
            float best = 1e30f;
            for (int i = 0; i < 3; ++i) {
                float pen = box.halfExtents[i] - std::fabs(l[i]);
                if (pen < best) {
                    best = pen;
                    axis = i;
                }
            }
            Vector3 n(0.f);
            n[axis] = l[axis] >= 0 ? 1.f : -1.f;
            n = box.rotation * n;
            // The whole sphere has to come out, not just its centre: 0.1 below the face with
            // radius 0.2 makes a depth of 0.3.
            out.push_back({p - n * radius, n, best + radius});
        }
    }
}

// A point of a static box inside the body box pushes the body back out
// through the body face nearest to it.
void PushFromPointInside(const shapes::OrientedBox& body, Vector3 p, std::vector<Contact>& out) {
    Vector3 l = body.ToLocal(p);
    int axis = -1;
    float best = 1e30f;
    for (int i = 0; i < 3; ++i) {
        float pen = body.halfExtents[i] - std::fabs(l[i]);
        // Outside by more than the margin on one axis is enough to rule out contact. A point just
        // outside goes on with a negative depth.
        if (pen < -kContactMargin) return;
        if (pen < best) {
            best = pen;
            axis = i;
        }
    }
    Vector3 faceNormal(0.f);
    faceNormal[axis] = l[axis] >= 0 ? 1.f : -1.f;
    // The face normal points out of the body towards the static point, so the body must move the
    // opposite way: a point near its bottom face lifts it.
    out.push_back({p, -(body.rotation * faceNormal), best});
}

// Corner contacts miss a static box's edge cutting into the body's face (a
// coin tipping over the edge of a counter): clip the static box's corners and
// edges against the body box and push at what lies inside.
void StaticEdgesIntoBody(const shapes::OrientedBox& body, const shapes::OrientedBox& box,
                         std::vector<Contact>& out) {
    // Bounding spheres first: centres further apart than both half diagonals plus the margin
    // cannot touch, which spares the corner and edge tests.
    const float reach = glm::length(body.halfExtents) + glm::length(box.halfExtents) + kContactMargin;
    const Vector3 between = body.center - box.center;
    if (glm::dot(between, between) > reach * reach) return;
    const Vector3 grown = body.halfExtents + Vector3(kContactMargin);
    const Vector3& h = box.halfExtents;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign on x, y and z: i = 5 is (+x, -y, +z).
        Vector3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        PushFromPointInside(body, box.ToWorld(corner), out);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The edge runs along `axis`, and k chooses the signs on u and v, which covers the twelve
        // edges of the box.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int k = 0; k < 4; ++k) {
            Vector3 a(0.f);
            a[u] = (k & 1) ? h[u] : -h[u];
            a[v] = (k & 2) ? h[v] : -h[v];
            Vector3 b = a;
            a[axis] = -h[axis];
            b[axis] = h[axis];
            // clip the edge to the (slightly grown) body box, in the body's frame
            Vector3 la = body.ToLocal(box.ToWorld(a)), lb = body.ToLocal(box.ToWorld(b));
            Vector3 d = lb - la;
            // t runs from 0 at a to 1 at b; t0..t1 is the stretch still inside every slab handled
            // so far.
            float t0 = 0.f, t1 = 1.f;
            bool inside = true;
            for (int j = 0; j < 3 && inside; ++j) {
                // An edge parallel to the slab would divide by almost zero; it lies within the
                // slab for its whole length or misses it.
                if (std::fabs(d[j]) < 1e-9f) {
                    inside = std::fabs(la[j]) <= grown[j];
                    continue;
                }
                float e0 = (-grown[j] - la[j]) / d[j], e1 = (grown[j] - la[j]) / d[j];
                if (e0 > e1) std::swap(e0, e1);
                t0 = std::max(t0, e0);
                t1 = std::min(t1, e1);
                inside = t0 <= t1;
            }
            if (!inside || t0 <= 0.f || t1 >= 1.f) continue;  // an end inside is a corner, done above
            // The middle of the clipped stretch stands for the whole edge: 0.2..0.6 pushes at 0.4.
            PushFromPointInside(body, body.ToWorld(la + d * ((t0 + t1) * 0.5f)), out);
        }
    }
}

// Rebuilds the list for the given pose, so it must be called again once x or q changes. Boxes are
// tested both ways, their corners against the statics and static corners and edges against them;
// spheres need just the first.
void CollectContacts(const BodyShape& shape, Vector3 x, const Quaternion& q, const Rigidbody::StepContext& ctx,
                     std::vector<Contact>& out) {
    out.clear();
    if (shape.parts.empty()) {
        PointVsStatics(x, 0.f, ctx, out);
        return;
    }
    for (const auto& part : shape.parts) {
        Vector3 c = x + q * part.offset;
        if (!part.box) {
            PointVsStatics(c, part.radius, ctx, out);
            continue;
        }
        for (int i = 0; i < 8; ++i) {
            Vector3 corner((i & 1) ? part.half.x : -part.half.x, (i & 2) ? part.half.y : -part.half.y,
                           (i & 4) ? part.half.z : -part.half.z);
            PointVsStatics(c + q * corner, 0.f, ctx, out);
        }
        const shapes::OrientedBox body{c, q, part.half};
        for (const auto& box : ctx.statics) StaticEdgesIntoBody(body, box, out);
    }
}

// Gives two unit friction directions at right angles to the unit vector n and to each other. The
// helper axis changes to Y when n lies nearly along X, where the cross product would shrink
// towards zero.
void Tangents(Vector3 n, Vector3& t1, Vector3& t2) {
    t1 = std::fabs(n.x) < 0.9f ? glm::normalize(glm::cross(n, Vector3(1, 0, 0)))
                               : glm::normalize(glm::cross(n, Vector3(0, 1, 0)));
    t2 = glm::cross(n, t1);
}

}  // namespace

Rigidbody::~Rigidbody() { Physics::Unregister(this); }

void Rigidbody::OnAttached() { Physics::Register(this); }

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is refused as well.
    if (!(mass > 0.f)) {
        Debug::LogWarning("Rigidbody on " + (gameObject() ? gameObject()->name() : std::string("?")) +
                          ": mass must be above 0, keeping " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
}

void Rigidbody::SetVelocity(Vector3 v) {
    velocity_ = v;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    WakeUp();
}

// Force and Acceleration are stored until the next Simulate, while Impulse and VelocityChange
// alter the velocity at once. With mass 2 and f = 4, Impulse adds 2 m/s, and Acceleration stores
// 8, which Simulate divides back to 4.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += f; break;
        case ForceMode::Acceleration: force_ += f * mass_; break;
        case ForceMode::Impulse: velocity_ += f / mass_; break;
        case ForceMode::VelocityChange: velocity_ += f; break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (!gameObject()) return;
    switch (mode) {
        case ForceMode::Force: torque_ += t; break;
        case ForceMode::Impulse: {
            BodyShape shape = BuildShape(gameObject(), mass_);
            // The current rotation matters because the inertia is kept in the body's frame while t
            // is in world space.
            angularVelocity_ += ApplyInvInertia(shape, transform()->rotation(), t);
            break;
        }
        case ForceMode::Acceleration: {
            // an angular acceleration regardless of the inertia: turn it into a torque
            BodyShape shape = BuildShape(gameObject(), mass_);
            Quaternion q = transform()->rotation();
            torque_ += q * ((glm::conjugate(q) * t) / shape.invInertia);
            break;
        }
        case ForceMode::VelocityChange: angularVelocity_ += t; break;
    }
    WakeUp();
}

// Velocities are zeroed so that a later wake-up starts from rest.
void Rigidbody::Sleep() {
    sleeping_ = true;
    velocity_ = angularVelocity_ = Vector3(0.f);
    restTime_ = 0.f;
}

// The rest timer starts over, so the body has to be still for the full delay before it sleeps
// again.
void Rigidbody::WakeUp() {
    sleeping_ = false;
    restTime_ = 0.f;
}

void Rigidbody::ReadFields(const FieldReader& f) {
    float v;
    bool b;
    Vector3 vec;
    // Going through SetMass means a template mass of 0 or below is refused and the current one
    // stays.
    if (f.Read("mass", v)) SetMass(v);
    if (f.Read("drag", v)) SetDrag(v);
    if (f.Read("angularDrag", v)) SetAngularDrag(v);
    if (f.Read("bounciness", v)) SetBounciness(v);
    if (f.Read("friction", v)) SetFriction(v);
    if (f.Read("maxAngularVelocity", v)) SetMaxAngularVelocity(v);
    if (f.Read("useGravity", b)) useGravity_ = b;
    if (f.Read("isKinematic", b)) isKinematic_ = b;
    if (f.Read("velocity", vec)) velocity_ = vec;
    if (f.Read("angularVelocity", vec)) angularVelocity_ = vec;
}

// Runs `substeps` steps of h seconds on local copies of the pose and writes it back once at the
// end. Each step updates the velocities, solves contact impulses, moves the body, pushes it out of
// overlaps and tests for rest. Contacts must be solved before the move, which uses the corrected
// velocity. Only the floor and ctx.statics are collided with, not other bodies.
void Rigidbody::Simulate(const StepContext& ctx, int substeps, float h) {
    Transform* tr = transform();
    const BodyShape shape = BuildShape(gameObject(), mass_);
    Vector3 x = tr->position();
    Quaternion q = tr->rotation();
    std::vector<Contact> contacts;

    if (sleeping_) {
        // stay asleep while something still holds the body up
        CollectContacts(shape, x, q, ctx, contacts);
        // Without gravity nothing would make it fall, so it needs no support to stay asleep.
        // Forces stored before it went to sleep are dropped rather than kept for a later wake-up.
        if (!contacts.empty() || !useGravity_) {
            force_ = torque_ = Vector3(0.f);
            return;
        }
        WakeUp();
    }

    const float invMass = 1.f / mass_;
    const Vector3 accel = (useGravity_ ? ctx.gravity : Vector3(0.f)) + force_ * invMass;
    const Vector3 torque = torque_;
    // The copies above act over all sub-steps of this call; clearing the members stops them from
    // acting again next frame.
    force_ = torque_ = Vector3(0.f);

    // r is the arm from the body origin, the k values are speed change per unit impulse, target is
    // the wanted normal speed, and the acc values sum the impulses over the iterations.
    struct Row {
        Vector3 r, n, t1, t2;
        float kN, kT1, kT2, target, accN = 0, accT1 = 0, accT2 = 0;
    };
    std::vector<Row> rows;

    for (int step = 0; step < substeps; ++step) {
        Vector3& v = velocity_;
        Vector3& w = angularVelocity_;
        v += accel * h;
        w += ApplyInvInertia(shape, q, torque) * h;
        // Dividing, instead of subtracting a share, means no drag of 0 or more can reverse the
        // motion: drag 2 with h 0.5 halves the speed.
        v *= 1.f / (1.f + drag_ * h);
        w *= 1.f / (1.f + angularDrag_ * h);
        if (const float spin = glm::length(w); spin > maxAngularVelocity_) w *= maxAngularVelocity_ / spin;

        CollectContacts(shape, x, q, ctx, contacts);
        rows.clear();
        // Speed gained at the contact along dir per unit impulse along dir. An impulse in line
        // with the body origin causes no spin and gives just invMass.
        auto effMass = [&](Vector3 r, Vector3 dir) {
            Vector3 rn = glm::cross(r, dir);
            return invMass + glm::dot(dir, glm::cross(ApplyInvInertia(shape, q, rn), r));
        };
        for (const auto& c : contacts) {
            Row row;
            row.r = c.point - x;
            row.n = c.normal;
            Tangents(c.normal, row.t1, row.t2);
            row.kN = effMass(row.r, row.n);
            row.kT1 = effMass(row.r, row.t1);
            row.kT2 = effMass(row.r, row.t2);
            float vn = glm::dot(v + glm::cross(w, row.r), row.n);
            // A 0.005 m gap at h = 1/120 s allows an approach of 0.6 m/s. When touching, an impact
            // at -2 m/s with bounciness 0.5 aims for +1, and one at -0.3 aims for 0.
            if (c.depth < 0.f) row.target = c.depth / h;  // may still close the gap this sub-step
            else row.target = vn < -kBounceThreshold ? -bounciness_ * vn : 0.f;
            rows.push_back(row);
        }
        for (int it = 0; it < kSolverIterations && !rows.empty(); ++it) {
            for (auto& row : rows) {
                Vector3 vp = v + glm::cross(w, row.r);
                float dj = (row.target - glm::dot(vp, row.n)) / row.kN;
                // The running total is clamped, not the single change, so a pass can take back
                // earlier push but the sum never pulls: accN 2 and dj -3 apply -2.
                float acc = std::max(row.accN + dj, 0.f);
                dj = acc - row.accN;
                row.accN = acc;
                Vector3 P = row.n * dj;
                v += P * invMass;
                w += ApplyInvInertia(shape, q, glm::cross(row.r, P));

                // Friction is bounded by the normal impulse so far: friction 0.5 and accN 4 keep
                // each tangent within ±2.
                const float limit = friction_ * row.accN;
                for (int k = 0; k < 2; ++k) {
                    const Vector3& t = k == 0 ? row.t1 : row.t2;
                    float& accT = k == 0 ? row.accT1 : row.accT2;
                    float kT = k == 0 ? row.kT1 : row.kT2;
                    // Measured again because the impulse just applied has changed v and w.
                    vp = v + glm::cross(w, row.r);
                    float djt = -glm::dot(vp, t) / kT;
                    float nacc = std::clamp(accT + djt, -limit, limit);
                    djt = nacc - accT;
                    accT = nacc;
                    Vector3 Pt = t * djt;
                    v += Pt * invMass;
                    w += ApplyInvInertia(shape, q, glm::cross(row.r, Pt));
                }
            }
        }
        // Gaps within the contact margin count as touching too.
        touching_ = !rows.empty();
        if (touching_) w *= 1.f / (1.f + kRollingDamping * h);

        x += v * h;
        Quaternion spin(0.f, w.x, w.y, w.z);
        // First-order step of the rotation by w. Normalizing removes the length drift that would
        // upset the conjugate in ApplyInvInertia.
        q = glm::normalize(q + (spin * q) * (0.5f * h));

        // push out of what it sank into, deepest first
        for (int pass = 0; pass < 4; ++pass) {
            // Each push moves x, so the depths have to be gathered again before the next one is
            // chosen.
            CollectContacts(shape, x, q, ctx, contacts);
            const Contact* deepest = nullptr;
            for (const auto& c : contacts)
                if (!deepest || c.depth > deepest->depth) deepest = &c;
            if (!deepest || deepest->depth <= kSlop) break;
            // Moves the position alone, adding no speed: a depth of 0.005 shifts the body 0.004
            // and leaves the slop as contact.
            x += deepest->normal * (deepest->depth - kSlop);
        }

        if (touching_ && glm::length(v) < kSleepSpeed && glm::length(w) < kSleepSpin) {
            // Rest has to be unbroken, since one faster or contact-free sub-step resets the timer.
            // At 1/120 s it takes about 36 sub-steps.
            restTime_ += h;
            if (restTime_ >= kSleepDelay) {
                Sleep();
                // The remaining sub-steps are skipped, but the pose reached is still written
                // below.
                break;
            }
        } else {
            restTime_ = 0.f;
        }
    }
    tr->SetPositionAndRotation(x, q);
}

}  // namespace engine
