/*
 * Exercises the static CoreUtils helpers, from version numbers to the clipboard, with files in a
 * temp folder and the captured log as evidence. The cases that touch files, preferences, language
 * or frames share CoreUtilsPackage, which redirects the engine's paths before a case and resets
 * the process-wide state after it. Such a case writes its documents first and then calls
 * CoreUtils, which keeps a configuration once it has been read, so ResetForTests comes before a
 * check that needs a fresh read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/CoreUtils.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/data/ResourcesManager.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"
#include "upright/BuildInfo.h"

namespace upright {
namespace {

// An ofstream does not create folders, so the parents are made first. Binary mode keeps the bytes
// as given, and writing to an existing file replaces its content, which is how a case repairs a
// document.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(CoreUtilsVersion, Version2NumberPadsEachComponentOnTheRight) {
    // With a dot in the text, each component is filled with zeros to three digits and the pieces
    // are read as one number: 2.15.100 becomes 200, 150, 100 and so 200150100. Text without a dot
    // is not padded, so 7 stays 7. 1.1 and 1.10 both give 100100.
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"7", 7},         {"abc", 0},      {"", 0},           {"1.2.3", 100200300}, {"1.0.3", 100000300},
        {"1.10", 100100}, {"1.1", 100100}, {"1.123", 100123}, {"1.0", 100000},      {"2.15.100", 200150100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoreUtils::Version2Number(c.text), c.number) << c.text;
    }
}

TEST(CoreUtilsVersion, DottedTextThatMakesNoNumberIsAnError) {
    // The first text pads to 100a00, which is no number. The other two pad to twelve digits,
    // 100200300400 and 900999999900, more than an int holds; that too must surface as
    // invalid_argument, not as out_of_range.
    for (const char* text : {"1.a", "1.2.3.4", "9.999.999.9"}) {
        EXPECT_THROW(CoreUtils::Version2Number(text), std::invalid_argument) << text;
    }
}

TEST(CoreUtilsVersion, ApplicationVersionComesFromTheBuild) {
    EXPECT_EQ(CoreUtils::AppVersionStr(), UPRIGHT_VERSION);
    EXPECT_EQ(CoreUtils::AppVersion(), CoreUtils::Version2Number(UPRIGHT_VERSION));
    // An undotted version such as 7 would give only 7, and 1.0 exactly 100000, so the build
    // version has to lie beyond both.
    EXPECT_GT(CoreUtils::AppVersion(), 100000);
}

// A package of our own in a temp folder, and a preferences store there.
class CoreUtilsPackage : public engine::test::RuntimeFixture {
protected:
    // The paths are set before the store and the caches are dropped, so that whatever is opened
    // next comes from the temp folder. LC_ALL is pinned to C to keep the language of the machine
    // running the tests out of the results.
    CoreUtilsPackage() {
        engine::Paths::SetAssetsRoot(root.Path() / "assets");
        engine::Paths::SetPersistentDataPath(root.Path() / "data");
        engine::PreferencesStore::ResetDefault();
        engine::Resources::ClearCache();
        CoreUtils::ResetForTests();
        setenv("LC_ALL", "C", 1);
    }
    // This body runs before the members are destroyed, so the temp folder still exists while the
    // state that refers to it is reset.
    ~CoreUtilsPackage() override {
        unsetenv("LC_ALL");
        engine::PreferencesStore::ResetDefault();
        engine::Paths::ResetSettings();
        engine::Resources::ClearCache();
        CoreUtils::ResetForTests();
    }
    // The two file names differ in the case of one letter, which counts on a case-sensitive file
    // system.
    void Package(const std::string& resource, const std::string& streaming) {
        WriteFile(root.Path() / "assets/Resources/Config/Appconfig.json", resource);
        WriteFile(root.Path() / "assets/StreamingAssets/AppConfig.json", streaming);
    }

public:
    // Public because the test bodies are derived classes, and C++ lets them form a pointer to a
    // protected base member only through their own class name, not as
    // &CoreUtilsPackage::OnLanguageChange.
    void OnLanguageChange() { ++languageChanges; }

protected:
    engine::test::TempDir root;
    int languageChanges = 0;
};

TEST_F(CoreUtilsPackage, IdsFallBackToTheStreamingConfiguration) {
    // Each id falls back on its own: the empty GameID is taken from the streaming document, while
    // GameAppID is filled here and wins over the "x" there. The streaming text starts with a UTF-8
    // byte order mark, which the reader has to skip.
    Package(R"({"GameID": "", "GameAppID": "res-app"})",
            "\xEF\xBB\xBF{\"GameID\": \"stream-game\", \"GameAppID\": \"x\"}");
    EXPECT_EQ(CoreUtils::GameID(), "stream-game");
    EXPECT_EQ(CoreUtils::AppID(), "res-app");
}

TEST_F(CoreUtilsPackage, BrokenOrMissingDocumentsReachTheCaller) {
    // The empty GameID forces a read of the streaming document, which breaks off after its comma.
    Package(R"({"GameID": "", "GameAppID": ""})", R"({"GameID": "stream-game",)");
    try {
        CoreUtils::GameID();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("AppConfig.json is not valid JSON"), std::string::npos);
    }
    // Not cached while broken: a repaired file is read on the next call.
    Package(R"({"GameID": "", "GameAppID": ""})", R"({"GameID": "stream-game", "GameAppID": "a"})");
    EXPECT_EQ(CoreUtils::GameID(), "stream-game");

    // The repaired configuration has been read by now, so it must be forgotten before the removed
    // file can be noticed.
    CoreUtils::ResetForTests();
    std::filesystem::remove(root.Path() / "assets/StreamingAssets/AppConfig.json");
    EXPECT_THROW(CoreUtils::AppConfig(), std::runtime_error);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load appconfig error :"));
    std::filesystem::remove(root.Path() / "assets/Resources/Config/Appconfig.json");
    // The engine may still hold the deleted resource document, so its cache is emptied as well.
    engine::Resources::ClearCache();
    EXPECT_THROW(CoreUtils::ResAppConfig(), std::runtime_error);
}

TEST_F(CoreUtilsPackage, MissingIdMemberIsAnError) {
    // Only an empty id falls back. Here the member is absent, and the call fails although the
    // streaming document has a GameID.
    Package(R"({"GameAppID": ""})", R"({"GameID": "g", "GameAppID": "a"})");
    EXPECT_ANY_THROW(CoreUtils::GameID());
}

TEST_F(CoreUtilsPackage, ImageContainerMapIsInvertedLastContainerWins) {
    // The file lists images per container and the map answers the reverse question. Four listings
    // give three keys, because b.png appears twice and the later "menu" replaces "common".
    WriteFile(root.Path() / "assets/StreamingAssets/UIAssetMap.json",
              R"({"common": ["a.png", "b.png"], "menu": ["c.png", "b.png"]})");
    const auto& map = CoreUtils::UIResMap();
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at("a.png"), "common");
    EXPECT_EQ(map.at("b.png"), "menu");
    EXPECT_EQ(CoreUtils::TextureAssetMapPath(),
              (root.Path() / "assets/StreamingAssets").string() + "/UIAssetMap.json");
}

TEST_F(CoreUtilsPackage, UnreadableImageContainerMapFailsOnceThenStaysEmpty) {
    // No map file was written, so the first call throws. The failure is remembered, unlike that of
    // a broken configuration: the second call returns an empty map.
    EXPECT_ANY_THROW(CoreUtils::UIResMap());
    EXPECT_TRUE(CoreUtils::UIResMap().empty());
}

TEST_F(CoreUtilsPackage, LanguageDefaultsToEnglishAndChangesRaiseOneEvent) {
    const Callback<> listener(static_cast<CoreUtilsPackage*>(this), &CoreUtilsPackage::OnLanguageChange);
    EventDispatcher::AddEventListener(EventID::EVENT_LANGUAGE_CHANGE, listener);
    EXPECT_EQ(CoreUtils::GetSystemLanguage(), SystemLanguage::English);
    // Choosing the language already in effect is no change: no event is raised and no preference
    // is written.
    CoreUtils::SetSystemLanguage(SystemLanguage::English);
    EXPECT_EQ(languageChanges, 0);
    EXPECT_FALSE(engine::PreferencesStore::Default().HasKey(CoreUtils::KEY_LANGUAGE));

    CoreUtils::SetSystemLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(languageChanges, 1);
    EXPECT_EQ(engine::PreferencesStore::Default().GetString(CoreUtils::KEY_LANGUAGE), "ChineseTraditional");
    EXPECT_EQ(CoreUtils::GetSystemLanguage(), SystemLanguage::ChineseTraditional);

    // The listener points at this fixture object, so it has to be removed before the object goes
    // away.
    EventDispatcher::RemoveEventListener(EventID::EVENT_LANGUAGE_CHANGE, listener);
}

TEST_F(CoreUtilsPackage, AStoredNameTheGameDoesNotKnowFallsBackToTheDefaultOnce) {
    // Names are exact: another letter case is no language either.
    for (const char* stored : {"chinesetraditional", "Klingon"}) {
        SCOPED_TRACE(stored);
        engine::PreferencesStore::Default().SetString(CoreUtils::KEY_LANGUAGE, stored);
        EXPECT_EQ(CoreUtils::GetSystemLanguage(), SystemLanguage::English);
        EXPECT_EQ(CoreUtils::GetSystemLanguage(), SystemLanguage::English);
        // Two queries per name but one line. The name is part of the message, so the lines of the
        // two rounds are counted apart without clearing the log.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("stored language \"") + stored +
                                                         "\" is not a language name; using English"),
                  1)
            << "one line per stored name, however often texts ask";
        EXPECT_EQ(engine::PreferencesStore::Default().GetString(CoreUtils::KEY_LANGUAGE), stored)
            << "the stored choice is kept for a version that knows it";
    }
}

TEST_F(CoreUtilsPackage, DeviceLanguageComesFromTheLocale) {
    setenv("LC_ALL", "zh_HK.UTF-8", 1);
    EXPECT_EQ(CoreUtils::GetSystemLanguage(), SystemLanguage::ChineseTraditional);
}

TEST_F(CoreUtilsPackage, TimeStampIsTheRuntimeClock) {
    EXPECT_EQ(CoreUtils::GetCurTimeStampMillisecond(), 1'700'000'000'000);
    // One frame of 0.5 seconds moves the clock by 500 milliseconds.
    Frames(1, 0.5);
    EXPECT_EQ(CoreUtils::GetCurTimeStampMillisecond(), 1'700'000'000'500);
}

TEST_F(CoreUtilsPackage, PersistentTextFilesAppendOrOverwrite) {
    // A missing file reads as empty text, not as an error. The last argument of the write chooses
    // between appending (false) and replacing (true).
    EXPECT_EQ(CoreUtils::ReadPersistentDataPath("record.txt"), "");
    CoreUtils::WriteToPersistentDataPath("record.txt", "one", false);
    CoreUtils::WriteToPersistentDataPath("record.txt", "two", false);
    EXPECT_EQ(CoreUtils::ReadPersistentDataPath("record.txt"), "onetwo");
    CoreUtils::WriteToPersistentDataPath("record.txt", "three", true);
    EXPECT_EQ(CoreUtils::ReadPersistentDataPath("record.txt"), "three");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "read record: three"));
}

class QueueHost : public engine::Component {};

TEST_F(CoreUtilsPackage, ShowEffectPutsTheTemplateUnderItsParent) {
    WriteFile(root.Path() / "assets/Resources/Prefabs/Effect/Confetti.json",
              R"({"name": "Confetti", "components": [{"type": "Transform", "position": [1, 2, 3]}]})");
    // Effects are loaded through the shared ResourcesManager, which refuses loads until it has a
    // component to run on.
    ResourcesManager::Instance()->InitOn(engine::GameObject::Create("Queue").AddComponent<QueueHost>());
    auto& parent = engine::GameObject::Create("Parent");
    auto& gone = engine::GameObject::Create("Gone");
    CoreUtils::ShowEffect("Confetti", &parent.GetTransform());
    CoreUtils::ShowEffect("Confetti", &gone.GetTransform());
    CoreUtils::ShowEffect("Confetti", nullptr);
    // The parent goes away after the request and before the first frame, so the load finishes with
    // nothing to attach to.
    engine::DestroyImmediate(&gone);
    // Queueing, loading and delivery are spread over several frames; waiting for the engine's
    // loads in each one makes ten frames enough whatever the disk speed.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        engine::Resources::WaitForIdle();
    }
    engine::GameObject* shown = parent.FindChild("Confetti");
    ASSERT_NE(shown, nullptr);
    // Under a parent the effect sits at the parent's origin, so the template's 1, 2, 3 is dropped;
    // the copy without a parent, checked below, keeps it.
    EXPECT_EQ(shown->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0));
    engine::GameObject* atRoot = nullptr;
    // Without a parent the effect becomes a root of the scene, so it is searched for there.
    for (engine::Transform* rootObject : runtime.GetScene().Roots()) {
        if (rootObject->GetGameObject().Name() == "Confetti") {
            atRoot = &rootObject->GetGameObject();
        }
    }
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "CoreUtils.ShowEffect: the parent of Prefabs/Effect/Confetti is gone"),
              1);
}

TEST(CoreUtilsClipboard, CopiedTextCanBeReadBack) {
    CoreUtils::CopyTextToClipboard("upright 1.0.0");
    EXPECT_EQ(engine::Clipboard::GetText(), "upright 1.0.0");
}

} // namespace
} // namespace upright
