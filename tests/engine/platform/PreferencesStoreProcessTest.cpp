// The store shared with other processes and killed mid-write: what a phone does to an app at any moment.
#include "engine/platform/PreferencesStore.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/LogCapture.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A value big enough that one set spans several database pages, so a kill can land inside a write.
std::string BlobFor(int i) {
    return std::string(3000 + i % 2000, static_cast<char>('a' + i % 26)) + std::to_string(i);
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads one int; false at end of stream.
bool ReadInt(int fd, int* value) {
    char* bytes = reinterpret_cast<char*>(value);
    std::size_t got = 0;
    while (got < sizeof(int)) {
        const ssize_t n = read(fd, bytes + got, sizeof(int) - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Child: continues the counter from the store, setting blob_i then counter = i, and reports each i once
// its SetInt returned. Never returns.
[[noreturn]] void WriteForever(const fs::path& file, int ackFd) {
    PreferencesStore store(file);
    for (int i = store.GetInt("counter", -1) + 1;; ++i) {
        if (!store.SetString("blob_" + std::to_string(i), BlobFor(i)) || !store.SetInt("counter", i) ||
            !WriteAll(ackFd, &i, sizeof i)) {
            _exit(3);
        }
    }
}

class PreferencesStoreProcessTest : public ::testing::Test {
protected:
    fs::path StorePath() const { return m_Temp.Path() / PreferencesStore::FILE_NAME; }
    test::TempDir m_Temp;
};

TEST_F(PreferencesStoreProcessTest, KilledWriterNeverLosesAnAcknowledgedSetNorCorruptsTheStore) {
    std::mt19937 random(std::random_device{}());
    int lastAcknowledged = -1;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteForever(StorePath(), pipeFds[1]);
        }
        close(pipeFds[1]);

        // Wait for the first acknowledged set, then kill at a random moment of the writing.
        int value = 0;
        ASSERT_TRUE(ReadInt(pipeFds[0], &value));
        lastAcknowledged = value;
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(0, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
        while (ReadInt(pipeFds[0], &value)) {
            lastAcknowledged = value;
        }
        close(pipeFds[0]);

        LogCapture log;
        PreferencesStore store(StorePath());
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.IntegrityCheck(), "ok");
        const int counter = store.GetInt("counter", -1);
        EXPECT_TRUE(counter == lastAcknowledged || counter == lastAcknowledged + 1)
            << "counter " << counter << ", last acknowledged " << lastAcknowledged;
        // Every blob written before the counter reached its value is there, whole.
        for (int i = 0; i <= counter; ++i) {
            ASSERT_EQ(store.GetString("blob_" + std::to_string(i)), BlobFor(i)) << "blob " << i;
        }
        EXPECT_TRUE(log.Errors().empty());
    }
    EXPECT_GT(lastAcknowledged, 6); // the rounds really wrote
}

TEST_F(PreferencesStoreProcessTest, TwoProcessesWritingAtOnceKeepEveryKey) {
    constexpr int KEYS = 150;
    int startFds[2];
    ASSERT_EQ(pipe(startFds), 0);
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            close(startFds[1]);
            char go = 0;
            // Both start together, and both create the store if it is not there yet.
            if (read(startFds[0], &go, 1) != 1) {
                _exit(4);
            }
            PreferencesStore store(StorePath());
            const std::string prefix = c == 0 ? "a_" : "b_";
            for (int i = 0; i < KEYS; ++i) {
                if (!store.SetInt(prefix + std::to_string(i), i) ||
                    !store.SetString(prefix + "last", std::to_string(i))) {
                    _exit(5);
                }
            }
            _exit(0);
        }
    }
    close(startFds[0]);
    const char go[2] = {1, 1};
    ASSERT_TRUE(WriteAll(startFds[1], go, sizeof go));
    close(startFds[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
    }

    PreferencesStore store(StorePath());
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    for (const char* prefix : {"a_", "b_"}) {
        for (int i = 0; i < KEYS; ++i) {
            EXPECT_EQ(store.GetInt(prefix + std::to_string(i), -1), i) << prefix << i;
        }
        EXPECT_EQ(store.GetString(std::string(prefix) + "last"), std::to_string(KEYS - 1));
    }
}

} // namespace
} // namespace engine
