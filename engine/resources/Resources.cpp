// File index (lower-cased relative path -> file) and the per-type caches.
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Debug.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Turns resource paths into files through an index held in one shared State, together with the
// loaded assets. The index is built on the first lookup after the flag is cleared; SetRoots and
// Rescan only clear it. Queries pass through Normalise so that they match the lower-cased,
// slash-separated index keys. Rescan keeps the caches, so a path already cached as missing stays
// missing for Load until ClearCache or SetRoots runs.
struct State {
    std::vector<std::string> roots;
    bool indexed = false;
    std::unordered_map<std::string, std::string> files;  // "ui/tipsview.prefab" -> full path
    std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>> caches;
};

// A function-local static is built on first use, so this works even when called during the static
// initialisation of another source file.
State& S() {
    static State s;
    return s;
}

std::string Lower(std::string_view v) {
    std::string out(v);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return out;
}

// Makes spellings of one path equal: "/UI\TipsView" becomes "ui/tipsview". Leading slashes go
// because index keys are relative to a root.
std::string Normalise(std::string_view path) {
    std::string p = Lower(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return p;
}

void BuildIndex() {
    auto& s = S();
    s.files.clear();
    // later roots are overridden by earlier ones
    for (auto it = s.roots.rbegin(); it != s.roots.rend(); ++it) {
        std::error_code ec;
        fs::path root(*it);
        // A root that does not exist is skipped and adds nothing to the index.
        if (!fs::is_directory(root, ec)) continue;
        for (auto e = fs::recursive_directory_iterator(root, ec); !ec && e != fs::recursive_directory_iterator();
             e.increment(ec)) {
            if (!e->is_regular_file(ec)) continue;
            std::string rel = fs::relative(e->path(), root, ec).generic_string();
            // The key is lower-cased but the value keeps the real spelling, which a case-sensitive
            // file system needs to open the file.
            s.files[Lower(rel)] = e->path().string();
        }
    }
    s.indexed = true;
}

}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    auto& s = S();
    s.roots = std::move(roots);
    s.indexed = false;
    // Under new roots the same path may lead to another file, so cached assets and misses are
    // dropped. Assets still held elsewhere live on through their shared_ptr.
    s.caches.clear();
}

const std::vector<std::string>& Resources::roots() { return S().roots; }

void Resources::Rescan() {
    S().indexed = false;
}

void Resources::ClearCache() { S().caches.clear(); }

std::optional<std::string> Resources::ResolveFile(std::string_view path,
                                                  std::span<const char* const> extensions) {
    auto& s = S();
    if (!s.indexed) BuildIndex();
    std::string base = Normalise(path);
    // The order of extensions decides before the order of roots: for a TextAsset, "x.json" in a
    // later root beats "x.txt" in an earlier one, because the index merges the roots.
    for (const char* ext : extensions) {
        auto it = s.files.find(base + ext);
        if (it != s.files.end()) return it->second;
    }
    // a path that already carries its extension
    for (const char* ext : extensions) {
        std::string_view e(ext);
        // The size test asks for at least one character before the extension, so a bare ".mat"
        // does not count as a path with its extension.
        if (base.size() > e.size() && base.compare(base.size() - e.size(), e.size(), e) == 0) {
            auto it = s.files.find(base);
            if (it != s.files.end()) return it->second;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder,
                                               std::span<const char* const> extensions) {
    auto& s = S();
    if (!s.indexed) BuildIndex();
    std::string prefix = Normalise(folder);
    // The closing slash keeps "Data" from matching "database/x.json". An empty folder leaves the
    // prefix empty, which matches every indexed file.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    for (auto& [rel, full] : s.files) {
        if (rel.compare(0, prefix.size(), prefix) != 0) continue;
        for (const char* ext : extensions) {
            std::string_view e(ext);
            if (rel.size() > e.size() && rel.compare(rel.size() - e.size(), e.size(), e) == 0) {
                out.push_back(rel.substr(0, rel.size() - e.size()));
                break;
            }
        }
    }
    // The index is an unordered_map, so sorting is what gives callers a stable order. The names
    // come back in lower case.
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::LogMissing(std::string_view path, const char* kind, const char* extension) {
    std::string where;
    for (const auto& r : roots()) where += (where.empty() ? "" : ", ") + r;
    Debug::LogError(std::string("Resources: the ") + kind + " '" + std::string(path) + "' is missing (no " +
                    std::string(path) + extension + " in " + where + ")");
}

std::optional<std::string> Resources::ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Resources::CacheKey(std::string_view path) { return Normalise(path); }

std::map<std::string, std::shared_ptr<void>>& Resources::Cache(std::type_index type) {
    // The per-type map is created on first use. Load holds this reference while LoadFromFile runs;
    // a nested load of another type may insert here without invalidating it, since std::map nodes
    // do not move.
    return S().caches[type];
}

std::shared_ptr<TextAsset> TextAsset::LoadFromFile(const std::string& file, const std::string& path) {
    auto text = Resources::ReadFile(file);
    if (!text) {
        Debug::LogError("cannot read " + file);
        return nullptr;
    }
    auto t = std::make_shared<TextAsset>();
    t->text = std::move(*text);
    t->path = path;
    return t;
}

}  // namespace engine
