/*
 * Runs child processes side by side and gathers what each one writes and how it ends. RunAll is
 * one loop on the calling thread: it fills the free places with new children, sleeps in poll until
 * a pipe has something, reads it, and reaps a child once both its pipes have closed. Start chooses
 * between a fork of this process and a fresh start of the program. Results go into the run's own
 * slot by index, so the returned order does not depend on which child ends first.
 */
#include "apps/upright-sim/ProcessPool.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "apps/upright-sim/ForkedRun.h"
#include "engine/core/Log.h"

extern char** environ;

namespace upright::sim {
namespace {

constexpr std::size_t ERROR_TAIL_BYTES = 4000;

// A descriptor of -1 means that stream has ended; the child is ready to be reaped when both are
// -1.
struct Running {
    std::size_t index = 0;
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

// Starts the program again with the run's arguments, its standard output and error on out and err.
bool Spawn(const std::string& program, const ChildRun& run, int out, int err, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 stay open across the exec, while the pipe ends themselves are closed
    // by it (O_CLOEXEC), so the child holds just its standard streams.
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    std::vector<char*> argv;
    // The argument list wants writable strings, so copies are made; they must live until
    // posix_spawn returns.
    std::string name = program;
    argv.push_back(name.data());
    std::vector<std::string> args = run.args;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0;
}

// Reads what is there; false at the end of the stream.
bool Drain(int fd, std::string& into) {
    char buffer[8192];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
        into.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
    // An interrupted read, or one that finds nothing yet, leaves the stream open; other errors
    // count as its end, so the caller closes it.
    return got < 0 && (errno == EINTR || errno == EAGAIN);
}

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        // A child ended by signal 9 gives 137, as in a shell.
        return 128 + WTERMSIG(status);
    }
    return -1;
}

} // namespace

// At least one job is needed: with none, RunAll would start nothing and loop forever.
ProcessPool::ProcessPool(int jobs, std::string program)
    : m_Jobs(std::max(1, jobs)), m_Program(std::move(program)) {}

bool ProcessPool::Start(const ChildRun& run, int out, int err, int& pid) {
    if (m_Warm) {
        // A fork that yields no pid falls through to the fresh start below and is counted.
        pid = ForkWorld([&] { return m_Warm(run.args); }, out, err);
        if (pid > 0) {
            return true;
        }
        ++m_ColdStarts;
    }
    return Spawn(m_Program, run, out, err, pid);
}

int ProcessPool::CoreCount() {
    // hardware_concurrency may return 0 when the number is not known.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<ChildRun> ProcessPool::RunAll(std::vector<ChildRun> runs,
                                          const std::function<void(const ChildRun&)>& done) {
    std::vector<Running> active;
    std::size_t next = 0;
    while (next < runs.size() || !active.empty()) {
        while (next < runs.size() && active.size() < static_cast<std::size_t>(m_Jobs)) {
            Running running;
            running.index = next++;
            int out[2];
            int err[2];
            bool started = false;
            if (pipe2(out, O_CLOEXEC) == 0) {
                if (pipe2(err, O_CLOEXEC) == 0) {
                    started = Start(runs[running.index], out[1], err[1], running.pid);
                    // The parent must close its own write ends after the start. While one is open
                    // here, the read end never reports the end of the stream and the child would
                    // never be reaped.
                    close(err[1]);
                    if (started) {
                        running.err = err[0];
                    } else {
                        close(err[0]);
                    }
                }
                close(out[1]);
                if (started) {
                    running.out = out[0];
                } else {
                    close(out[0]);
                }
            }
            // A run that did not start keeps its exit code of -1 and is still reported through
            // done; the others go on.
            if (!started) {
                runs[running.index].errorTail = "could not start the child process";
                if (done) {
                    done(runs[running.index]);
                }
                continue;
            }
            active.push_back(running);
        }
        // When the last starts have all failed there is nothing to poll, and a poll without
        // descriptors or a time limit would never return.
        if (active.empty()) {
            continue;
        }
        // Rebuilt each round in the order of active: child i has its output at 2i and its errors
        // at 2i + 1. Poll ignores the entries that are -1.
        std::vector<pollfd> fds;
        for (const Running& running : active) {
            fds.push_back({running.out, POLLIN, 0});
            fds.push_back({running.err, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            engine::Log::Error("upright-sim: waiting for child processes failed");
            break;
        }
        for (std::size_t i = 0; i < active.size(); ++i) {
            Running& running = active[i];
            ChildRun& run = runs[running.index];
            for (int side = 0; side < 2; ++side) {
                int& fd = side == 0 ? running.out : running.err;
                // POLLHUP counts as ready because a child that exits without more output may raise
                // it alone; the read then returns 0 and the descriptor is closed.
                if (fd < 0 || (fds[i * 2 + side].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                    continue;
                }
                std::string& into = side == 0 ? run.output : run.errorTail;
                if (!Drain(fd, into)) {
                    close(fd);
                    fd = -1;
                }
                // The tail is cut only when it passes 8000 bytes, and then to the last 4000, so a
                // chatty child does not shift the text at each read. The final cut comes when the
                // child ends.
                if (side == 1 && run.errorTail.size() > 2 * ERROR_TAIL_BYTES) {
                    run.errorTail.erase(0, run.errorTail.size() - ERROR_TAIL_BYTES);
                }
            }
        }
        // Ended children are removed only after the reading loop, since erasing one earlier would
        // shift the others away from their entries in fds.
        for (auto it = active.begin(); it != active.end();) {
            if (it->out >= 0 || it->err >= 0) {
                ++it;
                continue;
            }
            int status = 0;
            while (waitpid(it->pid, &status, 0) < 0 && errno == EINTR) {
            }
            ChildRun& run = runs[it->index];
            run.exitCode = ExitCodeOf(status);
            if (run.errorTail.size() > ERROR_TAIL_BYTES) {
                run.errorTail.erase(0, run.errorTail.size() - ERROR_TAIL_BYTES);
            }
            if (done) {
                done(run);
            }
            it = active.erase(it);
        }
    }
    return runs;
}

} // namespace upright::sim
