// The camera: looks along its transform's forward (+Z), orthographic by
// default (the hospital is seen from above), perspective as an option. Its
// matrices are left-handed like the world: view space has +Z forward, clip
// space is the usual -1..1 cube, so back ends take them as they are.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();

    bool orthographic = true;
    float orthographicSize = 5.f;   // half the view height in world units
    float fieldOfView = 60.f;       // vertical, degrees (perspective only)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0.f;              // cameras draw from low to high depth
    int cullingMask = ~0;           // layers drawn
    // Depth-based darkening of creases: always (enableAmbientOcclusion), or
    // only while the renderer's quality is high (qualityAmbientOcclusion, the
    // game camera's profile: the settings switch turns it on and off).
    bool enableAmbientOcclusion = false;
    bool qualityAmbientOcclusion = false;
    // Whether this camera's frames get the darkening now.
    bool DrawsAmbientOcclusion() const;
    float ambientOcclusionRadius = 0.6f;     // world units, 0.2..2
    float ambientOcclusionIntensity = 0.8f;  // 0..1.5

    // Width / height; follows the screen unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.f; }
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Screen pixels from the bottom left; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport: 0..1 from the bottom left; z as above.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Starts on the near plane; the direction is unit length.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2(screen)); }
    Ray ViewportPointToRay(Vector2 viewport) const;

    // Template fields: the names above ("orthographic", "orthographicSize",
    // "fieldOfView", "nearClipPlane", "farClipPlane", "backgroundColor",
    // "clearFlags" ("SolidColor"|"Depth"|"Nothing"), "depth", "cullingMask",
    // "enableAmbientOcclusion", "qualityAmbientOcclusion", "ambientOcclusionRadius",
    // "ambientOcclusionIntensity").
    void ReadFields(const FieldReader& fields) override;

private:
    float aspect_ = 0.f;
};

}  // namespace engine
