#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Light;
class Material;
class MeshRenderer;
} // namespace engine

namespace upright {

// A lamp that lights its point light and glowing shade while the bottle touches it, and goes off 1 s after
// the bottle leaves.
class RoomLamp : public engine::Component {
public:
    std::string_view TypeName() const override { return "RoomLamp"; }
    static void DescribeFields(engine::ComponentFields<RoomLamp>& fields);

    static inline const std::string LIGHT_SOUND = "SoundEffect/light_on";

    RoomLamp() { SetWantsFrameHooks(false); }
    bool IsOn() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void SwitchOn();
    void SwitchOff();

    engine::Ref<engine::Light> lampLight;
    engine::Ref<engine::MeshRenderer> lampMesh;
    std::shared_ptr<engine::Material> lampOffMat;
    std::shared_ptr<engine::Material> lampOnMat;
};

} // namespace upright
