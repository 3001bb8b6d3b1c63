/*
 * Keeps one cached instance per window id and decides which windows are shown, using a stack
 * shared by the whole program. Each stack entry carries a history of shown or hidden levels:
 * showing a window adds a level to the entries below it, and closing with recovery takes one off
 * and restores the state underneath. Windows sit under two layers of a root object that is looked
 * up when needed. Pointer hooks pass UI presses on to sounds, events and the window that owns the
 * object.
 */
#include "game/ui/UIManager.h"

#include <iterator>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Guarded.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIComponents.h"
#include "game/audio/AudioManager.h"
#include "game/audio/UIAudio.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/MemoryObserver.h"
#include "game/data/ResourcesManager.h"
#include "game/ui/UIPressGuard.h"
#include "game/ui/UIUtility.h"
#include "game/ui/UIWindow.h"
#include "game/ui/WindowInfo.h"

namespace upright {

namespace {

std::string IdName(WindowEnum windowEnum) {
    return std::string(WindowName(windowEnum));
}

void QuitApplication() {
    engine::Input::FeedQuit();
}

} // namespace

// --- WindowsStack ---------------------------------------------------------------------------------

void UIManager::WindowsStack::Push(const WindowStackInfo& info) {
    m_winStack.push_back(info);
    ++m_count;
}

UIManager::WindowStackInfo UIManager::WindowsStack::Pop() {
    // The stack must not be empty here: back() and pop_back() on an empty vector are undefined, so
    // check Count() first.
    WindowStackInfo top = m_winStack.back();
    m_winStack.pop_back();
    --m_count;
    return top;
}

bool UIManager::WindowsStack::Remove(const WindowStackInfo& info) {
    // Searches from the top, so of several equal entries the uppermost goes.
    for (auto entry = m_winStack.rbegin(); entry != m_winStack.rend(); ++entry) {
        if (*entry == info) {
            // Turns the reverse iterator into a forward one for the same element; entry.base()
            // alone would point one element further up.
            m_winStack.erase(std::next(entry).base());
            --m_count;
            return true;
        }
    }
    return false;
}

bool UIManager::WindowsStack::IsFinalWindowsInStateInStack(const WindowStackInfo& info) const {
    // One window can have several entries, since BringWindowTop pushes another for a window
    // already listed. The first match from the top decides, so an older entry of the same window
    // answers false. Comparing states tells apart two entries that share a sibling index.
    for (auto entry = m_winStack.rbegin(); entry != m_winStack.rend(); ++entry) {
        if (entry->Window == info.Window) {
            return entry->SiblingIndex == info.SiblingIndex && entry->states == info.states;
        }
    }
    engine::Log::Error("Error: Windows state error!!! " + IdName(info.Window));
    return false;
}

bool UIManager::WindowsStack::IsTopWindow(WindowEnum windowEnum) const {
    return m_count > 0 && m_winStack.back().Window == windowEnum;
}

void UIManager::WindowsStack::Clear() {
    m_winStack.clear();
    m_count = 0;
}

UIManager::WindowsStack& UIManager::WindowStackOpened() {
    // A function-local static: one stack for the process, created on first use and independent of
    // any manager instance.
    static WindowsStack stack;
    return stack;
}

// --- Manager --------------------------------------------------------------------------------------

void UIManager::Init() {
    engine::RegisterUIComponents();
    // Called for its side effect: it finds the root early and marks it to survive scene unloads.
    WindowRoot();
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(this, &UIManager::OnMemoryWarning));
    EventDispatcher::AddEventListener(EventID::EVENT_LANGUAGE_CHANGE,
                                      Callback<>(this, &UIManager::OnLanguageChange));
}

void UIManager::Release() {
    EventDispatcher::RemoveEventListener(EventID::EVENT_LANGUAGE_CHANGE,
                                         Callback<>(this, &UIManager::OnLanguageChange));
}

