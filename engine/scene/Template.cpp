// Template parsing and instantiation. Building happens in two passes: every
// object and component first, then the components read their fields (so
// references to later nodes resolve), then the new objects wake up.
#include "engine/scene/Template.h"

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Turns JSON into `TemplateNode` trees and those trees into live objects. `ParseNode` checks the
// input once and records which values were really given, so that a nested template can later be
// changed in just those. `BuildNode` creates objects and components and queues component fields in
// a `BuildContext`; `ReadAllFields` delivers them when the whole tree exists. `BuildAndWake` runs
// these steps inside a construction bracket and wakes the result, unless an enclosing construction
// or a loading scene leaves that for later. The `Instantiate` overloads are built on it.
constexpr int kMaxNesting = 16;

// All or nothing: `out` is written after every check has passed, so a bad value such as [1, 2]
// leaves the node's default in place and its `has` flag false.
bool ReadVec3(const nlohmann::json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

// One component's fields waiting for the second pass. The component and the root are held as
// `Ref`, since `ReadFields` of an earlier entry may run code that removes them.
struct PendingFields {
    Ref<Component> component;
    const nlohmann::json* fields;
    Ref<GameObject> root;
    const std::string* path;
};

struct BuildContext {
    std::vector<PendingFields> pending;
};

GameObject* BuildNode(const TemplateNode& node, GameObject* parent, Scene* scene, GameObject* ctxRoot,
                      const std::string& ctxPath, const std::shared_ptr<const void>& owner,
                      BuildContext& ctx, int depth);

// `overriding`: the object came from a nested template, so a component of a
// class it already has takes the fields instead of a second one being added.
void AddComponents(GameObject* go, const TemplateNode& node, GameObject* ctxRoot, const std::string& ctxPath,
                   BuildContext& ctx, bool overriding = false) {
    for (auto& tc : node.components) {
        // An object already has its transform; placement comes from the node's own values through
        // `ApplyPlacement`, so such an entry is dropped with its fields.
        if (tc.type == "Transform") continue;
        if (overriding) {
            if (Component* have = go->GetComponent(tc.type)) {
                // The nested template's own fields for this component were queued earlier. These
                // come later in the list, so they are read second and win where both set a value.
                if (!tc.fields.empty())
                    ctx.pending.push_back({Ref<Component>(have), &tc.fields, Ref<GameObject>(ctxRoot), &ctxPath});
                continue;
            }
        }
        auto c = ComponentRegistry::Create(tc.type);
        if (!c) {
            // The flag sits on the parsed entry, so a template instantiated many times logs its
            // unknown class once.
            if (!tc.warned) {
                tc.warned = true;
                Debug::LogError("template " + ctxPath + ": unknown component class '" + tc.type +
                                "' on node '" + node.name + "' (skipped)");
            }
            continue;
        }
        Component* raw = go->AddComponent(std::move(c));
        // A component whose JSON holds nothing but its type is not queued, and so gets no
        // `ReadFields` call.
        if (!tc.fields.empty()) ctx.pending.push_back({Ref<Component>(raw), &tc.fields, Ref<GameObject>(ctxRoot), &ctxPath});
    }
}

// With `overridesOnly` false the node's values are written, defaults included, as a new object
// needs. With true, just the values present in the JSON are written: an override giving only a
// position leaves the nested object's rotation, scale, layer and name alone.
void ApplyPlacement(GameObject* go, const TemplateNode& node, bool overridesOnly) {
    Transform* t = go->transform();
    if (!overridesOnly || node.hasPosition) t->SetLocalPosition(node.position);
    if (!overridesOnly || node.hasRotation) t->SetLocalEulerAngles(node.rotation);
    if (!overridesOnly || node.hasScale) t->SetLocalScale(node.scale);
    if (!overridesOnly || node.hasLayer) go->SetLayer(node.layer);
    if (!overridesOnly || node.hasTag) {
        // An empty tag leaves the object's current tag as it is.
        if (!node.tag.empty()) go->SetTag(node.tag);
    }
    if (!overridesOnly || node.hasName) go->SetName(node.name);
}

GameObject* BuildNode(const TemplateNode& node, GameObject* parent, Scene* scene, GameObject* ctxRoot,
                      const std::string& ctxPath, const std::shared_ptr<const void>& owner,
                      BuildContext& ctx, int depth) {
    GameObject* go = nullptr;
    if (!node.prefab.empty()) {
        std::shared_ptr<Template> nested;
        // The outermost template has depth 0, so 16 levels can nest below it. The limit also stops
        // a template that contains itself from recursing without end.
        if (depth >= kMaxNesting) {
            Debug::LogError("template " + ctxPath + ": nested templates too deep at '" + node.prefab + "'");
        } else {
            nested = Resources::Load<Template>(node.prefab);
            if (!nested) Debug::LogError("template " + ctxPath + ": nested template '" + node.prefab + "' not found");
        }
        if (nested) {
            // The nested template is built with its own root, path and owner. Its fields are
            // therefore read against its own root, not that of the template around it.
            go = BuildNode(nested->root, parent, scene, nullptr, nested->path, nested, ctx, depth + 1);
            ApplyPlacement(go, node, true);
            if (node.hasActive) go->SetActive(node.active);
            // Has to be set before the overrides run, because they queue fields with this root. It
            // is still null when the nested template is itself the top node.
            if (!ctxRoot) ctxRoot = go;
            for (const TemplateNode& change : node.overrides) {
                const std::string& path = change.overridePath;
                // "." addresses the nested root itself; other paths are looked up below it.
                Transform* t = path == "." ? go->transform() : go->transform()->Find(path);
                if (!t) {
                    Debug::LogError("template " + ctxPath + ": '" + node.prefab + "' has no node '" + path +
                                    "' to override");
                    continue;
                }
                ApplyPlacement(t->gameObject(), change, true);
                if (change.hasActive) t->gameObject()->SetActive(change.active);
                // An override's components and children belong to the outer template, so they take
                // its root and path rather than the nested one's.
                AddComponents(t->gameObject(), change, ctxRoot, ctxPath, ctx, true);
                for (auto& child : change.children) BuildNode(child, t->gameObject(), scene, ctxRoot, ctxPath, owner, ctx, depth);
            }
        } else {
            // A nested template that can't be loaded still leaves an object here, so the node's
            // own components and children have something to hang on.
            go = parent ? GameObject::Create(node.name, parent->transform()) : GameObject::CreateInScene(node.name, scene);
            ApplyPlacement(go, node, true);
        }
        if (!ctxRoot) ctxRoot = go;
    } else {
        go = parent ? GameObject::Create(node.name, parent->transform()) : GameObject::CreateInScene(node.name, scene);
        ApplyPlacement(go, node, false);
        go->SetActive(node.active);
        if (!ctxRoot) ctxRoot = go;
    }
    // For a nested template this replaces the source set by the inner `BuildNode` on the same
    // object. A copy is then rebuilt from the outer node, with its overrides.
    go->SetSource(&node, owner);
    AddComponents(go, node, ctxRoot, ctxPath, ctx);
    // depth counts nested templates only, not hierarchy levels
    for (auto& child : node.children) BuildNode(child, go, scene, ctxRoot, ctxPath, owner, ctx, depth);
    return go;
}

void ReadAllFields(BuildContext& ctx) {
    // Entries are read in the order they were queued. A `ReadFields` that instantiates something
    // fills a `BuildContext` of its own, so this list does not change while it is walked.
    for (auto& p : ctx.pending) {
        Component* c = p.component.get();
        if (!c) continue;
        FieldReader reader(*p.fields, p.root.get(), c->gameObject(), *p.path);
        c->ReadFields(reader);
    }
}

GameObject* BuildAndWake(const TemplateNode& node, GameObject* parent, Scene* scene, const std::string& path,
                         std::shared_ptr<const void> owner) {
    World& w = World::Get();
    w.BeginConstruction();
    BuildContext ctx;
    GameObject* go = BuildNode(node, parent, scene, nullptr, path, owner, ctx, 0);
    ReadAllFields(ctx);
    w.EndConstruction();
    Ref<GameObject> ref(go);
    // Waking waits when a caller has a construction open, as the `Instantiate` overload with a
    // position does, or when the scene is loading, in which case its activation wakes the objects.
    if (!w.IsConstructing() && !(go->scene() && go->scene()->isLoading())) w.AwakeHierarchy(go);
    // Awake code may have removed the object, so it is looked up again instead of returning the
    // plain pointer.
    return ref.get();
}

}  // namespace

