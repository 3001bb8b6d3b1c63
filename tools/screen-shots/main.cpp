// screen-shots: renders each game window in a real window, as the boot leaves the game, and saves PNGs to
// look at while working on the screens. Runs on a virtual clock, so animations land on the same frame every
// time. Needs a display (xvfb-run works).
//
//   screen-shots --out build/screens --language en --size 540x960
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Bitmap.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/boot/GameLauncher.h"
#include "game/core/CoreUtils.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/data/TextUtility.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUtility.h"

namespace {

using upright::WindowEnum;

// One picture: what to put on screen, then how long to let it run.
struct Shot {
    std::string name;
    // Runs once per shot, just before its first frame. It is called after main has reset the time
    // scale and game state, so a shot may set its own state here.
    std::function<void()> show;
    // Virtual seconds, run at 60 frames each: 2.5 becomes 150 frames before the picture is taken.
    double seconds;
};

// Closes whatever the previous shot left open before showing the window. Shots that need two
// windows call this for the lower one, then ShowWindow directly, as another ShowOnly would close
// the first.
void ShowOnly(WindowEnum id, bool fullCover = true) {
    upright::UIManager::Instance()->CloseAllWindow();
    upright::UIManager::Instance()->ShowWindow(id, fullCover);
}

// The order counts, because vitality, the saved level and free revives are not reset between
// shots. With --only the earlier shots never run, so their changes are absent: "continue-free"
// alone does not get level 7 from "continue".
std::vector<Shot> Shots() {
    using upright::GameDataManager;
    using upright::GameManager;
    // Building the list only stores the lambdas. Their bodies, text lookups included, run later,
    // once the game is launched and the language is set.
    return {
        {"menu", [] { ShowOnly(WindowEnum::UIMenu_Window); }, 2.5},
        {"menu-after-win",
         [] {
             GameManager::Instance()->m_GameState = upright::GameState::Win;
             // Replaces the 297 that main sets before the first shot, and main does not put it
             // back for the shots that follow.
             GameDataManager::Instance()->SetVit(240);
             ShowOnly(WindowEnum::UIMenu_Window);
         },
         2.5},
        {"hud",
         [] {
             GameManager::Instance()->m_GameState = upright::GameState::Play;
             ShowOnly(WindowEnum::UIMain_Window);
         },
         0.5},
        {"hud-resume",
         [] {
             ShowOnly(WindowEnum::UIMain_Window);
             GameManager::Instance()->PauseGame();
             upright::EventDispatcher::TriggerEvent(upright::EventID::ON_GET_TRIPLE_JUMP_REWARD);
         },
         1.2},
        {"continue",
         [] {
             GameDataManager::Instance()->SaveLevel(7);
             // No free revive here and one in the next shot: the same window is pictured in both
             // cases.
             GameDataManager::Instance()->SetFreeReviveNum(0);
             ShowOnly(WindowEnum::UIMain_Window);
             upright::UIManager::Instance()->ShowWindow(WindowEnum::UIFreeContinueReward_Window);
         },
         1.3},
        {"continue-free",
         [] {
             GameDataManager::Instance()->SetFreeReviveNum(1);
             ShowOnly(WindowEnum::UIMain_Window);
             upright::UIManager::Instance()->ShowWindow(WindowEnum::UIFreeContinueReward_Window);
         },
         0.5},
        {"ad-loading",
         [] {
             ShowOnly(WindowEnum::UIMenu_Window);
             upright::UIManager::Instance()->ShowWindow(WindowEnum::UIAdLoading_Window);
         },
         3.0},
        {"loading", [] { ShowOnly(WindowEnum::UILoading_Window); }, 3.0},
        {"win", [] { ShowOnly(WindowEnum::UIWin_Window); }, 0.5},
        {"lose", [] { ShowOnly(WindowEnum::UILose_Window); }, 0.5},
        {"level-win-ad-tips", [] { ShowOnly(WindowEnum::UILevelWindAdTips_Window); }, 1.2},
        {"prompt",
         [] {
             ShowOnly(WindowEnum::UIMenu_Window);
             upright::UIUtility::Instance()->ShowPrompt(upright::TextUtility::GetTextAndFormat(29, 3));
         },
         0.5},
    };
}

// The keys must match the list that --language accepts in main, since at() throws for a language
// missing here.
const std::map<std::string, upright::SystemLanguage>& Languages() {
    static const std::map<std::string, upright::SystemLanguage> languages = {
        {"en", upright::SystemLanguage::English},
        {"zh-Hans", upright::SystemLanguage::ChineseSimplified},
        {"zh-Hant", upright::SystemLanguage::ChineseTraditional},
    };
    return languages;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Saves a PNG of each game window, rendered in a real window on a virtual clock."};
    std::string out = "build/screens";
    std::string language = "en";
    std::string size = "540x960";
    std::string only;
    cli.add_option("--out", out, "Folder of the pictures (<shot>_<language>.png)");
    cli.add_option("--language", language, "Language of the texts")
        ->check(CLI::IsMember({"en", "zh-Hans", "zh-Hant"}));
    cli.add_option("--size", size, "Window size, WIDTHxHEIGHT");
    cli.add_option("--only", only, "Save only the shot of this name");
    CLI11_PARSE(cli, argc, argv);

    engine::ApplicationSettings settings;
    // Both numbers must be read: "540x960" gives 2, while "540" gives 1 and ends the program with
    // code 2.
    if (std::sscanf(size.c_str(), "%dx%d", &settings.window.width, &settings.window.height) != 2) {
        std::fprintf(stderr, "screen-shots: --size takes WIDTHxHEIGHT, not \"%s\"\n", size.c_str());
        return 2;
    }
    settings.window.resizable = false;
    settings.audio.nullDevice = true;
    if (const std::string problem = engine::Window::DisplayProblem(); !problem.empty()) {
        std::fprintf(stderr, "screen-shots: %s (run it under xvfb-run)\n", problem.c_str());
        return 2;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "upright-screen-shots";
    // Starts from an empty data folder so that progress saved by an earlier run cannot change the
    // pictures. This has to happen before the game launches and reads its data.
    std::filesystem::remove_all(data);
    engine::Paths::SetPersistentDataPath(data);
    auto clock = std::make_unique<engine::VirtualClock>(1'700'000'000'000);
    // Taken before the move below, which hands ownership to the application. The frames lambda
    // still needs the pointer to advance time.
    engine::VirtualClock* virtualClock = clock.get();
    engine::Application app(settings, std::move(clock));
    if (app.IsHeadless()) {
        std::fprintf(stderr, "screen-shots: no window could be opened\n");
        return 2;
    }
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    upright::GameLauncher::Launch("debug");
    // Adding 0.5 rounds to the nearest frame, so 0.2 s gives 12 frames even if the product falls a
    // hair under 12. The clock moves before each frame, so that frame sees the new time.
    auto frames = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            virtualClock->Advance(1.0 / 60.0);
            app.RunFrame();
        }
    };
    frames(0.2);
    // Windows built in another language are rebuilt in this one on their next show.
    upright::GameDataManager::Instance()->SetSystemLanguage(Languages().at(language));
    upright::UIManager::Instance()->CloseAllWindow();
    upright::UIManager::Instance()->DestroyUnActiveWindow();
    frames(0.1);
    upright::GameDataManager::Instance()->SetVit(297);

    std::filesystem::create_directories(out);
    int saved = 0;
    for (const Shot& shot : Shots()) {
        if (!only.empty() && shot.name != only) {
            continue;
        }
        // An earlier shot may have paused the game or left it in Win or Play, so both values are
        // reset before show() runs.
        engine::Time::SetTimeScale(1);
        upright::GameManager::Instance()->m_GameState = upright::GameState::Init;
        shot.show();
        frames(shot.seconds);
        engine::Bitmap picture;
        const std::string file =
            (std::filesystem::path(out) / (shot.name + "_" + language + ".png")).string();
        // SavePng runs only if the capture succeeded. The first failure ends the whole run with
        // code 1.
        if (!app.GetRenderSystem().CaptureScreen(picture) || !engine::SavePng(picture, file)) {
            std::fprintf(stderr, "screen-shots: could not save %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
        ++saved;
    }
    // Comes before the return because the game must go down while app, a local of main, still
    // exists.
    upright::GameLauncher::Shutdown();
    // An --only name that matches no shot saves nothing and so gives 1.
    return saved > 0 ? 0 : 1;
}
