// Component classes by name. Templates, AddComponent(name) and the game's
// tables that name a behaviour class all resolve through here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register(std::string name) {
        Add(std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); });
    }
    static void Add(std::string name, std::type_index type, Factory factory);

    static bool Has(std::string_view name);
    // Null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    // Registered name of a component's class, "" when not registered.
    static const std::string& NameOf(const Component& c);
    static std::vector<std::string> Names();
};

}  // namespace engine
