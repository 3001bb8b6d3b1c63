#pragma once
#include <functional>
#include <optional>
#include <string>

namespace upright::sim {

// Runs work in a forked copy of this process and returns the text it produced, or nothing when the copy
// failed (a crash, or no fork). The copy starts from exactly this world, so trying something there leaves
// this world untouched: the search tries taps this way from a decision point without replaying up to it.
//
// Only safe while this process has a single thread (asset jobs inline, no web request running); it checks
// and refuses otherwise. The copy gets a private copy of the saved state and never runs exit handlers.
std::optional<std::string> RunForked(const std::function<std::string()>& work);

// Forks a copy of this world that runs work with its standard output and error on the given descriptors and
// exits with work's status (1 when it throws), never running exit handlers. Returns the copy's process id,
// or -1 when nothing was forked (more than one thread runs, or fork failed). The same rules as RunForked.
int ForkWorld(const std::function<int()>& work, int out, int err);

// The number of threads this process has now.
int ThreadCount();

} // namespace upright::sim
