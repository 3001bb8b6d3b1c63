/*
 * Forces three statuses in turn and checks that Current() returns each, then clears the override
 * and expects the status probed at the start, which relies on the machine's connection staying the
 * same during the test.
 */
#include "engine/platform/NetworkReachability.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Status = NetworkReachability::Status;

TEST(NetworkReachabilityTest, ForcedAnswerWinsUntilCleared) {
    const Status probed = NetworkReachability::Current();
    EXPECT_NE(probed, Status::ReachableViaCarrierDataNetwork); // no carrier data on a desktop

    for (Status forced : {Status::NotReachable, Status::ReachableViaCarrierDataNetwork,
                          Status::ReachableViaLocalAreaNetwork}) {
        NetworkReachability::Force(forced);
        EXPECT_EQ(NetworkReachability::Current(), forced);
    }
    NetworkReachability::Force(std::nullopt);
    EXPECT_EQ(NetworkReachability::Current(), probed);
}

} // namespace
} // namespace engine
