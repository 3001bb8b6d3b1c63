#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HeadlessRunner;
}

// A play script for the headless runner: what a player does, one step a line (or separated by ';'),
// '#' starts a comment.
//   tap NAME         taps the control named NAME (or "btn" + NAME) through the event system
//   kick             taps the level screen's touch area, as a finger (or Space) does
//   key KEY          presses and releases escape, space or return
//   wait SECONDS     lets game frames run for that much virtual time
//   wait-for NAME [SECONDS]  runs until the control NAME can be tapped (default at most 10 s)
// A tap or kick waits up to 5 s for its control to show (windows open over a few frames).
struct PlayScript {
    enum class Kind { Tap, Kick, Key, Wait, WaitFor };
    struct Step {
        Kind kind = Kind::Wait;
        std::string name;
        double seconds = 0;
        int line = 0;
    };
    std::vector<Step> steps;

    // The script in text, or the error naming the line that does not read.
    static std::optional<PlayScript> Parse(const std::string& text, std::string& error);
    // The text of a file when source names one, else source itself.
    static std::string Source(const std::string& source);
};

// Plays the script on the runner, frame by frame; each step is logged ("script: ..."). Returns false,
// after logging why, at the first step that cannot be done.
bool RunPlayScript(engine::HeadlessRunner& runner, const PlayScript& script);
