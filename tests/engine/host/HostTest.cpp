// The host is the one the program chose: installed, or made once by the maker it set, and never a guess.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"

namespace engine {
namespace {

int g_Made = 0;

std::unique_ptr<IHost> CountedDesktopHost() {
    ++g_Made;
    return MakeDesktopHost();
}

// Puts the test program's own choice back whatever the test did.
struct HostScope {
    ~HostScope() {
        Host::SetMaker(&MakeDesktopHost);
        Host::Install(nullptr);
    }
};

TEST(HostTest, TheMakerMakesTheHostOnceAndAgainAfterAnEmptyInstall) {
    HostScope restore;
    Host::Install(nullptr);
    Host::SetMaker(&CountedDesktopHost);
    g_Made = 0;
    IHost& first = Host::Current();
    EXPECT_EQ(&Host::Current(), &first);
    EXPECT_EQ(g_Made, 1) << "one host for the process";
    EXPECT_EQ(DesktopHost::Current(), &first);

    Host::Install(nullptr);
    Host::Current();
    EXPECT_EQ(g_Made, 2) << "an empty install goes back to the maker's host";
}

TEST(HostTest, AnInstalledHostIsUsedAndNoneWithoutAMakerIsAnError) {
    HostScope restore;
    Host::SetMaker(nullptr);
    Host::Install(nullptr);
    EXPECT_THROW(Host::Current(), std::logic_error) << "no host is made that the program did not choose";
    EXPECT_EQ(Host::Find(), nullptr);
    EXPECT_EQ(DesktopHost::Current(), nullptr);

    auto installed = std::make_unique<DesktopHost>();
    IHost* expected = installed.get();
    Host::Install(std::move(installed));
    EXPECT_EQ(&Host::Current(), expected);
}

} // namespace
} // namespace engine