// Counts this node and its descendants as written in the JSON. A nested template counts as one
// node and overrides are left out: a root with two children, one of which has a child, gives 4.
size_t TemplateNode::CountNodes() const {
    size_t n = 1;
    for (auto& c : children) n += c.CountNodes();
    return n;
}

// Returns false when the node can't be used: it is not an object, or `components`, `overrides` or
// `children` has the wrong shape. Smaller mistakes, such as an unknown layer or a component
// without a type, drop only that part. `out` may be partly filled on failure, so callers discard
// it.
bool Template::ParseNode(const nlohmann::json& j, TemplateNode& out, const std::string& path) {
    if (!j.is_object()) {
        Debug::LogError("template " + path + ": a node is not a JSON object");
        return false;
    }
    const nlohmann::json* t = &j;
    // Placement may sit in a "transform" object or directly on the node. When that object exists,
    // a position, rotation or scale beside it is not read.
    if (j.contains("transform") && j["transform"].is_object()) t = &j["transform"];
    if (j.contains("name") && j["name"].is_string()) {
        out.name = j["name"];
        out.hasName = true;
    }
    if (j.contains("prefab") && j["prefab"].is_string()) out.prefab = j["prefab"];
    if (j.contains("active") && j["active"].is_boolean()) {
        out.active = j["active"];
        out.hasActive = true;
    }
    if (j.contains("tag") && j["tag"].is_string()) {
        out.tag = j["tag"];
        out.hasTag = true;
    }
    if (j.contains("layer")) {
        const auto& l = j["layer"];
        // Accepts a number or a name: 9 and "Pawn" both give 9, while an unknown name or another
        // JSON type gives -1 and is refused. The upper bound of 31 matches the 32 bits of a layer
        // mask.
        int layer = l.is_number_integer() ? l.get<int>() : (l.is_string() ? LayerMask::NameToLayer(l.get<std::string>()) : -1);
        if (layer < 0 || layer > 31) {
            Debug::LogWarning("template " + path + ": unknown layer on node '" + out.name + "'");
        } else {
            out.layer = layer;
            out.hasLayer = true;
        }
    }
    if (t->contains("position")) out.hasPosition = ReadVec3((*t)["position"], out.position);
    if (t->contains("rotation")) out.hasRotation = ReadVec3((*t)["rotation"], out.rotation);
    if (t->contains("scale")) out.hasScale = ReadVec3((*t)["scale"], out.scale);
    if (j.contains("components")) {
        if (!j["components"].is_array()) {
            Debug::LogError("template " + path + ": 'components' of '" + out.name + "' is not a list");
            return false;
        }
        for (auto& c : j["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Debug::LogError("template " + path + ": a component of '" + out.name + "' has no type");
                continue;
            }
            TemplateComponent tc;
            tc.type = c["type"];
            tc.fields = c;
            // With the type taken out, an empty `fields` means the JSON gave no settings, which
            // `AddComponents` tests for.
            tc.fields.erase("type");
            out.components.push_back(std::move(tc));
        }
    }
    if (j.contains("overrides")) {
        // Depends on "prefab" having been read above, since overrides make sense only on a nested
        // template.
        if (!j["overrides"].is_object() || out.prefab.empty()) {
            Debug::LogError("template " + path + ": 'overrides' of '" + out.name +
                            "' must be an object on a nested template");
            return false;
        }
        // The JSON library keeps object keys sorted, so overrides apply in key order and not in
        // file order: "a" comes before "a/b".
        for (auto& [childPath, c] : j["overrides"].items()) {
            TemplateNode change;
            // Stricter than for children: one bad override rejects the whole node.
            if (!ParseNode(c, change, path)) return false;
            change.overridePath = childPath;
            out.overrides.push_back(std::move(change));
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            Debug::LogError("template " + path + ": 'children' of '" + out.name + "' is not a list");
            return false;
        }
        for (auto& c : j["children"]) {
            TemplateNode child;
            // A bad child is left out with everything below it, and its siblings are kept.
            if (ParseNode(c, child, path)) out.children.push_back(std::move(child));
        }
    }
    return true;
}

