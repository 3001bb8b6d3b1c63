/*
 * Reads files of the streaming-assets folder by relative path, at once or on the asset worker. The
 * readers all go through FilePath, whose empty result means a refused path and becomes an empty
 * optional or a null asset. Nothing is cached, so each call reads the file again.
 */
#include "engine/assets/StreamingAssets.h"

#include "engine/assets/AssetJobs.h"
#include "engine/platform/PackagedFile.h"
#include "engine/platform/Paths.h"

namespace engine {

std::string StreamingAssets::FilePath(std::string_view relativePath) {
    if (!PackagedFile::IsSafeRelativePath(relativePath)) {
        return {};
    }
    // Only joins the names; whether the file exists shows when it is read.
    return Paths::StreamingAssetsPath().string() + "/" + std::string(relativePath);
}

std::optional<std::vector<unsigned char>> StreamingAssets::ReadBytes(std::string_view relativePath) {
    const std::string file = FilePath(relativePath);
    if (file.empty()) {
        return std::nullopt;
    }
    return PackagedFile::ReadBytes(file);
}

std::optional<std::string> StreamingAssets::ReadText(std::string_view relativePath) {
    const std::string file = FilePath(relativePath);
    if (file.empty()) {
        return std::nullopt;
    }
    return PackagedFile::ReadText(file);
}

ResourceRequest<TextAsset> StreamingAssets::ReadTextAsync(std::string_view relativePath) {
    auto request =
        std::make_shared<ResourceRequestState>(std::type_index(typeid(TextAsset)), std::string(relativePath));
    // The return type is spelled out because nullptr and the TextAsset pointer would otherwise
    // deduce different types. A refused path also ends here, as a finished request without an
    // asset.
    request->load = [](ResourceRequestState& state) -> std::shared_ptr<Asset> {
        auto text = ReadText(state.path);
        if (!text) {
            return nullptr;
        }
        auto asset = std::make_shared<TextAsset>(std::move(*text));
        asset->SetPath(state.path);
        return asset;
    };
    EnqueueAssetJob(request);
    return ResourceRequest<TextAsset>(request);
}

} // namespace engine
