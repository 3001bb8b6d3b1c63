#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace upright {

class ResourceItem;
class ResLoadParam;

// The boot component of the start scene: fixes the frame rate, initialises the managers, starts the
// first loads, opens the menu and, while the game runs, answers the back key with a quit prompt. It also
// ties the OS's low-memory signal to MemoryObserver and the application's exit to the managers' Release.
class GameStart : public engine::Component {
public:
    static constexpr const char* WATER_TEMPLATE = "Prefab/Environent/Water/MeshWaterPerformance";
    // Windows load from "Prefab/GUI/" + their name.
    static constexpr const char* MENU_TEMPLATE = "Prefab/GUI/UIMenu_Window";
    // The prompt at the boot that found the save damaged and started it afresh.
    static constexpr int TEXT_SAVE_RESET = 202;

    std::string_view TypeName() const override { return "GameStart"; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ReadConfiguration();
    void PreloadResource();
    void SetupEnvironent();
    // Puts the animated water in place of the static one.
    void OnWaterLoaded(const std::shared_ptr<ResourceItem>& item, const std::shared_ptr<ResLoadParam>& param);
    void ShowMenu();
    // Populates the record level's position with pedestrians.
    void SpawnPedestrians();
    void ShowQuitPrompt();
    // Tells the player once when the save was damaged and reset, or cannot be written.
    void WarnIfProgressCannotBeSaved();
};

} // namespace upright
