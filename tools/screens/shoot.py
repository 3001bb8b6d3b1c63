"""Takes the screenshots in docs/screens/ from the real window at 540×960: the menu with a playing
cross-promotion GIF, the level screen with the bottle in flight over a test banner, a landing, a crash,
the continue screen, the ad-loading screen, the test video overlay and a win, in Simplified Chinese and in
English. Run it through scripts/screens.sh (which builds first)."""

import argparse
import contextlib
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "apps", "upright"))
from uprightwindow import CRASH_BEAT, CRASH_LEVEL, Display, GameError, Upright  # noqa: E402

LANGUAGES = {"zh-Hans": "zh_CN.UTF-8", "en": "en_US.UTF-8"}
CONTINUE = "UIFreeContinueReward_Window"
SOLUTIONS = os.path.join(os.path.dirname(__file__), "..", "verifier", "solutions.json")
# Solutions count from the level's start; the window's level stands built one headless frame later.
HEADLESS_BUILD_SECONDS = 1 / 60


def serve_promo():
    """The cross-promotion list and its GIFs (tools/ads/make_promo_gifs.py) on a loopback server."""
    folder = tempfile.mkdtemp(prefix="upright-promo-")
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "..", "ads", "make_promo_gifs.py"),
                    "--out", folder, "--base-url", base], check=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, base


@contextlib.contextmanager
def session(build_dir, language, what, extra_args=()):
    """The game in a display of its own over fresh saved state, quit afterwards; a step it cannot do ends
    the run with a line naming WHAT."""
    display = Display()
    data = tempfile.TemporaryDirectory(prefix="upright-shots-")
    try:
        game = Upright(build_dir, display, data.name, language, extra_args=extra_args)
        try:
            yield game
        finally:
            game.quit()
    except GameError as error:
        sys.exit(f"screens: {what}: {error}")
    finally:
        display.close()
        data.cleanup()


def shoot(build_dir, out_dir, tag, language, gif_url):
    # Every ad fills; a video loads for 2 s (long enough to picture the loading screen) and counts 4 s down.
    # The first level forgives wild kicks, so this plays a level that crashes on them.
    args = ("--ads", "watched", "--ad-seconds", "4", "--ad-sim", "load=2,seed=1", "--gif-url", gif_url,
            "--record-level", str(CRASH_LEVEL))
    with session(build_dir, language, tag, extra_args=args) as game:
        game.wait_control("btnStart")
        game.wait_line(r"network gif data", timeout=10)
        game.settle(3.0)  # the map's focus markers land, the GIF plays
        game.shot(os.path.join(out_dir, f"menu-{tag}.png"))

        game.tap("btnStart")
        game.wait_control("mask")
        game.settle(1.0)
        game.key("space")
        game.settle(2.0)  # slow motion after a beginner's first kick
        game.shot(os.path.join(out_dir, f"hud-flight-{tag}.png"))

        # The level's free revive goes first; the second crash offers a video to continue. The crash is
        # pictured as the bottle meets the floor, with the camera shaking.
        game.kick_until_window(CONTINUE, beat=CRASH_BEAT, while_paused=game.decline_offer)
        game.tap("btnRevive")
        game.wait_state("Play")
        game.settle(1.0)
        start = len(game.lines)
        game.kick_until_window(CONTINUE, beat=CRASH_BEAT, while_paused=game.decline_offer)
        game.wait_line(r"journal: .* state GameOver", start=start)
        game.shot(os.path.join(out_dir, f"crash-{tag}.png"))
        game.wait_control("btnContinue")
        game.settle(1.0)
        game.shot(os.path.join(out_dir, f"continue-{tag}.png"))

        asked = len(game.lines)
        game.tap("btnContinue")
        game.wait_window("UIAdLoading_Window")
        game.settle(1.2)
        game.shot(os.path.join(out_dir, f"ad-loading-{tag}.png"))

        game.wait_line(r"AdOverlay: control Video/btnSkip at", start=asked, timeout=10)
        game.settle(1.0)
        game.shot(os.path.join(out_dir, f"ad-video-{tag}.png"))


def shoot_win(build_dir, out_dir, tag, language):
    """Plays the first level's stored solution: a landing after a double flip (dust, squash, sparks), then
    the win with its confetti carried over the menu."""
    with open(SOLUTIONS, encoding="utf-8") as file:
        taps = json.load(file)["levels"]["0"]["taps"]
    landing = os.path.join(out_dir, f"landing-{tag}.png")
    shot = []

    def after_kick(index):
        # The first double kick with time to spare before the next tap: pictured as it lands, while the
        # dust, the squash and the sparks show.
        double = 0 < index < len(taps) - 1 and taps[index] - taps[index - 1] < 0.8
        if double and taps[index + 1] - taps[index] > 1.0 and not shot:
            before = len(game.landings)
            game.wait(lambda: len(game.landings) > before or game.state != "Play", "the double kick to land",
                      timeout=5)
            if game.state == "Play":
                game.shot(landing)
                shot.append(landing)

    with session(build_dir, language, tag) as game:
        game.tap("btnStart")
        game.wait_control("mask")
        game.wait(lambda: game.built_game_time is not None, "the level to be built")
        game.play_taps(taps, game.built_game_time - HEADLESS_BUILD_SECONDS, while_paused=game.decline_offer,
                       after_kick=after_kick)
        game.wait_state("Win", timeout=20)
        game.wait_window("UIMenu_Window")
        game.settle(0.3)
        game.shot(os.path.join(out_dir, f"win-{tag}.png"))


# Record levels whose positions are pictured with their people: the park at position 2 opens onto the
# sidewalk and the sea, position 7 starts on a street between shops; walkers pass behind both, their
# bubbles over the park's hedge and the street's railing.
POSITIONS = {2: 40, 7: 150}


def shoot_positions(build_dir, out_dir, tag, language):
    """The level screen before the first kick at later positions, with the walkers out and a bubble up."""
    for pos, level in POSITIONS.items():
        with session(build_dir, language, f"{tag}: position {pos}", ("--record-level", str(level))) as game:
            game.wait_control("btnStart")
            game.settle(2.0)
            game.shot(os.path.join(out_dir, f"menu-pos{pos}-{tag}.png"))
            game.tap("btnStart")
            game.settle(1.0)
            game.decline_offer()  # later levels first offer extra revives for a video
            game.wait_control("mask")
            game.settle(5.0)  # the walkers spawn 1.6 s apart and set off
            game.shot(os.path.join(out_dir, f"level-pos{pos}-{tag}.png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build-dir", default="build")
    parser.add_argument("--out", default="docs/screens")
    parser.add_argument("--only", choices=("positions",), help="take only these pictures")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if args.only == "positions":
        for tag, language in LANGUAGES.items():
            shoot_positions(args.build_dir, args.out, tag, language)
        return
    server, gif_url = serve_promo()
    try:
        for tag, language in LANGUAGES.items():
            shoot_positions(args.build_dir, args.out, tag, language)
            shoot(args.build_dir, args.out, tag, language, gif_url)
            shoot_win(args.build_dir, args.out, tag, language)
            print(f"screens: {tag} done")
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
