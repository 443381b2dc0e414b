// World-anchored interface: projection of the target and placement on screen.
#include "engine/ui/UIFollowTarget.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIRoot.h"

namespace engine {
namespace {

// Keeps an interface object on the screen point of a world target. Apply projects the target,
// turns the pixel into the root's space and then into the parent's, and records in visible_
// whether the point can be shown. The static projector held here replaces the main camera for
// every instance while it is set.
UIFollowTarget::Projector& CustomProjector() {
    static UIFollowTarget::Projector p;
    return p;
}

}  // namespace

// An empty function restores the camera path, since Project tests it before calling.
void UIFollowTarget::SetProjector(Projector p) { CustomProjector() = std::move(p); }

bool UIFollowTarget::Project(Vector3 world, Vector3& screen) {
    if (auto& p = CustomProjector()) return p(world, screen);
    Camera* cam = Camera::main();
    if (!cam) return false;
    screen = cam->WorldToScreenPoint(world);
    return true;
}

void UIFollowTarget::Apply(const UIRoot& root) {
    Transform* t = target.get();
    Vector3 s;
    // Written as !(z > 0) so that a NaN depth also hides the object, along with points at or
    // behind the camera plane.
    if (!t || !Project(t->position() + worldOffset, s) || !(s.z > 0.f) || !std::isfinite(s.x) || !std::isfinite(s.y)) {
        if (!t && target.assigned() == false)
            ui_detail::LogOnce(ui_detail::Describe(this, "UIFollowTarget") + " has no target; it stays hidden");
        visible_ = false;
        return;
    }
    visible_ = true;
    Vector3 rootPoint = root.ScreenToRoot(Vector2(s.x, s.y)) + Vector3(screenOffset, 0.f);
    Transform* me = transform();
    Transform* parent = me->parent();
    // root space -> world -> parent space
    Vector3 world = Vector3(root.transform()->localToWorldMatrix() * Vector4(rootPoint, 1.f));
    Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    local.z = me->localPosition().z;
    Vector3 old = me->localPosition();
    // Shifts of at most 0.001 on both axes are dropped, so a steady target does not keep rewriting
    // the transform.
    if (std::fabs(old.x - local.x) > 1e-3f || std::fabs(old.y - local.y) > 1e-3f) me->SetLocalPosition(local);
}

void UIFollowTarget::ReadFields(const FieldReader& f) {
    const std::string owner = ui_detail::Describe(this, "UIFollowTarget");
    f.ReadRef("target", target);
    ui_detail::WarnIfUnread(f, "worldOffset", f.Read("worldOffset", worldOffset), owner, "[x, y, z]");
    ui_detail::WarnIfUnread(f, "screenOffset", f.Read("screenOffset", screenOffset), owner, "[x, y]");
}

}  // namespace engine
