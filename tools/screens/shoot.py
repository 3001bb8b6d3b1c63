"""Takes the screenshots in docs/screens/ from the real window at 540×960: the menu, the level screen
with the bottle in flight, the continue screen and the ad-loading screen, in Simplified Chinese and in
English. Run it through scripts/screens.sh (which builds first)."""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "apps", "upright"))
from uprightwindow import Display, GameError, Upright  # noqa: E402

LANGUAGES = {"zh-Hans": "zh_CN.UTF-8", "en": "en_US.UTF-8"}
CONTINUE = "UIFreeContinueReward_Window"


def shoot(build_dir, out_dir, tag, language):
    display = Display()
    data = tempfile.TemporaryDirectory(prefix="upright-shots-")
    # Watched videos play for 4 s: long enough to picture the loading screen.
    game = Upright(build_dir, display, data.name, language, extra_args=("--ads", "watched", "--ad-seconds", "4"))
    try:
        game.wait_control("btnStart")
        game.settle(2.5)  # the map's focus markers land
        game.shot(os.path.join(out_dir, f"menu-{tag}.png"))

        game.tap("btnStart")
        game.wait_control("mask")
        game.settle(1.0)
        game.key("space")
        game.settle(2.0)  # slow motion after a beginner's first kick
        game.shot(os.path.join(out_dir, f"hud-flight-{tag}.png"))

        # The level's free revive goes first; the second crash offers a video to continue.
        game.kick_until_window(CONTINUE, while_paused=game.decline_offer)
        game.tap("btnRevive")
        game.wait_state("Play")
        game.settle(1.0)
        game.kick_until_window(CONTINUE, while_paused=game.decline_offer)
        game.wait_control("btnContinue")
        game.settle(1.0)
        game.shot(os.path.join(out_dir, f"continue-{tag}.png"))

        game.tap("btnContinue")
        game.wait_window("UIAdLoading_Window")
        game.settle(1.5)
        game.shot(os.path.join(out_dir, f"ad-loading-{tag}.png"))
    except GameError as error:
        sys.exit(f"screens: {tag}: {error}")
    finally:
        game.quit()
        display.close()
        data.cleanup()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build-dir", default="build")
    parser.add_argument("--out", default="docs/screens")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for tag, language in LANGUAGES.items():
        shoot(args.build_dir, args.out, tag, language)
        print(f"screens: {tag} done")


if __name__ == "__main__":
    main()
