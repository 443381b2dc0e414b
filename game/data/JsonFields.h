// Reading and writing records whose members are named exactly as their
// fields. A record lists its fields once, in declaration order, in a static
// Fields(); readers are strict about types so a typo in a table is caught at
// start-up with the member's name.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// What went wrong, with the path to the member ("record 3: `time`[1]: ...").
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Maps JSON to C++ records and back through a list of name and member-pointer pairs. A record's
// Fields() supplies the FieldDefs; Read and Write unfold them and recurse by overload, so lists
// and nested records need no code of their own. A mismatch throws JsonReadError at the innermost
// value, and each enclosing list or record puts its index or member name in front as the exception
// passes out.
template <class C, class M>
struct FieldDef {
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr FieldDef<C, M> Field(const char* name, M C::*member) {
    return {name, member};
}

// Steers overload choice: a type without a static Fields() never matches the record versions of
// Read and Write.
template <class T>
concept HasFields = requires { T::Fields(); };

namespace jsonio {

// Missing members: tables must have all of them; a save written by an older
// build may lack a newer field, which then keeps its default.
enum class Missing { Error, KeepDefault };

inline const char* TypeName(const nlohmann::json& j) { return j.type_name(); }

[[noreturn]] inline void Fail(const std::string& what) { throw JsonReadError(what); }

inline void Read(const nlohmann::json& j, int32_t& v, Missing) {
    // is_number_integer() is also true for unsigned values, so this test comes first. 3000000000
    // is then compared as uint64_t and refused instead of wrapping to a negative int.
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fail("number out of 32-bit range");
        v = static_cast<int32_t>(u);
    } else if (j.is_number_integer()) {
        auto i = j.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            Fail("number out of 32-bit range");
        v = static_cast<int32_t>(i);
    } else {
        Fail(std::string("expected a whole number, found ") + (j.is_number_float() ? "a fraction" : TypeName(j)));
    }
}

inline void Read(const nlohmann::json& j, int64_t& v, Missing) {
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) Fail("number out of 64-bit range");
        v = static_cast<int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<int64_t>();
    } else {
        Fail(std::string("expected a whole number, found ") + (j.is_number_float() ? "a fraction" : TypeName(j)));
    }
}

inline void Read(const nlohmann::json& j, float& v, Missing) {
    if (!j.is_number()) Fail(std::string("expected a number, found ") + TypeName(j));
    v = j.get<float>();
}

inline void Read(const nlohmann::json& j, bool& v, Missing) {
    if (!j.is_boolean()) Fail(std::string("expected true or false, found ") + TypeName(j));
    v = j.get<bool>();
}

inline void Read(const nlohmann::json& j, std::string& v, Missing) {
    if (!j.is_string()) Fail(std::string("expected a text, found ") + TypeName(j));
    v = j.get<std::string>();
}

// Accepts any 32-bit number, named enumerator or not. Whoever needs a known value checks it
// afterwards, as PlayerDataManager::RepairValues does.
template <class E>
    requires std::is_enum_v<E>
void Read(const nlohmann::json& j, E& v, Missing m) {
    int32_t raw = 0;
    Read(j, raw, m);
    v = static_cast<E>(raw);
}

// The list and record readers are declared before either body because they call each other.
template <class T>
void Read(const nlohmann::json& j, std::vector<T>& v, Missing m);

template <HasFields T>
void Read(const nlohmann::json& j, T& out, Missing m);

template <class T>
void Read(const nlohmann::json& j, std::vector<T>& v, Missing m) {
    if (!j.is_array()) Fail(std::string("expected a list, found ") + TypeName(j));
    // Built aside and moved in at the end, so a bad element leaves `v` unchanged.
    std::vector<T> out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        T item{};
        try {
            Read(j[i], item, m);
        } catch (const JsonReadError& e) {
            Fail("[" + std::to_string(i) + "]: " + e.what());
        }
        out.push_back(std::move(item));
    }
    v = std::move(out);
}

template <HasFields T>
void Read(const nlohmann::json& j, T& out, Missing m) {
    if (!j.is_object()) Fail(std::string("expected an object, found ") + TypeName(j));
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                auto it = j.find(f.name);
                if (it == j.end()) {
                    if (m == Missing::Error) Fail(std::string("member `") + f.name + "` is missing");
                    return;
                }
                try {
                    // Members are read straight into `out`, so after a failure the earlier ones
                    // are already overwritten and the record should be discarded.
                    Read(*it, out.*(f.member), m);
                } catch (const JsonReadError& e) {
                    // An index joins the name without a colon: "[1]: expected a number" inside
                    // `time` becomes "`time`[1]: expected a number", while a plain message becomes
                    // "`time`: expected a number".
                    Fail(std::string("`") + f.name + "`" + (e.what()[0] == '[' ? "" : ": ") + e.what());
                }
            };
            (one(field), ...);
        },
        T::Fields());
}

// Writers produce members in declaration order (ordered_json keeps it).
template <class J, class T>
    requires(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
void Write(J& j, const T& v) {
    j = v;
}

template <class J, class E>
    requires std::is_enum_v<E>
void Write(J& j, const E& v) {
    j = static_cast<int32_t>(v);
}

template <class J, class T>
void Write(J& j, const std::vector<T>& v);

template <class J, HasFields T>
void Write(J& j, const T& rec);

template <class J, class T>
void Write(J& j, const std::vector<T>& v) {
    // Set before the loop so that an empty list is written as [] and not as null.
    j = J::array();
    for (const T& item : v) {
        J e;
        Write(e, item);
        j.push_back(std::move(e));
    }
}

template <class J, HasFields T>
void Write(J& j, const T& rec) {
    j = J::object();
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) { Write(j[f.name], rec.*(f.member)); };
            (one(field), ...);
        },
        T::Fields());
}

}  // namespace jsonio
}  // namespace game
