"""Rewarded videos in the real window, through X input only: the simulated ad networks of the desktop host
show a video as an overlay whose close button is live only after its countdown; closing it then pays the
reward, skipping it pays nothing, and networks that never fill answer "no ad"."""

import json
import os
import re
import sqlite3
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from uprightwindow import CRASH_BEAT, CRASH_LEVEL, Display, Upright, run_tests  # noqa: E402
import uprightwindow  # noqa: E402

CONTINUE = "UIFreeContinueReward_Window"
STAMINA = re.compile(r"journal: [0-9.]+ stamina (\d+)$")
OVERLAY = r"AdOverlay: control (\S+) at (-?\d+) (-?\d+)"
FLIP_LIMIT = re.compile(r"journal: [0-9.]+ flip limit (\d+)$")
KICK_COUNT = re.compile(r"journal: [0-9.]+ kick (\d+) at game time ")
SOLUTIONS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "verifier", "solutions.json")
# The first level whose first room holds the triple-jump pickup, high above the take-off the first kick of
# its stored proof lands on; a second kick soon after the first from there flies through it.
PICKUP_LEVEL = 51
PROOF_TAPS_TO_TAKE_OFF = 1
SECOND_KICK_AFTER = 0.3
# Solutions count from the level's start; the window's taps count from the frame the level is built.
HEADLESS_BUILD_SECONDS = 1 / 60


def store_stamina(data_dir, vit):
    """A saved state with little stamina, stamped now so it does not grow back at start."""
    os.makedirs(data_dir, exist_ok=True)
    with sqlite3.connect(os.path.join(data_dir, "prefs.sqlite3")) as db:
        db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)")
        db.execute("INSERT OR REPLACE INTO prefs VALUES ('VIT_DATA_KEY', ?)", (vit,))
        db.execute("INSERT OR REPLACE INTO prefs VALUES ('CUR_TIMESTAMP_KEY', ?)", (str(int(time.time() * 1000)),))


