/*
 * Turns an object's transform and the lens settings into view and projection matrices, and
 * converts between world points and screen pixels in both directions. Enabled cameras register in
 * RenderWorld's list, which Main searches. The pixel conversions start from PixelRect, so they
 * follow the current screen size and viewport. Both matrices are cached in mutable members, so
 * even the const getters may write to the camera.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

UPRIGHT_COMPONENT(Camera);

Camera::Camera() {
    SetWantsFrameHooks(false);
}

// A safety net: OnDisable normally takes it off the list already.
Camera::~Camera() {
    RenderWorld::Remove(RenderWorld::Cameras(), this);
}

void Camera::OnEnable() {
    RenderWorld::Add(RenderWorld::Cameras(), this);
}
void Camera::OnDisable() {
    RenderWorld::Remove(RenderWorld::Cameras(), this);
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : RenderWorld::Cameras()) {
        if (camera->GetGameObject().CompareTag("MainCamera")) {
            return camera;
        }
        if (!first) {
            first = camera;
        }
    }
    return first;
}

// A viewport of (0.5, 0, 0.5, 1) on an 800 by 600 screen gives x 400, y 0, width 400, height 600.
Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return Rect(m_Viewport.x * w, m_Viewport.y * h, m_Viewport.width * w, m_Viewport.height * h);
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
    // Kept until the camera or an ancestor moves: walkers and bubbles move every frame, the camera less.
    const Transform& transform = GetTransform();
    if (m_ViewAt != transform.Version()) {
        const Vector3 position = transform.Position();
        m_View = glm::lookAtLH(position, position + transform.Forward(), transform.Up());
        m_ViewAt = transform.Version();
    }
    return m_View;
}

Matrix4 Camera::ProjectionMatrix() const {
    const Vector4 lens(m_FieldOfView, Aspect(), m_Near, m_Far);
    // The aspect is part of the key, so resizing the screen rebuilds the matrix as a lens change
    // does.
    if (lens != m_ProjectionFor) {
        m_Projection = glm::perspectiveLH_NO(m_FieldOfView * DEG_TO_RAD, lens.y, m_Near, m_Far);
        m_ProjectionFor = lens;
    }
    return m_Projection;
}

Vector3 ScreenProjection::ToScreen(const Vector3& world) const {
    const Vector4 eye = view * Vector4(world, 1.0f);
    const Vector4 clip = projection * eye;
    // The point lies in the camera's own plane, where the perspective division has no result.
    if (clip.w == 0) {
        return {0, 0, eye.z};
    }
    const Vector2 ndc = Vector2(clip) / clip.w;
    // Maps -1..1 onto the rectangle: with x 0 and width 800, an ndc.x of 0.5 lands at 600. Points
    // behind the camera also get pixel values, so check that z is positive.
    return {pixels.x + (ndc.x * 0.5f + 0.5f) * pixels.width, pixels.y + (ndc.y * 0.5f + 0.5f) * pixels.height,
            eye.z};
}

ScreenProjection Camera::Projector() const {
    return {ViewMatrix(), ProjectionMatrix(), PixelRect()};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return Projector().ToScreen(world);
}

CameraRay Camera::ScreenPointToRay(Vector2 screen) const {
    const Rect pixels = PixelRect();
    const float ndcX = (screen.x - pixels.x) / pixels.width * 2.0f - 1.0f;
    const float ndcY = (screen.y - pixels.y) / pixels.height * 2.0f - 1.0f;
    // Undoes the projection: at depth 1 the view reaches this far above and below its centre,
    // about 0.577 for 60 degrees.
    const float tanHalf = std::tan(m_FieldOfView * DEG_TO_RAD * 0.5f);
    const Vector3 local(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
    const Transform& transform = GetTransform();
    return {transform.Position(), glm::normalize(transform.TransformDirection(local))};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Rect pixels = PixelRect();
    const float ndcX = (screen.x - pixels.x) / pixels.width * 2.0f - 1.0f;
    const float ndcY = (screen.y - pixels.y) / pixels.height * 2.0f - 1.0f;
    const float tanHalf = std::tan(m_FieldOfView * DEG_TO_RAD * 0.5f);
    // z is depth along the view direction, not length along the ray. At 60 degrees and z 10, the
    // top edge lies about 5.77 above the centre.
    const Vector3 local(ndcX * tanHalf * Aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.TransformDirection(local);
}

} // namespace engine
