/*
 * Pins down which entry leaves when a full cache of 256 takes one more. The parameterised test
 * fills the cache, spreads the requests over two frames, adds another entry and checks the victim:
 * fewest requests first, then the oldest last request, then the later place in the scan. The items
 * are shared with the manager, so calling RefreshRequest on the test's copies changes what the
 * eviction sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/ResourcesManager.h"
#include "tests/game/data/ScriptedLoader.h"
#include "tests/support/RuntimeFixture.h"

namespace upright {
namespace {

// An entry that differs from the crowd of 3-request, late entries.
struct Special {
    int index;
    int requests;
    bool early; // last requested before the crowd
};

struct EvictionCase {
    const char* name;
    std::vector<Special> specials;
    std::string removedFirst; // a path taken out by hand before the cache fills, its slot then refilled
    std::string victim;
};

class ResourceCacheEviction : public engine::test::RuntimeFixture,
                              public ::testing::WithParamInterface<EvictionCase> {};

std::string Name(int i) {
    return "e" + std::to_string(i);
}

TEST_P(ResourceCacheEviction, EvictsTheLeastRequestedEntry) {
    const EvictionCase& c = GetParam();
    ResourcesManager manager(std::make_unique<test::ScriptedLoader>());
    std::vector<std::shared_ptr<ResourceItem>> items;
    for (int i = 0; i < 256; ++i) {
        items.push_back(std::make_shared<ResourceItem>(Name(i), nullptr));
        manager.Cache(Name(i), items.back());
    }
    auto requests = [&](int i) {
        for (const Special& s : c.specials) {
            if (s.index == i) {
                return s;
            }
        }
        // Entries not listed belong to the crowd: three requests, made in the second round.
        return Special{i, 3, false};
    };
    // The early entries get their requests in one frame and the others in the next, so the two
    // groups differ in the time of their last request.
    for (bool early : {true, false}) {
        Frames(1);
        for (int i = 0; i < 256; ++i) {
            if (requests(i).early == early) {
                for (int n = 0; n < requests(i).requests; ++n) {
                    items[i]->RefreshRequest();
                }
            }
        }
    }
    if (!c.removedFirst.empty()) {
        manager.RemoveFromCache(c.removedFirst);
        auto refill = std::make_shared<ResourceItem>("refill", nullptr);
        // One request in the current frame puts the refill level with e250, so scan order alone
        // decides. Were it appended at the end, it would be scanned last and go in place of e250.
        refill->RefreshRequest();
        manager.Cache("refill", refill);
    }

    // This item has had no RefreshRequest, fewer than the others, yet must stay: the victim comes
    // from the entries already there.
    manager.Cache("new", std::make_shared<ResourceItem>("new", nullptr));
    EXPECT_EQ(manager.CacheCount(), 256u);
    EXPECT_EQ(manager.CachedItem(c.victim), nullptr) << "expected " << c.victim << " to go";
    EXPECT_NE(manager.CachedItem("new"), nullptr);
}

// In the first case e3 is older but has 2 requests against 1 for e100, so the count outweighs age.
INSTANTIATE_TEST_SUITE_P(
    Cache, ResourceCacheEviction,
    ::testing::Values(EvictionCase{"FewestRequests", {{100, 1, false}, {3, 2, true}}, "", "e100"},
                      EvictionCase{"LeastRecentAmongEqualCounts", {{5, 3, true}}, "", "e5"},
                      EvictionCase{"LastScannedAmongExactTies", {{7, 1, false}, {200, 1, false}}, "", "e200"},
                      // A refilled slot is scanned where the removed entry stood, before e250.
                      EvictionCase{"RefilledSlotScannedInPlace", {{250, 1, false}}, "e3", "e250"}),
    [](const ::testing::TestParamInfo<EvictionCase>& info) { return std::string(info.param.name); });

TEST(ResourceCache, DuplicateKeyIsAnErrorAndEvictsNothing) {
    ResourcesManager manager(std::make_unique<test::ScriptedLoader>());
    for (int i = 0; i < 256; ++i) {
        manager.Cache(Name(i), std::make_shared<ResourceItem>(Name(i), nullptr));
    }
    // The key is checked before room is made; evicting first would leave 255 entries.
    EXPECT_THROW(manager.Cache("e0", std::make_shared<ResourceItem>("e0", nullptr)), std::invalid_argument);
    EXPECT_EQ(manager.CacheCount(), 256u);
}

} // namespace
} // namespace upright
