// Opening, replacing and closing views, the blocking count, world-anchored
// views and floating tips.
#include "game/core/UIManager.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace game {
namespace {

using engine::GameObject;

// Only a successful load is stored. A failed one returns null and leaves no entry, so the next
// call for that name tries the load again.
std::shared_ptr<engine::Template> CachedTemplate(std::map<std::string, std::shared_ptr<engine::Template>>& cache,
                                                 const std::string& name, const std::string& path) {
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto t = engine::Resources::Load<engine::Template>(path);
    if (t) cache.emplace(name, t);
    return t;
}

}  // namespace

UIManager::~UIManager() {
    // The check keeps a manager that is destroyed late from clearing the pointer of a newer one
    // that has already put itself in `instance`.
    if (instance == this) instance = nullptr;
}

void UIManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    // These containers are static and outlive any one manager, so a second start would otherwise
    // see the first one's entries. Clearing forgets the views but does not destroy them.
    showViews.clear();
    counted_.clear();
    loadedViews.clear();
    loaded3DViews.clear();
    DontRemoveViews.clear();
    viewCounts = 0;
    MainCamera = nullptr;
    uiRoot = GameObject::Find("UIRoot");
    uiRoot3D = nullptr;
    if (!uiRoot) {
        engine::Debug::LogError("Not Found uiRoot!!");
        return;
    }
    // only a scene root can be kept across loads
    engine::DontDestroyOnLoad(uiRoot->transform()->root()->gameObject());
    // Reached only when a root was found; without one the list stays empty, but AddView opens
    // nothing then either.
    DontRemoveViews = {"PlayerInfoView", "MenuView", "FPSView", "CoinZhiShiView"};
}

void UIManager::Update() { DropVanishedViews(); }

ViewObject* UIManager::GetViewObject(GameObject* view) { return view ? view->GetComponent<ViewObject>() : nullptr; }

// The class is found by name, so "TipsView" needs a registered "TipsViewScript". Null means that
// no such class is registered or that the added component is not a ViewObject.
ViewObject* UIManager::AttachController(GameObject* view, const std::string& viewName) {
    auto controller = engine::ComponentRegistry::Create(viewName + "Script");
    if (!controller) return nullptr;
    return dynamic_cast<ViewObject*>(view->AddComponent(std::move(controller)));
}

GameObject* UIManager::AddView(const std::string& viewName, const ViewArgs& args) {
    // Sweeping first means that the replacement step below meets no entry whose object is already
    // gone.
    DropVanishedViews();
    auto tpl = CachedTemplate(loadedViews, viewName, "UI/" + viewName);
    GameObject* root = uiRoot.get();
    if (!tpl || !root) {
        engine::Debug::LogError("Add " + viewName + " Faild !");
        return nullptr;
    }
    // The template and root are checked before the open view is touched, so a failed call leaves
    // the old view of that name as it was.
    GameObject* view = engine::Instantiate(tpl, root->transform());
    view->SetName(viewName);

    // one instance per name: the new one replaces the open one
    if (auto it = showViews.find(viewName); it != showViews.end()) {
        // The old view's share of the count must go before its flag is reset below, or viewCounts
        // would stay one too high.
        if (counted_[viewName]) --viewCounts;
        if (GameObject* old = it->second.get()) engine::Destroy(old);
        showViews.erase(it);
    }
    // Registered before InitView runs, so that a controller can already close its own view by name
    // from there.
    showViews[viewName] = view;
    counted_[viewName] = false;

    ViewObject* controller = AttachController(view, viewName);
    // A view without a controller stays open and registered but uncounted, and RemoveView can
    // still close it.
    if (!controller) {
        engine::Debug::LogError("Add " + viewName + "Script Faild !");
        return view;
    }
    controller->InitView(args);
    // InitView may already have closed or replaced the view
    auto it = showViews.find(viewName);
    // The order of the tests matters: the controller is asked only once its view is known to be
    // the registered one. If InitView called RemoveView, the lookup finds nothing and the count is
    // left alone.
    if (it != showViews.end() && it->second.get() == view && controller->CheckJoinViewCount()) {
        ++viewCounts;
        counted_[viewName] = true;
    }
    return view;
}

void UIManager::RemoveView(const std::string& viewName) {
    auto it = showViews.find(viewName);
    if (it == showViews.end()) return;
    // The flag decides, not a new CheckJoinViewCount call, so exactly what was added on opening is
    // taken off again.
    if (counted_[viewName]) --viewCounts;
    counted_.erase(viewName);
    if (GameObject* view = it->second.get()) engine::Destroy(view);
    showViews.erase(it);
}

void UIManager::RemoveAllView() {
    // Names are copied out first because RemoveView erases from showViews, which would invalidate
    // the iterator of a loop running over it.
    std::vector<std::string> names;
    for (const auto& [name, view] : showViews) {
        bool keep = false;
        for (const auto& d : DontRemoveViews) keep = keep || d == name;
        if (!keep) names.push_back(name);
    }
    for (const auto& name : names) RemoveView(name);
}

int UIManager::GetViewCounts() {
    // A view may have vanished since the last Update, so the sweep runs here too before the count
    // is read.
    DropVanishedViews();
    return viewCounts;
}

