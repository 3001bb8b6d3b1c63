/*
 * Puts prompt boxes and short floating tips on screen. A prompt appears at once: an idle box is
 * taken from a static list, or built from a template, then filled, activated and opened. A tip
 * waits in a queue until the frame update drains it, borrows a view from a pool, and, if animated,
 * is moved and faded by a routine that hands the view back at the end.
 */
#include "game/ui/UIUtility.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/ResourcesManager.h"
#include "game/ui/PromptBox.h"
#include "game/ui/TextExt.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPressGuard.h"
#include "game/ui/WindowInfo.h"

namespace upright {

// Returns nullptr when no box can be built, and then neither callback runs.
PromptBox* UIUtility::ShowPrompt(const std::string& content, std::function<void()> ok,
                                 std::function<void()> cancel, std::optional<std::string> okStr,
                                 std::optional<std::string> cancelStr, bool singleBtn) {
    PromptBox* box = FeatchPrombtBox();
    if (box == nullptr) {
        return nullptr;
    }
    box->SetData(content, std::move(ok), std::move(cancel), std::move(okStr), std::move(cancelStr),
                 singleBtn);
    box->GetGameObject().SetActive(true);
    box->GetTransform().SetAsLastSibling();
    box->OnOpenWindow();
    // The hold comes after SetActive because its end is checked in Update and disabling the box
    // releases it. A reused box keeps its guard and only gets a new end time.
    if (UIManager* ui = UIManager::Instance(); ui != nullptr && ui->IsWindowOpen(WindowEnum::UIMain_Window)) {
        UIPressGuard::Hold(box->GetGameObject());
    }
    return box;
}

PromptBox* UIUtility::FeatchPrombtBox() {
    for (const auto& box : m_promptBoxList) {
        // An entry whose reference is empty is skipped but stays in the list.
        if (box && !box->IsOpened()) {
            return box.Get();
        }
    }
    const WindowInfo& info = WindowInfo::Of(WindowEnum::UIPromptBox_Window);
    const std::shared_ptr<ResourceItem> item =
        ResourcesManager::Instance()->LoadAssetSync(UIManager::WINDOW_PATH + info.winPath);
    const std::shared_ptr<engine::Template> boxTemplate =
        item ? item->ResourceAs<engine::Template>() : nullptr;
    engine::GameObject* object =
        boxTemplate ? boxTemplate->Instantiate(UIManager::Instance()->TopLayer()) : nullptr;
    if (object == nullptr) {
        engine::Log::Error("no window: " + std::string(WindowName(WindowEnum::UIPromptBox_Window)));
        return nullptr;
    }
    // Always a new component: a PromptBox the template may carry is not the one the boxes are counted by.
    auto& box = object->AddComponent<PromptBox>();
    box.InitWinData(WindowEnum::UIPromptBox_Window);
    box.OnAttach();
    m_promptBoxList.push_back(engine::Ref<PromptBox>(&box));
    return &box;
}

const std::shared_ptr<engine::Template>& UIUtility::Tips() {
    // A failed load leaves mTips null, so the next call tries again.
    if (!mTips) {
        mTips = ResourcesManager::Instance()->LoadAssetSync<engine::Template>(TIPS_PATH);
    }
    return mTips;
}

void UIUtility::Update() {
    // Requests queued by this frame's later updates wait for the next frame.
    std::deque<TipsData> queued;
    queued.swap(m_tipsQueue);
    for (const TipsData& tips : queued) {
        ShowTipsInternal(tips);
    }
}

void UIUtility::OnDestroy() {
    ComponentSingleton<UIUtility>::OnDestroy();
    m_TextTipsPool.reset();
}

void UIUtility::ShowTipsInternal(const TipsData& tips) {
    if (!m_TextTipsPool) {
        m_TextTipsPool = std::make_unique<ObjectPool<TextTips>>([](TextTips* view) { view->Reset(); },
                                                                [](TextTips* view) { view->OnRelease(); });
    }
    TextTips* view = m_TextTipsPool->Get();
    if (!view->trans) {
        return; // no tip template: already logged by the load
    }
    if (view->textCop) {
        view->textCop->SetText(tips.content);
        view->textCop->SetFontSize(tips.fontSize);
        // The pill holds one line: a long text (or a long language) shrinks from the asked size to fit.
        view->textCop->SetResizeTextMaxSize(tips.fontSize);
    }
    StartRoutine(AnimateTip(view, tips));
}

// Takes tips by value because the routine outlives the queue entry it came from.
engine::Routine UIUtility::AnimateTip(TextTips* view, TipsData tips) {
    if (!tips.anima) {
        co_return;
    }
    engine::Transform* trans = view->trans.Get();
    auto* group = trans->GetGameObject().GetComponent<engine::CanvasGroup>();
    const engine::Vector3 start = trans->LocalPosition();
    // The fade outlasts the rise by one second: with duration 1, a tip at 1 s has risen all 192
    // units at alpha 0.5, and reaches alpha 0 at 2 s.
    const float fade = tips.duration + 1;
    float elapsed = 0;
    while (elapsed < fade) {
        co_await engine::NextFrame{};
        // The node may be destroyed during the wait, so the reference is tested before the raw
        // pointers taken above are used again.
        if (!view->trans) {
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        // With duration 0 the division is skipped: the tip is at full height from its first step
        // and only fades, over one second.
        const float rise = tips.duration > 0 ? std::min(elapsed / tips.duration, 1.0f) : 1.0f;
        trans->SetLocalPosition(start + engine::Vector3(0, TIPS_RISE * rise, 0));
        if (group != nullptr) {
            group->SetAlpha(1.0f - std::min(elapsed / fade, 1.0f));
        }
    }
    m_TextTipsPool->Release(view);
}

} // namespace upright
