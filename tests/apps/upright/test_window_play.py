"""Plays the real window from outside, through X input only, and reads the game back from its journal:
a stored solution's kicks, timed in game time, win the first level and bring back the menu with the next
level; a crash offers the level's free revive and play goes on; a crash with no free revive left runs the
continue countdown out and the level restarts."""

import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from uprightwindow import CRASH_BEAT, CRASH_LEVEL, WindowTestCase, program, run_tests  # noqa: E402

SOLUTIONS = os.environ.get("UPRIGHT_SOLUTIONS") or os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "verifier", "solutions.json")
CONTINUE = "UIFreeContinueReward_Window"
# Solutions count from the level's start; headless, the level stands built one frame later. The window
# loads rooms in real time, so its taps count from the frame the level is built, less that frame.
HEADLESS_BUILD_SECONDS = 1 / 60


class WindowPlay(WindowTestCase):
    def start_first_level(self):
        game = self.game
        game.tap("btnStart")
        game.wait_state("Play")
        game.wait_window("UIMain_Window")
        self.assertEqual(game.level, 0, "a first start plays the first level")
        game.wait_control("mask")

    @staticmethod
    def first_level_solution():
        """The stored proof of the first level; until the proofs are committed, the verifier makes one."""
        path = SOLUTIONS
        if not os.path.exists(path):
            path = os.path.join(tempfile.mkdtemp(prefix="upright-proof-"), "solutions.json")
            subprocess.run([program("upright-sim"), "--verify", "--levels", "0", "--jobs", "1",
                            "--solutions", path], check=True, capture_output=True, timeout=400)
        with open(path, encoding="utf-8") as file:
            return json.load(file)["levels"]["0"]

    def test_stored_solution_wins_and_the_menu_offers_the_next_level(self):
        solution = self.first_level_solution()
        taps = solution["taps"]
        self.assertEqual(solution["kicks"], len(taps), "every planned tap of the first level is a kick")
        game = self.game
        self.start_first_level()
        game.wait(lambda: game.built_game_time is not None, "the level to be built")
        origin, errors = game.play_taps(taps, game.built_game_time - HEADLESS_BUILD_SECONDS,
                                        while_paused=self.game.decline_offer)
        game.wait(lambda: game.state in ("Win", "GameOver"), "the level's end", timeout=solution["time"] + 20)
        played = [round(kick - origin, 3) for kick in game.kicks]
        timing = f"kicks at {played}, planned {taps}; worst timing error {max(map(abs, errors), default=0):.3f} s"
        self.assertEqual(game.state, "Win", timing)
        self.assertEqual(len(game.kicks), len(taps), timing)

        game.wait_window("UIMenu_Window")
        game.wait_control("btnNextLevel")
        self.assertNotIn("btnStart", game.controls, "after a win the menu offers the next level only")
        self.assertEqual(game.record, 1, "the record moved on to the next level")
        # Every kick but the last flight's (it ends on the finish) comes down in a landing the journal tells.
        landed = sum(kicks for _, kicks in game.landings)
        self.assertTrue(len(game.kicks) - 2 <= landed < len(game.kicks), f"landings {game.landings}, {timing}")
        self.assertIn(2, [kicks for _, kicks in game.landings], "a double kick lands once, after two kicks")


class WindowCrash(WindowTestCase):
    GAME_ARGS = ("--record-level", str(CRASH_LEVEL))

    def start_crash_level(self):
        game = self.game
        game.tap("btnStart")
        game.wait_state("Play")
        self.assertEqual(game.level, CRASH_LEVEL)
        game.wait_control("mask")

    def test_a_crash_offers_the_free_revive_and_play_goes_on(self):
        game = self.game
        self.start_crash_level()
        game.kick_until_window(CONTINUE, beat=CRASH_BEAT, while_paused=self.game.decline_offer)
        self.assertEqual(game.state, "GameOver")
        game.wait_control("btnRevive")
        game.settle(0.3)
        self.assertNotIn("btnContinue", game.controls, "no video offer while a free revive is left")
        game.tap("btnRevive")
        game.wait_state("Play")
        game.wait(lambda: CONTINUE not in game.windows, "the continue screen to close")

        kicks = len(game.kicks)
        game.settle(1.0)
        game.key("space")
        game.wait(lambda: len(game.kicks) > kicks, "a kick after the revive")
        self.assertEqual(game.state, "Play")

    def test_no_free_revive_left_runs_the_countdown_out_then_restarts(self):
        game = self.game
        self.start_crash_level()
        game.kick_until_window(CONTINUE, beat=CRASH_BEAT, while_paused=self.game.decline_offer)
        game.tap("btnRevive")
        game.wait_state("Play")
        game.settle(1.0)
        game.kick_until_window(CONTINUE, beat=CRASH_BEAT, while_paused=self.game.decline_offer)

        game.wait_control("btnContinue")
        shown = time.monotonic()
        self.assertNotIn("btnRevive", game.controls, "the level's one free revive is used up")
        game.wait(lambda: "btnContinue" not in game.controls, "the continue offer to run out", timeout=15)
        waited = time.monotonic() - shown
        self.assertGreater(waited, 5.0, "the offer lasts its 6 s countdown")
        self.assertLess(waited, 8.5, "the offer lasts its 6 s countdown")
        self.assertIn("btnRestart", game.controls, "restarting stays on offer")

        plays = sum(1 for line in game.lines if "journal:" in line and " state Play " in line)
        game.tap("btnRestart")
        game.wait(lambda: sum(1 for line in game.lines if "journal:" in line and " state Play " in line) > plays,
                  "the level to start again", timeout=20)
        self.assertEqual(game.level, CRASH_LEVEL, "the same level starts again")
        game.wait(lambda: CONTINUE not in game.windows, "the continue screen to go")
        self.assertIn("UIMain_Window", game.windows)


if __name__ == "__main__":
    run_tests()
