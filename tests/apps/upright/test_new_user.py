"""What a new user meets on a fresh machine: a wrong assets folder or a bad frame count is one clear line and
a failure status; a data folder that cannot be written is said once, in the game's own prompt, and a save in
it is still played; a damaged save is said once; a machine without sound keeps the sound libraries'
complaints off the console."""

import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from uprightwindow import program, run_tests  # noqa: E402


def run(name, *args, extra=None, timeout=60, user=None):
    env = dict(os.environ, UPRIGHT_NULL_RENDER="1")
    env.pop("UPRIGHT_NULL_AUDIO", None)
    env.update(extra or {})
    become = (lambda: os.setuid(user)) if user is not None else None
    return subprocess.run([program(name), *args], env=env, capture_output=True, text=True,
                          timeout=timeout, preexec_fn=become)


def lock_folder(folder):
    """Makes the folder and its files read-only; answers the user to run as, so that root is bound too."""
    for name in os.listdir(folder):
        os.chmod(os.path.join(folder, name), 0o444)
    os.chmod(folder, 0o555)
    return 65534 if os.geteuid() == 0 else None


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

    def test_a_readable_save_in_a_folder_that_cannot_be_written_is_played_read_only(self):
        with tempfile.TemporaryDirectory() as scratch:
            os.chmod(scratch, 0o755)
            data = os.path.join(scratch, "data")
            spent = run("upright-sim", "--script", "tap Start", extra={"UPRIGHT_DATA_DIR": data})
            self.assertEqual(spent.returncode, 0, spent.stderr)
            with sqlite3.connect(os.path.join(data, "prefs.sqlite3")) as db:
                (stamina,), = db.execute("SELECT value FROM prefs WHERE key = 'VIT_DATA_KEY'").fetchall()
            self.assertEqual(stamina, 297, "the start was paid for")
            user = lock_folder(data)
            try:
                result = run("upright", "--frames", "30", "--journal", "--null-audio",
                             extra={"UPRIGHT_DATA_DIR": data, "HOME": scratch}, user=user)
            finally:
                os.chmod(data, 0o755)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stderr, r"journal: \S+ stamina 297\n",
                         "the save is loaded, not replaced by a new player's")
        self.assertEqual(result.stderr.count("GameStart: progress cannot be saved in " + data), 1, result.stderr)
        self.assertRegex(result.stderr, r"journal: \S+ prompts 1", "the warning is up")
        self.assertNotIn("is damaged", result.stderr, "a readable save is never taken for a damaged one")

    def test_a_damaged_save_is_told_once_and_starts_afresh(self):
        with tempfile.TemporaryDirectory() as data:
            with open(os.path.join(data, "prefs.sqlite3"), "wb") as store:
                store.write(b"G" * 8192)
            runs = [run("upright", "--frames", "30", "--journal", "--null-audio", extra={"UPRIGHT_DATA_DIR": data})
                    for _ in range(2)]
        for result in runs:
            self.assertEqual(result.returncode, 0, result.stderr)
        told = "GameStart: the saved game was damaged and starts afresh"
        self.assertEqual(runs[0].stderr.count(told), 1, runs[0].stderr)
        self.assertRegex(runs[0].stderr, r"journal: \S+ prompts 1", "the notice is up")
        self.assertNotIn(told, runs[1].stderr, "said once: the next start finds a sound save")
        self.assertNotRegex(runs[1].stderr, r"journal: \S+ prompts 1")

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
