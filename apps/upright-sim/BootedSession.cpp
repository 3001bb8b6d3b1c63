/*
 * Hands a run the session it plays its level on, taken from a booted one kept in this process or
 * built anew. The kept session, the loaded assets, the room chain and the pickup choice live in
 * process-wide statics, so what the parent sets before a fork is inherited by the child's copy of
 * memory. StartLevelSession reads those settings as it starts a level, so the setters have to run
 * before it.
 */
#include "apps/upright-sim/BootedSession.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Paths.h"
#include "engine/render/Font.h"
#include "game/gameplay/LevelControl.h"
#include "game/gameplay/RandomRoom.h"

namespace upright::sim {
namespace {

// Null until KeepBootedSession fills it, and null again once StartLevelSession has released it, so
// a second start in the same process builds a fresh session unless another is kept.
std::unique_ptr<LevelSession>& Kept() {
    static std::unique_ptr<LevelSession> kept;
    return kept;
}

std::vector<std::shared_ptr<engine::Asset>>& KeptAssets() {
    static std::vector<std::shared_ptr<engine::Asset>> kept;
    return kept;
}

std::shared_ptr<const RandomRoom>& Chain() {
    static std::shared_ptr<const RandomRoom> chain;
    return chain;
}

bool& TakesPickup() {
    static bool take = false;
    return take;
}

// The level builder exists once the game is booted; the chain goes in before each start.
void UseChain() {
    if (LevelControl* builder = LevelControl::Instance()) {
        builder->UseRoomList(Chain());
    }
}

} // namespace

void PrepareForChildren() {
    // Found once: every load would otherwise ask the file system again where the assets are.
    engine::Paths::SetAssetsRoot(engine::Paths::AssetsRoot());
    const std::filesystem::path root = engine::Paths::ResourcesPath();
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root / "Prefab", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".json") {
            continue;
        }
        // Resources are named by their path under the root, without extension and with forward
        // slashes: Prefab/Room/A.json is loaded as "Prefab/Room/A".
        const std::string path = it->path().lexically_relative(root).replace_extension().generic_string();
        if (auto loaded = engine::Resources::Load<engine::Template>(path)) {
            KeptAssets().push_back(std::move(loaded));
        }
    }
    // The walkers' animator controllers too: the first walkers of a level would parse them in its first
    // frame.
    constexpr std::string_view CONTROLLER = ".controller.json";
    for (auto it = std::filesystem::directory_iterator(root / "AnimatorController", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(error) || !name.ends_with(CONTROLLER)) {
            continue;
        }
        // The whole double suffix is cut, as extension() would see only ".json":
        // "a.controller.json" is loaded as "AnimatorController/a".
        const std::string path = "AnimatorController/" + name.substr(0, name.size() - CONTROLLER.size());
        if (auto loaded = engine::Resources::Load<engine::AnimatorController>(path)) {
            KeptAssets().push_back(std::move(loaded));
        }
    }
    engine::Font::Default();
    const std::array<std::uint8_t, engine::Crypto::AES_KEY_SIZE> key{};
    const std::array<std::uint8_t, engine::Crypto::AES_BLOCK_SIZE> block{};
    engine::Crypto::AesCbcEncrypt(block, key, block);
}

void PlayRoomChain(const std::vector<std::string>& rooms, int levelPos) {
    // A null chain is how UseChain puts the builder back on the level table's rooms.
    if (rooms.empty()) {
        Chain().reset();
        return;
    }
    auto row = std::make_shared<RandomRoom>();
    row->roomList = rooms;
    row->levelPos = levelPos;
    Chain() = std::move(row);
}

void TakePickupOffers(bool take) {
    TakesPickup() = take;
}

void KeepBootedSession(std::unique_ptr<LevelSession> session) {
    Kept() = std::move(session);
}

bool HasBootedSession() {
    return Kept() != nullptr;
}

// Both branches keep one order: listener and pickup choice, then the chain, then Restart. Restart
// already runs frames while the level builds, so a listener set after it would miss those steps.
LevelSession* StartLevelSession(int level, std::uint64_t seed, std::unique_ptr<LevelSession>& fresh,
                                std::string& error, std::function<void(const StepSample&)> observe) {
    LevelSession* session = nullptr;
    // The seed must match because a session seeds the random source when it is constructed, before
    // its boot.
    if (Kept() && Kept()->Booted() && Kept()->Seed() == seed) {
        // The copy's session belongs to the original (its saved state, its folder): it is used, never
        // destroyed here; a forked child ends without running destructors.
        session = Kept().release();
        session->SetStepListener(std::move(observe));
        session->SetTakesPickup(TakesPickup());
        UseChain();
        if (!session->Restart(level)) {
            error = session->Error();
            return nullptr;
        }
        return session;
    }
    fresh = std::make_unique<LevelSession>(level, seed);
    fresh->SetStepListener(std::move(observe));
    fresh->SetTakesPickup(TakesPickup());
    // Booted on its own rather than through Start, which would begin the level before the chain
    // could be handed over.
    fresh->Boot();
    UseChain();
    if (!fresh->Restart(level)) {
        error = fresh->Error();
        return nullptr;
    }
    return fresh.get();
}

} // namespace upright::sim
