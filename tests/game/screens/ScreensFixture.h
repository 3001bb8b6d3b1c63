#pragma once
// The game booted headless on a virtual clock, as the programs boot it: the start scene, GameStart, the
// managers, the menu. The assets are the game's own windows, art and texts, with a small level of test
// rooms (one 20-unit room) and level tables of 50 levels, so a level builds in a frame and its progress is
// known. Controls are pressed through the input module, by name, at the centre of their rect.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/host/HostSignals.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/audio/AudioManager.h"
#include "game/boot/GameLauncher.h"
#include "game/boot/GameStart.h"
#include "game/boot/ManagerSystem.h"
#include "game/core/CoreUtils.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SceneUtils.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TableLoader.h"
#include "game/data/Txt.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelControl.h"
#include "game/gameplay/RandomRoom.h"
#include "game/platform/NativeCallback.h"
#include "game/screens/UIMain_Window.h"
#include "game/ui/PromptBox.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUtility.h"
#include "game/ui/UIWindow.h"
#include "tests/support/TestSupport.h"

namespace upright::test {

// Room lists of the test tables: id → (levelPos, nominal length). 2 is long enough for the start offer,
// 3 stands at the boss position.
inline constexpr const char* TEST_ROOM_TABLE =
    "id,roomList,levelPos,roomLength\nint,string,int,float\n-,-,-,-\n"
    "-,-,-,-\n1,Room_Test,0,60\n2,Room_Test,1,94\n3,Room_Test,10,60\n"
    "4,Room_Test,2,60\n5,Room_Test,3,60\n";

// A room 20 units long: spawn near its start (one unit up), a save point in the middle, the finish near
// its end.
inline constexpr const char* TEST_ROOM = R"({"name": "Room_Test", "components": [{"type": "RoomDef",
  "startPoint": "start", "endPoint": "end", "spawnPoint": "spawn", "finishPos": "finish",
  "savePoints": ["spawn", "save"]}],
 "children": [{"name": "start"},
              {"name": "end", "components": [{"type": "Transform", "position": [20, 0, 0]}]},
              {"name": "spawn", "components": [{"type": "Transform", "position": [2, 1, 0]}]},
              {"name": "save", "components": [{"type": "Transform", "position": [10, 1, 0]}]},
              {"name": "finish", "components": [{"type": "Transform", "position": [18, 0, 0]}]}]})";

inline constexpr const char* TEST_EMPTY_ROOM = R"({"name": "Room_Empty",
  "components": [{"type": "RoomDef", "startPoint": "start", "endPoint": "end"}],
  "children": [{"name": "start"}, {"name": "end", "components": [{"type": "Transform", "position": [5, 0, 0]}]}]})";

class ScreensFixture : public ::testing::Test {
protected:
    ScreensFixture() {
        WriteAssets();
        engine::Paths::SetAssetsRoot(assets.Path());
        engine::Paths::SetPersistentDataPath(data.Path());
        engine::PreferencesStore::ResetDefault();
        engine::Resources::ClearCache();
        TableLoader<int, Txt>::SetDataDirty(true);
        TableLoader<int, Level>::SetDataDirty(true);
        TableLoader<int, RandomRoom>::SetDataDirty(true);
        ManagerSystem::ResetForTests();
        CoreUtils::ResetForTests();
        SceneUtils::ResetForTests();
        NativeCallback::ResetForTests();
        UIManager::Instance()->ResetForTests();
        UIUtility::ResetForTests();
        ADManager::ResetForTests();
        AudioManager::ResetForTests();
        LevelControl::ResetForTests();
        GameManager::Instance()->ResetForTests();
        EventDispatcher::Clear();
        engine::HostSignals::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
        UIMain_Window::JumpCount = 0;
    }