class AdsInTheWindow(unittest.TestCase):
    def play(self, ad_sim, vit=None, extra_args=()):
        self.display = Display()
        self.addCleanup(self.display.close)
        data = tempfile.TemporaryDirectory(prefix="upright-data-")
        self.addCleanup(data.cleanup)
        if vit is not None:
            store_stamina(data.name, vit)
        self.game = Upright(uprightwindow.BUILD_DIR, self.display, data.name,
                            extra_args=("--ad-sim", ad_sim, *extra_args))
        self.addCleanup(self.game.quit)
        return self.game

    def overlay_control(self, name, start=0, timeout=20.0):
        """Where the overlay last placed a live control, once it is there."""
        pattern = re.compile(OVERLAY)
        game = self.game
        found = []

        def placed():
            spots = [pattern.search(line) for line in game.lines[start:]]
            spots = [m for m in spots if m and m.group(1) == name]
            found[:] = spots[-1:]
            return bool(found)

        game.wait(placed, f"overlay control {name}", timeout)
        return int(found[0].group(2)), int(found[0].group(3))

    def stamina(self):
        """The stamina of the journal's last stamina line."""
        for line in reversed(self.game.lines):
            if m := STAMINA.search(line):
                return int(m.group(1))
        return None

    def flip_limit(self):
        """The kicks the bottle may take in the air, from the journal's last flip limit line."""
        for line in reversed(self.game.lines):
            if m := FLIP_LIMIT.search(line):
                return int(m.group(1))
        return None

    def kick_counts(self):
        """Each kick's count of kicks since the last landing, from the journal."""
        return [int(m.group(1)) for line in self.game.lines if (m := KICK_COUNT.search(line))]

    def ask_for_stamina(self):
        game = self.game
        game.wait(lambda: self.stamina() == 2, "the stored stamina")
        game.tap("btnStart")
        game.wait_control("btnOK")
        self.assertNotEqual(game.state, "Play", "short stamina starts nothing")
        start = len(game.lines)
        game.tap("btnOK")
        return start

    def test_a_watched_video_pays_thirty_and_starts_the_level(self):
        game = self.play("fill=1,load=0.2,video=2,seed=1", vit=2)
        start = self.ask_for_stamina()
        skip = self.overlay_control("Video/btnSkip", start)
        self.assertGreater(skip[1], 0)
        self.assertFalse(any("Video/btnClose at" in line for line in game.lines[start:]),
                         "the close button is not live during the countdown")
        x, y = self.overlay_control("Video/btnClose", start, timeout=10)
        game.click(x, y)
        game.wait_state("Play")
        game.wait(lambda: self.stamina() == 29, "30 stamina for the video, less the start's 3")
        self.assertEqual(game.level, 0)

    def test_a_video_closed_early_grants_nothing(self):
        game = self.play("fill=1,load=0.2,video=30,seed=2", vit=2)
        start = self.ask_for_stamina()
        x, y = self.overlay_control("Video/btnSkip", start)
        game.click(x, y)
        game.wait_line(r"ADManager: type=VIDEO,adName=get_vit,state=Close", start=start)
        game.settle(1.5)
        self.assertEqual(self.stamina(), 2, "no reward for a skipped video")
        self.assertNotEqual(game.state, "Play")

    def test_networks_that_never_fill_answer_no_ad_and_grant_nothing(self):
        game = self.play("fill=0,load=0.2", vit=2)
        start = self.ask_for_stamina()
        game.wait_line(r"ADManager: type=VIDEO,adName=get_vit,state=NoAD", start=start)
        game.settle(1.0)
        self.assertFalse(any("AdOverlay: control" in line for line in game.lines[start:]), "no video shows")
        self.assertEqual(self.stamina(), 2)
        self.assertNotEqual(game.state, "Play")

    def test_a_crash_revives_for_a_video(self):
        game = self.play("fill=1,load=0.2,video=2,seed=3", extra_args=("--record-level", str(CRASH_LEVEL)))
        game.tap("btnStart")
        game.wait_state("Play")
        game.wait_control("mask")
        decline = lambda: game.decline_offer()  # noqa: E731
        game.kick_until_window(CONTINUE, beat=CRASH_BEAT, while_paused=decline)
        game.tap("btnRevive")  # the level's free revive
        game.wait_state("Play")
        game.settle(1.0)
        game.kick_until_window(CONTINUE, beat=CRASH_BEAT, while_paused=decline)
        start = len(game.lines)
        game.tap("btnContinue")
        x, y = self.overlay_control("Video/btnClose", start, timeout=15)
        game.click(x, y)
        game.wait_state("Play")
        game.wait(lambda: CONTINUE not in game.windows, "the continue screen to close")

    def test_the_triple_jump_pickup_pays_three_kicks_in_the_air_for_sixty_seconds(self):
        with open(SOLUTIONS, encoding="utf-8") as file:
            taps = json.load(file)["levels"][str(PICKUP_LEVEL)]["taps"][:PROOF_TAPS_TO_TAKE_OFF]
        game = self.play("fill=1,load=0.2,video=2,seed=4", extra_args=("--record-level", str(PICKUP_LEVEL)))
        game.tap("btnStart")
        game.wait_state("Play")
        self.assertEqual(game.level, PICKUP_LEVEL)
        game.wait_control("mask")
        game.wait(lambda: game.built_game_time is not None, "the level to be built")
        self.assertEqual(self.flip_limit(), 2, "two kicks in the air before the pickup")
        game.play_taps(taps, game.built_game_time - HEADLESS_BUILD_SECONDS)
        game.wait(lambda: game.landings, "the proof's first kick to land on the take-off")

        # A kick, then a second one on its way up: the bottle flies through the pickup and its offer pauses play.
        game.key("space")
        game.wait(lambda: len(game.kicks) > PROOF_TAPS_TO_TAKE_OFF, "the kick from the take-off")
        game.key_at_game_time("space", game.kicks[-1] + SECOND_KICK_AFTER,
                              until=lambda: game.state != "Play")
        game.wait_control("btnOK")
        self.assertEqual(game.state, "Pause", "the pickup's offer pauses the level")
        self.assertEqual(self.flip_limit(), 2, "nothing is granted before the video")
        start = len(game.lines)
        game.tap("btnOK")
        x, y = self.overlay_control("Video/btnClose", start, timeout=15)
        game.click(x, y)
        game.wait(lambda: self.flip_limit() == 3, "three kicks in the air for the video")
        granted = game.game_time()

        # Play goes on after its short countdown, the bottle still in the air after two kicks: a third kick
        # flies, a fourth does not.
        game.wait_state("Play", timeout=10)
        kicks = len(game.kicks)
        game.key("space")
        game.wait(lambda: len(game.kicks) > kicks, "a third kick in the air")
        self.assertEqual(self.kick_counts()[-1], 3, "the third kick of one flight")
        game.key("space")
        game.settle(0.5)
        self.assertNotIn(4, self.kick_counts(), "no fourth kick in the air")

        # The reward runs out after its 60 s of game time.
        game.wait(lambda: self.flip_limit() == 2, "the reward to run out", timeout=90)
        ran = game.game_time() - granted
        self.assertGreater(ran, 59.0, "the reward lasts 60 s of game time")
        self.assertLess(ran, 61.5, "the reward lasts 60 s of game time")


if __name__ == "__main__":
    run_tests()
