// Background scene loading in steps: parse, build roots over several frames,
// then activate.
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Roots are built in about this many frames, so progress visibly rises.
constexpr size_t kBuildSteps = 4;

// Loads scenes either in one call or over several frames, with a single background load held in
// `Pending`. `LoadSceneAsync` merely records the request; `Update` then parses the asset, builds a
// batch of roots per call, and finally activates. Both ways build into a scene marked as loading,
// which keeps its objects asleep until `Activate` makes it the active one, wakes them and tells
// the listeners.
struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    std::shared_ptr<SceneAsset> asset;
    std::unique_ptr<Scene> scene;
    size_t nextRoot = 0;
    size_t builtNodes = 0;
    size_t totalNodes = 0;
    bool parsed = false;
};

std::unique_ptr<PendingLoad>& Pending() {
    static std::unique_ptr<PendingLoad> p;
    return p;
}

struct LoadedListeners {
    std::vector<std::pair<int, SceneManager::SceneLoadedListener>> list;
    int nextId = 1;
};

LoadedListeners& Listeners() {
    static LoadedListeners l;
    return l;
}

void Activate(std::unique_ptr<Scene> scene) {
    World& w = World::Get();
    scene->SetLoading(false);
    Scene* raw = scene.get();
    w.ReplaceActiveScene(std::move(scene));
    auto roots = raw->GetRootGameObjects();
    // Waking one root can run code that removes another, so the roots are held as `Ref` and looked
    // up again just before each wake.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* g = r.get()) w.AwakeHierarchy(g);
    // a copy: a listener may add or remove listeners
    auto listeners = Listeners().list;
    for (auto& [id, fn] : listeners)
        if (fn) fn(raw);
}

}  // namespace

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }

bool SceneManager::LoadScene(const std::string& name) {
    auto asset = Resources::Load<SceneAsset>("Scenes/" + name);
    if (!asset) {
        Debug::LogError("scene '" + name + "' not found");
        return false;
    }
    auto scene = std::make_unique<Scene>(asset->name);
    scene->SetLoading(true);
    // The asset is passed as owner too, because the built objects keep pointers to its nodes.
    for (auto& node : asset->roots) BuildTemplateNode(node, nullptr, scene.get(), asset->path, asset);
    Activate(std::move(scene));
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto& p = Pending();
    // A second request is not queued: the caller gets the operation of the load already running,
    // even when it asked for another scene.
    if (p) {
        Debug::LogWarning("scene '" + name + "' requested while '" + p->name + "' is still loading");
        return p->op;
    }
    p = std::make_unique<PendingLoad>();
    p->name = name;
    p->op = std::make_shared<AsyncOperation>();
    return p->op;
}

bool SceneManager::IsLoading() { return Pending() != nullptr; }

void SceneManager::Update() {
    auto& p = Pending();
    if (!p) return;
    if (!p->parsed) {
        p->parsed = true;
        p->asset = Resources::Load<SceneAsset>("Scenes/" + p->name);
        if (!p->asset) {
            Debug::LogError("scene '" + p->name + "' not found; staying in the current scene");
            // A missing scene also finishes the operation, so that a routine awaiting it resumes.
            // `isDone` therefore means the load is over, not that the scene changed.
            p->op->Finish();
            p.reset();
            return;
        }
        p->scene = std::make_unique<Scene>(p->asset->name);
        p->scene->SetLoading(true);
        for (auto& r : p->asset->roots) p->totalNodes += r.CountNodes();
        p->op->SetProgress(0.05f);
        return;
    }
    auto& roots = p->asset->roots;
    if (p->nextRoot < roots.size()) {
        // Rounds up so the roots fit in at most `kBuildSteps` batches: 10 roots give (10 + 3) / 4
        // = 3 per call, built as 3, 3, 3, 1.
        size_t per = std::max<size_t>(1, (roots.size() + kBuildSteps - 1) / kBuildSteps);
        for (size_t i = 0; i < per && p->nextRoot < roots.size(); ++i) {
            auto& node = roots[p->nextRoot++];
            BuildTemplateNode(node, nullptr, p->scene.get(), p->asset->path, p->asset);
            p->builtNodes += node.CountNodes();
        }
        float frac = p->totalNodes ? (float)p->builtNodes / (float)p->totalNodes : 1.f;
        // Building fills the range from 0.05 to 0.9: with half of the nodes built, progress is
        // 0.05 + 0.85 * 0.5 = 0.475.
        p->op->SetProgress(0.05f + 0.85f * frac);
        return;
    }
    p->op->SetProgress(0.9f);
    if (!p->op->allowSceneActivation) return;
    // Keeps the operation alive past `p.reset()`, so it can be finished last, once the new scene
    // is active and awake.
    auto op = p->op;
    Activate(std::move(p->scene));
    p.reset();
    op->Finish();
}

// Destroys the half-built scene as well, with the roots made so far.
void SceneManager::Reset() { Pending().reset(); }

int SceneManager::AddSceneLoadedListener(SceneLoadedListener listener) {
    auto& l = Listeners();
    int id = l.nextId++;
    l.list.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(Listeners().list, [id](auto& e) { return e.first == id; });
}

}  // namespace engine
