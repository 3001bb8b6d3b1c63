/*
 * Sets up a whole headless game before each test and takes it down afterwards. The constructor
 * copies the assets into a temporary folder, points the engine at it, then builds the canvas and
 * camera and initialises the managers on them. A level test usually writes its tables with
 * WriteLevel, builds the level with StartBuilt and advances the game with Frames; others place
 * objects themselves and only need Frames. The managers, caches and window journal are global and
 * survive a test, so constructor and destructor both reset shared state, and a new global needs
 * the same care.
 */
#pragma once
// A headless game on a virtual clock: the shipped assets with small fixture rooms and a bottle over them,
// placeholder windows, level tables written by each test, and the managers the level's life needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "game/ads/ADManager.h"
#include "game/ads/ADStrategy.h"
#include "game/audio/AudioManager.h"
#include "game/core/CoreUtils.h"
#include "game/core/EventDispatcher.h"
#include "game/data/ResourcesManager.h"
#include "game/data/TableLoader.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/BottleControl.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelControl.h"
#include "game/gameplay/RandomRoom.h"
#include "game/ui/PromptBox.h"
#include "game/ui/TextExt.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUtility.h"
#include "game/ui/UIWindow.h"
#include "game/ui/WindowInfo.h"
#include "tests/support/TestSupport.h"

namespace upright::test {

// Window opens and closes, as "<window>:open" / "<window>:close".
inline std::vector<std::string>& WindowJournal() {
    // A static inside an inline function is one object for the whole program, so it keeps its
    // entries from test to test until the fixture's constructor clears it.
    static std::vector<std::string> journal;
    return journal;
}

// Stands in for a screen that is not built yet: it only notes when it opens and closes.
class PlaceholderWindow : public UIWindow {
public:
    // The fixture registers the class and overrides the windows under this same string, so a
    // change here has to be made there too.
    std::string_view TypeName() const override { return "PlaceholderWindow"; }
    void OnOpenWindow() override {
        // One class stands in for several windows, so the entry takes the object's name. It is
        // written before the base handler runs, which puts it ahead of anything that handler may
        // open.
        WindowJournal().push_back(GetGameObject().Name() + ":open");
        UIWindow::OnOpenWindow();
    }
    void OnCloseWindow() override {
        WindowJournal().push_back(GetGameObject().Name() + ":close");
        UIWindow::OnCloseWindow();
    }
};

class GameplayFixture : public ::testing::Test {
protected:
    // Used both to override the windows and to drop their cached prefabs, so a window added here
    // gets both.
    static constexpr std::array<WindowEnum, 5> PLACEHOLDERS = {
        WindowEnum::UIMain_Window, WindowEnum::UIMenu_Window, WindowEnum::UIFreeContinueReward_Window,
        WindowEnum::UILose_Window, WindowEnum::UIAdLoading_Window};

