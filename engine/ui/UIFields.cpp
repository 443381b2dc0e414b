// Shared template-field helpers of the interface toolkit.
#include "engine/ui/UIFields.h"

#include <cctype>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"

namespace engine::ui_detail {

// Reads enum fields from templates and reports bad values without stopping the load. An absent key
// is silently accepted, while a wrong value leaves the caller's variable untouched and is reported
// through LogOnce, which lets each distinct text through once. Owner text from Describe keeps
// messages for differently named objects apart.
void LogOnce(const std::string& message) {
    static std::unordered_set<std::string> seen;
    if (seen.insert(message).second) Debug::LogWarning(message);
}

std::string Describe(const Component* c, const char* className) {
    // Also works without a component or object, naming it "?".
    std::string name = c && c->gameObject() ? c->gameObject()->name() : std::string("?");
    return std::string(className) + " on '" + name + "'";
}

static bool SameName(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    // Both must end together, so a prefix fails: "Hor" against "Horizontal" stops at 3 with
    // letters left over.
    return i == a.size() && b[i] == '\0';
}

bool ReadEnumIndex(const FieldReader& f, const char* key, int& out, std::initializer_list<const char*> names,
                   const std::string& owner) {
    if (!f.Has(key)) return false;
    const auto& j = f.raw()[key];
    const int count = (int)names.size();
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        int i = 0;
        for (const char* n : names) {
            // The position in `names` is the result, so the list must follow the enum's order.
            if (SameName(s, n)) {
                out = i;
                return true;
            }
            ++i;
        }
        std::string all;
        for (const char* n : names) all += (all.empty() ? "" : ", ") + std::string(n);
        LogOnce(owner + ": field '" + key + "' has unknown value '" + s + "' (expected one of " + all +
                "); keeping the default");
        return false;
    }
    if (j.is_number()) {
        // Fractions are cut off before the range check: 1.9 becomes 1.
        int v = j.is_number_integer() ? j.get<int>() : (int)j.get<double>();
        if (v >= 0 && v < count) {
            out = v;
            return true;
        }
        LogOnce(owner + ": field '" + key + "' is " + std::to_string(v) + ", outside 0.." +
                std::to_string(count - 1) + "; keeping the default");
        return false;
    }
    LogOnce(owner + ": field '" + key + "' should be a name or a number; keeping the default");
    return false;
}

void WarnIfUnread(const FieldReader& f, const char* key, bool read, const std::string& owner, const char* expected) {
    // A failed read matters only if the key was there.
    if (read || !f.Has(key)) return;
    LogOnce(owner + ": field '" + key + "' should be " + expected + "; keeping the default");
}

}  // namespace engine::ui_detail
