// Templates (".prefab"): JSON node trees that Instantiate turns into objects.
//   {"name": "Coin", "layer": "Collect", "active": true,
//    "position": [0,0,0], "rotation": [0,45,0], "scale": [1,1,1],
//    "components": [{"type": "BoxCollider", "size": [1,1,1]}],
//    "children": [{"prefab": "Item/Shine", "name": "FX1", "position": [0,1,0]}]}
// A child with "prefab" is a nested template; its own keys override the
// nested root's, and its components and children are added. Its "overrides"
// change nodes inside the nested template by path ("." is its root): their
// placement and active flag, and the fields of their components of the
// classes named (a class the node lacks is added):
//   {"prefab": "UI/Common/BtnGreen", "name": "BtnBuild",
//    "overrides": {".": {"components": [{"type": "UITexture", "width": 240}]},
//                  "Caption": {"components": [{"type": "LocalizationComp", "ID": "1468|建造"}]},
//                  "Icon": {"active": false}}}
// Scenes ("Scenes/<name>.json") are {"name": ..., "roots": [nodes]}.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

struct TemplateComponent {
    std::string type;
    nlohmann::json fields;
    mutable bool warned = false;  // unknown class already logged
};

struct TemplateNode {
    std::string name = "GameObject";
    std::string tag;
    std::string prefab;  // nested template path, "" for none
    Vector3 position{0.f}, rotation{0.f}, scale{1.f};
    int layer = 0;
    bool active = true;
    bool hasName = false, hasActive = false, hasLayer = false, hasTag = false;
    bool hasPosition = false, hasRotation = false, hasScale = false;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    // Nested templates only: changes to the nodes inside it, each naming its
    // node by path from the nested root in `overridePath`.
    std::vector<TemplateNode> overrides;
    std::string overridePath;

    size_t CountNodes() const;
};

class Template {
public:
    static constexpr std::array<const char*, 1> kExtensions = {".prefab"};
    static std::shared_ptr<Template> LoadFromFile(const std::string& file, const std::string& path);
    // Null (and a log line naming the path) when the JSON is not a node tree.
    static std::shared_ptr<Template> Parse(const nlohmann::json& j, const std::string& path);
    static bool ParseNode(const nlohmann::json& j, TemplateNode& out, const std::string& path);

    std::string path;
    TemplateNode root;
};

class SceneAsset {
public:
    static constexpr std::array<const char*, 1> kExtensions = {".json"};
    static std::shared_ptr<SceneAsset> LoadFromFile(const std::string& file, const std::string& path);
    std::string name;
    std::string path;
    std::vector<TemplateNode> roots;
};

// Builds a template as the last child of `parent` (or a root of the active
// scene), keeping the template's local placement.
GameObject* Instantiate(const std::shared_ptr<Template>& t, Transform* parent = nullptr);
// Builds it at a world position and rotation.
GameObject* Instantiate(const std::shared_ptr<Template>& t, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Copies an object that was built from a template (its template values, its
// current name, placement and active flag).
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

// Builds one node tree inside an open construction scope; used by the scene loader.
GameObject* BuildTemplateNode(const TemplateNode& node, GameObject* parent, Scene* scene,
                              const std::string& path, std::shared_ptr<const void> owner);

}  // namespace engine
