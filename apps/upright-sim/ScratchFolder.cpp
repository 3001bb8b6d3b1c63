/*
 * Creates a uniquely named folder and deletes it with its contents on destruction.
 */
#include "apps/upright-sim/ScratchFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace upright::sim {

ScratchFolder::ScratchFolder() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error)) {
        base = std::filesystem::temp_directory_path(error);
    }
    std::string pattern = (base / "upright-sim-XXXXXX").string();
    // mkdtemp replaces the X's in pattern itself, so pattern then holds the real path. On failure
    // m_Path stays empty, which makes IsValid false and leaves the destructor nothing to remove.
    if (mkdtemp(pattern.data()) == nullptr) {
        engine::Log::Error("upright-sim: cannot make a scratch folder in " + base.string());
        return;
    }
    m_Path = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (!m_Path.empty()) {
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
}

} // namespace upright::sim
