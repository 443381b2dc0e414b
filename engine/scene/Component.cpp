// Component helpers that need the full GameObject.
#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::className() const { return ComponentRegistry::NameOf(*this); }

}  // namespace engine