void UIManager::ResetForTests() {
    // Only forgets the references and the stack; the window objects are neither closed nor
    // destroyed.
    m_WindowCacheDic.clear();
    m_WindowRoot = nullptr;
    m_NormalLayer = nullptr;
    m_TopLayer = nullptr;
    WindowStackOpened().Clear();
}

// --- Layers ---------------------------------------------------------------------------------------

engine::Transform* UIManager::WindowRoot() {
    // Runs the lookup on first use and again if the root object has gone. Returns nullptr while
    // the scene has no such object, which the layer methods pass on as a null layer.
    if (!m_WindowRoot) {
        engine::GameObject* root = engine::GameObject::Find("WindowRoot");
        if (root == nullptr) {
            return nullptr;
        }
        root->GetScene().KeepOnUnload(*root);
        m_WindowRoot = engine::Ref<engine::Transform>(&root->GetTransform());
        // Layers found under an earlier root must not be kept, so they are cleared and looked up
        // again under this one.
        m_NormalLayer = nullptr;
        m_TopLayer = nullptr;
    }
    return m_WindowRoot.Get();
}

engine::Transform* UIManager::NormalLayer() {
    // Checks the root as well, so a layer is not served from the cache once its root is gone.
    if (!m_NormalLayer || !m_WindowRoot) {
        engine::Transform* root = WindowRoot();
        engine::GameObject* layer = root ? root->GetGameObject().FindChild("Normal_Layer") : nullptr;
        m_NormalLayer = engine::Ref<engine::Transform>(layer ? &layer->GetTransform() : nullptr);
    }
    return m_NormalLayer.Get();
}

namespace {
bool HasControls(const engine::GameObject& window) {
    bool found = false;
    window.VisitHierarchy(false, [&found](const engine::GameObject& node) {
        const auto* control = node.GetComponent<engine::Selectable>();
        // Assigned at each visited node, so the result depends on the walk ending at the first
        // hit, which the returned false asks for. A control that is enabled but not interactable
        // counts too.
        found = control != nullptr && control->IsActiveAndEnabled();
        return !found;
    });
    return found;
}

// The last active child (drawn on top) that passes, or nullptr.
engine::GameObject* TopmostChild(engine::Transform* layer, bool needsControls) {
    if (layer == nullptr) {
        return nullptr;
    }
    const auto& children = layer->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject& child = (*it)->GetGameObject();
        if (child.ActiveInHierarchy() && (!needsControls || HasControls(child))) {
            return &child;
        }
    }
    return nullptr;
}
} // namespace

engine::GameObject* UIManager::NavigationWindow() {
    // Tips float in the top layer without controls and do not hold the keys.
    if (engine::GameObject* top = TopmostChild(TopLayer(), true)) {
        return top;
    }
    // In the normal layer a window holds the keys even without controls, so they do not reach a
    // window underneath it.
    return TopmostChild(NormalLayer(), false);
}

engine::Transform* UIManager::TopLayer() {
    if (!m_TopLayer || !m_WindowRoot) {
        engine::Transform* root = WindowRoot();
        engine::GameObject* layer = root ? root->GetGameObject().FindChild("Top_Layer") : nullptr;
        m_TopLayer = engine::Ref<engine::Transform>(layer ? &layer->GetTransform() : nullptr);
    }
    return m_TopLayer.Get();
}

void UIManager::SetTransInWindowsLayer(engine::Transform* trans, WindowLayer windowLayer) {
    if (trans == nullptr) {
        return;
    }
    engine::Transform* layer = windowLayer == WindowLayer::Top ? TopLayer() : NormalLayer();
    // Skips the call when the parent is already right, which leaves the object's place among its
    // siblings alone.
    if (layer != nullptr && trans->Parent() != layer) {
        trans->SetParent(layer, false);
    }
}

