#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <typename C> class ComponentFields;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize meets a screen of another shape: blend the two ratios by the match factor, or
// take the smaller one (Shrink: the whole reference area stays on screen, the canvas grows along the
// longer side).
enum class ScreenMatchMode { MatchWidthOrHeight, Shrink };

// Decides how many screen pixels one canvas unit takes. With ScaleWithScreenSize the canvas is laid out
// at the reference resolution and scaled to the screen, blending the width and height ratios
// logarithmically by the match factor (0: match width, 1: match height), or with Shrink by the smaller.
class CanvasScaler : public Component {
public:
    static constexpr Vector2 REFERENCE_RESOLUTION{1080, 1920};
    static constexpr float MATCH_WIDTH_OR_HEIGHT = 0.5f;

    CanvasScaler() { SetWantsFrameHooks(false); }
    std::string_view TypeName() const override { return "CanvasScaler"; }
    // Template fields (see ComponentRegistry).
    static void DescribeFields(ComponentFields<CanvasScaler>& fields);

    ScaleMode UiScaleMode() const { return m_ScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_ScaleMode = mode; }
    Vector2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_ReferenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return m_MatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_MatchMode = mode; }
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float match) { m_Match = match; }
    // The factor for ConstantPixelSize (1 is used in place of one that is not above zero).
    float ConstantScaleFactor() const { return m_ConstantScale; }
    void SetConstantScaleFactor(float scale) { m_ConstantScale = scale; }

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFactorFor(Vector2 screen) const;

private:
    float WorkOutFactor(Vector2 screen) const;

    // The inputs and result of the last ScaleFactorFor: a canvas asks every frame, the answer rarely moves.
    struct Factor {
        Vector2 screen{-1, -1};
        ScaleMode mode = ScaleMode::ConstantPixelSize;
        Vector2 reference{0, 0};
        ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
        float match = 0;
        float constant = 0;
        float factor = 0;
        bool operator==(const Factor&) const = default;
    };
    mutable Factor m_Last;
    ScaleMode m_ScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_ReferenceResolution = REFERENCE_RESOLUTION;
    ScreenMatchMode m_MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_Match = MATCH_WIDTH_OR_HEIGHT;
    float m_ConstantScale = 1.0f;
};

} // namespace engine
