#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/MemoryObserver.h"

namespace upright {
namespace {

std::vector<std::string> g_Journal;

void StaticObserver() {
    g_Journal.push_back("static");
}

struct Observer {
    std::string label;
    void OnMemoryWarning() { g_Journal.push_back(label); }
    void RemoveSelf() {
        g_Journal.push_back(label + " leaves");
        MemoryObserver::RemoveMemoryObserver(MemoryObserver::Callback(this, &Observer::RemoveSelf));
    }
};

class MemoryObserverTest : public ::testing::Test {
protected:
    MemoryObserverTest() {
        MemoryObserver::ObserverList().clear();
        g_Journal.clear();
    }
};

TEST_F(MemoryObserverTest, WalksBackwardsOverObjectCallbacksOnly) {
    Observer a{"a"}, b{"b"}, c{"c"};
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&a, &Observer::OnMemoryWarning));
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&StaticObserver));
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&b, &Observer::RemoveSelf));
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&a, &Observer::OnMemoryWarning));
    MemoryObserver::RegisterMemoryObserver(MemoryObserver::Callback(&c, &Observer::OnMemoryWarning));
    EXPECT_EQ(MemoryObserver::ObserverList().size(), 4u);

    MemoryObserver::OnMemoryWarning();
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"c", "b leaves", "a"}));
    EXPECT_EQ(MemoryObserver::ObserverList().size(), 3u);

    MemoryObserver::RemoveMemoryObserver(MemoryObserver::Callback(&c, &Observer::OnMemoryWarning));
    g_Journal.clear();
    MemoryObserver::OnMemoryWarning();
    EXPECT_EQ(g_Journal, (std::vector<std::string>{"a"}));
}

TEST_F(MemoryObserverTest, EmptyListDoesNothing) {
    MemoryObserver::OnMemoryWarning();
    EXPECT_TRUE(g_Journal.empty());
}

} // namespace
} // namespace upright
