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

template <typename F> void Refused(F read) {
    try {
        read();
    } catch (const std::exception&) {
        // The documented way these readers report a bad document.
    }
}

void ReadEveryMember(const nlohmann::ordered_json& document) {
    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        Refused([&] { (void)ClassExtensions::GetInt(document, key); });
        Refused([&] { (void)ClassExtensions::OptBool(document, key, false); });
        Refused([&] { (void)CoreUtils::Version2Number(ClassExtensions::GetString(document, key)); });
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    upright::fuzz::QuietLog();
    engine::Paths::SetAssetsRoot(upright::fuzz::ScratchDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto root = upright::fuzz::ScratchDir();
    upright::fuzz::WriteFile(root / "Resources/Config/Appconfig.json", text);
    upright::fuzz::WriteFile(root / "StreamingAssets" / CoreUtils::APP_CONFIG, text);
    upright::fuzz::WriteFile(root / "StreamingAssets" / CoreUtils::uiMapName, text);
    engine::Resources::ClearCache();
    CoreUtils::ResetForTests();

    Refused([] { (void)CoreUtils::GameID(); });
    Refused([] { (void)CoreUtils::AppID(); });
    Refused([] { ReadEveryMember(CoreUtils::AppConfig()); });
    Refused([] { (void)CoreUtils::UIResMap(); });
    Refused([&] { (void)CoreUtils::Version2Number(std::string(text)); });
    return 0;
}
