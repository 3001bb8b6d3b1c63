#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"

namespace engine {

UPRIGHT_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    Factor now{screen,  m_ScaleMode,     m_ReferenceResolution, m_MatchMode,
               m_Match, m_ConstantScale, m_Last.factor};
    if (!(now == m_Last)) {
        now.factor = WorkOutFactor(screen);
        m_Last = now;
    }
    return m_Last.factor;
}

float CanvasScaler::WorkOutFactor(Vector2 screen) const {
    if (m_ScaleMode == ScaleMode::ConstantPixelSize) {
        // The canvas is the screen divided by this: a factor of zero or less would lay out nothing.
        return m_ConstantScale > 0 && std::isfinite(m_ConstantScale) ? m_ConstantScale : 1.0f;
    }
    if (screen.x <= 0 || screen.y <= 0 || m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0) {
        return 1.0f;
    }
    if (m_MatchMode == ScreenMatchMode::Shrink) {
        return std::min(screen.x / m_ReferenceResolution.x, screen.y / m_ReferenceResolution.y);
    }
    // Averaging in log space makes a screen twice as wide and half as high come out at scale 1.
    const float widthLog = std::log2(screen.x / m_ReferenceResolution.x);
    const float heightLog = std::log2(screen.y / m_ReferenceResolution.y);
    const float match = std::clamp(m_Match, 0.0f, 1.0f);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

} // namespace engine
