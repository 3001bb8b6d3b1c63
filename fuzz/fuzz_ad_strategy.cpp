// An ad strategy document, applied as the shipped copy and as a download, then asked every question the
// ad manager asks of every channel and placement it names. Lookups of what the document lacks throw
// standard exceptions by design; anything else escaping, or a pick outside the loaded channels, is a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Random.h"
#include "fuzz/FuzzSupport.h"
#include "game/ads/ADStrategy.h"

namespace {

using upright::ADStrategy;
using upright::fuzz::MayRefuse;

bool Loaded(const std::string& channel) {
    const auto& priority = ADStrategy::ChannelPriority();
    return std::find(priority.begin(), priority.end(), channel) != priority.end();
}

} // namespace

UPRIGHT_FUZZ_TARGET(input) {
    const std::string text(input.text);
    ADStrategy::ResetForTests();
    engine::Random::Seed(input.bytes.size());
    MayRefuse([&] { ADStrategy::InitConfig(ADStrategy::Json::parse(text)); });
    ADStrategy::OnDownloaded(text);

    upright::fuzz::Expect(ADStrategy::ChannelCount() ==
                              static_cast<int>(ADStrategy::ChannelPriority().size()),
                          "every kept channel has a place in the priority list");
    upright::fuzz::Expect(ADStrategy::HasConfigChannel() == (ADStrategy::ChannelCount() > 0),
                          "channels are there exactly when counted");
    for (int i = 0; i < 8; ++i) {
        const std::string picked = ADStrategy::GetCurChannel();
        upright::fuzz::Expect(picked.empty() == !ADStrategy::HasConfigChannel(),
                              "a pick is empty only without channels");
        upright::fuzz::Expect(picked.empty() || Loaded(picked), "a pick is a loaded channel");
    }
    for (const std::string& channel : ADStrategy::ChannelPriority()) {
        MayRefuse([&] {
            for (const auto& item : ADStrategy::GetGameAdConfig(channel).items()) {
                const std::string& adName = item.key();
                MayRefuse([&] { (void)ADStrategy::CanShow(channel, adName); });
                MayRefuse([&] { (void)ADStrategy::GetAdType(channel, adName); });
                MayRefuse([&] { (void)ADStrategy::GetPosID(channel, adName); });
                MayRefuse([&] { (void)ADStrategy::GetRandomCacheAdByType(adName); });
                const std::string valid = ADStrategy::GetValidChannelByAdName(adName);
                upright::fuzz::Expect(valid.empty() || Loaded(valid), "a must-show channel is a loaded one");
            }
        });
    }
    (void)ADStrategy::GetFallBackVideoChannel(static_cast<int>(input.bytes.size() % 7) - 2);
}
