#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/Texture.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RenderAssetsTest, PngRoundTripKeepsPixelsAndOrientation) {
    Image image;
    image.width = 3;
    image.height = 2;
    image.channels = 4;
    // Top row red, green, blue; bottom row half-transparent white, black, grey.
    image.pixels = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                    255, 255, 255, 128, 0, 0,   0, 255, 128, 128, 128, 255};
    test::TempDir dir;
    const auto path = dir.Path() / "tiny.png";
    ASSERT_TRUE(SavePng(image, path.string()));

    RegisterRenderAssetLoaders();
    const auto loaders = AssetLoaderRegistry::ForType(typeid(Texture));
    ASSERT_FALSE(loaders.empty());
    EXPECT_NE(std::find(loaders[0].extensions.begin(), loaders[0].extensions.end(), "jpg"),
              loaders[0].extensions.end());
    auto asset = loaders[0].load(ReadBytes(path), "Textures/Tiny");
    auto texture = std::dynamic_pointer_cast<Texture>(asset);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Path(), "Textures/Tiny");
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // Textures count rows from the bottom.
    EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(texture->GetPixel(2, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixel(0, 0), Color::FromBytes(255, 255, 255, 128));
    EXPECT_EQ(LoadImageFile(path.string()).GetPixel(1, 0), Color(0, 1, 0, 1));
}

TEST(RenderAssetsTest, BadImageBytesAreLoggedNotCrashed) {
    LogCapture log;
    EXPECT_EQ(Texture::FromEncoded({'n', 'o', 't', ' ', 'p', 'n', 'g'}, "Textures/Broken"), nullptr);
    EXPECT_EQ(Texture::FromEncoded({}, "Textures/Empty"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Textures/Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Textures/Empty"));
    EXPECT_FALSE(SavePng(Image{}, "/tmp/never.png"));
}

TEST(RenderAssetsTest, MaterialJsonReadsEveryMemberAndResolvesItsTexture) {
    auto wood = std::make_shared<Texture>(2, 2);
    Material::SetTextureResolver(
        [&](const std::string& path) { return path == "Textures/Wood" ? wood : nullptr; });
    const auto material = Material::FromJson(R"({"color": "#FF800080", "texture": "Textures/Wood",
        "emissive": [0.1, 0.2, 0.3], "blend": "additive", "lit": false, "receiveShadows": false, "tiling": [2, 3]})",
                                             "Materials/Glow");
    Material::SetTextureResolver(nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->color, Color::FromBytes(255, 128, 0, 128));
    EXPECT_EQ(material->texture, wood);
    EXPECT_EQ(material->texturePath, "Textures/Wood");
    EXPECT_EQ(material->emissive, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(material->blend, BlendMode::Additive);
    EXPECT_FALSE(material->lit);
    EXPECT_FALSE(material->receiveShadows);
    EXPECT_EQ(material->tiling, Vector2(2, 3));
    EXPECT_TRUE(material->IsTransparent());
    const auto plain = Material::FromJson("{}", "Materials/Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsTransparent());
}

TEST(RenderAssetsTest, BadMaterialJsonIsAnErrorNamingTheFileAndMember) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {"{", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"colour": "#FFFFFF"})", "unknown member \"colour\""},
        {R"({"color": "#FFFFF"})", "\"color\""},
        {R"({"color": [1, "a", 0]})", "\"color\""},
        {R"({"blend": "glass"})", "\"blend\""},
        {R"({"lit": 1})", "\"lit\""},
        {R"({"tiling": [1]})", "\"tiling\""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Material::FromJson(c.json, "Materials/Bad"), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Materials/Bad")) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.json;
    }
    RegisterRenderAssetLoaders();
    const auto loaders = AssetLoaderRegistry::ForType(typeid(Material));
    ASSERT_FALSE(loaders.empty());
    const std::string text = R"({"color": [0, 1, 0]})";
    auto asset = loaders[0].load(std::vector<unsigned char>(text.begin(), text.end()), "Materials/Green");
    ASSERT_NE(std::dynamic_pointer_cast<Material>(asset), nullptr);
}

} // namespace
} // namespace engine
