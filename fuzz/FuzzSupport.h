#pragma once
// What every fuzz program shares: its entry points, a quiet log, a scratch folder of its own, and a way to
// fail loudly when an input breaks a promise of the code under test (not only when it crashes).
//
//     UPRIGHT_FUZZ_SETUP() { engine::Paths::SetAssetsRoot(upright::fuzz::ScratchDir()); } // optional
//     UPRIGHT_FUZZ_TARGET(input) {
//         const auto table = CsvReader::Read(input.text);
//         upright::fuzz::Expect(table.Ok() || table.records.empty(), "malformed text gives no records");
//     }
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace upright::fuzz {

// Log lines of millions of runs would drown libFuzzer's own output; UPRIGHT_FUZZ_LOG=1 keeps them.
inline void QuietLog() {
    static const bool once = [] {
        if (std::getenv("UPRIGHT_FUZZ_LOG") == nullptr) {
            engine::Log::RemoveSink(&engine::StderrLogSink::Default());
        }
        return true;
    }();
    (void)once;
}

// A folder for files the readers under test open, one per process so parallel workers never share it;
// removed when the process ends normally. Never destroyed, so the removal at exit can still name it.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path* dir = [] {
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto* folder = new std::filesystem::path(base / ("upright-fuzz-" + std::to_string(getpid())));
        std::filesystem::create_directories(*folder);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchDir(), ignored);
        });
        return folder;
    }();
    return *dir;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Stops the run with a message: the input made the code break what its header promises.
[[noreturn]] inline void Broken(std::string_view what) {
    std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void Expect(bool holds, std::string_view what) {
    if (!holds) {
        Broken(what);
    }
}

// Runs a call a reader may refuse with a standard exception, its documented answer to bad input; any other
// exception still escapes and stops the run.
template <typename F> void MayRefuse(F call) {
    try {
        call();
    } catch (const std::exception&) {
    }
}

// One input, as the bytes libFuzzer hands over and as text over the same bytes.
struct Input {
    Input(const std::uint8_t* data, std::size_t size)
        : bytes(data, size), text(reinterpret_cast<const char*>(data), size) {}
    std::span<const std::uint8_t> bytes;
    std::string_view text;
};

} // namespace upright::fuzz

// The body that follows runs once before the first input, after the log went quiet.
#define UPRIGHT_FUZZ_SETUP()                                                                                 \
    static void UprightFuzzSetup();                                                                          \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                     \
        ::upright::fuzz::QuietLog();                                                                         \
        UprightFuzzSetup();                                                                                  \
        return 0;                                                                                            \
    }                                                                                                        \
    static void UprightFuzzSetup()

// The body that follows runs for each input, named INPUT (an upright::fuzz::Input).
#define UPRIGHT_FUZZ_TARGET(INPUT)                                                                           \
    static void UprightFuzzRun(const ::upright::fuzz::Input& INPUT);                                         \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {                      \
        ::upright::fuzz::QuietLog();                                                                         \
        UprightFuzzRun(::upright::fuzz::Input(data, size));                                                  \
        return 0;                                                                                            \
    }                                                                                                        \
    static void UprightFuzzRun(const ::upright::fuzz::Input& INPUT)
