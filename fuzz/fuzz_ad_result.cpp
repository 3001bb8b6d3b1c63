// A result message from the host, decoded and taken by the ad manager as "OnAdCallback" takes it, with a
// strategy of two channels loaded so failures retry. Every message must become a result (an undecodable
// one an Error of placement "none"), and reach the listener or a retry, never an escaping exception.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/MessageRouter.h"
#include "engine/core/Runtime.h"
#include "engine/host/Host.h"
#include "fuzz/FuzzSupport.h"
#include "game/ads/ADManager.h"
#include "game/ads/ADStrategy.h"
#include "game/platform/NativeBrige.h"

namespace {

using upright::ADManager;
using upright::AdResult;
using upright::AdState;

int g_Results = 0;
void Count(const AdResult&) {
    ++g_Results;
}

const char* STRATEGY = R"({"fallback":"A","data":[
  {"channel":"A","weight":2,"GameAd":{"get_vit":{"type":"VIDEO","ratio":100,"placementId":"a"},
                                      "banner":{"type":"BANNER","ratio":0,"placementId":"b"}}},
  {"channel":"B","weight":1,"GameAd":{"get_vit":{"type":"VIDEO","ratio":50,"placementId":"c"},
                                      "banner":{"type":"BANNER","ratio":100,"placementId":"d"}}}]})";

} // namespace

UPRIGHT_FUZZ_SETUP() {
    static engine::Runtime runtime(std::make_unique<engine::VirtualClock>(0));
    upright::NativeBrige::SelectNativeManager(upright::NativeManagerKind::Debug);
}

UPRIGHT_FUZZ_TARGET(input) {
    const std::string message(input.text);
    std::string error;
    const AdResult decoded = ADManager::DecodeResult(message, &error);
    if (!error.empty()) {
        upright::fuzz::Expect(decoded.state == AdState::Error && decoded.adName == "none",
                              "an undecodable message is an Error of placement none");
    }
    upright::fuzz::Expect(static_cast<int>(decoded.state) >= 0 && decoded.state <= AdState::Unknow,
                          "a decoded state is an ad state");

    ADManager::ResetForTests();
    ADManager::Instance();
    ADManager::SetListener(ADManager::Listener(&Count));
    upright::ADStrategy::InitConfig(upright::ADStrategy::Json::parse(STRATEGY));
    g_Results = 0;
    // Twice: the second meets whatever the first left (a retry count, a spent reward).
    engine::MessageRouter::Send("ADManager", "OnAdCallback", message);
    engine::MessageRouter::Send("ADManager", "OnAdCallback", message);
    (void)ADManager::IsVideoAdSuccess(decoded.adName);
    engine::Runtime::Current().Step(0.02);
}