std::shared_ptr<Template> Template::Parse(const nlohmann::json& j, const std::string& path) {
    auto t = std::make_shared<Template>();
    t->path = path;
    if (!ParseNode(j, t->root, path)) return nullptr;
    return t;
}

std::shared_ptr<Template> Template::LoadFromFile(const std::string& file, const std::string& path) {
    auto text = Resources::ReadFile(file);
    if (!text) {
        Debug::LogError("template " + path + ": cannot read " + file);
        return nullptr;
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value to
    // test for.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Debug::LogError("template " + path + ": broken JSON in " + file);
        return nullptr;
    }
    return Parse(j, path);
}

std::shared_ptr<SceneAsset> SceneAsset::LoadFromFile(const std::string& file, const std::string& path) {
    auto text = Resources::ReadFile(file);
    if (!text) {
        Debug::LogError("scene " + path + ": cannot read " + file);
        return nullptr;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("roots") || !j["roots"].is_array()) {
        Debug::LogError("scene " + path + ": expected {\"name\": ..., \"roots\": [...]} in " + file);
        return nullptr;
    }
    auto s = std::make_shared<SceneAsset>();
    s->path = path;
    // a name that is no text is refused like any other bad member
    s->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : path;
    if (j.contains("name") && !j["name"].is_string())
        Debug::LogError("scene " + path + ": \"name\" is not a text in " + file + "; named after its path");
    for (auto& r : j["roots"]) {
        TemplateNode n;
        // A root that fails to parse is skipped and the scene still loads with the others.
        if (Template::ParseNode(r, n, path)) s->roots.push_back(std::move(n));
    }
    return s;
}