void UIManager::SetWindowLayer(UIWindow* uIWindow, WindowLayer windowLayer) {
    if (uIWindow != nullptr) {
        SetTransInWindowsLayer(&uIWindow->GetTransform(), windowLayer);
    }
}

// --- Queries --------------------------------------------------------------------------------------

UIWindow* UIManager::GetWindow(WindowEnum windowEnum) const {
    const auto found = m_WindowCacheDic.find(windowEnum);
    // A cached window whose object was destroyed reads as nullptr here, so FetchUIWindow loads it
    // again instead of using a dead one.
    return found == m_WindowCacheDic.end() ? nullptr : found->second.Get();
}

bool UIManager::IsWindowOpen(WindowEnum windowEnum) const {
    const UIWindow* window = GetWindow(windowEnum);
    return window != nullptr && window->IsOpened();
}

bool UIManager::IsWindowOpen(const UIWindow* uiWindow) const {
    return uiWindow != nullptr && uiWindow->IsOpened();
}

bool UIManager::IsTopWindow(WindowEnum windowEnum) const {
    // Asks the stack only: the top entry's window may be hidden at the time.
    return WindowStackOpened().IsTopWindow(windowEnum);
}

// --- Showing --------------------------------------------------------------------------------------

void UIManager::ShowWindow(WindowEnum windowEnum, bool fullCover, WindowLayer windowLayer) {
    const bool open = IsWindowOpen(windowEnum);
    // Asked before a full cover closes the level screen: a window that takes its place counts too.
    const bool overPlay = windowEnum != WindowEnum::UIMain_Window && IsWindowOpen(WindowEnum::UIMain_Window);
    // Leaves before any level is added, so a refused show changes nothing in the histories.
    if (open && !fullCover) {
        engine::Log::Error("could not display same window at the same time!!!: " + IdName(windowEnum));
        return;
    }
    // Both branches add one level to the entries already stacked: false under a full cover, a
    // repeat of the last level otherwise. With A open, showing B makes A's history {true, false}
    // under a cover and {true, true} without. RecoverPreviousWindowState relies on this, taking
    // one level off per close.
    if (fullCover) {
        CloseAllWindowInternal();
    } else {
        for (const WindowStackInfo& entry : WindowStackOpened()) {
            // An entry without levels is the one a recovery is closing (a show from inside it).
            if (!entry.states->empty()) {
                entry.states->push_back(entry.states->back());
            }
        }
    }
    if (open) {
        BringWindowTop(windowEnum);
        return;
    }
    UIWindow* window = FetchUIWindow(windowEnum);
    if (window == nullptr) {
        return;
    }
    SetWindowLayer(window, windowLayer);
    // Activated and moved to the end of its siblings before OnOpenWindow, so the handler runs on
    // an active window already in its place in front.
    window->GetGameObject().SetActive(true);
    window->GetTransform().SetAsLastSibling();
    window->OnOpenWindow();
    if (overPlay) {
        UIPressGuard::Hold(window->GetGameObject());
    }
    // Pushed after OnOpenWindow, so a window shown from inside that handler lands below this
    // entry. The sibling index is stored for a recovery to put the window back in the same place.
    WindowStackOpened().Push(WindowStackInfo(window->GetTransform().SiblingIndex(), windowEnum, true));
}

void UIManager::BringWindowTop(WindowEnum windowEnum) {
    UIWindow* window = GetWindow(windowEnum);
    if (window == nullptr) {
        return;
    }
    window->GetGameObject().SetActive(true);
    window->GetTransform().SetAsLastSibling();
    window->OnRefreshWindow();
    // Adds a second entry with a history of its own and leaves the older one in place;
    // IsFinalWindowsInStateInStack sorts out which of them counts.
    WindowStackOpened().Push(WindowStackInfo(window->GetTransform().SiblingIndex(), windowEnum, true));
}

