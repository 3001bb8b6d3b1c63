#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Mesh;
class Material;
class DrawList2D;

enum class LightType { Directional, Point };
enum class CameraClear { SolidColor, SkyGradient, DepthOnly };

// One mesh drawn with one material at one placement. Pointers stay valid for the Render call only.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4 model{1.0f};
    bool castShadows = true;
    bool receiveShadows = true;
    // Squared distance to the camera, for back-to-front order of transparent items.
    float distance = 0;
};

struct LightItem {
    LightType type = LightType::Directional;
    Vector3 position{0, 0, 0};
    // Direction the light travels (directional lights).
    Vector3 direction{0, -1, 0};
    Color color{};
    float intensity = 1.0f;
    float range = 10.0f;
    bool shadows = false;
};

// What one camera sees.
struct CameraView {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    // Pixels of the surface.
    Rect viewport;
    CameraClear clear = CameraClear::SolidColor;
    Color background{0.2f, 0.3f, 0.45f, 1.0f};
    Color skyTop{0.35f, 0.55f, 0.9f, 1.0f};
    Color skyBottom{0.85f, 0.9f, 1.0f, 1.0f};
    // Nearest first.
    std::vector<DrawItem> opaque;
    // Drawn after the opaque items, farthest first, blended, without depth writes.
    std::vector<DrawItem> transparent;
};

// The whole frame as a device draws it.
struct RenderFrame {
    int width = 0;
    int height = 0;
    std::vector<CameraView> views;
    // The directional light first when there is one; at most one directional and 8 point lights.
    std::vector<LightItem> lights;
    Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
    // Items that cast shadows, from all views (shadow casters outside the camera still cast).
    std::vector<DrawItem> shadowCasters;
    const DrawList2D* overlay = nullptr;
};

inline constexpr int MAX_POINT_LIGHTS = 8;

} // namespace engine