GameObject* BuildTemplateNode(const TemplateNode& node, GameObject* parent, Scene* scene, const std::string& path,
                              std::shared_ptr<const void> owner) {
    return BuildAndWake(node, parent, scene, path, std::move(owner));
}

GameObject* Instantiate(const std::shared_ptr<Template>& t, Transform* parent) {
    if (!t) {
        Debug::LogError("Instantiate: no template");
        return nullptr;
    }
    // A null parent means a root of the active scene. The template goes along as owner, because
    // the new objects keep pointers to its nodes.
    return BuildAndWake(t->root, parent ? parent->gameObject() : nullptr,
                        parent ? parent->gameObject()->scene() : World::Get().activeScene(), t->path, t);
}

GameObject* Instantiate(const std::shared_ptr<Template>& t, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    if (!t) {
        Debug::LogError("Instantiate: no template");
        return nullptr;
    }
    World& w = World::Get();
    // place before waking, so Awake sees the final position
    w.BeginConstruction();
    // The construction opened above is still open, so this call builds without waking.
    GameObject* go = Instantiate(t, parent);
    if (go) {
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    w.EndConstruction();
    if (go && !w.IsConstructing()) w.AwakeHierarchy(go);
    return go;
}

// Rebuilds the object from its template node instead of copying its live components, so values
// they changed at run time are not carried over. Name, local placement, layer and active flag are
// then taken from the original as it is now.
GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    World& w = World::Get();
    GameObject* pgo = parent ? parent->gameObject() : nullptr;
    Scene* scene = pgo ? pgo->scene() : World::Get().activeScene();
    w.BeginConstruction();
    GameObject* go;
    if (const TemplateNode* node = original->sourceNode()) {
        go = BuildAndWake(*node, pgo, scene, "(copy of " + original->name() + ")", original->sourceOwner());
    } else {
        Debug::LogWarning("Instantiate: " + original->name() + " was not built from a template; copying its placement only");
        go = pgo ? GameObject::Create(original->name(), parent) : GameObject::CreateInScene(original->name(), scene);
    }
    go->SetName(original->name());
    Transform* src = original->transform();
    // Local values are copied, so under a different parent the copy can end up elsewhere in the
    // world.
    go->transform()->SetLocalPosition(src->localPosition());
    go->transform()->SetLocalRotation(src->localRotation());
    go->transform()->SetLocalScale(src->localScale());
    go->SetLayer(original->layer());
    // Uses the object's own flag, so a copy of an active object under an inactive parent is itself
    // active.
    go->SetActive(original->activeSelf());
    w.EndConstruction();
    if (!w.IsConstructing()) w.AwakeHierarchy(go);
    return go;
}

}  // namespace engine
