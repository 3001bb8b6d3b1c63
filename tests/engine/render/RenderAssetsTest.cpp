/*
 * Feeds textures, materials and sprite atlases with encoded or JSON input and checks both the
 * objects built and the errors logged. Good input is also sent through the loaders that
 * RegisterRenderAssetLoaders puts in the registry, so registration has to come before the lookup
 * by type. Bad input must give a null result plus a logged error that names the asset, and for
 * JSON also the faulty part. Materials find their texture through a resolver shared by the whole
 * class, while atlases receive theirs as an argument.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

// Binary mode and stream-buffer iterators keep each byte as it is, including whitespace and line
// ends. A file that cannot be opened gives an empty vector.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RenderAssetsTest, PngRoundTripKeepsPixelsAndOrientation) {
    Bitmap image;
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
    // The loader returns a general asset pointer, so the cast also proves that the registered type
    // is the one that was looked up.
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
    // A Bitmap counts rows from the top, so row 0 holds red, green, blue here, while the same row
    // is number 1 in the texture.
    EXPECT_EQ(LoadBitmap(path.string()).GetPixel(1, 0), Color(0, 1, 0, 1));

    // Encoded in memory, the same image decodes to the same pixels.
    const std::vector<std::uint8_t> png = EncodePng(image);
    // A PNG starts with an 8-byte signature whose second byte is the letter P. The size is
    // asserted first so that the index is valid.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto decoded = Texture::FromEncoded(std::vector<unsigned char>(png.begin(), png.end()), "memory");
    ASSERT_NE(decoded, nullptr);
    // Comparing whole pixel arrays also shows that the row order is flipped the same way for the
    // file and for the bytes in memory.
    EXPECT_EQ(decoded->Pixels(), texture->Pixels());
}

TEST(RenderAssetsTest, BadImageBytesAreLoggedNotCrashed) {
    LogCapture log;
    EXPECT_EQ(Texture::FromEncoded({'n', 'o', 't', ' ', 'p', 'n', 'g'}, "Textures/Broken"), nullptr);
    EXPECT_EQ(Texture::FromEncoded({}, "Textures/Empty"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Textures/Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Textures/Empty"));
    // A bitmap without pixels is refused, and the encoder reports the same case with an empty
    // result.
    EXPECT_FALSE(SavePng(Bitmap{}, "/tmp/never.png"));
    EXPECT_TRUE(EncodePng(Bitmap{}).empty());
}

TEST(RenderAssetsTest, MaterialJsonReadsEveryMemberAndResolvesItsTexture) {
    auto wood = std::make_shared<Texture>(2, 2);
    // The resolver is static state and this lambda captures a local by reference, so it has to be
    // reset before the test returns; otherwise a later material load would call into a dead
    // variable.
    Material::SetTextureResolver(
        [&](const std::string& path) { return path == "Textures/Wood" ? wood : nullptr; });
    const auto material = Material::FromJson(R"({"color": "#FF800080", "texture": "Textures/Wood",
        "emissive": [0.1, 0.2, 0.3], "blend": "additive", "lit": false, "receiveShadows": false, "tiling": [2, 3]})",
                                             "Materials/Glow");
    Material::SetTextureResolver(nullptr);
    ASSERT_NE(material, nullptr);
    // Eight hex digits are read as red, green, blue, alpha: FF, 80, 00, 80 become 255, 128, 0,
    // 128.
    EXPECT_EQ(material->color, Color::FromBytes(255, 128, 0, 128));
    EXPECT_EQ(material->texture, wood);
    EXPECT_EQ(material->texturePath, "Textures/Wood");
    // Three numbers are enough for a colour; alpha is then 1.
    EXPECT_EQ(material->emissive, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(material->blend, BlendMode::Additive);
    EXPECT_FALSE(material->lit);
    EXPECT_FALSE(material->receiveShadows);
    EXPECT_EQ(material->tiling, Vector2(2, 3));
    EXPECT_TRUE(material->IsTransparent());
    // No member is required: an empty object gives a material with the defaults, which is opaque.
    const auto plain = Material::FromJson("{}", "Materials/Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsTransparent());
}

TEST(RenderAssetsTest, BadMaterialJsonIsAnErrorNamingTheFileAndMember) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // The cases cover broken JSON, a wrong top-level type, a misspelt member, a colour with five
    // digits or a non-number, an unknown blend name, a number where a boolean is needed and a list
    // that is too short. None of these is converted or ignored.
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
        // A new capture per case keeps an earlier message from satisfying a later check.
        LogCapture log;
        EXPECT_EQ(Material::FromJson(c.json, "Materials/Bad"), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Materials/Bad")) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.json;
    }
    RegisterRenderAssetLoaders();
    const auto loaders = AssetLoaderRegistry::ForType(typeid(Material));
    ASSERT_FALSE(loaders.empty());
    const std::string text = R"({"color": [0, 1, 0]})";
    // The loader gets the text as raw bytes without a terminating zero, so it must rely on the
    // vector's size.
    auto asset = loaders[0].load(std::vector<unsigned char>(text.begin(), text.end()), "Materials/Green");
    ASSERT_NE(std::dynamic_pointer_cast<Material>(asset), nullptr);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(SpriteAtlasTest, SpritesGetTheirRectsFromTheTopLeftBordersAndPivots) {
    auto sheet = std::make_shared<Texture>(128, 64);
    const auto resolve = [&](const std::string& path) { return path == "UI/Common" ? sheet : nullptr; };
    // Rects are written as x, y, width, height with y measured down from the top of the sheet.
    const auto atlas = SpriteAtlas::FromJson(R"({"texture": "UI/Common", "sprites": {
        "btn": {"rect": [0, 0, 32, 16], "border": [4, 4, 4, 4], "pivot": [0, 1]},
        "dot": {"rect": [100, 40, 28, 24], "pixelsPerUnit": 50}}})",
                                             "UI/Common", resolve);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetTexture(), sheet);
    EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"btn", "dot"}));
    const auto button = atlas->GetSprite("btn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->texture, sheet);
    EXPECT_EQ(button->rect, Rect(0, 48, 32, 16)); // the top-left 32x16 is rows 48..64 counted from the bottom
    EXPECT_EQ(button->border, Vector4(4, 4, 4, 4));
    EXPECT_EQ(button->pivot, Vector2(0, 1));
    const auto dot = atlas->GetSprite("dot");
    // The sheet is 64 high, so y becomes 64 - 40 - 24 = 0. The right edge is 100 + 28 = 128,
    // exactly the sheet's width, which is still accepted.
    EXPECT_EQ(dot->rect, Rect(100, 0, 28, 24));
    EXPECT_EQ(dot->pixelsPerUnit, 50.0f);
    // The centre is the default when the JSON gives no pivot.
    EXPECT_EQ(dot->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
}

TEST(SpriteAtlasTest, BadAtlasesAreErrorsNamingTheAtlasAndSprite) {
    auto sheet = std::make_shared<Texture>(64, 64);
    const auto resolve = [&](const std::string& path) { return path == "UI/Sheet" ? sheet : nullptr; };
    struct Case {
        const char* json;
        const char* logged;
    };
    // One bad sprite rejects the whole atlas. In case "b" the rect ends at 60 + 8 = 68, beyond the
    // width of 64; in "d" zero pixels per unit is refused because it cannot serve as a scale.
    const Case cases[] = {
        {"nope", "not a JSON object"},
        {R"({"sprites": {}})", "\"texture\""},
        {R"({"texture": "UI/Gone"})", "texture not found: UI/Gone"},
        {R"({"texture": "UI/Sheet", "extra": 1})", "unknown member \"extra\""},
        {R"({"texture": "UI/Sheet", "sprites": {"a": {"rect": [0, 0, 8]}}})", "sprite \"a\""},
        {R"({"texture": "UI/Sheet", "sprites": {"b": {"rect": [60, 0, 8, 8]}}})",
         "outside the 64x64 texture"},
        {R"({"texture": "UI/Sheet", "sprites": {"c": {"rect": [0, 0, 8, 8], "pivit": [0, 0]}}})",
         "\"pivit\""},
        {R"({"texture": "UI/Sheet", "sprites": {"d": {"rect": [0, 0, 8, 8], "pixelsPerUnit": 0}}})",
         "\"pixelsPerUnit\""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(SpriteAtlas::FromJson(c.json, "UI/Bad", resolve), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "SpriteAtlas UI/Bad")) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.json;
    }
    // Only the presence of a loader is checked here; the parsing itself is covered by the calls to
    // FromJson.
    RegisterRenderAssetLoaders();
    EXPECT_FALSE(AssetLoaderRegistry::ForType(typeid(SpriteAtlas)).empty());
}

} // namespace
} // namespace engine