    GameplayFixture() {
        // Runs once per process, although the constructor runs for each test: a local static is
        // initialised only the first time through.
        static const bool registered = [] {
            engine::ComponentRegistry::Register<PlaceholderWindow>("PlaceholderWindow");
            return true;
        }();
        (void)registered;
        engine::RegisterUIComponents();
        WindowJournal().clear();
        const std::filesystem::path source = UPRIGHT_SOURCE_DIR;
        std::filesystem::copy(source / "assets", assets.Path(), std::filesystem::copy_options::recursive);
        // Goes second so that a fixture file replaces a shipped one of the same name. Without
        // overwrite_existing the copy would fail on the first file that already exists.
        std::filesystem::copy(source / "tests/data/gameplay", assets.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        engine::Paths::SetAssetsRoot(assets.Path());
        // Saved data lands inside the temporary folder, so it neither reaches the next test nor
        // touches the user's own files.
        engine::Paths::SetPersistentDataPath(assets.Path() / "persistent");
        engine::PreferencesStore::ResetDefault();
        engine::Resources::ClearCache();
        ForgetCachedResources();
        CoreUtils::ResetForTests();
        // A fixed seed gives each test the same random sequence, whichever tests ran before it.
        engine::Random::Seed(7);
        for (WindowEnum id : PLACEHOLDERS) {
            // Only the class is swapped. The window keeps its own name, which the prefab key in
            // ForgetCachedResources is also built from.
            WindowInfo::Override(id, WindowInfo("PlaceholderWindow", std::string(WindowName(id))));
        }

        // The Canvas component has to exist before InitOn below, which is handed a reference to
        // it.
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        engine::GameObject& root = engine::GameObject::Create("WindowRoot", &canvas.GetTransform());
        engine::GetOrAddRectTransform(root).Stretch();
        for (const char* layer : {"Normal_Layer", "Top_Layer"}) {
            engine::GameObject& node = engine::GameObject::Create(layer, &root.GetTransform());
            engine::GetOrAddRectTransform(node).Stretch();
        }
        UIManager::Instance()->ResetForTests();
        ResourcesManager::Instance()->InitOn(*canvas.GetComponent<engine::Canvas>());
        UIManager::Instance()->Init();

        // CameraTransform finds this object by its name, so the name must stay as it is.
        engine::GameObject& camera = engine::GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<CameraFollow>();

        GameManager::Instance()->ResetForTests();
        GameManager::Instance()->Init();
        // The shipped strategy, answered by the desktop host's (unfilled) networks.
        ADManager::Instance();
        // Read from the source tree and not from the temporary copy, so fixture data cannot
        // replace the strategy.
        ADStrategy::InitConfig(nlohmann::ordered_json::parse(std::ifstream(
            std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets/StreamingAssets/StrategyConfig.json")));
        GameDataManager::Instance()->SetFreeReviveNum(0);
        GameDataManager::Instance()->ClearData();
    }

    // The body runs while runner, log and assets still exist, so the scene can be emptied and the
    // managers reset before the engine and the folder go away. Clearing the dispatcher also drops
    // the listeners from Raised, which point into m_Raised.
    ~GameplayFixture() override {
        ResourcesManager::Instance()->SetLoader(nullptr);
        GameManager::Instance()->ResetForTests();
        runner.GetRuntime().GetScene().DestroyAll();
        engine::Time::SetTimeScale(1);
        UIManager::Instance()->Release();
        UIManager::Instance()->ResetForTests();
        WindowInfo::Reset();
        EventDispatcher::Clear();
        LevelControl::ResetSingletonForTests();
        AudioManager::ResetSingletonForTests();
        ADManager::ResetForTests();
        UIUtility::ResetForTests();
        ForgetCachedResources();
        // Marks the tables for reloading, as rows read from this test's folder must not serve the
        // next test.
        TableLoader<int, Level>::SetDataDirty(true);
        TableLoader<int, RandomRoom>::SetDataDirty(true);
        CoreUtils::ResetForTests();
        engine::PreferencesStore::ResetDefault();
        engine::Paths::ResetSettings();
    }

    // Writes the level table (level n plays room list n) and the room lists, one per entry.
    void WriteLevels(const std::vector<std::pair<std::string, int>>& roomLists, float roomLength = 30) {
        const auto tables = assets.Path() / "StreamingAssets" / "Table";
        std::ofstream level(tables / "Level.csv");
        // Four heading rows come before the data: names, types and two fillers. The rooms table
        // below has the same shape.
        level << "level,room\nint,int\n-,-\n-,-\n";
        std::ofstream rooms(tables / "RandomRoom.csv");
        rooms << "id,roomList,levelPos,roomLength\nint,string,int,float\n-,-,-,-\n-,-,-,-\n";
        // Levels count from 0 and room lists from 1. A single entry of Room_Table at position 0
        // writes the level row 0,1 and the room row 1,Room_Table,0,30. The list goes in unquoted,
        // so it must not contain a comma.
        for (std::size_t i = 0; i < roomLists.size(); ++i) {
            level << i << "," << i + 1 << "\n";
            rooms << i + 1 << "," << roomLists[i].first << "," << roomLists[i].second << "," << roomLength
                  << "\n";
        }
        // Output is buffered, so both files are closed before the tables are marked dirty; a
        // reload then finds them complete.
        level.close();
        rooms.close();
        TableLoader<int, Level>::SetDataDirty(true);
        TableLoader<int, RandomRoom>::SetDataDirty(true);
    }
    void WriteLevel(const std::string& rooms, int levelPos = 0) { WriteLevels({{rooms, levelPos}}); }

    // Frames an unfilled network's "no ad" takes to reach the game: the request, then one retry per channel
    // of the shipped strategy, each answered on the next frame.
    static constexpr int AD_ANSWER_FRAMES = 8;

    // Runs frames of 1/60 s, with the resource worker caught up after each.
    void Frames(int n) {
        // Frames run one at a time so that the worker can finish between them. A load then
        // completes on the same frame however fast the machine is. The frame length follows the
        // target frame rate, which BottleControlTest sets to 50.
        for (int i = 0; i < n; ++i) {
            runner.Run(1, -1);
            engine::Resources::WaitForIdle();
        }
    }
    // Frames until the level is built (or failed), at most 120.
    bool BuildUntilDone() {
        // The state is checked before a frame runs, so a finished level costs no frames and a
        // failed one ends the wait early. The result is false for a failure and for a timeout
        // alike.
        for (int i = 0; i < 120; ++i) {
            if (Builder().IsBuilt() || Builder().BuildFailed()) {
                return Builder().IsBuilt();
            }
            Frames(1);
        }
        return false;
    }
    // Starts the record level without charging and builds it.
    void StartBuilt() {
        GameManager::Instance()->StartLevel();
        // A failed ASSERT leaves only this helper; the calling test goes on. The message carries
        // the builder's error.
        ASSERT_TRUE(BuildUntilDone()) << Builder().BuildError();
    }

    LevelControl& Builder() { return *LevelControl::Instance(); }
    BottleControl& Bottle() { return *BottleControl::Instance(); }
    GameManager& Game() { return *GameManager::Instance(); }
    GameDataManager& Data() { return *GameDataManager::Instance(); }
    engine::Transform& CameraTransform() { return engine::GameObject::Find("Main Camera")->GetTransform(); }

    // Texts of the floating tips shown now.
    std::vector<std::string> ShownTips() {
        std::vector<std::string> texts;
        engine::Transform* top = UIManager::Instance()->TopLayer();
        // Without a top layer the loop runs over an empty list, so the result is empty too.
        for (engine::Transform* child : top ? top->Children() : std::vector<engine::Transform*>{}) {
            engine::GameObject* text = child->GetGameObject().FindChild("text");
            // Counts a child as a tip only if it is active and has a "text" child with a TextExt;
            // hidden children and other objects in the layer are passed over.
            if (child->GetGameObject().ActiveInHierarchy() && text != nullptr &&
                text->GetComponent<TextExt>()) {
                texts.push_back(text->GetComponent<TextExt>()->GetText());
            }
        }
        return texts;
    }
    // How often the event was raised since the first call for it.
    int& Raised(const std::string& event) {
        if (!m_Raised.count(event)) {
            // The listener keeps a pointer into the map, and callers keep the returned reference.
            // Both stay valid as more events are added, because a std::map does not move its
            // entries; a vector or a hash map with inline storage would break this.
            int* count = &m_Raised[event];
            EventDispatcher::AddEventListener(event, Callback<>::FromCallable([count] { ++*count; }));
        }
        return m_Raised[event];
    }
    // The prompt box open now, or nullptr.
    static PromptBox* OpenPrompt() {
        for (const auto& box : UIUtility::PromptBoxes()) {
            if (box && box->IsOpened()) {
                return box.Get();
            }
        }
        return nullptr;
    }
    int Opened(const std::string& window) const {
        // Counts openings since the test began, including windows closed again since; the ":open"
        // ending keeps the closing entries out.
        return static_cast<int>(std::count(WindowJournal().begin(), WindowJournal().end(), window + ":open"));
    }

    // Members are destroyed in reverse order, so the runner is gone before the folder it read its
    // assets from.
    engine::test::TempDir assets;
    engine::LogCapture log;
    engine::HeadlessRunner runner{1'700'000'000'000};

private:
    std::map<std::string, int> m_Raised;

    static void ForgetCachedResources() {
        // The keys are the same in each test while the folder behind them changes, so a cached
        // prefab could come from an earlier test. A new fixture room needs its key here.
        for (const char* key :
             {"Prefab/Bottle/Bottle1", "Prefab/Room/Room_Empty", "Prefab/Room/Room_Table",
              "Prefab/Room/Room_Gap", "Prefab/Room/Room_Finish", "Prefab/Room/FinishPlatform",
              "Prefab/Room/Room_NoDef", "Prefab/Room/Room_Missing", "Prefab/Room/Room_Pickup"}) {
            ResourcesManager::Instance()->RemoveFromCache(key);
        }
        for (WindowEnum id : PLACEHOLDERS) {
            ResourcesManager::Instance()->RemoveFromCache("Prefab/GUI/" + std::string(WindowName(id)));
        }
    }
};

} // namespace upright::test
