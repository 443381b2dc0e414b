// The table loader and the two wrapper records it reads and writes.
// `Serialization<T>` wraps a list, `Serialization<K, V>` a map as two lists;
// the loader itself is `Serialization<>`.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/JsonFields.h"
#include "game/data/OrderedMap.h"

namespace game {

// A table that cannot be used: names the resource and says why.
class TableError : public std::runtime_error {
public:
    TableError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason), file_(file), reason_(reason) {}
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string reason_;
};

template <class... Ts>
class Serialization;

// {"list": [...]}: the shape a table file is read as.
template <class T>
class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> l) : list(std::move(l)) {}
    std::vector<T> ToList() const { return list; }

    std::vector<T> list;

    static constexpr auto Fields() { return std::make_tuple(Field("list", &Serialization::list)); }
};

// A map stored as its keys and its values, in map order.
template <class K, class V>
class Serialization<K, V> {
public:
    Serialization() = default;
    explicit Serialization(OrderedMap<K, V> d) : dict(std::move(d)) {}

    // Copies the map into the two lists (before writing).
    void OnBeforeSerialize() {
        keys = dict.Keys();
        values = dict.Values();
    }
    // Rebuilds the map from the first min(keys, values) pairs (after reading).
    void OnAfterDeserialize() {
        dict.clear();
        size_t n = std::min(keys.size(), values.size());
        dict.reserve(n);
        for (size_t i = 0; i < n; ++i) dict.Add(keys[i], values[i]);
    }
    OrderedMap<K, V> ToDictionary() const { return dict; }

    std::vector<K> keys;
    std::vector<V> values;
    OrderedMap<K, V> dict;

    static constexpr auto Fields() {
        return std::make_tuple(Field("keys", &Serialization::keys), Field("values", &Serialization::values));
    }
};

// The loader. Tables are trusted data: anything wrong with one throws a
// TableError, and start-up stops on it.
template <>
class Serialization<> {
public:
    // `{"list":` + json + `}`.
    static std::string FormatList(const std::string& json);

    // The text of a resource ("Data/diseases"); throws when it is missing.
    static std::string LoadText(const std::string& file);

    // The records of a text resource, in file order.
    template <class T>
    static std::vector<T> LoadConf(const std::string& file) {
        return ParseList<T>(file, LoadText(file));
    }

    // The records keyed by GetKey(), in file order; a repeated key is an error.
    template <class K, class T>
    static OrderedMap<K, T> LoadDictionaryConf(const std::string& file) {
        return ToMap<K, T>(file, LoadConf<T>(file));
    }

    template <class T>
    static std::vector<T> ParseList(const std::string& file, const std::string& text) {
        return ReadList<T>(file, ParseDocument(file, text));
    }

    // The wrapped text as JSON; throws when it is not valid JSON. Every JSON
    // error counts: a number too big for a double ("1e1004") is not a parse
    // error but out_of_range, and must stop the start-up with a line too.
    static nlohmann::json ParseDocument(const std::string& file, const std::string& text) {
        try {
            return nlohmann::json::parse(FormatList(text));
        } catch (const nlohmann::json::exception& e) {
            throw TableError(file, std::string("not valid JSON (") + e.what() + ")");
        }
    }

    // The records of a parsed document, in file order.
    template <class T>
    static std::vector<T> ReadList(const std::string& file, const nlohmann::json& doc) {
        const auto it = doc.find("list");
        if (it == doc.end()) throw TableError(file, "not a JSON array");
        const nlohmann::json& list = *it;
        if (!list.is_array()) throw TableError(file, std::string("not a JSON array but ") + list.type_name());
        Serialization<T> wrapper;
        wrapper.list.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            T rec{};
            try {
                jsonio::Read(list[i], rec, jsonio::Missing::Error);
            } catch (const JsonReadError& e) {
                throw TableError(file, "record " + std::to_string(i) + ": " + e.what());
            }
            wrapper.list.push_back(std::move(rec));
        }
        return wrapper.ToList();
    }

    template <class K, class T>
    static OrderedMap<K, T> ToMap(const std::string& file, std::vector<T> list) {
        OrderedMap<K, T> map;
        map.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            K key = list[i].GetKey();
            if (!map.Add(key, std::move(list[i])))
                throw TableError(file, "record " + std::to_string(i) + ": key " + KeyText(key) + " appears twice");
        }
        return map;
    }

private:
    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_convertible_v<const K&, std::string>) {
            return "\"" + std::string(key) + "\"";
        } else {
            return std::to_string(key);
        }
    }
};

}  // namespace game
