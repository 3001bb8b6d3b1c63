#pragma once
#include <filesystem>

namespace upright::sim {

// A private folder that is removed with everything in it when this goes away: the saved state of one fresh
// world. It lives in memory (/dev/shm) when the machine has it, since the store syncs every write.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    bool IsValid() const { return !m_Path.empty(); }

private:
    std::filesystem::path m_Path;
};

} // namespace upright::sim
