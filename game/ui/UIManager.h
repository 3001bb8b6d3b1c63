#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/IManager.h"
#include "game/core/ManagerAttribute.h"
#include "game/core/Singleton.h"
#include "game/ui/WindowEnum.h"
#include "game/ui/WindowLayer.h"

namespace upright {

class UIWindow;
enum class UIAudioTriggerType;

// Owns every window: builds each from "Prefab/GUI/" + its template on first show and keeps it, keeps a
// stack of shown windows whose entries remember level by level whether each window was visible (so a
// full-cover show can be undone by closing the screen on top), places windows in the normal or top
// layer under "WindowRoot", and turns the input module's presses, releases and clicks into UI sounds,
// events and window calls.
class UIManager : public Singleton<UIManager>, public IManager, public ManagerAttribute {
public:
    static constexpr const char* WINDOW_PATH = "Prefab/GUI/";

    // One entry of the window stack. Copies share the visibility history (states).
    struct WindowStackInfo {
        int SiblingIndex = 0;
        WindowEnum Window = WindowEnum::None;
        std::shared_ptr<std::vector<bool>> states;

        WindowStackInfo(int siblingIndex, WindowEnum windowEnum, bool state)
            : SiblingIndex(siblingIndex), Window(windowEnum),
              states(std::make_shared<std::vector<bool>>(1, state)) {}
        bool Equals(const WindowStackInfo& other) const {
            return SiblingIndex == other.SiblingIndex && Window == other.Window && states == other.states;
        }
        friend bool operator==(const WindowStackInfo& a, const WindowStackInfo& b) { return a.Equals(b); }
    };

    // The shown windows, bottom entry first.
    class WindowsStack {
    public:
        int Count() const { return m_count; }
        void Push(const WindowStackInfo& info);
        WindowStackInfo Pop();
        const WindowStackInfo& Peek() const { return m_winStack.back(); }
        // Takes out the topmost entry equal to info (the top one, unless a show came in between).
        bool Remove(const WindowStackInfo& info);
        // Whether info is the topmost entry of its window; logs when the window has no entry.
        bool IsFinalWindowsInStateInStack(const WindowStackInfo& info) const;
        bool IsTopWindow(WindowEnum windowEnum) const;
        std::vector<WindowStackInfo>::const_iterator begin() const { return m_winStack.begin(); }
        std::vector<WindowStackInfo>::const_iterator end() const { return m_winStack.end(); }
        void Clear();

    private:
        std::vector<WindowStackInfo> m_winStack;
        int m_count = 0;
    };

    // The one stack of the process.
    static WindowsStack& WindowStackOpened();

    void Init() override;
    void Release() override;

    void ShowWindow(WindowEnum windowEnum, bool fullCover = false,
                    WindowLayer windowLayer = WindowLayer::Normal);
    // Closes the window if it is the top entry and open; otherwise nothing.
    void CloseWindow(WindowEnum windows, bool recoverWnidowStack = true);
    // Closes the top window; on an empty stack asks whether to quit.
    void CloseTopWindow(bool recoverWnidowStack = true);
    void OnBackspaceKey() { CloseTopWindow(true); }
    // Closes the stack from the top, without recovery.
    void CloseAllWindow();
    // Destroys every created window that is not open.
    void DestroyUnActiveWindow();
    void DestroyWnidow(WindowEnum windowEnum);
    bool IsWindowOpen(WindowEnum windowEnum) const;
    bool IsWindowOpen(const UIWindow* uiWindow) const;
    bool IsTopWindow(WindowEnum windowEnum) const;
    // The existing window, or nullptr; never creates.
    UIWindow* GetWindow(WindowEnum windowEnum) const;
    void SetWindowLayer(UIWindow* uIWindow, WindowLayer windowLayer);
    // Re-parents a UI node into a layer, keeping its local placement.
    void SetTransInWindowsLayer(engine::Transform* trans, WindowLayer windowLayer);

    // The window keys and the gamepad move in: the topmost open prompt (or other top-layer window with
    // controls), else the topmost window of the normal layer; nullptr when nothing is open.
    engine::GameObject* NavigationWindow();

    engine::Transform* WindowRoot();
    engine::Transform* NormalLayer();
    engine::Transform* TopLayer();

    // Called by the input module with the UI object concerned.
    void OnPointerDown(engine::GameObject* go);
    void OnPointerUp(engine::GameObject* go);
    void OnPointerClick(engine::GameObject* go);
    void CheckPlayUIAudio(engine::GameObject* go, UIAudioTriggerType uIAudioTriggerType);

    void OnLanguageChange() { DestroyUnActiveWindow(); }
    void OnMemoryWarning() { DestroyUnActiveWindow(); }

    // Forgets windows, layers and the stack (tests, which run each case in a fresh scene).
    void ResetForTests();

private:
    friend class Singleton<UIManager>;
    UIManager() = default;

    void BringWindowTop(WindowEnum windowEnum);
    UIWindow* FetchUIWindow(WindowEnum windowEnum);
    UIWindow* LoadWindow(WindowEnum windowEnum);
    void CloseWindowInternal(WindowEnum windows);
    void CloseAllWindowInternal();
    // Recovers (when asked), then takes the entry that was on top out and closes its window.
    void CloseTopEntry(bool recoverWnidowStack);
    void RecoverPreviousWindowState();

    std::map<WindowEnum, engine::Ref<UIWindow>> m_WindowCacheDic;
    engine::Ref<engine::Transform> m_WindowRoot;
    engine::Ref<engine::Transform> m_NormalLayer;
    engine::Ref<engine::Transform> m_TopLayer;
};

} // namespace upright
