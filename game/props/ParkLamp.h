#pragma once
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace upright {

// A street lamp whose light object (first child unless set) is on while the bottle touches it.
class ParkLamp : public engine::Component {
public:
    std::string_view TypeName() const override { return "ParkLamp"; }
    static void DescribeFields(engine::ComponentFields<ParkLamp>& fields);

    static inline const std::string LIGHT_SOUND = "SoundEffect/light_on";

    ParkLamp() { SetWantsFrameHooks(false); }
    bool IsOn() const;

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    engine::Ref<engine::GameObject> m_lampLight;
};

} // namespace upright
