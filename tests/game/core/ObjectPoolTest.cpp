/*
 * Checks two pools that hand out idle elements newest first and make a new one when none is idle.
 * The first reports gets and releases through functions passed to its constructor, the second
 * through virtual methods on the elements. Counters on the elements, the pool's own counts and the
 * captured log show which releases were accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "game/core/ObjectPool.h"
#include "game/core/ObjectPoolV2.h"

namespace upright {
namespace {

struct Element {
    int gets = 0;
    int releases = 0;
};

// Counts the calls that the second pool makes on the element itself, so that pool needs only a
// factory.
struct Recycled : IRecycleObject {
    void OnGet() override { ++gets; }
    void OnRelease() override { ++releases; }
    int gets = 0;
    int releases = 0;
};

TEST(ObjectPoolTest, CountsAndReusesNewestFirst) {
    ObjectPool<Element> pool([](Element* e) { ++e->gets; }, [](Element* e) { ++e->releases; });
    Element* first = pool.Get();
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    EXPECT_EQ(pool.countInactive(), 0);
    pool.Release(first);
    EXPECT_EQ(pool.countActive(), 0);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(first->gets, 2);
    EXPECT_EQ(first->releases, 1);

    // The first element is in use, so the pool has to make another. Both are then released, first
    // before second, and come back in the opposite order.
    Element* second = pool.Get();
    EXPECT_NE(second, first);
    pool.Release(first);
    pool.Release(second);
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(pool.countAll(), 2);
}

TEST(ObjectPoolTest, DoubleReleaseOnTopIsRefused) {
    engine::LogCapture log;
    ObjectPool<Element> pool;
    Element* element = pool.Get();
    pool.Release(element);
    pool.Release(element);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Internal error. Trying to destroy object that is already released to pool."),
              1);
    // The refused release must not add a second entry.
    EXPECT_EQ(pool.countInactive(), 1);
}

TEST(ObjectPoolTest, AnElementIsNeverIdleTwiceAndNullIsNotPooled) {
    // Released A, B, A: a second A on the stack would go to two users at once.
    engine::LogCapture log;
    // A null get function is accepted and simply not called.
    ObjectPool<Element> pool(nullptr, [](Element* e) { ++e->releases; });
    Element* a = pool.Get();
    Element* b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    pool.Release(a);
    pool.Release(nullptr);
    // Only the repeated release of a logs this error; the null is dropped without it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Internal error. Trying to destroy object that is already released to pool."),
              1);
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(a->releases, 1);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    // Both idle elements are out again, so this one is newly made. A null kept in the stack would
    // have come out instead.
    EXPECT_NE(pool.Get(), nullptr);
}

TEST(ObjectPoolTest, AForeignElementJoinsThePool) {
    ObjectPool<Element> pool;
    Element foreign;
    pool.Release(&foreign);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.Get(), &foreign);
    // countAll counts what the pool made itself, so a borrowed element leaves it at 0 even while
    // in use.
    EXPECT_EQ(pool.countAll(), 0);
}

TEST(ObjectPoolV2Test, HooksTheElementsAndRefusesAReleaseAnywhereInTheStack) {
    engine::LogCapture log;
    int made = 0;
    // The factory returns a unique_ptr, so the pool owns its elements and callers get plain
    // pointers that they must not delete.
    ObjectPoolV2<Recycled> pool([&made] {
        ++made;
        return std::make_unique<Recycled>();
    });
    Recycled* a = pool.Get();
    Recycled* b = pool.Get();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(a->gets, 1);
    pool.Release(a);
    pool.Release(b);
    pool.Release(a);
    pool.Release(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "release resource error. Trying to release object that is already in pool."),
              1);
    EXPECT_EQ(pool.CountInactive(), 2);
    // The refused second release must not reach the hook either.
    EXPECT_EQ(a->releases, 1);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(b->gets, 2);
    EXPECT_EQ(pool.CountAll(), 2);
    // Two were made and only a is idle, which leaves 1 active.
    EXPECT_EQ(pool.CountActive(), 1);
}

} // namespace
} // namespace upright
