#include "apps/upright-sim/BootedSession.h"

#include "game/gameplay/LevelControl.h"
#include "game/gameplay/RandomRoom.h"

namespace upright::sim {
namespace {

std::unique_ptr<LevelSession>& Kept() {
    static std::unique_ptr<LevelSession> kept;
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

void PlayRoomChain(const std::vector<std::string>& rooms, int levelPos) {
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

LevelSession* StartLevelSession(int level, std::uint64_t seed, std::unique_ptr<LevelSession>& fresh,
                                std::string& error, std::function<void(const StepSample&)> observe) {
    LevelSession* session = nullptr;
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
    fresh->Boot();
    UseChain();
    if (!fresh->Restart(level)) {
        error = fresh->Error();
        return nullptr;
    }
    return fresh.get();
}

} // namespace upright::sim
