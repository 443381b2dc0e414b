// Reading of sprite atlases.
#include "game/ui/UIAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

// Turns atlas JSON into a map of sprite records. LoadFromFile reads the text and hands it to
// Parse, which rejects the whole atlas only when the outer structure is wrong and otherwise judges
// each entry by itself. ReadFloats accepts an array only at its exact length with numbers
// throughout, which is how rectangles and borders are checked.
bool ReadFloats(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

std::shared_ptr<UIAtlas> UIAtlas::LoadFromFile(const std::string& file, const std::string& path) {
    auto text = engine::Resources::ReadFile(file);
    if (!text) {
        engine::Debug::LogError("atlas " + path + ": cannot read " + file);
        return nullptr;
    }
    return Parse(*text, path);
}

std::shared_ptr<UIAtlas> UIAtlas::Parse(const std::string& text, const std::string& path) {
    // The `false` turns exceptions off, so bad text comes back as a discarded value instead of a
    // throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        engine::Debug::LogError("atlas " + path + ": not valid JSON");
        return nullptr;
    }
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
        engine::Debug::LogError("atlas " + path + ": needs an object \"sprites\" of sprite names");
        return nullptr;
    }
    std::string defaultTexture;
    if (j.contains("texture") && j["texture"].is_string()) defaultTexture = j["texture"].get<std::string>();

    auto atlas = std::make_shared<UIAtlas>();
    atlas->path = path;
    for (auto& [name, entry] : j["sprites"].items()) {
        UISpriteData s;
        s.name = name;
        // The default goes in first; a string entry or an object's own "texture" then replaces it.
        s.texture = defaultTexture;
        bool ok = true;
        if (entry.is_string()) {
            s.texture = entry.get<std::string>();
        } else if (entry.is_object()) {
            if (entry.contains("texture")) {
                ok = entry["texture"].is_string();
                if (ok) s.texture = entry["texture"].get<std::string>();
            }
            if (ok && entry.contains("rect")) {
                float r[4];
                // A rectangle needs a positive width and height: [64, 0, 0, 32] drops the sprite.
                ok = ReadFloats(entry["rect"], r, 4) && r[2] > 0.f && r[3] > 0.f;
                s.rect = {r[0], r[1], r[2], r[3]};
                s.hasRect = ok;
            }
            if (ok && entry.contains("border")) {
                float b[4];
                ok = ReadFloats(entry["border"], b, 4);
                if (ok) s.border = {b[0], b[1], b[2], b[3]};
            }
        } else {
            ok = false;
        }
        // Catches an entry that names no picture in an atlas without a default one.
        if (ok && s.texture.empty()) ok = false;
        if (!ok) {
            engine::Debug::LogError("atlas " + path + ": sprite \"" + name + "\" is broken (" + entry.dump() +
                                    "); left out");
            continue;
        }
        atlas->sprites.emplace(name, std::move(s));
    }
    return atlas;
}

// The pointer leads into the atlas's own map, so it is valid only while the atlas lives and keeps
// that entry.
const UISpriteData* UIAtlas::GetSprite(const std::string& name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> UIAtlas::spriteNames() const {
    std::vector<std::string> out;
    out.reserve(sprites.size());
    // Names come out sorted, since std::map iterates in key order.
    for (auto& [n, s] : sprites) out.push_back(n);
    return out;
}

}  // namespace game
