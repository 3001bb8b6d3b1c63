#include "apps/upright-sim/BootedSession.h"

namespace upright::sim {
namespace {

std::unique_ptr<LevelSession>& Kept() {
    static std::unique_ptr<LevelSession> kept;
    return kept;
}

} // namespace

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
        if (!session->Restart(level)) {
            error = session->Error();
            return nullptr;
        }
        return session;
    }
    fresh = std::make_unique<LevelSession>(level, seed);
    fresh->SetStepListener(std::move(observe));
    if (!fresh->Start()) {
        error = fresh->Error();
        return nullptr;
    }
    return fresh.get();
}

} // namespace upright::sim
