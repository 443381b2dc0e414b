// Placement and fading of blob shadows.
#include "engine/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Turns an object's transform into a disc on the ground: where it lies, how wide it is and how
// dark. Construction and destruction maintain one static list of instances, which all() exposes
// unfiltered; neither it nor Evaluate looks at enabled(), so a caller has to. Evaluate stores
// nothing and follows the object on each call.
std::vector<BlobShadow*>& Registry() {
    static std::vector<BlobShadow*> r;
    return r;
}

}  // namespace

BlobShadow::BlobShadow() { Registry().push_back(this); }

BlobShadow::~BlobShadow() {
    auto& r = Registry();
    auto it = std::find(r.rbegin(), r.rend(), this);
    // The last entry fills the gap, so the list does not stay in creation order.
    if (it != r.rend()) {
        *it = r.back();
        r.pop_back();
    }
}

const std::vector<BlobShadow*>& BlobShadow::all() { return Registry(); }

bool BlobShadow::Evaluate(Vector3& centre, float& worldRadius, float& alpha) const {
    Transform* t = transform();
    if (!t) return false;
    Vector3 p = t->position() + offset;
    float height = p.y - groundHeight;
    // With fadeHeight 3, a height of 1.5 gives a fade of 0.5; zero or less turns fading with
    // height off.
    float fade = fadeHeight > 0.f ? 1.f - std::clamp(height / fadeHeight, 0.f, 1.f) : 1.f;
    if (height < -0.5f) fade = 0.f;  // sunk below the floor: nothing to see
    Vector3 s = t->lossyScale();
    float scale = std::max(std::abs(s.x), std::abs(s.z));
    // a lifted object throws a wider, fainter shadow
    worldRadius = radius * scale * (1.f + 0.3f * std::max(height, 0.f) / std::max(fadeHeight, 0.01f));
    alpha = std::clamp(opacity, 0.f, 1.f) * fade;
    centre = Vector3(p.x, groundHeight, p.z);
    return alpha > 0.003f && worldRadius > 0.f;
}

void BlobShadow::ReadFields(const FieldReader& f) {
    f.Read("radius", radius);
    f.Read("opacity", opacity);
    f.Read("groundHeight", groundHeight);
    f.Read("fadeHeight", fadeHeight);
    f.Read("offset", offset);
    f.Read("enabled", enabled_);
}

}  // namespace engine
