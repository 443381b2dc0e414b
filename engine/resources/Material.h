// A material: shader name, main colour and texture, named properties
// ("_Albedo", "_Glossiness") and the render queue. Loaded from ".mat" JSON:
//   {"shader": "Lit", "color": [1,1,1,1], "texture": "Tex/floor",
//    "renderQueue": 2000, "properties": {"_Albedo": [1,0.9,0.8,1], "_Glossiness": 0.3}}
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Material {
public:
    static constexpr std::array<const char*, 1> kExtensions = {".mat"};
    static std::shared_ptr<Material> LoadFromFile(const std::string& file, const std::string& path);
    // Parses the JSON text of a material; null (and a log line) when broken.
    static std::shared_ptr<Material> Parse(const std::string& text, const std::string& path);

    // Render queues: opaque 2000, alpha test 2450, transparent 3000; from
    // 30000 on a material draws over the interface.
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueTransparent = 3000;
    static constexpr int kQueueOverlay = 30000;

    std::string path;
    std::string shader = "Lit";
    Color color = Color::white();
    std::string texture;  // resource path, "" for none
    int renderQueue = kQueueGeometry;

    bool HasProperty(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    float GetFloat(const std::string& name, float fallback = 0.f) const;
    void SetColor(const std::string& name, Color c);
    Color GetColor(const std::string& name) const;
    void SetTexture(const std::string& name, std::string tex);
    std::string GetTexture(const std::string& name) const;

    // A private copy for one renderer (changing it does not touch the shared asset).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    bool transparent() const { return renderQueue >= kQueueTransparent || shader == "Transparent" || shader == "Additive"; }

    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, std::string> textures;
};

}  // namespace engine
