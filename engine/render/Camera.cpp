// Camera matrices and the screen/world conversions the game's picking and
// interface anchoring rely on.
#include "engine/render/Camera.h"

#include "engine/render/RenderQuality.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Derives view and projection matrices from the transform and the lens fields, and converts points
// and rays between world, viewport and screen. The screen versions only scale by the pixel size
// and leave the work to the viewport versions. Nothing is cached, so a moved transform or changed
// field counts from the next call. A static list, filled by the constructor and emptied by the
// destructor, feeds main() and allCameras().
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> r;
    return r;
}

// The null test on the object comes first because a registered camera may have no object yet, and
// main() reads its tag straight after.
bool Usable(const Camera* c) { return c->gameObject() && c->isActiveAndEnabled() && !c->IsDestroying(); }

}  // namespace

Camera::Camera() { Registry().push_back(this); }
Camera::~Camera() { std::erase(Registry(), this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!Usable(c)) continue;
        if (c->gameObject()->tag() == "MainCamera") return c;
        // Remembered only as a fallback: a tagged camera later in the list still wins.
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (Usable(c)) out.push_back(c);
    return out;
}

float Camera::aspect() const {
    // Zero, the value ResetAspect stores, means "follow the screen".
    if (aspect_ > 0.f) return aspect_;
    return (float)Screen::width() / (float)Screen::height();
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // position and rotation only: a scaled camera object must not stretch the view
    Transform* t = transform();
    if (!t) return Matrix4x4(1.f);
    Matrix4x4 m = glm::mat4_cast(t->rotation());
    m[3] = Vector4(t->position(), 1.f);
    return m;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    if (!t) return Matrix4x4(1.f);
    // The conjugate of a quaternion is its inverse only at unit length, hence the normalize first.
    Matrix4x4 r = glm::mat4_cast(glm::conjugate(glm::normalize(t->rotation())));
    // glm::translate multiplies on the right, so a point is first moved by -position and then
    // rotated. The other order would turn the camera around the world origin.
    return glm::translate(r, -t->position());
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    // The far plane is kept beyond the near one, since both projections divide by the distance
    // between them.
    float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * a;
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.f, 179.f)), a, n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.f);
    Vector4 clip = projectionMatrix() * view;
    // In perspective w is the view depth, so a point level with the eye would divide by zero.
    // Points behind the camera keep their negative w and come out mirrored; the sign of the
    // returned z tells them apart.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    float nx = vp.x * 2.f - 1.f, ny = vp.y * 2.f - 1.f;
    // Half the view height at that depth: at 60 degrees and z = 10 it is 10 * tan(30°), about
    // 5.77. In orthographic mode depth has no influence.
    float halfH = orthographic ? orthographicSize : vp.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    Vector4 view(nx * halfH * aspect(), ny * halfH, vp.z, 1.f);
    return Vector3(cameraToWorldMatrix() * view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint({s.x / pixelWidth(), s.y / pixelHeight(), s.z});
}

Ray Camera::ViewportPointToRay(Vector2 vp) const {
    Ray r;
    r.origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    if (orthographic) {
        r.direction = transform() ? transform()->forward() : Vector3(0, 0, 1);
    } else {
        // Perspective rays fan out from the eye through the near-plane point, so nearClipPlane
        // must not be 0: the two points would coincide and leave no direction to normalize.
        Vector3 eye = transform() ? transform()->position() : Vector3(0.f);
        r.direction = glm::normalize(r.origin - eye);
    }
    return r;
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    return ViewportPointToRay({s.x / pixelWidth(), s.y / pixelHeight()});
}

void Camera::ReadFields(const FieldReader& f) {
    f.Read("orthographic", orthographic);
    f.Read("orthographicSize", orthographicSize);
    f.Read("fieldOfView", fieldOfView);
    f.Read("nearClipPlane", nearClipPlane);
    f.Read("farClipPlane", farClipPlane);
    f.Read("backgroundColor", backgroundColor);
    f.Read("depth", depth);
    f.Read("cullingMask", cullingMask);
    f.Read("enableAmbientOcclusion", enableAmbientOcclusion);
    f.Read("qualityAmbientOcclusion", qualityAmbientOcclusion);
    f.Read("ambientOcclusionRadius", ambientOcclusionRadius);
    f.Read("ambientOcclusionIntensity", ambientOcclusionIntensity);
    std::string flags;
    if (f.Read("clearFlags", flags)) {
        // "Skybox" is accepted but clears to the plain colour; an unknown word leaves clearFlags
        // as it was.
        if (flags == "SolidColor" || flags == "Skybox") clearFlags = CameraClearFlags::SolidColor;
        else if (flags == "Depth") clearFlags = CameraClearFlags::Depth;
        else if (flags == "Nothing") clearFlags = CameraClearFlags::Nothing;
    }
    bool enabled;
    if (f.Read("enabled", enabled)) SetEnabled(enabled);
}

bool Camera::DrawsAmbientOcclusion() const {
    return enableAmbientOcclusion || (qualityAmbientOcclusion && RenderQuality::high());
}

}  // namespace engine
