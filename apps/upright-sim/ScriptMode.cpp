/*
 * Connects the --script option to the script player. The calls go in order: AddOptions before the
 * command line is parsed, Prepare to read the steps, then Run.
 */
#include "apps/upright-sim/ScriptMode.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/app/HeadlessRunner.h"
#include "game/flow/GameJournal.h"

void ScriptMode::AddOptions(CLI::App& app) {
    // CLI11 keeps a reference to m_Source and fills it while parsing, so this object has to
    // outlive the parse.
    app.add_option("--script", m_Source,
                   "Play a script, a file or the steps themselves separated by ';': tap NAME, kick, "
                   "key escape|space|return, wait SECONDS, wait-for NAME [SECONDS]; exits 1 at a step "
                   "that cannot be done; the game's journal goes to the log");
}

bool ScriptMode::Prepare() {
    std::string error;
    auto script = PlayScript::Parse(PlayScript::Source(m_Source), error);
    if (!script) {
        std::fprintf(stderr, "upright-sim: %s\n", error.c_str());
        return false;
    }
    m_Script = std::move(*script);
    return true;
}

bool ScriptMode::Run(engine::HeadlessRunner& runner) {
    upright::GameJournal journal(upright::GameJournal::Detail::Full, m_ProcessStart);
    runner.GetRuntime().AddSystem(&journal);
    const bool played = RunPlayScript(runner, m_Script);
    // The journal is a local the runtime points to, so it is removed whether or not the script
    // succeeded.
    runner.GetRuntime().RemoveSystem(&journal);
    return played;
}