void UIManager::DropVanishedViews() {
    for (auto it = showViews.begin(); it != showViews.end();) {
        if (it->second.get()) {
            ++it;
            continue;
        }
        engine::Debug::LogWarning("UIManager: view " + it->first + " was destroyed without RemoveView");
        if (counted_[it->first]) --viewCounts;
        counted_.erase(it->first);
        // The name is read from the entry before this erase, which then hands back the next entry
        // to go on with.
        it = showViews.erase(it);
    }
}

// These views are not entered in showViews: several of one name can be open at once, RemoveView
// does not find them, and they do not change viewCounts.
GameObject* UIManager::AddView3D(const std::string& viewName, engine::Vector3 pos, const ViewArgs& args) {
    if (!uiRoot3D) uiRoot3D = GameObject::Find("UIRoot3D");
    GameObject* root = uiRoot3D.get();
    if (!root) return nullptr;
    auto tpl = CachedTemplate(loaded3DViews, viewName, "UI/D3/" + viewName);
    if (!tpl) {
        engine::Debug::LogError("Add " + viewName + " Faild !");
        return nullptr;
    }
    GameObject* view = engine::Instantiate(tpl, root->transform());
    // Placed before InitView, so the controller already finds the view at its world position.
    view->transform()->SetPosition(pos);
    if (ViewObject* controller = AttachController(view, viewName)) controller->InitView(args);
    else engine::Debug::LogError("Add " + viewName + "Script Faild !");
    return view;
}

GameObject* UIManager::AddView3D(const std::string& viewName, engine::Transform* trans, const ViewArgs& args) {
    if (!uiRoot3D) uiRoot3D = GameObject::Find("UIRoot3D");
    // The root is required even when `trans` is given; it serves as the parent only when `trans`
    // is null.
    if (!uiRoot3D) return nullptr;
    auto tpl = CachedTemplate(loaded3DViews, viewName, "UI/D3/" + viewName);
    if (!tpl) {
        engine::Debug::LogError("Add " + viewName + " Faild !");
        return nullptr;
    }
    GameObject* view = engine::Instantiate(tpl, trans ? trans : uiRoot3D->transform());
    if (ViewObject* controller = AttachController(view, viewName)) controller->InitView(args);
    else engine::Debug::LogError("Add " + viewName + "Script Faild !");
    return view;
}

GameObject* UIManager::MakeFloatTip(engine::Transform* parent, engine::Vector3 localpos, const std::string& text,
                                    const std::string& icon) {
    if (text.empty() && icon.empty()) return nullptr;
    if (!parent) return nullptr;
    auto tpl = engine::Resources::Load<engine::Template>(kFloatTipsPath);
    if (!tpl) return nullptr;
    GameObject* tip = engine::Instantiate(tpl, parent);
    tip->transform()->SetLocalPosition(localpos);
    if (engine::Transform* l = tip->transform()->Find("Label")) {
        if (auto* label = l->gameObject()->GetComponent<engine::UILabel>()) {
            // An empty text disables just the label component, while an empty icon below
            // deactivates the whole icon object.
            if (text.empty()) label->SetEnabled(false);
            else label->SetText(text);
        }
    }
    if (engine::Transform* i = tip->transform()->Find("Icon")) {
        if (icon.empty()) {
            i->gameObject()->SetActive(false);
        } else if (auto* picture = i->gameObject()->GetComponent<engine::UIWidget>()) {
            picture->SetSpriteName(icon);
        }
    }
    return tip;
}

void UIManager::AddFloatTipsView(engine::Vector3 pos, const std::string& text, const std::string& icon) {
    GameObject* root = uiRoot.get();
    // Without a root the parent is null, and MakeFloatTip then returns without making a tip.
    MakeFloatTip(root ? root->transform() : nullptr, WorldPosToScreenPos(pos), text, icon);
}

void UIManager::AddFloatTipsView(engine::Transform* pt, engine::Vector3 localpos, const std::string& text,
                                 const std::string& icon) {
    MakeFloatTip(pt, localpos, text, icon);
}

// On a 1280x720 screen the point (840, 460) is (200, 100) from the centre, and a pixel adjustment
// of 1.5 makes it (300, 150). The z value is scaled as well. Without a camera the result is the
// centre.
engine::Vector3 UIManager::WorldPosToScreenPos(engine::Vector3 worldPos) {
    engine::Camera* cam = GetCamera();
    if (!cam) return engine::Vector3(0.f);
    engine::Vector3 p = cam->WorldToScreenPoint(worldPos);
    // the halves are whole pixels, as the screen centre of the UI root is
    p -= engine::Vector3((float)(engine::Screen::width() / 2), (float)(engine::Screen::height() / 2), 0.f);
    float psa = 1.f;
    if (GameObject* root = uiRoot.get())
        if (auto* r = root->GetComponent<engine::UIRoot>()) psa = r->pixelSizeAdjustment();
    return p * psa;
}

engine::Camera* UIManager::GetCamera() {
    // The reference turns null when its camera is destroyed, so the main camera is looked up again
    // after a scene change.
    if (!MainCamera) MainCamera = engine::Camera::main();
    return MainCamera.get();
}

}  // namespace game
