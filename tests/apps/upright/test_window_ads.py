"""Rewarded videos in the real window, through X input only: the simulated ad networks of the desktop host
show a video as an overlay whose close button is live only after its countdown; closing it then pays the
reward, skipping it pays nothing, and networks that never fill answer "no ad"."""

import os
import re
import sqlite3
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from uprightwindow import Display, Upright, run_tests  # noqa: E402
import uprightwindow  # noqa: E402

CONTINUE = "UIFreeContinueReward_Window"
STAMINA = re.compile(r"journal: [0-9.]+ stamina (\d+)$")
OVERLAY = r"AdOverlay: control (\S+) at (-?\d+) (-?\d+)"


def store_stamina(data_dir, vit):
    """A saved state with little stamina, stamped now so it does not grow back at start."""
    os.makedirs(data_dir, exist_ok=True)
    with sqlite3.connect(os.path.join(data_dir, "prefs.sqlite3")) as db:
        db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)")
        db.execute("INSERT OR REPLACE INTO prefs VALUES ('VIT_DATA_KEY', ?)", (vit,))
        db.execute("INSERT OR REPLACE INTO prefs VALUES ('CUR_TIMESTAMP_KEY', ?)", (str(int(time.time() * 1000)),))


class AdsInTheWindow(unittest.TestCase):
    def play(self, ad_sim, vit=None):
        self.display = Display()
        self.addCleanup(self.display.close)
        data = tempfile.TemporaryDirectory(prefix="upright-data-")
        self.addCleanup(data.cleanup)
        if vit is not None:
            store_stamina(data.name, vit)
        self.game = Upright(uprightwindow.BUILD_DIR, self.display, data.name, extra_args=("--ad-sim", ad_sim))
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
        game = self.play("fill=1,load=0.2,video=2,seed=3")
        game.tap("btnStart")
        game.wait_state("Play")
        game.wait_control("mask")
        decline = lambda: game.decline_offer()  # noqa: E731
        game.kick_until_window(CONTINUE, while_paused=decline)
        game.tap("btnRevive")  # the level's free revive
        game.wait_state("Play")
        game.settle(1.0)
        game.kick_until_window(CONTINUE, while_paused=decline)
        start = len(game.lines)
        game.tap("btnContinue")
        x, y = self.overlay_control("Video/btnClose", start, timeout=15)
        game.click(x, y)
        game.wait_state("Play")
        game.wait(lambda: CONTINUE not in game.windows, "the continue screen to close")


if __name__ == "__main__":
    run_tests()
