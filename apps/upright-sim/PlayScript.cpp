/*
 * Turns the text of a play script into steps and plays them on a headless runner. Parse reads the
 * whole text before anything is played, so a step that does not read stops the script before its
 * first tap. RunPlayScript then hands the steps in order to a Player, which queues input in two
 * runtime systems, a key feeder and a tapper, and runs frames until that input has gone through.
 * Waiting for a control also runs the game, one frame at a time, until the control shows, the time
 * is up or the game asks to quit.
 */
#include "apps/upright-sim/PlayScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Time.h"
#include "engine/ui/UITap.h"
#include "game/flow/PlayerTaps.h"

namespace {
constexpr double SHOW_WAIT_SECONDS = 5.0;
constexpr double WAIT_FOR_SECONDS = 10.0;
// A wait runs frame by frame; one longer than a day is a slip of the pen that would run until killed.
constexpr double MAX_WAIT_SECONDS = 24 * 3600;

// Parse uses this to check a key's name and Player to look it up, so a key added here works in
// both; the step list in Parse's error text is kept by hand. Names match in lower case only.
std::optional<engine::Key> KeyNamed(const std::string& name) {
    if (name == "escape") {
        return engine::Key::Escape;
    }
    if (name == "space") {
        return engine::Key::Space;
    }
    if (name == "return") {
        return engine::Key::Return;
    }
    return std::nullopt;
}

// Reads a time in seconds; false when there is none. A time longer than a day reads, with `tooLong` set.
bool ReadSeconds(std::istringstream& words, double& seconds, bool& tooLong) {
    std::string word;
    if (!(words >> word)) {
        return false;
    }
    char* end = nullptr;
    seconds = std::strtod(word.c_str(), &end);
    // The whole word must be a number, so "3s" is refused. NaN needs its own test because it
    // compares false with everything and would pass both the sign check and the day limit.
    if (end == word.c_str() || *end != '\0' || std::isnan(seconds) || seconds < 0) {
        return false;
    }
    // The limit is a flag and not a failure, so that Parse can name it in its message: "wait
    // 90000" is past 86400 and reads, but is then refused as too long. "inf" ends the same way.
    tooLong = tooLong || seconds > MAX_WAIT_SECONDS;
    return true;
}

// Feeds a queued key press at the input phase and its release on the next frame.
class KeyFeeder : public engine::IRuntimeSystem {
public:
    // There is room for one waiting key, and a second press would replace it. Player runs frames
    // until Busy is false before it goes on.
    void Press(engine::Key key) { m_Pending = key; }
    bool Busy() const { return m_Pending || m_Held; }
    void OnInput() override {
        // The release is looked at first, so a press and its release never fall in the same input
        // phase and the game sees the key down for a frame.
        if (m_Held) {
            engine::Input::FeedKey(*m_Held, false);
            m_Held.reset();
        } else if (m_Pending) {
            engine::Input::FeedKey(*m_Pending, true);
            m_Held = m_Pending;
            m_Pending.reset();
        }
    }

private:
    std::optional<engine::Key> m_Pending;
    std::optional<engine::Key> m_Held;
};

class Player {
public:
    // The runtime is given pointers to this object's own members, so a Player must stay where it
    // is (hence no copying) and must go before the runner does.
    explicit Player(engine::HeadlessRunner& runner) : m_Runner(runner) {
        m_Runner.GetRuntime().AddSystem(&m_Keys);
        m_Runner.GetRuntime().AddSystem(&m_Taps);
    }
    ~Player() {
        m_Runner.GetRuntime().RemoveSystem(&m_Taps);
        m_Runner.GetRuntime().RemoveSystem(&m_Keys);
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    bool Play(const PlayScript::Step& step) {
        switch (step.kind) {
        case PlayScript::Kind::Tap:
            return Tap(step);
        case PlayScript::Kind::Kick:
            return Kick(step);
        case PlayScript::Kind::Key:
            // The optional is read unchecked because Parse lets through only names that KeyNamed
            // knows; steps built in another way must keep to that.
            m_Keys.Press(*KeyNamed(step.name));
            RunWhile([&] { return m_Keys.Busy(); });
            Say(step, "key " + step.name);
            return true;
        case PlayScript::Kind::Wait:
            m_Runner.Run(-1, step.seconds);
            Say(step, "waited " + Seconds(step.seconds));
            return true;
        case PlayScript::Kind::WaitFor:
            if (!WaitForControl(step.name, step.seconds)) {
                return Fail(step, "no control " + step.name + " to tap within " + Seconds(step.seconds));
            }
            Say(step, step.name + " can be tapped");
            return true;
        }
        return false;
    }

private:
    static engine::GameObject* Control(const std::string& name) {
        // The name as written wins over the prefixed one: "Play" finds a control called Play
        // first, and btnPlay only when there is none. Null means that neither can be tapped now.
        if (engine::GameObject* control = engine::UITap::FindTappable(name)) {
            return control;
        }
        return engine::UITap::FindTappable("btn" + name);
    }

    bool Tap(const PlayScript::Step& step) {
        if (!WaitForControl(step.name, SHOW_WAIT_SECONDS)) {
            return Fail(step, "no control " + step.name + " (nor btn" + step.name + ") to tap within " +
                                  Seconds(SHOW_WAIT_SECONDS));
        }
        // No frame runs between the successful wait and this second lookup, so the control is
        // still there.
        engine::GameObject* control = Control(step.name);
        const auto point = engine::UITap::TapPoint(*control);
        m_Taps.TapAt(*point);
        RunWhile([&] { return m_Taps.Pending(); });
        m_Runner.Run(1, -1); // the release
        Say(step, "tapped " + control->Name() + " at " + std::to_string(std::lround(point->x)) + " " +
                      std::to_string(std::lround(point->y)));
        return true;
    }

    bool Kick(const PlayScript::Step& step) {
        if (!RunUntil([] { return upright::HudTouchArea() != nullptr; }, SHOW_WAIT_SECONDS)) {
            return Fail(step, "the level screen's touch area cannot be tapped");
        }
        upright::KickThroughHud(m_Taps);
        RunWhile([&] { return m_Taps.Pending(); });
        Say(step, "kick");
        return true;
    }

    bool WaitForControl(const std::string& name, double seconds) {
        return RunUntil([&] { return Control(name) != nullptr; }, seconds);
    }

    // The condition is tested before the clock, so one that already holds costs no frame and
    // succeeds even with a limit of 0 seconds.
    template <typename Condition> bool RunUntil(Condition done, double seconds) {
        const double end = engine::Time::UnscaledTime() + seconds;
        while (!done()) {
            if (engine::Time::UnscaledTime() >= end || engine::Input::QuitRequested()) {
                return false;
            }
            m_Runner.Run(1, -1);
        }
        return true;
    }

    // There is no time limit here: this ends when the queued input has been taken or the game asks
    // to quit.
    template <typename Condition> void RunWhile(Condition busy) {
        while (busy() && !engine::Input::QuitRequested()) {
            m_Runner.Run(1, -1);
        }
    }

    static std::string Seconds(double seconds) {
        // A stream drops trailing zeros, so 5.0 reads "5 s" where std::to_string would give
        // 5.000000.
        std::ostringstream text;
        text << seconds << " s";
        return text.str();
    }
    static void Say(const PlayScript::Step& step, const std::string& text) {
        engine::Log::Info("script: line " + std::to_string(step.line) + ": " + text + " (game time " +
                          Seconds(engine::Time::TimeSinceStart()) + ")");
    }
    static bool Fail(const PlayScript::Step& step, const std::string& text) {
        engine::Log::Error("script: line " + std::to_string(step.line) + ": " + text);
        return false;
    }

    engine::HeadlessRunner& m_Runner;
    KeyFeeder m_Keys;
    engine::UITap m_Taps;
};
} // namespace

std::string PlayScript::Source(const std::string& source) {
    std::ifstream file(source);
    // Text with a line break is always the script itself. A single line is tried as a file name
    // first, so "kick; wait 2" is taken as a script because no such file opens. A mistyped file
    // name also comes back as text, and Parse then reports it as a step it cannot read.
    if (source.find('\n') == std::string::npos && file) {
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    return source;
}

std::optional<PlayScript> PlayScript::Parse(const std::string& text, std::string& error) {
    PlayScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // The comment is cut before the line is split, so a ';' inside it starts no step. Without
        // a '#' the find gives npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        std::istringstream parts(line);
        std::string part;
        while (std::getline(parts, part, ';')) {
            std::istringstream words(part);
            std::string command;
            // Blank lines, lines with only a comment and the piece after a closing ';' hold no
            // command and are skipped.
            if (!(words >> command)) {
                continue;
            }
            Step step;
            step.line = lineNumber;
            bool ok = true;
            bool tooLong = false;
            if (command == "tap") {
                step.kind = Kind::Tap;
                ok = static_cast<bool>(words >> step.name);
            } else if (command == "kick") {
                step.kind = Kind::Kick;
            } else if (command == "key") {
                step.kind = Kind::Key;
                ok = (words >> step.name) && KeyNamed(step.name).has_value();
            } else if (command == "wait") {
                step.kind = Kind::Wait;
                ok = ReadSeconds(words, step.seconds, tooLong);
            } else if (command == "wait-for") {
                step.kind = Kind::WaitFor;
                step.seconds = WAIT_FOR_SECONDS;
                ok = static_cast<bool>(words >> step.name);
                // Skipping the spaces brings the stream to its end when no time follows: "wait-for
                // Shop" keeps the default of 10 s, while "wait-for Shop 3" goes on to read the 3.
                words >> std::ws;
                if (ok && !words.eof()) {
                    ok = ReadSeconds(words, step.seconds, tooLong);
                }
            } else {
                ok = false;
            }
            std::string rest;
            if (ok && tooLong) {
                error = "script line " + std::to_string(lineNumber) + ": \"" + part +
                        "\" waits longer than a day (at most " +
                        std::to_string(static_cast<int>(MAX_WAIT_SECONDS)) + " s)";
                return std::nullopt;
            }
            // A word left over is an error too, so "kick now" is refused. Names are single words
            // for the same reason.
            if (!ok || (words >> rest)) {
                error = "script line " + std::to_string(lineNumber) + ": cannot read \"" + part +
                        "\" (steps: tap NAME, kick, key escape|space|return, wait SECONDS, wait-for NAME "
                        "[SECONDS])";
                return std::nullopt;
            }
            script.steps.push_back(std::move(step));
        }
    }
    // Text without any step gives an empty script, which plays as done.
    return script;
}

bool RunPlayScript(engine::HeadlessRunner& runner, const PlayScript& script) {
    Player player(runner);
    for (const PlayScript::Step& step : script.steps) {
        // A quit asked for during one step is reported against the next one. When the last step's
        // input brings the quit about, the script still counts as done.
        if (engine::Input::QuitRequested()) {
            engine::Log::Error("script: line " + std::to_string(step.line) + ": the game quit first");
            return false;
        }
        if (!player.Play(step)) {
            return false;
        }
    }
    engine::Log::Info("script: done");
    return true;
}
