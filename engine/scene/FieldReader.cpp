// Typed reads of template fields.
#include "engine/scene/FieldReader.h"

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Converts JSON values to typed fields, refusing values of the wrong kind, and resolves "@"
// strings to nodes. The Read overloads open with HR_FIELD, which handles an absent key, then check
// the kind before assigning. Floats serves the fixed-size types by accepting arrays of minN to n
// numbers; it may fill part of its buffer before it meets a non-number, so callers pass a local
// array and copy it only on success.
bool Floats(const nlohmann::json& j, float* out, size_t n, size_t minN) {
    if (!j.is_array() || j.size() < minN || j.size() > n) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

// Expands to several statements: it can return false from the enclosing method and it declares j
// there, so it fits once at the top of a method body. Has must come first, because operator[] on a
// const JSON object requires the key to exist.
#define HR_FIELD(key) \
    if (!Has(key)) return false; \
    const auto& j = fields_[key]

bool FieldReader::Read(const char* key, bool& out) const {
    HR_FIELD(key);
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number()) out = j.get<double>() != 0;
    else return false;
    return true;
}
bool FieldReader::Read(const char* key, int& out) const {
    HR_FIELD(key);
    if (!j.is_number()) return false;
    // Fractions are cut toward zero: 2.7 gives 2 and -2.7 gives -2.
    out = j.is_number_integer() ? j.get<int>() : (int)j.get<double>();
    return true;
}
bool FieldReader::Read(const char* key, float& out) const {
    HR_FIELD(key);
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}
bool FieldReader::Read(const char* key, double& out) const {
    HR_FIELD(key);
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}
bool FieldReader::Read(const char* key, std::string& out) const {
    HR_FIELD(key);
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
bool FieldReader::Read(const char* key, Vector2& out) const {
    HR_FIELD(key);
    float v[2];
    if (!Floats(j, v, 2, 2)) return false;
    out = {v[0], v[1]};
    return true;
}
bool FieldReader::Read(const char* key, Vector3& out) const {
    HR_FIELD(key);
    float v[3];
    if (!Floats(j, v, 3, 3)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
bool FieldReader::Read(const char* key, Vector4& out) const {
    HR_FIELD(key);
    float v[4];
    if (!Floats(j, v, 4, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
bool FieldReader::Read(const char* key, Color& out) const {
    HR_FIELD(key);
    // Alpha is preset to 1 and Floats accepts three elements, so [1, 0.5, 0] reads as an opaque
    // colour.
    float v[4] = {1, 1, 1, 1};
    if (!Floats(j, v, 4, 3)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
bool FieldReader::Read(const char* key, Rect& out) const {
    HR_FIELD(key);
    float v[4];
    if (!Floats(j, v, 4, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
bool FieldReader::Read(const char* key, std::vector<int>& out) const {
    HR_FIELD(key);
    if (!j.is_array()) return false;
    // Cleared only once the value is known to be an array, so a wrong kind keeps the old list.
    // Elements that are not numbers are dropped and later ones move up: [1, "a", 3] gives {1, 3}.
    // An empty array empties the list and still returns true.
    out.clear();
    for (auto& v : j)
        if (v.is_number()) out.push_back(v.get<int>());
    return true;
}
bool FieldReader::Read(const char* key, std::vector<float>& out) const {
    HR_FIELD(key);
    if (!j.is_array()) return false;
    out.clear();
    for (auto& v : j)
        if (v.is_number()) out.push_back(v.get<float>());
    return true;
}
bool FieldReader::Read(const char* key, std::vector<std::string>& out) const {
    HR_FIELD(key);
    if (!j.is_array()) return false;
    out.clear();
    for (auto& v : j)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return true;
}
bool FieldReader::Read(const char* key, std::vector<Vector3>& out) const {
    HR_FIELD(key);
    if (!j.is_array()) return false;
    out.clear();
    for (auto& v : j) {
        float f[3];
        // Only elements of exactly three numbers are kept; others are skipped.
        if (Floats(v, f, 3, 3)) out.emplace_back(f[0], f[1], f[2]);
    }
    return true;
}
#undef HR_FIELD

GameObject* FieldReader::ResolveNode(const nlohmann::json& value) const {
    if (!value.is_string()) return nullptr;
    const std::string& s = value.get_ref<const std::string&>();
    // Plain strings are not references and give null without a warning; only an "@" path that
    // leads nowhere is logged.
    if (s.empty() || s[0] != '@') return nullptr;
    std::string_view p = std::string_view(s).substr(1);
    // Both "@" and "@." mean the root. For "@Bar/Fill" the search below gets "Bar/Fill".
    if (p.empty() || p == ".") return root_;
    Transform* t = root_ ? root_->transform()->Find(p) : nullptr;
    if (!t) {
        Debug::LogWarning("template " + path_ + ": reference " + s + " names no node");
        return nullptr;
    }
    return t->gameObject();
}

bool FieldReader::ReadObject(const char* key, GameObject*& out) const {
    if (!Has(key)) return false;
    // Resolved into a local first, so that a failed reference leaves the caller's pointer as it
    // was.
    GameObject* go = ResolveNode(fields_[key]);
    if (!go) return false;
    out = go;
    return true;
}

}  // namespace engine
