#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/SystemLanguage.h"
#include "game/ui/UIWindow.h"

namespace engine {
class Dropdown;
class GameObject;
class Image;
} // namespace engine

namespace upright {

struct AdResult;

// The screen between levels: start (or next level after a win), the free-revive video offer before a
// long or boss level, the map of level positions with the focus markers on the record level's position,
// sound and vibration switches, the language drop-down, the stamina widget and the cross-promotion slots.
class UIMenu_Window : public UIWindow {
public:
    static constexpr int TEXT_START_OFFER = 29;
    static constexpr int TEXT_GAME_COMPLETE = 6;
    static constexpr int TEXT_NO_VIDEO = 2;
    // The one edition whose menu has a privacy page button.
    static constexpr const char* PRIVACY_APP_ID = "1000010";

    static constexpr const char* SPRITE_MUTE_ON = "Assets/OriginalAssets/Texture/Sprite/common/MuteOn.png";
    static constexpr const char* SPRITE_MUTE_OFF = "Assets/OriginalAssets/Texture/Sprite/common/MuteOff.png";
    static constexpr const char* SPRITE_VIBRA_ON = "Assets/OriginalAssets/Texture/Sprite/common/Vibra_on.png";
    static constexpr const char* SPRITE_VIBRA_OFF =
        "Assets/OriginalAssets/Texture/Sprite/common/Vibra_off.png";

    // Marker travel and scale timings of the focus animation, seconds.
    static constexpr float FOCUS_MOVE_DURATION = 2.0f;
    static constexpr float FOCUS_SCALE_DURATION = 1.0f;
    static constexpr float FOCUS_SCALE = 0.3f;
    static constexpr float TWINKLE_DURATION = 1.5f;
    static constexpr float TWINKLE_ALPHA = 0.6f;

    // Drop-down option text → language, in option order.
    static const std::vector<std::pair<std::string, SystemLanguage>>& LanguageMap();

    std::string_view TypeName() const override { return "UIMenu_Window"; }

    void OnAttach() override;
    void OnOpenWindow() override;
    void OnRefreshWindow() override;
    void OnCloseWindow() override;

    void OnStartClicked();
    void StartLevelInternal();
    void OnMuteClicked();
    void OnVibrateClicked();
    void OnClickGifAd(engine::GameObject* obj);
    void OnLangeugeChange(int index);
    void OnStartFreeRewardAd(const AdResult& result);
    void OnClickPrivacy();

    void InitLanguageOptions();
    void SetLanguageDefaultCheck();
    void ShowCurPosTarget();
    void RefreshSettingStatus();
    // Drops both markers onto the map position (a point in the markers' parent space).
    void FocusOnPos(engine::Vector3 pos);
    void TwinkleFocus(const std::array<engine::Ref<engine::Transform>, 2>& trans);

    // The cross-promotion link a press on a GIF slot opens; empty until a GIF list provides one.
    void SetGifLink(std::string link) { m_gifLink = std::move(link); }

    // Half the distance between the two markers, in canvas units: one world unit of a phone's UI camera
    // is a tenth of the 1920-unit reference height, and the markers sit a quarter unit off the target.
    const engine::Vector3 FocusOffset{48.0f, 48.0f, 0.0f};

private:
    engine::Ref<engine::Dropdown> m_language;
    engine::Ref<engine::Transform> imgFocusBottom;
    engine::Ref<engine::Transform> imgFocusTop;
    std::array<engine::Ref<engine::Transform>, 2> m_foucusTrans;
    engine::Ref<engine::Transform> m_miniMapTran;
    engine::Sequence m_focusTweenSeq;
    engine::Sequence m_twinkleFocus;
    std::string m_gifLink;
};

} // namespace upright
