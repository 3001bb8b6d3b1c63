#pragma once
// Game data over a store of its own, a level table of three levels, and one runtime on a virtual clock for
// the whole test program (the scene-utility object that ticks regeneration lives once per process).
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "game/core/CoreUtils.h"
#include "game/data/TableLoader.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/RandomRoom.h"
#include "tests/game/flow/PrefsFixture.h"

namespace upright::test {

class GameDataFixture : public PrefsFixture {
protected:
    static engine::Runtime& SharedRuntime() {
        static engine::Runtime* runtime =
            new engine::Runtime(std::make_unique<engine::VirtualClock>(1'700'000'000'000));
        return *runtime;
    }

    GameDataFixture() : runtime(SharedRuntime()) {
        const auto tables = dir.Path() / "assets" / "StreamingAssets" / "Table";
        std::filesystem::create_directories(tables);
        std::ofstream(tables / "Level.csv") << "level,room\nint,int\n-,-\n-,-\n0,1\n1,2\n2,3\n";
        std::ofstream(tables / "RandomRoom.csv")
            << "id,roomList,levelPos,roomLength\nint,string,int,float\n-,-,-,-\n"
               "-,-,-,-\n1,Room_A,0,60\n2,Room_B,5,80\n3,Room_C;Room_D,10,120\n";
        engine::Paths::SetAssetsRoot(dir.Path() / "assets");
        TableLoader<int, Level>::SetDataDirty(true);
        TableLoader<int, RandomRoom>::SetDataDirty(true);
        CoreUtils::ResetForTests();
        runtime.GetTime().timeScale = 1;
    }
    ~GameDataFixture() override {
        TableLoader<int, Level>::SetDataDirty(true);
        TableLoader<int, RandomRoom>::SetDataDirty(true);
        CoreUtils::ResetForTests();
    }

    engine::VirtualClock& Clock() { return *runtime.GetVirtualClock(); }
    std::int64_t Now() { return Clock().UnixMilliseconds(); }
    // Runs frames of the given length for the given number of seconds.
    void Run(int seconds, double frame = 1.0) {
        for (double passed = 0; passed < seconds; passed += frame) {
            runtime.Step(frame);
        }
    }

    engine::Runtime& runtime;
};

} // namespace upright::test
