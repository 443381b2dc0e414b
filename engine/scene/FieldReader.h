// Reads a component's fields from a template. Values are JSON; references to
// other nodes of the same template are strings starting with "@": "@Bar/Fill"
// is the node at that path under the template's root, "@" is the root itself.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Gives a component typed access to its template fields by key, with the result telling whether a
// value was taken. Plain values go through the Read overloads; ReadObject, ReadRef and ReadRefList
// all resolve nodes through ResolveNode, which searches from the template's root and not from
// self. The reader keeps references to the JSON and to the template path, so both must outlive it.
class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, GameObject* templateRoot, GameObject* self,
                const std::string& templatePath)
        : fields_(fields), root_(templateRoot), self_(self), path_(templatePath) {}

    // The kind test makes a null or non-object field block behave as one with no keys.
    bool Has(const char* key) const { return fields_.is_object() && fields_.contains(key); }
    const nlohmann::json& raw() const { return fields_; }
    GameObject* self() const { return self_; }

    // Each returns false (leaving `out` alone) when the key is absent or has the wrong kind.
    bool Read(const char* key, bool& out) const;
    bool Read(const char* key, int& out) const;
    bool Read(const char* key, float& out) const;
    bool Read(const char* key, double& out) const;
    bool Read(const char* key, std::string& out) const;
    bool Read(const char* key, Vector2& out) const;
    bool Read(const char* key, Vector3& out) const;
    bool Read(const char* key, Vector4& out) const;
    bool Read(const char* key, Color& out) const;
    bool Read(const char* key, Rect& out) const;
    bool Read(const char* key, std::vector<int>& out) const;
    bool Read(const char* key, std::vector<float>& out) const;
    bool Read(const char* key, std::vector<std::string>& out) const;
    bool Read(const char* key, std::vector<Vector3>& out) const;
    template <class E>
        requires std::is_enum_v<E>
    bool Read(const char* key, E& out) const {
        // Enums are read as numbers through the int overload, so an enumerator's name given as a
        // string is refused.
        int v;
        if (!Read(key, v)) return false;
        out = static_cast<E>(v);
        return true;
    }

    // Node references.
    GameObject* ResolveNode(const nlohmann::json& value) const;
    bool ReadObject(const char* key, GameObject*& out) const;
    template <class C>
    bool ReadRef(const char* key, C*& out) const {
        GameObject* go = nullptr;
        if (!ReadObject(key, go) || !go) return false;
        // The two failures differ: an unresolved node leaves out untouched, while a node without a
        // C sets it to null. Both return false.
        if constexpr (std::is_same_v<C, Transform>) out = go->transform();
        else out = go->GetComponent<C>();
        return out != nullptr;
    }
    template <class C>
    bool ReadRef(const char* key, Ref<C>& out) const {
        // Reading into a local pointer keeps the Ref unchanged in both failure cases.
        C* p = nullptr;
        if (!ReadRef(key, p)) return false;
        out = p;
        return true;
    }
    template <class C>
    bool ReadRefList(const char* key, std::vector<C*>& out) const {
        // A missing key or a value that is not an array returns before the list is cleared, so
        // defaults survive.
        if (!Has(key) || !fields_[key].is_array()) return false;
        out.clear();
        for (auto& v : fields_[key]) {
            GameObject* go = ResolveNode(v);
            C* c = nullptr;
            if (go) {
                // The branch is chosen at compile time. GameObject needs its own, since it is the
                // node itself and not a component on it.
                if constexpr (std::is_same_v<C, Transform>) c = go->transform();
                else if constexpr (std::is_same_v<C, GameObject>) c = go;
                else c = go->GetComponent<C>();
            }
            // Nodes that do not resolve or lack a C are left out, so positions may differ from the
            // JSON: three references with a bad middle one give two entries. The result is true
            // even when none resolves.
            if (c) out.push_back(c);
        }
        return true;
    }

private:
    const nlohmann::json& fields_;
    GameObject* root_;
    GameObject* self_;
    const std::string& path_;
};

}  // namespace engine