UIWindow* UIManager::FetchUIWindow(WindowEnum windowEnum) {
    if (UIWindow* cached = GetWindow(windowEnum)) {
        return cached;
    }
    UIWindow* window = LoadWindow(windowEnum);
    if (window == nullptr) {
        engine::Log::Error("no window: " + IdName(windowEnum));
        return nullptr;
    }
    // Runs once per loaded instance, before the window is cached. A GetWindow for this id from
    // inside OnAttach therefore does not find it yet.
    window->OnAttach();
    window->InitWinData(windowEnum);
    m_WindowCacheDic[windowEnum] = engine::Ref<UIWindow>(window);
    return window;
}

UIWindow* UIManager::LoadWindow(WindowEnum windowEnum) {
    const WindowInfo& info = WindowInfo::Of(windowEnum);
    // An id without a template path is not loadable; the caller logs the failure.
    if (info.winPath.empty()) {
        return nullptr;
    }
    const std::shared_ptr<ResourceItem> item =
        ResourcesManager::Instance()->LoadAssetSync(WINDOW_PATH + info.winPath);
    const std::shared_ptr<engine::Template> windowTemplate =
        item ? item->ResourceAs<engine::Template>() : nullptr;
    if (!windowTemplate) {
        return nullptr;
    }
    // Created under the normal layer whatever layer was asked for; ShowWindow moves it afterwards
    // if needed.
    engine::GameObject* object = windowTemplate->Instantiate(NormalLayer());
    if (object == nullptr) {
        return nullptr;
    }
    const engine::ComponentType* type = engine::ComponentRegistry::Find(info.winType);
    if (type == nullptr) {
        // The template is already instantiated at this point, so an unknown class name has to
        // remove the object again.
        engine::Destroy(object);
        return nullptr;
    }
    for (const auto& component : object->Components()) {
        const engine::Component& held = *component;
        // Matches the exact class, not one derived from it. The reference is what makes typeid
        // report the component's real type.
        if (std::type_index(typeid(held)) == type->type) {
            if (auto* window = dynamic_cast<UIWindow*>(component.get())) {
                return window;
            }
        }
    }
    // The template carries no component of the wanted class, so one is created from the registry
    // by its name.
    auto* window = dynamic_cast<UIWindow*>(&object->AddComponent(type->create()));
    if (window == nullptr) {
        engine::Destroy(object); // a template whose class is no window: nothing half-built stays behind
    }
    return window;
}

// --- Closing --------------------------------------------------------------------------------------

void UIManager::CloseWindowInternal(WindowEnum windows) {
    UIWindow* window = GetWindow(windows);
    // Makes a repeated close harmless: OnCloseWindow runs only for a window that is open. The
    // stack is left alone, so callers update it themselves.
    if (window != nullptr && window->IsOpened()) {
        window->GetGameObject().SetActive(false);
        window->OnCloseWindow();
    }
}

void UIManager::CloseAllWindowInternal() {
    // A copy: a window's close handler may change the stack.
    const std::vector<WindowStackInfo> entries(WindowStackOpened().begin(), WindowStackOpened().end());
    for (const WindowStackInfo& entry : entries) {
        CloseWindowInternal(entry.Window);
        // The copied entries share their histories with the ones on the stack, so this level
        // reaches the real entries. They stay stacked, hidden, until a recovery brings them back.
        entry.states->push_back(false);
    }
}

void UIManager::CloseWindow(WindowEnum windows, bool recoverWnidowStack) {
    WindowsStack& stack = WindowStackOpened();
    // Only an open window on top of the stack can be closed this way; a request for one further
    // down is ignored.
    if (stack.Count() == 0 || stack.Peek().Window != windows || !IsWindowOpen(windows)) {
        return;
    }
    CloseTopEntry(recoverWnidowStack);
}

