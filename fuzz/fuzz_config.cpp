// The configuration documents: the same bytes as the packaged "Config/Appconfig", the streaming
// "AppConfig.json" and the image-container map, read through the game's readers and member accessors.
// Their errors reach the caller as exceptions by design; anything else escaping is a fault.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/platform/Paths.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/ClassExtensions.h"
#include "game/core/CoreUtils.h"

namespace {

using upright::ClassExtensions;
using upright::CoreUtils;
using upright::fuzz::MayRefuse;

void ReadEveryMember(const nlohmann::ordered_json& document) {
    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        MayRefuse([&] { (void)ClassExtensions::GetInt(document, key); });
        MayRefuse([&] { (void)ClassExtensions::OptBool(document, key, false); });
        MayRefuse([&] { (void)CoreUtils::Version2Number(ClassExtensions::GetString(document, key)); });
    }
}

} // namespace

UPRIGHT_FUZZ_SETUP() {
    engine::Paths::SetAssetsRoot(upright::fuzz::ScratchDir());
}

UPRIGHT_FUZZ_TARGET(input) {
    const std::string_view text = input.text;
    const auto root = upright::fuzz::ScratchDir();
    upright::fuzz::WriteFile(root / "Resources/Config/Appconfig.json", text);
    upright::fuzz::WriteFile(root / "StreamingAssets" / CoreUtils::APP_CONFIG, text);
    upright::fuzz::WriteFile(root / "StreamingAssets" / CoreUtils::uiMapName, text);
    engine::Resources::ClearCache();
    CoreUtils::ResetForTests();

    MayRefuse([] { (void)CoreUtils::GameID(); });
    MayRefuse([] { (void)CoreUtils::AppID(); });
    MayRefuse([] { ReadEveryMember(CoreUtils::AppConfig()); });
    MayRefuse([] { (void)CoreUtils::UIResMap(); });
    MayRefuse([&] { (void)CoreUtils::Version2Number(std::string(text)); });
}
