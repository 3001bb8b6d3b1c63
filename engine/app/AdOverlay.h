#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class GameObject;
class SimulatedAdNetworks;

// Draws the desktop host's simulated ads in the window, over everything, from the template
// Prefab/Host/AdOverlay: a video as a full-screen overlay marked as a test ad with its countdown, a close
// button that is live only once the countdown is over and a skip button that forfeits the reward; an
// interstitial as a full-screen card; a banner as a strip at the bottom. The player closes them, so the
// networks wait for the player. Where each control sits is logged as "AdOverlay: control NAME at X Y"
// (pixels from the top left) and "AdOverlay: control NAME gone", for players driving the window from
// outside.
class AdOverlay : public IRuntimeSystem {
public:
    static constexpr const char* TEMPLATE = "Prefab/Host/AdOverlay";
    // The banner's height in the overlay's reference units (1080 × 1920).
    static constexpr float BANNER_HEIGHT = 150;

    AdOverlay() = default;
    ~AdOverlay() override;
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    bool Build(SimulatedAdNetworks& ads);
    void Show(SimulatedAdNetworks& ads, double now);
    void LogControls();

    Ref<GameObject> m_Root;
    bool m_Failed = false;
    SimulatedAdNetworks* m_Ads = nullptr;
    std::map<std::string, std::pair<int, int>> m_Controls;
};

} // namespace engine