void UIManager::CloseTopEntry(bool recoverWnidowStack) {
    WindowsStack& stack = WindowStackOpened();
    // Taken as a copy, because the recovery below can change the stack and a reference into it
    // could dangle.
    const WindowStackInfo closing = stack.Peek();
    // Runs while the closing entry is still stacked, so windows underneath reopen before this one
    // disappears. Without recovery the other entries keep their histories untouched.
    if (recoverWnidowStack) {
        RecoverPreviousWindowState();
    }
    // The recovery's window calls may have shown another window above this entry, or closed it already.
    if (stack.Remove(closing)) {
        CloseWindowInternal(closing.Window);
    }
}

void UIManager::CloseTopWindow(bool recoverWnidowStack) {
    WindowsStack& stack = WindowStackOpened();
    if (stack.Count() == 0) {
        // With nothing left to close, the user is asked about quitting; accepting runs
        // QuitApplication.
        UIUtility::Instance()->ShowPrompt("Do you want to quit application?", QuitApplication, nullptr);
        return;
    }
    if (!IsWindowOpen(stack.Peek().Window)) {
        return;
    }
    CloseTopEntry(recoverWnidowStack);
}

void UIManager::CloseAllWindow() {
    // The count taken at the start bounds the loop. CloseWindow does nothing when the top entry's
    // window is not open, so waiting for an empty stack alone could loop forever. Windows that
    // handlers open meanwhile may remain.
    const int count = WindowStackOpened().Count();
    for (int i = 0; i < count && WindowStackOpened().Count() > 0; ++i) {
        CloseWindow(WindowStackOpened().Peek().Window, false);
    }
}

void UIManager::RecoverPreviousWindowState() {
    // Iterates over a copy because the open, refresh and close handlers called below may push or
    // remove entries.
    const std::vector<WindowStackInfo> entries(WindowStackOpened().begin(), WindowStackOpened().end());
    for (const WindowStackInfo& entry : entries) {
        std::vector<bool>& states = *entry.states;
        if (states.empty()) {
            continue;
        }
        const bool popped = states.back();
        states.pop_back();
        // The level underneath decides. A at {true, false} below a full cover drops to {true} and
        // is shown again. The covering entry at {true} becomes empty, so its popped value stands
        // in: it counts as shown and is refreshed before CloseTopEntry closes it.
        const bool shown = states.empty() ? popped : states.back();
        // Tested after the pop, so older entries of the same window still lose their level and
        // stay in step, but only the uppermost one acts on the window.
        if (!WindowStackOpened().IsFinalWindowsInStateInStack(entry)) {
            continue;
        }
        if (shown) {
            // Fetches rather than looks up, since DestroyUnActiveWindow may have destroyed a
            // hidden window that still has an entry; it is then loaded anew.
            UIWindow* window = FetchUIWindow(entry.Window);
            if (window == nullptr) {
                continue;
            }
            if (window->IsOpened()) {
                window->OnRefreshWindow();
            } else {
                window->GetGameObject().SetActive(true);
                // Puts the window back at the place recorded when it was pushed instead of in
                // front of the others.
                window->GetTransform().SetSiblingIndex(entry.SiblingIndex);
                window->OnOpenWindow();
            }
        } else {
            CloseWindowInternal(entry.Window);
        }
    }
}

// --- Destruction ----------------------------------------------------------------------------------

void UIManager::DestroyUnActiveWindow() {
    // Ids are collected first because DestroyWnidow erases from the map, which would invalidate
    // the iterator of a loop over it.
    std::vector<WindowEnum> ids;
    for (const auto& [id, window] : m_WindowCacheDic) {
        ids.push_back(id);
    }
    for (WindowEnum id : ids) {
        // Hidden windows that are still stacked are destroyed too; their entries remain.
        if (!IsWindowOpen(id)) {
            DestroyWnidow(id);
        }
    }
}

