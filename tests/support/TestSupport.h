#pragma once
// Fixtures shared by the test programs.
#include <filesystem>
#include <string>

namespace engine::test {

// A fresh empty folder under the system temp folder, removed when the value dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace engine::test
