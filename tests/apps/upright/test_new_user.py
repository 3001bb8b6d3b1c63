"""What a new user meets on a fresh machine: a wrong assets folder or a bad frame count is one clear line and
a failure status; a data folder that cannot be written is said once, in the game's own prompt; a machine
without sound keeps the sound libraries' complaints off the console."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from uprightwindow import program, run_tests  # noqa: E402


def run(name, *args, extra=None, timeout=60):
    env = dict(os.environ, UPRIGHT_NULL_RENDER="1")
    env.pop("UPRIGHT_NULL_AUDIO", None)
    env.update(extra or {})
    return subprocess.run([program(name), *args], env=env, capture_output=True, text=True,
                          timeout=timeout)


class NewUserTest(unittest.TestCase):
    def test_an_assets_folder_without_assets_is_one_line_and_a_failure(self):
        with tempfile.TemporaryDirectory() as empty, tempfile.TemporaryDirectory() as data:
            for program in ["upright", "upright-sim"]:
                for name, folder in [("missing", os.path.join(empty, "nowhere")), ("empty", empty)]:
                    with self.subTest(program=program, folder=name):
                        result = run(program, "--frames", "5",
                                     extra={"UPRIGHT_ASSETS": folder, "UPRIGHT_DATA_DIR": data})
                        self.assertNotEqual(result.returncode, 0)
                        lines = result.stderr.strip().splitlines()
                        self.assertEqual(len(lines), 1, result.stderr)
                        self.assertEqual(lines[0], f"{program}: the assets folder {folder} (from UPRIGHT_ASSETS) "
                                                   "holds no Resources/ and StreamingAssets/ folders")

    def test_negative_or_unreadable_counts_are_refused_before_anything_runs(self):
        cases = [("upright", "--frames", "-5"), ("upright-sim", "--frames", "-1"),
                 ("upright-sim", "--seconds", "-0.5"), ("upright-sim", "--seconds", "nan"),
                 ("upright-sim", "--seconds", "inf")]
        with tempfile.TemporaryDirectory() as data:
            for program, option, value in cases:
                with self.subTest(f"{program} {option} {value}"):
                    result = run(program, option, value, extra={"UPRIGHT_DATA_DIR": data})
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn(option, result.stderr)
                    self.assertNotIn("GameStart: boot", result.stderr, "the game does not start")

    def test_a_data_folder_that_cannot_be_written_is_told_once_in_a_prompt(self):
        with tempfile.TemporaryDirectory() as scratch:
            blocker = os.path.join(scratch, "a-file")
            open(blocker, "w").close()
            folder = os.path.join(blocker, "upright")  # under a file: never creatable, even for root
            result = run("upright", "--frames", "30", "--journal", "--null-audio", extra={"UPRIGHT_DATA_DIR": folder})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr.count("GameStart: progress cannot be saved in " + folder), 1, result.stderr)
        self.assertRegex(result.stderr, r"journal: \S+ prompts 1", "the prompt is up")

    def test_a_machine_without_sound_says_so_once_in_the_game_s_own_words(self):
        with tempfile.TemporaryDirectory() as data:
            result = run("upright", "--frames", "3", extra={"UPRIGHT_DATA_DIR": data, "ALSOFT_DRIVERS": "alsa"})
        self.assertEqual(result.returncode, 0, result.stderr)
        if "Audio: OpenAL device" in result.stderr:
            self.skipTest("this machine has sound output")
        self.assertEqual(result.stderr.count("Audio: sound is off: "), 1, result.stderr)
        for line in result.stderr.splitlines():
            self.assertRegex(line, r"^\[(info|warning|error)\] ", "every console line is the game's own")


if __name__ == "__main__":
    run_tests()
