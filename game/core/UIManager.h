// The view manager: opens views by name ("UI/<name>" with the controller
// "<name>Script"), one instance per name, counts the views that keep touches
// from the hospital, and places world-anchored views and floating tips.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/ManagerObject.h"
#include "game/core/ViewObject.h"

namespace engine {
class Camera;
class Template;
}  // namespace engine

namespace game {

class UIManager : public engine::Behaviour, public ManagerObject {
public:
    static constexpr const char* kClassName = "UIManager";

    static inline UIManager* instance = nullptr;
    // The scene object "UIRoot", under which the 2D views are placed.
    static inline engine::Ref<engine::GameObject> uiRoot;
    static inline engine::Ref<engine::Camera> MainCamera;
    static inline std::map<std::string, std::shared_ptr<engine::Template>> loadedViews;
    // The open 2D views, at most one per name.
    static inline std::map<std::string, engine::Ref<engine::GameObject>> showViews;
    // Views RemoveAllView leaves open.
    static inline std::vector<std::string> DontRemoveViews;
    // Open views whose CheckJoinViewCount() is true.
    static inline int viewCounts = 0;
    // The scene object "UIRoot3D" of the game scene, looked up on first use.
    static inline engine::Ref<engine::GameObject> uiRoot3D;
    static inline std::map<std::string, std::shared_ptr<engine::Template>> loaded3DViews;

    static constexpr const char* kFloatTipsPath = "ui/FloatTipsView";

    ~UIManager() override;

    // Finds and keeps the UI root ("Not Found uiRoot!!" without one) and
    // starts with no open views.
    void InitManager() override;
    void Update() override;

    // Opens `viewName` (replacing an open one of that name); null, with
    // "Add <name> Faild !", when there is no template or no UI root.
    static engine::GameObject* AddView(const std::string& viewName, const ViewArgs& args = {});
    static void RemoveView(const std::string& viewName);
    // Closes every open view not named in DontRemoveViews.
    static void RemoveAllView();
    static int GetViewCounts();

    // A world-anchored view at a world position, or under `trans` with the
    // template's own placement; null without "UIRoot3D" or a template.
    static engine::GameObject* AddView3D(const std::string& viewName, engine::Vector3 pos, const ViewArgs& args = {});
    static engine::GameObject* AddView3D(const std::string& viewName, engine::Transform* trans,
                                         const ViewArgs& args = {});

    // A rising amount ("+120" with a coin icon) at the screen point of a world
    // position, or under the UI object `pt` at `localpos`. Nothing when both
    // the text and the icon are empty.
    static void AddFloatTipsView(engine::Vector3 pos, const std::string& text, const std::string& icon);
    static void AddFloatTipsView(engine::Transform* pt, engine::Vector3 localpos, const std::string& text,
                                 const std::string& icon);

    // A world point as UI units from the screen centre, through the game camera.
    static engine::Vector3 WorldPosToScreenPos(engine::Vector3 worldPos);
    // The game camera (cached while it lives); null when the scene has none.
    static engine::Camera* GetCamera();

    // The controller of an open view instance, or null.
    static ViewObject* GetViewObject(engine::GameObject* view);

private:
    static ViewObject* AttachController(engine::GameObject* view, const std::string& viewName);
    static engine::GameObject* MakeFloatTip(engine::Transform* parent, engine::Vector3 localpos,
                                            const std::string& text, const std::string& icon);
    // Forgets views destroyed without RemoveView (by their own controller or
    // along with a parent), so they stop counting as blocking.
    static void DropVanishedViews();

    // Whether each open view was counted in viewCounts when it opened.
    static inline std::map<std::string, bool> counted_;
};

}  // namespace game
