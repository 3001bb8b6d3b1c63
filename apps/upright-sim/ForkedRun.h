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

// The number of threads this process has now.
int ThreadCount();

} // namespace upright::sim
