// RenderWorld's lists: an item taken off by the index Add gave it leaves exactly that item, in order, even
// after items before it went (its index then overstates where it is).
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

TEST(RenderWorldTest, RemovesTheItemByItsAddedIndexKeepingTheOrder) {
    struct Case {
        const char* name;
        std::vector<int> removeFirst; // taken off (by their index) before the item
        int item;
        bool byIndex;
        std::vector<int> left;
    };
    const std::vector<Case> cases = {
        {"the last one", {}, 4, true, {0, 1, 2, 3}},
        {"after the items before it went", {0, 1}, 3, true, {2, 4}},
        {"after items on both sides went", {1, 4}, 2, true, {0, 3}},
        {"without an index", {0}, 2, false, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int items[5] = {0, 1, 2, 3, 4};
        std::vector<int*> list;
        std::size_t at[5];
        for (int i = 0; i < 5; ++i) {
            at[i] = RenderWorld::Add(list, &items[i]);
            EXPECT_EQ(RenderWorld::Add(list, &items[i]), at[i]) << "listed once";
        }
        for (const int gone : c.removeFirst) {
            RenderWorld::Remove(list, &items[gone], at[gone]);
        }
        RenderWorld::Remove(list, &items[c.item], c.byIndex ? at[c.item] : RenderWorld::ANYWHERE);
        RenderWorld::Remove(list, &items[c.item], at[c.item]); // a second removal changes nothing
        std::vector<int> left;
        for (const int* item : list) {
            left.push_back(*item);
        }
        EXPECT_EQ(left, c.left);
    }
}

} // namespace
} // namespace engine
