// Loading by path: "UI/TipsView", "Data/diseases", "Mat/boli". Lookup ignores
// case, the asset type picks the file extension, and everything loaded (or
// found missing) is cached for the life of the process.
//
// An asset type T provides:
//   static constexpr std::array kExtensions = {".ext", ...};
//   static std::shared_ptr<T> LoadFromFile(const std::string& file, const std::string& path);
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Template;

class Resources {
public:
    // Folders searched in order; the first that holds a path wins.
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& roots();
    // Re-reads the folder index (after files were added at run time).
    static void Rescan();
    static void ClearCache();

    // Full file name for a path with one of the extensions, ignoring case.
    static std::optional<std::string> ResolveFile(std::string_view path,
                                                  std::span<const char* const> extensions);
    static bool Exists(std::string_view path, std::span<const char* const> extensions) {
        return ResolveFile(path, extensions).has_value();
    }
    // All asset paths (without extension) under a folder, e.g. "Data".
    static std::vector<std::string> ListFolder(std::string_view folder,
                                               std::span<const char* const> extensions);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        std::string key = CacheKey(path);
        auto& cache = Cache(std::type_index(typeid(T)));
        auto it = cache.find(key);
        if (it != cache.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> loaded;
        if (auto file = ResolveFile(path, std::span<const char* const>(T::kExtensions)))
            loaded = T::LoadFromFile(*file, std::string(path));
        // A missing template is a model, a figure or a view the game cannot
        // show: named once (misses are cached), whoever asked for it. Other
        // types have callers that probe and fall back.
        if (!loaded && std::is_same_v<T, Template>) LogMissing(path, "template", T::kExtensions[0]);
        cache[key] = loaded;  // misses are cached too
        return loaded;
    }

    static void LogMissing(std::string_view path, const char* kind, const char* extension);

    // Reads a whole file; nullopt when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& file);

private:
    static std::string CacheKey(std::string_view path);
    static std::map<std::string, std::shared_ptr<void>>& Cache(std::type_index type);
};

// Plain text ("Data/diseases" is a TextAsset of JSON).
class TextAsset {
public:
    static constexpr std::array<const char*, 3> kExtensions = {".json", ".txt", ".bytes"};
    static std::shared_ptr<TextAsset> LoadFromFile(const std::string& file, const std::string& path);
    std::string text;
    std::string path;
};

}  // namespace engine
