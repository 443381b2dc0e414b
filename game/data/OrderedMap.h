// A hash map that remembers insertion order: the tables and the save's maps
// are walked in file / insertion order (guide order, building order), and
// looked up by key.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void reserve(size_t n) {
        items_.reserve(n);
        index_.reserve(n);
    }
    void clear() {
        items_.clear();
        index_.clear();
    }

    bool contains(const K& key) const { return index_.count(key) != 0; }
    size_t count(const K& key) const { return index_.count(key); }

    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }

    // Throws std::out_of_range for an absent key (a caller's error: check first).
    V& at(const K& key) {
        if (V* v = find(key)) return *v;
        throw std::out_of_range("no entry for key " + KeyText(key));
    }
    const V& at(const K& key) const {
        if (const V* v = find(key)) return *v;
        throw std::out_of_range("no entry for key " + KeyText(key));
    }

    // Adds a default value at the end when the key is absent.
    V& operator[](const K& key) {
        if (V* v = find(key)) return *v;
        return Append(key, V{});
    }

    // False (and the old value kept) when the key is already present.
    bool Add(const K& key, V value) {
        if (contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }
    // Replaces the value in place (keeping its position) or appends it.
    V& Set(const K& key, V value) {
        if (V* v = find(key)) {
            *v = std::move(value);
            return *v;
        }
        return Append(key, std::move(value));
    }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t pos = it->second;
        index_.erase(it);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (size_t i = pos; i < items_.size(); ++i) index_[items_[i].first] = i;
        return true;
    }

    // Keys and values in order (what the save writes out).
    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(items_.size());
        for (auto& kv : items_) out.push_back(kv.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(items_.size());
        for (auto& kv : items_) out.push_back(kv.second);
        return out;
    }

    // Iteration in insertion order. Change values freely; never the keys.
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    V& Append(const K& key, V value) {
        index_.emplace(key, items_.size());
        items_.emplace_back(key, std::move(value));
        return items_.back().second;
    }
    static std::string KeyText(const K& key) {
        if constexpr (std::is_convertible_v<const K&, std::string>) {
            return "\"" + std::string(key) + "\"";
        } else {
            return std::to_string(key);
        }
    }

    std::vector<value_type> items_;
    std::unordered_map<K, size_t> index_;
};

}  // namespace game
