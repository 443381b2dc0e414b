// Material parsing and property access. "_Color" and "_MainTex" alias the
// main colour and texture.
#include "engine/resources/Material.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Builds a Material from JSON text and answers lookups on it by property name. Parse starts from a
// default-constructed material and overwrites only fields whose JSON value has the expected kind,
// then sorts the named properties into the float, texture and colour maps by the kind of each
// value. ReadColor serves both the main colour and the properties; it assigns its output only
// after every element proved to be a number, so a failed read keeps the earlier value.
bool ReadColor(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || j.size() < 3) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    // Three numbers are enough: [1, 0.9, 0.8] gets alpha 1. Elements after the fourth are ignored,
    // though they too must be numbers.
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.f};
    return true;
}

}  // namespace

std::shared_ptr<Material> Material::LoadFromFile(const std::string& file, const std::string& path) {
    auto text = Resources::ReadFile(file);
    if (!text) {
        Debug::LogError("material " + path + ": cannot read " + file);
        return nullptr;
    }
    return Parse(*text, path);
}

std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& path) {
    // The last argument turns exceptions off, so malformed text gives a discarded value that the
    // next test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogError("material " + path + ": not a JSON object");
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->path = path;
    if (j.contains("shader") && j["shader"].is_string()) m->shader = j["shader"];
    if (j.contains("color")) ReadColor(j["color"], m->color);
    if (j.contains("texture") && j["texture"].is_string()) m->texture = j["texture"];
    if (j.contains("renderQueue") && j["renderQueue"].is_number_integer()) m->renderQueue = j["renderQueue"];
    // Blended shaders move to queue 3000 only while the queue is still 2000: "Additive" with no
    // renderQueue becomes 3000, but one that asks for 2450 keeps it. An explicit 2000 is moved as
    // well, since it looks the same as the default.
    if (m->renderQueue == kQueueGeometry && (m->shader == "Transparent" || m->shader == "Additive"))
        m->renderQueue = kQueueTransparent;
    if (j.contains("properties") && j["properties"].is_object()) {
        for (auto& [name, v] : j["properties"].items()) {
            Color c;
            if (v.is_number()) m->floats[name] = v.get<float>();
            else if (v.is_string()) m->textures[name] = v.get<std::string>();
            else if (ReadColor(v, c)) m->colors[name] = c;
            else Debug::LogWarning("material " + path + ": property " + name + " has an unknown kind");
        }
    }
    return m;
}

bool Material::HasProperty(const std::string& name) const {
    return name == "_Color" || name == "_MainTex" || floats.count(name) || colors.count(name) ||
           textures.count(name);
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& name, Color c) {
    if (name == "_Color") color = c;
    else colors[name] = c;
}

Color Material::GetColor(const std::string& name) const {
    if (name == "_Color") return color;
    auto it = colors.find(name);
    return it == colors.end() ? Color::white() : it->second;
}

void Material::SetTexture(const std::string& name, std::string tex) {
    if (name == "_MainTex") texture = std::move(tex);
    else textures[name] = std::move(tex);
}

std::string Material::GetTexture(const std::string& name) const {
    if (name == "_MainTex") return texture;
    auto it = textures.find(name);
    return it == textures.end() ? std::string() : it->second;
}

}  // namespace engine