void UIManager::DestroyWnidow(WindowEnum windowEnum) {
    const auto found = m_WindowCacheDic.find(windowEnum);
    if (found == m_WindowCacheDic.end()) {
        return;
    }
    if (UIWindow* window = found->second.Get()) {
        engine::Destroy(&window->GetGameObject());
    }
    // Erased even when the object had already gone, so no dead reference stays in the cache.
    m_WindowCacheDic.erase(found);
}

// --- Pointer hooks --------------------------------------------------------------------------------

namespace {

// Names a pointer hook for the log, with the object when it still exists.
std::string PointerSite(std::string_view hook, const engine::Ref<engine::GameObject>& go) {
    // Gives, for example, UIManager.OnPointerUp on "Close" for an object of that name, or just the
    // hook when the object no longer exists.
    std::string site = "UIManager." + std::string(hook);
    return go ? site + " on \"" + go->Name() + "\"" : site;
}

} // namespace

void UIManager::OnPointerDown(engine::GameObject* go) {
    // Null and inactive objects are dropped before any sound or event, as in the other two hooks.
    if (go == nullptr || !go->ActiveInHierarchy()) {
        return;
    }
    // Handlers may destroy the object while the hook runs, so the log name goes through this
    // reference and not through the raw pointer.
    const engine::Ref<engine::GameObject> alive(go);
    engine::Guarded([&] { return PointerSite("OnPointerDown", alive); },
                    [&] {
                        CheckPlayUIAudio(go, UIAudioTriggerType::PressDown);
                        // Looked up before the event because the event carries the window as an
                        // argument; it may be null when the object is not inside one.
                        UIWindow* window = go->GetComponentInParent<UIWindow>();
                        EventDispatcher::TriggerEvent(EventID::EVENT_PRESS_UI, go, window);
                        if (window != nullptr) {
                            window->OnPointerDown(go);
                        }
                    });
}

void UIManager::OnPointerUp(engine::GameObject* go) {
    if (go == nullptr || !go->ActiveInHierarchy()) {
        return;
    }
    const engine::Ref<engine::GameObject> alive(go);
    engine::Guarded([&] { return PointerSite("OnPointerUp", alive); },
                    [&] {
                        // Listeners hear of the release before the window does, and the window is
                        // looked up only after they have run.
                        EventDispatcher::TriggerEvent(EventID::EVENT_RELEASE_UI, go);
                        if (UIWindow* window = go->GetComponentInParent<UIWindow>()) {
                            window->OnPointerUp(go);
                        }
                    });
}

void UIManager::OnPointerClick(engine::GameObject* go) {
    if (go == nullptr || !go->ActiveInHierarchy()) {
        return;
    }
    const engine::Ref<engine::GameObject> alive(go);
    engine::Guarded([&] { return PointerSite("OnPointerClick", alive); },
                    [&] {
                        // Here the event precedes the sound, the reverse of OnPointerDown; the
                        // window's own handler comes last in both.
                        EventDispatcher::TriggerEvent(EventID::EVENT_CLICK_UI, go);
                        CheckPlayUIAudio(go, UIAudioTriggerType::Click);
                        if (UIWindow* window = go->GetComponentInParent<UIWindow>()) {
                            window->OnPointerClick(go);
                        }
                    });
}

void UIManager::CheckPlayUIAudio(engine::GameObject* go, UIAudioTriggerType uIAudioTriggerType) {
    // Only the object itself is asked, not its parents, so a sound set on a button does not play
    // for a separate child that was hit.
    const UIAudio* audio = go ? go->GetComponent<UIAudio>() : nullptr;
    if (audio == nullptr || audio->TriggerType() != uIAudioTriggerType) {
        return;
    }
    // Playback has a guard of its own inside the one around the whole hook, so the log can name
    // the sound as the failing step.
    engine::Guarded("UIManager.CheckPlayUIAudio", [&] {
        if (AudioManager* manager = AudioManager::Instance()) {
            manager->Play(audio->AudioPath(), Play2DSoundParam(audio->Volume()));
        }
    });
}

} // namespace upright
