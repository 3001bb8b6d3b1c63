#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/ui/UIWindow.h"

namespace engine {
class Text;
}

namespace upright {

// A box with a content text and OK and Cancel buttons (or OK alone), each running an optional action and
// closing the box. Lives in the top layer outside the window stack; UIUtility creates and reuses boxes.
class PromptBox : public UIWindow {
public:
    using Action = std::function<void()>;

    std::string_view TypeName() const override { return "PromptBox"; }

    void OnAttach() override;
    void OnOpenWindow() override;
    void OnCloseWindow() override;

    // Actions and labels that are not given keep their current values.
    void SetData(const std::string& content, Action ok = nullptr, Action cancel = nullptr,
                 std::optional<std::string> okStr = std::nullopt,
                 std::optional<std::string> cancelStr = std::nullopt, bool singleBtn = false);
    void OnOkClick();
    void OnCancelClick();
    void CloseSelf();

    const std::string& Content() const { return m_content; }

private:
    Action m_okAction;
    Action m_cancelAction;
    std::string m_content;
    std::optional<std::string> m_okStr;
    std::optional<std::string> m_cancelStr;
    engine::Ref<engine::Text> m_txtOK;
    engine::Ref<engine::Text> m_txtCancel;
    engine::Ref<engine::Text> m_txtContent;
    bool m_singleBtn = false;
};

} // namespace upright
