#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/ObjectPool.h"
#include "game/ui/TextTips.h"
#include "game/ui/TipsData.h"

namespace engine {
class Template;
}

namespace upright {

class PromptBox;

// Prompt boxes and floating tips, raised by any code without the window stack. Boxes are reused once
// closed; tips are queued and shown, oldest first, by the next frame's update, each floating up and
// fading out from the top layer's origin.
class UIUtility : public ComponentSingleton<UIUtility> {
public:
    static constexpr const char* TIPS_PATH = "Prefab/GUI/Widget/Tips";
    // How far a tip floats, in the canvas's reference units: one world unit of a phone's UI camera, a
    // tenth of the 1920-unit reference height (a single canvas unit would be one pixel).
    static constexpr float TIPS_RISE = 192.0f;

    std::string_view TypeName() const override { return "UIUtility"; }

    // Shows a box with the content; ok and cancel run before the box closes. Labels not given keep the
    // box's current ones.
    PromptBox* ShowPrompt(const std::string& content, std::function<void()> ok = nullptr,
                          std::function<void()> cancel = nullptr,
                          std::optional<std::string> okStr = std::nullopt,
                          std::optional<std::string> cancelStr = std::nullopt, bool singleBtn = false);
    void ShowTips(const TipsData& tips) { m_tipsQueue.push_back(tips); }
    void ShowTips(const std::string& tips) { ShowTips(TipsData::Default(tips)); }

    // The tip template, loaded once.
    const std::shared_ptr<engine::Template>& Tips();
    // A closed box to reuse, or a new one in the top layer.
    PromptBox* FeatchPrombtBox();

    static const std::vector<engine::Ref<PromptBox>>& PromptBoxes() { return m_promptBoxList; }
    std::size_t QueuedTips() const { return m_tipsQueue.size(); }
    ObjectPool<TextTips>* TextTipsPool() const { return m_TextTipsPool.get(); }
    // Forgets the boxes of earlier scenes and lets a new instance be made (tests).
    static void ResetForTests() {
        m_promptBoxList.clear();
        ResetSingletonForTests();
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowTipsInternal(const TipsData& tips);
    engine::Routine AnimateTip(TextTips* view, TipsData tips);

    std::unique_ptr<ObjectPool<TextTips>> m_TextTipsPool;
    std::deque<TipsData> m_tipsQueue;
    std::shared_ptr<engine::Template> mTips;
    static inline std::vector<engine::Ref<PromptBox>> m_promptBoxList;
};

} // namespace upright
