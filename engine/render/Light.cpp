// Light registry and template fields.
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Keeps the lights in a static list, in creation order, and lets main() pick the first usable
// directional one from it. Constructor and destructor maintain the list, so the pointer main()
// returns lasts only as long as that light.
std::vector<Light*>& Registry() {
    static std::vector<Light*> r;
    return r;
}

}  // namespace

Light::Light() { Registry().push_back(this); }
Light::~Light() { std::erase(Registry(), this); }

Light* Light::main() {
    for (Light* l : Registry())
        if (l->gameObject() && l->isActiveAndEnabled() && !l->IsDestroying() && l->type == LightType::Directional)
            return l;
    return nullptr;
}

// Without a transform the light falls straight down.
Vector3 Light::direction() const { return transform() ? transform()->forward() : Vector3(0, -1, 0); }

void Light::ReadFields(const FieldReader& f) {
    std::string t;
    // Only a warning: `type` is not written, so loading goes on with the remaining fields.
    if (f.Read("type", t) && t != "Directional")
        Debug::LogWarning("Light on '" + (gameObject() ? gameObject()->name() : std::string()) + "': type '" + t +
                          "' is not supported; treated as Directional");
    f.Read("color", color);
    f.Read("intensity", intensity);
    // "ambient" is tried only when "ambientColor" is absent.
    if (!f.Read("ambientColor", ambientColor)) f.Read("ambient", ambientColor);
    bool enabled;
    if (f.Read("enabled", enabled)) SetEnabled(enabled);
}

}  // namespace engine
