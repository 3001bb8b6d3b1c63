/*
 * Runs work in a forked copy of the process, either leaving its output on given descriptors or
 * bringing back a string through a pipe. RunForked is built on ForkWorld: the copy writes the text
 * and exits, the parent reads to the end, reaps it and accepts the text only on exit status 0.
 * Before the fork the parent closes its preferences store and flushes its streams; the copy then
 * works on a duplicate of the store's file in its own scratch folder.
 */
#include "apps/upright-sim/ForkedRun.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include "apps/upright-sim/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"

namespace upright::sim {
namespace {

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// In the copy: the store's connection belongs to the original, so the copy works on its own copy of the
// file in a folder of its own.
void MoveSavedStateAside(ScratchFolder& folder) {
    const std::filesystem::path from =
        engine::Paths::PersistentDataPath() / engine::PreferencesStore::FILE_NAME;
    std::error_code error;
    if (std::filesystem::exists(from, error)) {
        std::filesystem::copy_file(from, folder.Path() / engine::PreferencesStore::FILE_NAME, error);
    }
    engine::Paths::SetPersistentDataPath(folder.Path());
}

} // namespace

int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // After the eight characters of "Threads:" come a tab and the number, and stoi skips the
        // tab.
        if (line.rfind("Threads:", 0) == 0) {
            return std::stoi(line.substr(8));
        }
    }
    // Without a readable count the answer is -1, which ReadyToFork refuses like any number but 1.
    return -1;
}

namespace {

// Whether this process may fork a world now; the original then closes its store first, so the file is whole
// on disk and no connection is shared.
bool ReadyToFork() {
    if (const int threads = ThreadCount(); threads != 1) {
        engine::Log::Error("upright-sim: cannot fork a world while " + std::to_string(threads) +
                           " threads run");
        return false;
    }
    engine::PreferencesStore::ResetDefault();
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    return true;
}

} // namespace

int ForkWorld(const std::function<int()>& work, int out, int err) {
    if (!ReadyToFork()) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    for (const auto& [from, to] : {std::pair{out, STDOUT_FILENO}, std::pair{err, STDERR_FILENO}}) {
        if (from != to) {
            dup2(from, to);
        }
    }
    for (const int fd : {out, err}) {
        if (fd != STDOUT_FILENO && fd != STDERR_FILENO) {
            close(fd);
        }
    }
    int code = 1;
    {
        ScratchFolder folder;
        MoveSavedStateAside(folder);
        try {
            code = work();
        } catch (const std::exception& error) {
            engine::Log::Exception(error);
            code = 1;
        }
        // The copy's store is closed while its folder is still in scope; the block ends before
        // _exit, which runs no destructors.
        engine::PreferencesStore::ResetDefault();
    }
    // _exit does not flush the C streams, so output still buffered would be lost.
    std::fflush(nullptr);
    _exit(code);
}

std::optional<std::string> RunForked(const std::function<std::string()>& work) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return std::nullopt;
    }
    const int pid = ForkWorld(
        [&] {
            close(pipeFds[0]);
            return WriteAll(pipeFds[1], work()) ? 0 : 1;
        },
        STDOUT_FILENO, STDERR_FILENO);
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return std::nullopt;
    }
    // With a write end still open here, read would never report the end and the loop below would
    // hang.
    close(pipeFds[1]);
    std::string output;
    char buffer[8192];
    // Drained before waitpid: a copy whose text overfills the pipe blocks in write until someone
    // reads, so waiting first could deadlock.
    while (true) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A copy killed by a signal or ending non-zero may have sent part of its text, so none of it
    // is used.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

} // namespace upright::sim
