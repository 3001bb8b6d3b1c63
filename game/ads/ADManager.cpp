#include "game/ads/ADManager.h"

#include "engine/core/Log.h"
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
    result.state = AdState::NoAD;
    m_preVideoResult[adName] = false;
    m_pending.push_back(std::move(result));
}

void ADManager::Update() {
    // Results raised by a listener wait for the next frame, like any new request.
    std::vector<AdResult> due;
    due.swap(m_pending);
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

void ADManager::ResetForTests() {
    m_listenerRef = Listener();
    m_preVideoResult.clear();
    m_pending.clear();
    ResetSingletonForTests();
}

} // namespace upright
