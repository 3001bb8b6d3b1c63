#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderFrame.h"

namespace engine {

template <typename C> class ComponentFields;

// A ray from a screen point into the world.
struct CameraRay {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
};

// A camera's view, projection and pixel rectangle taken once, for projecting many points of one frame.
struct ScreenProjection {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Rect pixels;
    // Screen pixels (origin bottom-left) of a world point; z is its distance along the view direction.
    Vector3 ToScreen(const Vector3& world) const;
};

// A perspective camera looking along its object's +Z with +Y up. View and projection are left-handed,
// so world +X appears to the right. It clears to a colour or a vertical sky gradient and draws the
// layers in its culling mask. Cameras draw in order of depth, lowest first.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;
    std::string_view TypeName() const override { return "Camera"; }

    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
    static Camera* Main();

    // Vertical field of view in degrees.
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float NearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float distance) { m_Near = distance; }
    float FarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float distance) { m_Far = distance; }
    CameraClear ClearFlags() const { return m_Clear; }
    void SetClearFlags(CameraClear clear) { m_Clear = clear; }
    Color BackgroundColor() const { return m_Background; }
    void SetBackgroundColor(Color color) { m_Background = color; }
    // Sky gradient colours at the top and bottom of the view (CameraClear::SkyGradient).
    void SetSkyGradient(Color top, Color bottom) {
        m_SkyTop = top;
        m_SkyBottom = bottom;
    }
    Color SkyTop() const { return m_SkyTop; }
    Color SkyBottom() const { return m_SkyBottom; }
    int Depth() const { return m_Depth; }
    void SetDepth(int depth) { m_Depth = depth; }
    // Bit per layer (1 << layer); all layers by default.
    std::uint32_t CullingMask() const { return m_CullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_CullingMask = mask; }
    // The part of the screen drawn into, normalised (0,0 bottom-left to 1,1).
    Rect ViewportRect() const { return m_Viewport; }
    void SetViewportRect(const Rect& rect) { m_Viewport = rect; }

    // Width over height of this camera's part of the screen.
    float Aspect() const;
    Rect PixelRect() const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    // Screen pixels (origin bottom-left) of a world point; z is its distance along the view direction.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The projection as it stands now, for many points (WorldToScreenPoint on each gives the same).
    ScreenProjection Projector() const;
    // The world point at screen pixels (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    CameraRay ScreenPointToRay(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

    // Template fields: see docs/render.md.
    static void DescribeFields(ComponentFields<Camera>& fields);

private:
    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    CameraClear m_Clear = CameraClear::SkyGradient;
    Color m_Background{0.19f, 0.3f, 0.47f, 1.0f};
    Color m_SkyTop{0.36f, 0.6f, 0.92f, 1.0f};
    Color m_SkyBottom{0.86f, 0.92f, 1.0f, 1.0f};
    int m_Depth = 0;
    std::uint32_t m_CullingMask = 0xFFFFFFFFu;
    Rect m_Viewport{0, 0, 1, 1};
    // Kept until the camera's transform or an ancestor changes (its Version) or the lens does, so the many
    // points a frame projects through the camera share one matrix of each.
    mutable Matrix4 m_View{1.0f};
    mutable std::uint64_t m_ViewAt = ~std::uint64_t{0};
    mutable Matrix4 m_Projection{1.0f};
    mutable Vector4 m_ProjectionFor{-1.0f};
};

} // namespace engine
