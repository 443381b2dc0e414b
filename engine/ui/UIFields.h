// Helpers the interface components share: enums read from templates by name
// or number, and warnings logged once per distinct problem (a broken field in
// a list item template would otherwise repeat for every item).
#pragma once

#include <initializer_list>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldReader.h"

namespace engine::ui_detail {

// Logs a warning the first time this exact message comes up.
void LogOnce(const std::string& message);

// Who owns a field, for log lines: "UILabel on 'Title'".
std::string Describe(const Component* c, const char* className);

// Reads `key` as one of `names` (by name, case-insensitive, or by index).
// An unknown name or a number out of range logs once and leaves `out` alone.
bool ReadEnumIndex(const FieldReader& f, const char* key, int& out, std::initializer_list<const char*> names,
                   const std::string& owner);

template <class E>
bool ReadEnum(const FieldReader& f, const char* key, E& out, std::initializer_list<const char*> names,
              const std::string& owner) {
    int v = static_cast<int>(out);
    if (!ReadEnumIndex(f, key, v, names, owner)) return false;
    out = static_cast<E>(v);
    return true;
}

// Logs once that a field holds the wrong kind of value, when the key is present.
void WarnIfUnread(const FieldReader& f, const char* key, bool read, const std::string& owner, const char* expected);

}  // namespace engine::ui_detail
