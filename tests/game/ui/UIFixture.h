/*
 * Gives UI tests a fresh window hierarchy and an initialised UIManager, with resources read from a
 * temp folder that each test fills itself. A test writes window templates first, then shows
 * windows through the manager; each JournalWindow built from them records its calls in one shared
 * journal. The managers, the journal and several static fields outlive a single test, so SetUp
 * clears what the previous test left before calling Init, and TearDown releases the manager before
 * the base fixture shuts down.
 */
#pragma once
// A scene with "WindowRoot" and its two layers under a canvas, the resource queue over a temp resources
// folder, and a journal of the calls windows receive.
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "game/core/EventDispatcher.h"
#include "game/data/ResourcesManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWindow.h"
#include "game/ui/WindowInfo.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSupport.h"

namespace upright::test {

// The static local in an inline function gives one journal to the whole test program. It survives
// from test to test, which is why SetUp clears it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A window that writes each call into the journal as "<object name>:<call>".
class JournalWindow : public UIWindow {
public:
    std::string_view TypeName() const override { return "JournalWindow"; }
    void OnAttach() override { Note("attach"); }
    // The entry is written before the base call, so anything the base method sets off, such as
    // calls to nested controllers, is journaled after it. The other overrides keep the same order.
    void OnOpenWindow() override {
        Note("open");
        UIWindow::OnOpenWindow();
    }
    void OnRefreshWindow() override {
        Note("refresh");
        UIWindow::OnRefreshWindow();
    }
    void OnCloseWindow() override {
        Note("close");
        UIWindow::OnCloseWindow();
    }
    void OnPointerDown(engine::GameObject* obj) override {
        // Throws before Note, so a failing press leaves no entry in the journal.
        if (throwOnDown) {
            throw std::runtime_error("press handler broke");
        }
        Note("down " + obj->Name());
        UIWindow::OnPointerDown(obj);
    }
    void OnPointerUp(engine::GameObject* obj) override {
        Note("up " + obj->Name());
        UIWindow::OnPointerUp(obj);
    }
    void OnPointerClick(engine::GameObject* obj) override {
        Note("click " + obj->Name());
        UIWindow::OnPointerClick(obj);
    }

    // Static, so it can be set before a window has been instantiated from its template; it then
    // applies to every JournalWindow.
    static inline bool throwOnDown = false;
    // Called after each journal entry with it (a window that reacts to its own calls).
    static inline std::function<void(const std::string&)> onNote;

private:
    void Note(const std::string& call) {
        Journal().push_back(GetGameObject().Name() + ":" + call);
        if (onNote) {
            onNote(Journal().back());
        }
    }
};

class UIFixture : public engine::test::RuntimeFixture {
protected:
    void SetUp() override {
        // The initialiser of a static local runs once per process, so the type is registered a
        // single time however many tests run. Templates name it in their "type" field.
        static const bool registered = [] {
            engine::ComponentRegistry::Register<JournalWindow>("JournalWindow");
            return true;
        }();
        (void)registered;
        engine::RegisterUIComponents();
        engine::RegisterRenderAssetLoaders();
        Journal().clear();
        engine::Paths::SetAssetsRoot(assets.Path());
        std::filesystem::create_directories(assets.Path() / "Resources");
        std::filesystem::create_directories(assets.Path() / "StreamingAssets");
        engine::Resources::ClearCache();
        // Tests reuse the same resource paths with different temp folders. Without dropping these
        // keys, a test could be given the template that an earlier test wrote.
        for (const std::string& key : cachedKeys) {
            ResourcesManager::Instance()->RemoveFromCache(key);
        }

        canvas = &engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject& root = engine::GameObject::Create("WindowRoot", &canvas->GetTransform());
        engine::GetOrAddRectTransform(root).Stretch();
        // Creation order gives Normal_Layer the lower sibling index, so Top_Layer is drawn after
        // it.
        for (const char* layer : {"Normal_Layer", "Top_Layer"}) {
            engine::GameObject& node = engine::GameObject::Create(layer, &root.GetTransform());
            engine::GetOrAddRectTransform(node).Stretch();
        }
        // The manager is a singleton and may still refer to objects of an earlier scene, so it is
        // reset before Init runs on the new hierarchy.
        UIManager::Instance()->ResetForTests();
        ResourcesManager::Instance()->InitOn(*canvas->GetComponent<engine::Canvas>());
        UIManager::Instance()->Init();
    }

    void TearDown() override {
        // Cleared first: windows may still receive calls during Release, and the callback can hold
        // references to locals of a test body that has already returned.
        JournalWindow::onNote = nullptr;
        UIManager::Instance()->Release();
        UIManager::Instance()->ResetForTests();
        WindowInfo::Reset();
        EventDispatcher::Clear();
        RuntimeFixture::TearDown();
        engine::Paths::ResetSettings();
    }

    // Reads resources from the game's own assets folder instead of the temp one.
    void UseGameAssets() {
        engine::Paths::SetAssetsRoot(std::filesystem::path(UPRIGHT_SOURCE_DIR) / "assets");
        // Persistent data stays in the temp folder, so a test that reads the real assets does not
        // write into the source tree.
        engine::Paths::SetPersistentDataPath(assets.Path() / "persistent");
        engine::Resources::ClearCache();
    }

    // Writes a resource file (path without the Resources folder).
    void WriteResource(const std::string& path, const std::string& text) {
        const std::filesystem::path file = assets.Path() / "Resources" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        // Cache keys have no extension: "Prefab/GUI/UIMain_Window.json" is stored as
        // "Prefab/GUI/UIMain_Window". A path without a dot is kept whole, because substr accepts
        // npos as a length.
        cachedKeys.push_back(path.substr(0, path.rfind('.')));
    }
    void WriteStreaming(const std::string& path, const std::string& text) {
        const std::filesystem::path file = assets.Path() / "StreamingAssets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // A window template whose root is named `name` and carries a JournalWindow, with one button child.
    void WriteJournalWindow(WindowEnum id, const std::string& name) {
        // The override makes the manager use JournalWindow for this id, and the file below is
        // named after the same WindowName, so the two must stay in step.
        WindowInfo::Override(id, WindowInfo("JournalWindow", std::string(WindowName(id))));
        // The name is pasted into the JSON without escaping, so it must not contain quotes or
        // backslashes. The root starts inactive, leaving it to the manager to show it.
        WriteResource(
            "Prefab/GUI/" + std::string(WindowName(id)) + ".json",
            R"({"name": ")" + name +
                R"(", "active": false, "components": [{"type": "RectTransform"}, {"type": "JournalWindow"}],
                       "children": [{"name": "btnStart", "components": [{"type": "RectTransform"}]}]})");
    }

    engine::test::TempDir assets;
    engine::GameObject* canvas = nullptr;
    // Static, so the next test's SetUp still knows which keys this one wrote.
    static inline std::vector<std::string> cachedKeys;
};

} // namespace upright::test
