/*
 * Draws random names until one is unused, creates that folder, and on destruction deletes it with
 * its contents, dropping any removal error instead of throwing.
 */
#include "tests/support/TestSupport.h"

#include <random>

namespace engine::test {

TempDir::TempDir() {
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    do {
        m_Path = base / ("upright-test-" + std::to_string(device()));
    } while (std::filesystem::exists(m_Path));
    std::filesystem::create_directories(m_Path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

} // namespace engine::test
