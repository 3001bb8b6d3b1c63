/*
 * Answers each ad request with one simulated result, handed to a single listener from Update and
 * not from inside the open call. Enqueue settles the outcome at request time from the simulated
 * fill setting and queues it with a due time; Update takes out what is due and passes it to
 * Deliver. The queue, listener and settings are static, but an instance must exist, because its
 * Update empties the queue.
 */
#include "game/ads/ADManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/gameplay/Config.h"

namespace upright {

void ADManager::SetListener(const Listener& listener) {
    m_listenerRef = listener;
}

void ADManager::OpenAd(const std::string& adName) {
    Enqueue(adName);
}

void ADManager::OpenAd100Percent(const std::string& adName) {
    Enqueue(adName);
}

bool ADManager::IsVideoAdSuccess(const std::string& adName) {
    const auto found = m_preVideoResult.find(adName);
    // An unknown placement reads as false, and find adds no entry for it.
    return found != m_preVideoResult.end() && found->second;
}

void ADManager::Enqueue(const std::string& adName) {
    // The host of this object delivers the answer on a later frame.
    if (Instance() == nullptr) {
        engine::Log::Warning("ADManager: no ad manager object, \"" + adName + "\" is not answered");
        return;
    }
    AdResult result(adName);
    result.type = adName == Config::BANNER ? AdType::BANNER : AdType::VIDEO;
    const bool filled = m_simulatedFill && result.type == AdType::VIDEO;
    result.state = filled ? AdState::Close : AdState::NoAD;
    m_preVideoResult[adName] = filled;
    m_pending.push_back(
        {std::move(result), engine::Time::UnscaledTime() + (filled ? m_simulatedDelay : 0.0)});
}

void ADManager::Update() {
    // Results raised by a listener wait for the next frame, like any new request.
    std::vector<AdResult> due;
    const double now = engine::Time::UnscaledTime();
    // Due results leave the queue before any listener runs, so a listener may open another ad
    // without disturbing this pass.
    std::erase_if(m_pending, [&](Pending& pending) {
        if (pending.due > now) {
            return false;
        }
        due.push_back(std::move(pending.result));
        return true;
    });
    for (const AdResult& result : due) {
        Deliver(result);
    }
}

void ADManager::Deliver(const AdResult& result) {
    engine::Log::Info("ADManager: " + result.ToString());
    if (!result.justCache && (result.state == AdState::Success || result.state == AdState::Complete)) {
        m_preVideoResult[result.adName] = true;
    }
    if (m_listenerRef) {
        m_listenerRef(result);
    }
}

void ADManager::SetSimulatedFill(bool filled, float delaySeconds) {
    m_simulatedFill = filled;
    // A negative delay becomes 0; requests already queued keep their due time.
    m_simulatedDelay = std::max(0.0f, delaySeconds);
}

void ADManager::ResetForTests() {
    m_simulatedFill = false;
    m_simulatedDelay = 0;
    m_listenerRef = Listener();
    m_preVideoResult.clear();
    m_pending.clear();
    ResetSingletonForTests();
}

} // namespace upright
