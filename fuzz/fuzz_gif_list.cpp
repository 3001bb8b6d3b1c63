// A cross-promotion GIF list as downloaded, applied for a game and version of its own, then picked from.
// A pick is always an entry of the list of its orientation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "fuzz/FuzzSupport.h"
#include "game/ads/GifADManager.h"
#include "game/core/CoreUtils.h"

using upright::GifADManager;
using upright::GifOrientation;

UPRIGHT_FUZZ_SETUP() {
    const auto root = upright::fuzz::ScratchDir();
    engine::Paths::SetAssetsRoot(root);
    // Both configuration files carry the same identity, so the game ID and app ID do not depend on
    // which of them is read.
    upright::fuzz::WriteFile(root / "Resources/Config/Appconfig.json",
                             R"({"GameID":"upright","GameAppID":"app"})");
    upright::fuzz::WriteFile(root / "StreamingAssets/AppConfig.json",
                             R"({"GameID":"upright","GameAppID":"app"})");
}

UPRIGHT_FUZZ_TARGET(input) {
    GifADManager::ResetForTests();
    // Seeding from the input's length gives a repeated input the same random sequence. The reset
    // before it keeps lists of an earlier input out of this run.
    engine::Random::Seed(input.bytes.size());
    GifADManager::OnDownloaded(std::string(input.text));
    for (const GifOrientation orientation :
         {GifOrientation::Horizontal, GifOrientation::Vertical, GifOrientation::All}) {
        // All also lands on the horizontal list here, but the branch below handles All before the
        // list's content matters.
        const auto& list =
            orientation == GifOrientation::Vertical ? GifADManager::VList() : GifADManager::HList();
        for (int i = 0; i < 4; ++i) {
            const auto entry = GifADManager::GetConfig(orientation);
            // All must give no pick even when both lists have entries. The continue also keeps an
            // empty entry from being dereferenced further down.
            if (orientation == GifOrientation::All || list.empty()) {
                upright::fuzz::Expect(!entry.has_value(), "no pick without a list");
                continue;
            }
            // This check stands before the next one because that one dereferences the entry.
            upright::fuzz::Expect(entry.has_value(), "a list gives a pick");
            upright::fuzz::Expect(std::find(list.begin(), list.end(), *entry) != list.end(),
                                  "a pick is an entry of its list");
        }
    }
    if (GifADManager::IsExclude()) {
        upright::fuzz::Expect(GifADManager::HList().empty() && GifADManager::VList().empty(),
                              "an excluded version keeps no entry");
    }
}
