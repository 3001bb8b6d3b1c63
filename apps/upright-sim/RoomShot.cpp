#include "apps/upright-sim/RoomShot.h"

#include <algorithm>
#include <fmt/format.h>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/assets/AssetJobs.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Transform.h"
#include "engine/platform/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/Config.h"
#include "game/gameplay/LevelControl.h"
#include "game/gameplay/RoomDef.h"

namespace upright::sim {
namespace {

constexpr const char* WORLD_SCENE = "Scene/World";
// Frames run before the picture: templates wake, particles and water start.
constexpr int WARM_UP_FRAMES = 3;
// Props stand in a row this far apart, starting this far right of the bottle.
constexpr float PROP_SPACING = 1.9f;
constexpr float PROP_START = 1.4f;

// Reads the picture after the last frame rendered and before it is shown.
class Capture : public engine::IRuntimeSystem {
public:
    explicit Capture(engine::RenderSystem& render) : m_Render(render) {}
    // Works once per arming. captured stays false when no armed frame ends or the read fails, and
    // RunRoomShot then reports a failure instead of saving an empty image.
    void OnEndOfFrame() override {
        if (armed) {
            captured = m_Render.CaptureScreen(image);
            armed = false;
        }
    }
    bool armed = false;
    bool captured = false;
    engine::Bitmap image;

private:
    engine::RenderSystem& m_Render;
};

// Returns the exit status for a failed run, so a caller can give the reason and leave in one
// statement.
int Fail(const std::string& why) {
    fmt::print(stderr, "upright-sim: {}\n", why);
    return 3;
}

// The world's main camera, or a plain one with a sun when the world scene has none.
engine::Camera& GameCamera() {
    if (engine::Camera* camera = engine::Camera::Main()) {
        return *camera;
    }
    engine::GameObject& object = engine::GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.AddComponent<engine::Light>();
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    return camera;
}

} // namespace

int RunRoomShot(const SimOptions& options) {
    if (!engine::Window::DisplayAvailable()) {
        return Fail("--shot needs a display; run it under xvfb-run");
    }
    engine::SetAssetJobsInline(true);
    engine::ApplicationSettings settings;
    settings.window.vsync = false;
    settings.window.hidden = true;
    settings.audio.nullDevice = true;
    engine::Application app(settings, std::make_unique<engine::VirtualClock>(0));
    if (app.IsHeadless()) {
        return Fail("no GL window opens on this display");
    }

    if (auto world = engine::Resources::Load<engine::Template>(WORLD_SCENE)) {
        world->InstantiateAll();
    } else {
        engine::Log::Warning(std::string("upright-sim: no ") + WORLD_SCENE + "; the room stands alone");
    }
    const std::string path = std::string(LevelControl::ROOM_PATH) + options.room;
    const auto room = engine::Resources::Load<engine::Template>(path);
    if (!room) {
        return Fail("no room template " + path);
    }
    engine::GameObject* root = room->Instantiate();
    RoomDef* def = root == nullptr ? nullptr : root->GetComponent<RoomDef>();
    if (def == nullptr) {
        return Fail(path + " has no RoomDef on its root");
    }
    const LevelPosition& position = Config::LevelPosConfig().at(0);
    def->PlaceOnPosition(position.m_StartPos);
    def->ShowSpawnPoint();

    // The bottle on the spawn point gives the picture its scale; the camera then stands where the game's
    // camera snaps to at a spawn: above the bottle at the level's camera height and depth.
    engine::Vector3 focus =
        def->StartPoint() != nullptr ? def->StartPoint()->Position() : position.m_StartPos;
    if (def->SpawnPoint() != nullptr) {
        focus = def->SpawnPoint()->Position();
        if (auto bottle = engine::Resources::Load<engine::Template>(LevelControl::BOTTLE_PATH)) {
            engine::GameObject* made = bottle->Instantiate();
            if (auto* control = made == nullptr ? nullptr : made->GetComponent<BottleControl>()) {
                control->ReviveAtPosition(focus);
            }
        }
    }
    if (options.roomAt >= 0 && def->StartPoint() != nullptr && def->EndPoint() != nullptr) {
        const float start = def->StartPoint()->Position().x;
        focus.x = start + static_cast<float>(options.roomAt) * (def->EndPointPos().x - start);
    }
    // A row of props: the camera steps back so the whole row is in the picture.
    engine::Vector3 view(focus.x, position.m_CameraPos.y, position.m_CameraPos.z);
    if (!options.props.empty()) {
        for (std::size_t i = 0; i < options.props.size(); ++i) {
            const std::string propPath = "Prefab/Prop/" + options.props[i];
            const auto prop = engine::Resources::Load<engine::Template>(propPath);
            if (!prop) {
                return Fail("no prop template " + propPath);
            }
            const engine::Vector3 at(focus.x + PROP_START + PROP_SPACING * static_cast<float>(i),
                                     def->StartPoint() != nullptr ? def->StartPoint()->Position().y : 0.0f,
                                     focus.z);
            // Placed as a room's slot places it: the template's own turn is kept.
            if (engine::GameObject* made = prop->Instantiate(&root->GetTransform())) {
                made->GetTransform().SetPosition(at);
            }
        }
        const float row = PROP_START + PROP_SPACING * static_cast<float>(options.props.size() - 1);
        view.x = focus.x + row / 2;
        view.z -= std::max(0.0f, row - 3.0f) * 0.5f;
    }
    engine::Camera& camera = GameCamera();
    camera.GetTransform().SetPosition(view);

    Capture capture(app.GetRenderSystem());
    app.GetRuntime().AddSystem(&capture);
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        capture.armed = frame + 1 == WARM_UP_FRAMES;
        app.GetRuntime().GetVirtualClock()->Advance(1.0 / 60.0);
        app.RunFrame();
        camera.GetTransform().SetPosition(view);
    }
    app.GetRuntime().RemoveSystem(&capture);
    if (!capture.captured || !engine::SavePng(capture.image, options.shot)) {
        return Fail("the picture could not be written to " + options.shot);
    }
    fmt::print("{} → {} ({}×{})\n", options.room, options.shot, capture.image.width, capture.image.height);
    return 0;
}

} // namespace upright::sim
