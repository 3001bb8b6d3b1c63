#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

template <typename C> class ComponentFields;

// A light: Directional (the sun, shining along its object's +Z; may cast the scene's one shadow map)
// or Point (at its object's position, fading to nothing at its range). Switch one on and off with
// SetEnabled. At most one directional and 8 point lights (those nearest the camera) light a frame.
class Light : public Component {
public:
    Light();
    ~Light() override;
    std::string_view TypeName() const override { return "Light"; }

    LightType Type() const { return m_Type; }
    void SetType(LightType type) { m_Type = type; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float Intensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    float Range() const { return m_Range; }
    void SetRange(float range) { m_Range = range; }
    // Directional lights only.
    bool Shadows() const { return m_Shadows; }
    void SetShadows(bool shadows) { m_Shadows = shadows; }

    void OnEnable() override;
    void OnDisable() override;

    // Template fields: see docs/render.md.
    static void DescribeFields(ComponentFields<Light>& fields);

private:
    LightType m_Type = LightType::Directional;
    Color m_Color{1.0f, 0.96f, 0.9f, 1.0f};
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    bool m_Shadows = false;
};

} // namespace engine
