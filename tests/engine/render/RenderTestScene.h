/*
 * Builds a fixed scene and a text overlay whose colours and positions a test can look for in a
 * captured picture. Build creates the objects in the current runtime and hands back pointers to
 * the parts callers inspect or switch off. The overlay is separate: the caller registers it with
 * the render system and removes it before it is destroyed. Its text is laid out when the overlay
 * pass calls it, so the glyph mesh is filled after a frame has run.
 */
#pragma once
// The scene the render tests and the frame benchmark draw: a lit box on a floor under a shadow-casting
// sun, an orange point light, a burst of particles and a line of Chinese and English text on the 2D layer.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/IOverlayRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLayout.h"

namespace engine::test {

// Red is six times green and nine times blue, so the box can still be recognised by its dominant
// red when it is lit unevenly or in shade.
inline const Color BOX_COLOR{0.9f, 0.15f, 0.1f, 1.0f};
inline const Color TEXT_COLOR{1.0f, 0.95f, 0.1f, 1.0f};
// Seventeen characters with the two spaces: the words take indices 0 to 3, 5 to 8 and 10 to 16.
inline const char* const SCENE_TEXT = "简体中文 繁體中文 English";

// Draws one line of text near the top of the screen.
class TextOverlay : public IOverlayRenderer {
public:
    // Lays the text out anew on each call, so it follows a changed screen size.
    void RenderOverlay(DrawList2D& list) override {
        TextSettings settings;
        settings.fontSize = 40;
        // Screen y grows upwards, so the box is measured down from the height: at 960 pixels it
        // runs from 840 to 920.
        settings.rect =
            Rect(0, static_cast<float>(Screen::Height()) - 120.0f, static_cast<float>(Screen::Width()), 80);
        settings.alignment = TextAlignment::MiddleCenter;
        settings.color = TEXT_COLOR;
        mesh = TextLayout(settings, SCENE_TEXT);
        list.AddText(mesh);
    }
    // Kept after the call so that tests can compare the glyph quads with the pixels drawn.
    TextMesh mesh;
};

// The pointers own nothing and are valid as long as the objects Build created.
struct RenderTestScene {
    Camera* camera = nullptr;
    Transform* box = nullptr;
    Light* sun = nullptr;
    Light* lamp = nullptr;
    ParticleSystem* burst = nullptr;

    static RenderTestScene Build() {
        RenderTestScene scene;
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0, 2.5f, -6});
        // Comes after SetPosition because the direction depends on where the camera stands. The
        // target is the box's centre, which therefore projects to the middle of the screen.
        cameraObject.GetTransform().LookAt({0, 0.5f, 0});
        scene.camera = &cameraObject.AddComponent<Camera>();
        scene.camera->SetClearFlags(CameraClear::SkyGradient);

        auto boxMaterial = std::make_shared<Material>();
        boxMaterial->color = BOX_COLOR;
        GameObject& box = GameObject::Create("Box");
        box.GetTransform().SetPosition({0, 0.5f, 0});
        box.GetTransform().SetEulerAngles({0, 30, 0});
        box.AddComponent<MeshRenderer>(MeshFactory::Box(), boxMaterial);
        scene.box = &box.GetTransform();

        auto floorMaterial = std::make_shared<Material>();
        floorMaterial->color = Color(0.55f, 0.6f, 0.55f, 1.0f);
        GameObject& floor = GameObject::Create("Floor");
        floor.AddComponent<MeshRenderer>(MeshFactory::PlaneGrid(12, 12, 4, 4), floorMaterial);

        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, -30, 0});
        scene.sun = &sun.AddComponent<Light>();
        scene.sun->SetShadows(true);

        GameObject& lamp = GameObject::Create("Lamp");
        lamp.GetTransform().SetPosition({-1.5f, 1.2f, -1.0f});
        scene.lamp = &lamp.AddComponent<Light>();
        // A new Light is directional, so without this the lamp would be a second sun.
        scene.lamp->SetType(LightType::Point);
        scene.lamp->SetColor(Color(1.0f, 0.6f, 0.2f, 1.0f));
        scene.lamp->SetIntensity(1.5f);
        scene.lamp->SetRange(4.0f);

        GameObject& sparks = GameObject::Create("Sparks");
        sparks.GetTransform().SetPosition({1.4f, 1.8f, 0});
        scene.burst = &sparks.AddComponent<ParticleSystem>();
        ParticleSettings& settings = scene.burst->Settings();
        settings.playOnAwake = false;
        settings.shape = ParticleShape::Sphere;
        settings.startSpeed = {0.5f, 1.5f};
        // Even the shortest life of 2 seconds outlasts the few frames of 1/60 second a test steps
        // through.
        settings.startLifetime = {2.0f, 3.0f};
        settings.startSize = {0.15f, 0.3f};
        settings.startColorA = Color(1.0f, 1.0f, 0.4f, 1.0f);
        settings.startColorB = Color(0.3f, 0.9f, 1.0f, 1.0f);
        settings.gravityModifier = 0.1f;
        // Emitted last so that the particles start with the settings above. With playOnAwake off,
        // these 60 are there from the first frame without waiting for emission over time.
        scene.burst->Emit(60);
        return scene;
    }
};

} // namespace engine::test
