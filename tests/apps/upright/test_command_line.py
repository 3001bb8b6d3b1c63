"""The programs' command lines: help lists every option, a missing or unreachable display is one clear
line and a failure status (never a hang or an invisible window), and upright-sim's play scripts tap the
real screens by name and stop at the first step they cannot do."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from uprightwindow import program, run_tests  # noqa: E402


def run(name, *args, env=None, timeout=30):
    return subprocess.run([program(name), *args], env=env, capture_output=True, text=True,
                          timeout=timeout)


class WindowProgramTest(unittest.TestCase):
    def test_help_lists_every_option(self):
        result = run("upright", "--help")
        self.assertEqual(result.returncode, 0)
        for option in ["--null-render", "--null-audio", "--fullscreen", "--frames", "--native-manager",
                       "--log-file", "--data-dir", "--journal", "--quit-at-menu", "--shot-dir", "--ads",
                       "--ad-seconds", "--record-level"]:
            self.assertIn(option, result.stdout, f"--help names {option}")
        self.assertIn("Space kicks", result.stdout)

    def test_no_display_is_one_line_and_a_failure(self):
        cases = [("no display named", {}, r"^upright: no display"),
                 ("a display nobody serves", {"DISPLAY": ":31999"}, r"^upright: cannot reach the display :31999")]
        for name, extra, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as data:
                env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
                env.update(extra, UPRIGHT_DATA_DIR=data)
                result = run("upright", env=env, timeout=20)
                self.assertNotEqual(result.returncode, 0, "no window is a failure")
                lines = result.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, f"one line, not: {result.stderr}")
                self.assertRegex(lines[0], expected)

    def test_record_level_is_saved_before_the_boot(self):
        # The menu reads the record as it opens: a later level's position, or one clear error and nothing run.
        cases = [("a later position", "140", 0, r"journal: .*state \S+ level -?\d+ record 140 "),
                 ("past the last level", "100000", 2, r"--record-level 100000 is past the last level \d+")]
        for name, level, status, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as data:
                env = dict(os.environ, UPRIGHT_DATA_DIR=data)
                result = run("upright", "--null-render", "--null-audio", "--journal", "--quit-at-menu",
                             "--record-level", level, env=env)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertRegex(result.stderr, expected)


class PlayScriptTest(unittest.TestCase):
    def sim(self, script):
        with tempfile.TemporaryDirectory() as data:
            env = dict(os.environ, UPRIGHT_DATA_DIR=data)
            return run("upright-sim", "--script", script, env=env)

    def test_taps_reach_the_real_prompt_by_name(self):
        result = self.sim("key escape; wait 0.2\ntap Cancel  # the prompt's button, found as btnCancel\nwait 0.2")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stderr, r"script: line 2: tapped btnCancel at \d+ \d+")
        self.assertRegex(result.stderr, r"journal: \S+ prompts 1[\s\S]*journal: \S+ prompts 0",
                         "the prompt opened and the tap closed it")

    def test_a_step_that_cannot_be_done_stops_the_script(self):
        result = self.sim("wait 0.1; tap NoSuchControl; wait 5")
        self.assertEqual(result.returncode, 1)
        self.assertIn("script: line 1: no control NoSuchControl (nor btnNoSuchControl)", result.stderr)
        self.assertNotIn("waited 5 s", result.stderr)

    def test_a_script_that_does_not_read_runs_nothing(self):
        for script in ["wait soon", "tap", "jump 3", "key f5", "wait-for btnOK later"]:
            with self.subTest(script):
                result = self.sim("wait 0.1\n" + script)
                self.assertEqual(result.returncode, 2)
                self.assertIn("script line 2: cannot read", result.stderr)
                self.assertNotIn("GameStart: boot", result.stderr, "the game does not start")


if __name__ == "__main__":
    run_tests()
