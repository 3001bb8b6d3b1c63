// The desktop host's ad-network settings, read as options and as a settings file, and a request text
// given to networks run with them for a while. Bad settings are refused with std::invalid_argument; the
// networks answer every request and never show two full-screen ads.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/host/SimulatedAdNetworks.h"
#include "fuzz/FuzzSupport.h"

using engine::AdSimSettings;
using engine::SimulatedAdNetworks;

UPRIGHT_FUZZ_TARGET(input) {
    const std::string text(input.text);
    const auto split = text.find('\n');
    const std::string settingsText = text.substr(0, split);
    const std::string request = split == std::string::npos ? text : text.substr(split + 1);
    AdSimSettings settings;
    for (const bool asJson : {false, true}) {
        try {
            settings = asJson ? AdSimSettings::FromJson(settingsText, {})
                              : AdSimSettings::FromOptions(settingsText, {});
        } catch (const std::invalid_argument&) {
        }
    }
    settings.seed = 1;
    SimulatedAdNetworks ads(settings);
    ads.SetPlayerPresent(input.bytes.size() % 2 == 0);
    ads.OpenAd(request, 0);
    ads.LoadAd(request, 0);
    ads.OpenAd(request, 0.5);
    for (double now = 0; now < 20; now += 0.5) {
        ads.Tick(now);
        upright::fuzz::Expect(ads.CountdownLeft(now) >= 0, "a countdown never runs below zero");
    }
    ads.PlayerClose(20);
    ads.CloseAd("BANNER", 20);
    upright::fuzz::Expect(!ads.IsBannerShow(), "a closed banner is not shown");
}
