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
                                std::string& error) {
    LevelSession* session = nullptr;
    if (Kept() && Kept()->Booted() && Kept()->Seed() == seed) {
        // The copy's session belongs to the original (its saved state, its folder): it is used, never
        // destroyed here; a forked child ends without running destructors.
        session = Kept().release();
        if (!session->Restart(level)) {
            error = session->Error();
            return nullptr;
        }
        return session;
    }
    fresh = std::make_unique<LevelSession>(level, seed);
    if (!fresh->Start()) {
        error = fresh->Error();
        return nullptr;
    }
    return fresh.get();
}

} // namespace upright::sim
