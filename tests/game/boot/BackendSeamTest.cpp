// The game compiles against the engine's interfaces only: which host, physics, audio and render backends
// run under it is chosen by the programs (apps/, engine/app), so a port swaps those and nothing in game/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace upright {
namespace {

TEST(BackendSeamTest, NoGameSourceIncludesAPlatformBackend) {
    const std::vector<std::string> backends = {"engine/host/DesktopHost.h",
                                               "engine/physics/bullet/",
                                               "engine/audio/openal/",
                                               "engine/render/gl/",
                                               "<SDL",
                                               "<bullet/",
                                               "<AL/",
                                               "<epoxy/"};
    const std::filesystem::path game = std::filesystem::path(UPRIGHT_SOURCE_DIR) / "game";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.rfind("#include", 0) != 0) {
                continue;
            }
            for (const std::string& backend : backends) {
                EXPECT_EQ(line.find(backend), std::string::npos)
                    << entry.path().lexically_relative(game).string() << ":" << number
                    << " names a backend: " << line;
            }
        }
    }
    EXPECT_GT(files, 100) << "the game's sources were found";
}

} // namespace
} // namespace upright
