#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/ads/AdResult.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/EventController.h"
#include "game/core/IManager.h"
#include "game/core/ManagerAttribute.h"

namespace upright {

// The game's one entry point for ads. Until the ad networks are wired in, it answers every open request
// the way an unfilled network does: one NoAD result for the placement, handed to the listener on the next
// frame (never inside the call, so callers see the same order as with a real network).
class ADManager : public ComponentSingleton<ADManager>, public IManager, public ManagerAttribute {
public:
    using Listener = Callback<const AdResult&>;

    std::string_view TypeName() const override { return "ADManager"; }

    void Init() override {}
    void Release() override {}

    // The one result listener (the game manager); a later call replaces it.
    static void SetListener(const Listener& listener);
    // Opens the placement, subject to its show ratio.
    static void OpenAd(const std::string& adName);
    // Opens the placement without rolling its show ratio.
    static void OpenAd100Percent(const std::string& adName);
    // Whether the last open of the placement ended in a completed view.
    static bool IsVideoAdSuccess(const std::string& adName);
    // For players and tests on the desktop until the networks are wired in: answer every video as a
    // filled network whose video is watched to its end (Close, a completed view) delaySeconds of real
    // time after the request, instead of NoAD on the next frame. Banners stay unfilled.
    static void SetSimulatedFill(bool filled, float delaySeconds);

    // Hands a result to the listener as a host answer would: a completed view (Success, Complete) marks
    // the placement's video watched, and the next open of it starts unwatched again.
    static void Deliver(const AdResult& result);

    // Results waiting for the next frame (tests and tools).
    static std::size_t PendingCount() { return m_pending.size(); }
    // Forgets the listener, pending results and completed views (tests).
    static void ResetForTests();

    void Update() override;

private:
    static void Enqueue(const std::string& adName);

    static inline Listener m_listenerRef;
    static inline std::map<std::string, bool> m_preVideoResult;
    struct Pending {
        AdResult result;
        double due = 0; // unscaled seconds
    };
    static inline std::vector<Pending> m_pending;
    static inline bool m_simulatedFill = false;
    static inline float m_simulatedDelay = 0;
};

} // namespace upright
