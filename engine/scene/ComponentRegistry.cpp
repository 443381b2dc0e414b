// Registry storage: name -> factory, type -> name.
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Keeps two maps that Add fills together: one leads from a name to the factory Create calls, the
// other from a C++ type back to the name NameOf reports.
struct Registry {
    // std::less<> allows lookup by string_view without building a std::string.
    std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameOfType;
};

Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
    auto& r = Reg();
    // The name is copied here before the next line moves it away, so the order matters.
    // Registering a name again replaces its factory; a type registered under two names can be
    // created by both, and NameOf gives the later one.
    r.nameOfType[type] = name;
    r.byName[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) { return Reg().byName.count(name) > 0; }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return nullptr;
    return it->second();
}

const std::string& ComponentRegistry::NameOf(const Component& c) {
    static const std::string empty;
    auto& r = Reg();
    // typeid on a polymorphic reference gives the most derived class, so a Component& is enough.
    auto it = r.nameOfType.find(std::type_index(typeid(c)));
    return it == r.nameOfType.end() ? empty : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, f] : Reg().byName) out.push_back(n);
    return out;
}

}  // namespace engine
