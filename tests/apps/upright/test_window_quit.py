"""The window takes real keys and clicks: Escape asks whether to quit, Cancel keeps playing, a second
Escape and OK end the program cleanly."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from uprightwindow import WindowTestCase, run_tests  # noqa: E402



class QuitPromptTest(WindowTestCase):
    def test_escape_asks_and_ok_quits(self):
        game = self.game
        game.wait_line(r"GameStart: boot done")
        game.key("Escape")
        game.wait(lambda: "btnOK" in game.controls and "btnCancel" in game.controls, "the quit prompt")
        game.tap("btnCancel")
        game.wait_line(r"journal: \S+ prompts 0")
        self.assertIsNone(game.process.poll(), "Cancel keeps the game running")

        game.key("Escape")
        game.wait_line(r"journal: \S+ prompts 1", start=len(game.lines))
        game.tap("btnOK")
        self.assertEqual(game.process.wait(timeout=20), 0, "OK quits with status 0\n" + game.tail())
        game.poll()
        self.assertTrue(any("GameStart: application exit" in line for line in game.lines),
                        "the managers are told the application exits")


if __name__ == "__main__":
    run_tests()