    void SetUp() override {
        // The desktop host's ad networks answer, unfilled unless a test says otherwise.
        engine::Paths::SetPicturesPath(data.Path() / "Pictures");
        GameLauncher::Launch("android");
        Frames(2);
        // The data manager lives for the process: start each test with full stamina and no free revive.
        GameDataManager::Instance()->SetVit(GameDataManager::Instance()->MAX_VIT());
        GameDataManager::Instance()->SetFreeReviveNum(0);
        engine::Time::SetTimeScale(1);
        ASSERT_NE(Window(WindowEnum::UIMenu_Window), nullptr) << "the boot opens the menu";
    }

    ~ScreensFixture() override {
        engine::Time::SetTimeScale(1);
        ManagerSystem::ReleaseSystem();
        runner.GetRuntime().GetScene().DestroyAll();
        EventDispatcher::Clear();
        engine::HostSignals::Reset();
        engine::Input::Reset();
        engine::Paths::ResetSettings();
        engine::PreferencesStore::ResetDefault();
        engine::Resources::ClearCache();
        TableLoader<int, Txt>::SetDataDirty(true);
        TableLoader<int, Level>::SetDataDirty(true);
        TableLoader<int, RandomRoom>::SetDataDirty(true);
    }

    // Runs frames (1/60 s each, the boot's frame rate), with the resource worker caught up after each.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            Step();
        }
    }
    // Runs `seconds` of virtual time in frames of 1/framesPerSecond s (long waits in coarse frames).
    void Seconds(double seconds, int framesPerSecond = 60) {
        engine::Screen::SetTargetFrameRate(framesPerSecond);
        Frames(static_cast<int>(seconds * framesPerSecond + 0.5));
        engine::Screen::SetTargetFrameRate(60);
    }

    UIWindow* Window(WindowEnum id) const { return UIManager::Instance()->GetWindow(id); }
    bool Open(WindowEnum id) const { return UIManager::Instance()->IsWindowOpen(id); }

    // The named node of an existing window (a path below its root, "Panel/btnRevive").
    engine::GameObject* Node(WindowEnum id, const std::string& path) const {
        UIWindow* window = Window(id);
        return window ? window->GetGameObject().FindChild(path) : nullptr;
    }
    bool Shown(WindowEnum id, const std::string& path) const {
        engine::GameObject* node = Node(id, path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    std::string TextOf(WindowEnum id, const std::string& path) const {
        engine::GameObject* node = Node(id, path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    float FillOf(WindowEnum id, const std::string& path) const {
        engine::GameObject* node = Node(id, path);
        auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
        return image ? image->FillAmount() : -1.0f;
    }

    // A tap at the centre of the node: press on one frame, release on the next.
    void Tap(WindowEnum id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is hidden";
        // A player's finger comes once the control takes presses (a window opened over play holds them).
        for (int i = 0; i < 60 && !engine::CanvasGroup::Combined(*node).interactable; ++i) {
            Frames(1);
        }
        engine::Canvas::ForceUpdateCanvases();
        TapAt(engine::GetOrAddRectTransform(*node).WorldRect().Center());
    }
    void TapAt(engine::Vector2 at) {
        engine::Input::BeginFrame();
        engine::Input::FeedMousePosition(at);
        engine::Input::FeedMouseButton(0, true);
        Step();
        engine::Input::BeginFrame();
        engine::Input::FeedMousePosition(at);
        engine::Input::FeedMouseButton(0, false);
        Step();
    }

    // Into a built level of the record level, stamina charged: through the menu's start button when the
    // menu shows, else as a restart does.
    void StartLevel() {
        if (Shown(WindowEnum::UIMenu_Window, "btnStart")) {
            Tap(WindowEnum::UIMenu_Window, "btnStart");
            // A long level first offers free revives for a video: declined, it starts without them.
            if (PromptBox* offer = OpenPrompt()) {
                offer->OnCancelClick();
            }
        } else {
            ASSERT_TRUE(GameManager::Instance()->StartGame());
        }
        for (int i = 0; i < 30 && !(LevelControl::Instance() && LevelControl::Instance()->IsBuilt()); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(LevelControl::Instance()->IsBuilt())
            << LevelControl::Instance()->BuildError() << ::testing::PrintToString(log.Errors());
        ASSERT_EQ(GameManager::Instance()->m_GameState, GameState::Play);
    }

    // The prompt box on screen, if any.
    // Tips on screen with the text.
    static int TipsShowing(const std::string& text) {
        int count = 0;
        for (engine::Transform* child : UIManager::Instance()->TopLayer()->Children()) {
            engine::GameObject& tip = child->GetGameObject();
            if (tip.Name() == "Tips" && tip.ActiveSelf() &&
                tip.FindChild("text")->GetComponent<engine::Text>()->GetText() == text) {
                ++count;
            }
        }
        return count;
    }
    static PromptBox* OpenPrompt() {
        for (const engine::Ref<PromptBox>& box : UIUtility::PromptBoxes()) {
            if (box && box->IsOpened()) {
                return box.Get();
            }
        }
        return nullptr;
    }

    // Puts the bottle at a share of the level's distance and lets the level see it.
    void MoveBottleTo(float progress) {
        BottleControl* bottle = BottleControl::Instance();
        ASSERT_NE(bottle, nullptr);
        LevelControl& level = *LevelControl::Instance();
        const float start = level.Rooms()[LevelControl::SPWAN_ROOM_INDEX]->SpawnPoint()->Position().x;
        // The trailing empty room is not part of the distance: the last real room's end is.
        const float last = level.Rooms()[level.Rooms().size() - 2]->EndPointPos().x;
        engine::Vector3 at = bottle->GetTransform().Position();
        at.x = start + progress * (last - start);
        bottle->GetTransform().SetPosition(at);
        Frames(1);
    }

    engine::test::TempDir assets;
    engine::test::TempDir data;
    engine::LogCapture log;
    engine::HeadlessRunner runner{1'700'000'000'000};

    // One frame; input fed before it stays for it (the runner's own loop would clear it first).
    void Step() {
        runner.GetRuntime().Step(1.0 / engine::Screen::TargetFrameRate());
        engine::Resources::WaitForIdle();
    }

private:
    void WriteAssets() {
        namespace fs = std::filesystem;
        const fs::path game = fs::path(UPRIGHT_SOURCE_DIR) / "assets";
        const fs::path root = assets.Path();
        for (const char* shared :
             {"Resources/Audio", "Resources/Config", "Resources/Material", "Resources/Scene/GameStart.json",
              "Resources/Texture", "Resources/Prefab/GUI", "Resources/Prefab/TexturePrefab",
              "StreamingAssets/Table/Txt.csv", "StreamingAssets/Table/CharacterText.csv",
              "StreamingAssets/AppConfig.json", "StreamingAssets/StrategyConfig.json",
              "StreamingAssets/UIAssetMap.json"}) {
            fs::create_directories((root / shared).parent_path());
            fs::create_symlink(game / shared, root / shared);
        }
        Write("Resources/Prefab/Room/Room_Test.json", TEST_ROOM);
        Write("Resources/Prefab/Room/Room_Empty.json", TEST_EMPTY_ROOM);
        Write("Resources/Prefab/Room/FinishPlatform.json", R"({"name": "FinishPlatform", "components": []})");
        Write("Resources/Prefab/Bottle/Bottle1.json",
              R"({"name": "Bottle1", "tag": "Player", "components": [
                    {"type": "Rigidbody", "mass": 1, "useGravity": false},
                    {"type": "BoxCollider"},
                    {"type": "BottleControl", "body": "", "box": ""}]})");
        std::string levels = "level,room\nint,int\n-,-\n-,-\n";
        for (int level = 0; level < 50; ++level) {
            const int room = level == 3 ? 2 : level == 19 ? 3 : level == 45 ? 4 : level == 46 ? 5 : 1;
            levels += std::to_string(level) + "," + std::to_string(room) + "\n";
        }
        Write("StreamingAssets/Table/Level.csv", levels);
        Write("StreamingAssets/Table/RandomRoom.csv", TEST_ROOM_TABLE);
    }

    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = assets.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

} // namespace upright::test
