#pragma once
// A runtime over the assets this checkout ships, with every engine component and asset loader as the game has
// them; nothing drawn or played. For tests of the committed content.
#include <filesystem>
#include <memory>

#include "engine/app/EngineServices.h"
#include "engine/assets/Resources.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderDevice.h"
#include "tests/support/RuntimeFixture.h"

namespace engine::test {

class ShippedContentFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        Paths::SetAssetsRoot(std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets");
        Resources::ClearCache();
        services = std::make_unique<EngineServices>(runtime, std::make_unique<NullRenderDevice>(),
                                                    std::make_unique<NullAudioDevice>());
    }
    void TearDown() override {
        services.reset();
        Resources::ClearCache();
    }
    std::unique_ptr<EngineServices> services;
};

} // namespace engine::test
