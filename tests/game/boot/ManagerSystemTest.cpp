/*
 * Drives the manager registry with small managers that write their construction, Init and Release
 * calls to one shared journal, so a test can compare the whole sequence with a literal list. The
 * fixture resets the registry and empties the journal before each test. Its tests pass their own
 * entry lists to InitSystem, and each uses manager types no other test here uses, because a
 * singleton already made in the process would not journal its construction again. The last test
 * checks the order of the game's own list instead.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "game/boot/ManagerSystem.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/Singleton.h"
#include "tests/support/RuntimeFixture.h"

namespace upright {
namespace {

std::vector<std::string>& Journal() {
    // Created on the first call, so a manager can write to it from its constructor whenever that
    // runs.
    static std::vector<std::string> journal;
    return journal;
}

// Each N is a type of its own, with its own singleton and its own failInit, so nothing carries
// over from one number to another.
template <int N>
class PlainManager : public Singleton<PlainManager<N>>, public IManager, public ManagerAttribute {
public:
    void Init() override {
        Journal().push_back("init " + std::to_string(N));
        // Comes after the journal entry, so a manager that fails still shows its "init" line.
        if (failInit) {
            throw std::runtime_error("manager " + std::to_string(N) + " broke");
        }
    }
    void Release() override { Journal().push_back("release " + std::to_string(N)); }
    // Static, so a test can set it before the instance exists. It stays set until cleared.
    static inline bool failInit = false;

private:
    // The base builds the instance, and the constructor is private.
    friend class Singleton<PlainManager<N>>;
    PlainManager() { Journal().push_back("new " + std::to_string(N)); }
};

// Lives on a scene object and journals no construction, which is why the expected lists hold no
// "new scene".
class SceneManager : public ComponentSingleton<SceneManager>, public IManager, public ManagerAttribute {
public:
    void Init() override { Journal().push_back("init scene"); }
    void Release() override { Journal().push_back("release scene"); }
};

// Kept apart from SceneManager because its object gets destroyed, after which its Instance() stays
// null for the rest of the process.
class DoomedManager : public ComponentSingleton<DoomedManager>, public IManager, public ManagerAttribute {
public:
    void Init() override { Journal().push_back("init doomed"); }
    void Release() override { Journal().push_back("release doomed"); }
};

// Marked, but not a manager: the registry passes over it.
class NotAManager : public Singleton<NotAManager>, public ManagerAttribute {
    friend class Singleton<NotAManager>;
    // Journalled to show that the registry does build the instance before it passes over it.
    NotAManager() { Journal().push_back("new not-a-manager"); }
};

class ManagerSystemTest : public engine::test::RuntimeFixture {
protected:
    ManagerSystemTest() {
        ManagerSystem::ResetForTests();
        // Cleared after the reset, so nothing the reset may journal reaches the test.
        Journal().clear();
    }
    ~ManagerSystemTest() override { ManagerSystem::ResetForTests(); }
};

TEST_F(ManagerSystemTest, InitialisesInListOrderOnceAndReleasesInTheSameOrder) {
    const std::vector<ManagerSystem::Entry> list{
        ManagerSystem::Manager<PlainManager<1>>("PlainManager1"),
        ManagerSystem::Manager<SceneManager>("SceneManager"),
        ManagerSystem::Manager<NotAManager>("NotAManager"),
        ManagerSystem::Manager<PlainManager<2>>("PlainManager2"),
    };
    ManagerSystem::InitSystem(list);
    // The second call must add nothing to the journal, the manager list or the log.
    ManagerSystem::InitSystem(list);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"new 1", "init 1", "init scene", "new not-a-manager",
                                                   "new 2", "init 2"}));
    // Four entries make three managers: NotAManager is built but not kept.
    ASSERT_EQ(ManagerSystem::Managers().size(), 3u);
    EXPECT_EQ(ManagerSystem::Managers()[1], SceneManager::Instance());
    EXPECT_NE(engine::GameObject::Find("SceneManager"), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"ManagerSystem: PlainManager1 initialised",
                                        "ManagerSystem: SceneManager initialised",
                                        "ManagerSystem: PlainManager2 initialised"}));

    Journal().clear();
    ManagerSystem::ReleaseSystem();
    // Release follows the list order; it is not reversed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"release 1", "release scene", "release 2"}));
}

TEST_F(ManagerSystemTest, AFailingInitStopsTheRegistryForGood) {
    PlainManager<4>::failInit = true;
    const std::vector<ManagerSystem::Entry> list{
        ManagerSystem::Manager<PlainManager<3>>("PlainManager3"),
        ManagerSystem::Manager<PlainManager<4>>("PlainManager4"),
        ManagerSystem::Manager<PlainManager<5>>("PlainManager5"),
    };
    ManagerSystem::InitSystem(list);
    // With the cause gone a retry could succeed, so the unchanged journal below proves that the
    // second call does not try.
    PlainManager<4>::failInit = false;
    ManagerSystem::InitSystem(list);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"new 3", "init 3", "new 4", "init 4"}));
    // Only manager 3 is kept. Manager 4 was built but threw in Init, and manager 5 was not even
    // built.
    EXPECT_EQ(ManagerSystem::Managers().size(), 1u);
    EXPECT_TRUE(ManagerSystem::IsInitialised());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Load system class eror: manager 4 broke"}));
}

TEST_F(ManagerSystemTest, ReleaseSkipsAManagerWhoseSceneObjectIsGone) {
    ManagerSystem::InitSystem({ManagerSystem::Manager<PlainManager<6>>("PlainManager6"),
                               ManagerSystem::Manager<DoomedManager>("DoomedManager")});
    // Takes effect at once, so no frame is needed before the release.
    engine::DestroyImmediate(&DoomedManager::Instance()->GetGameObject());
    Journal().clear();
    ManagerSystem::ReleaseSystem();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"release 6"}));
}

TEST(ManagerSystemRegistrations, GameListKeepsTheBootOrder) {
    // The managers that exist take these places; the others join in between as they land.
    const std::vector<std::string> order{"GameDataManager", "GameManager",    "ADManager",
                                         "UIManager",       "NativeCallback", "ResourcesManager"};
    std::size_t last = 0;
    for (const auto& entry : ManagerSystem::Registrations()) {
        const auto at = std::find(order.begin(), order.end(), entry.name);
        ASSERT_NE(at, order.end()) << entry.name;
        const auto index = static_cast<std::size_t>(at - order.begin());
        // Indexes may skip but not fall back: GameDataManager (0) then ADManager (2) passes, while
        // a GameManager (1) after them fails. A name outside the list fails above.
        EXPECT_GE(index, last) << entry.name;
        last = index;
    }
}

} // namespace
} // namespace upright
