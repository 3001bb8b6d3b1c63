"""Drives the real `upright` window from outside, as a player does: its own Xvfb display, real X input
through xdotool (pointer clicks and keys), and the game's state read back from the journal in its log
file and from pictures of the window. Nothing here calls into the game."""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

WIDTH, HEIGHT = 540, 960
JOURNAL = re.compile(r"^\[info\] journal: (?P<time>[0-9.]+) (?P<text>.*)$")
CONTROL = re.compile(r"^control (?P<name>\S+) at (?P<x>-?\d+) (?P<y>-?\d+)$")
GONE = re.compile(r"^control (?P<name>\S+) gone$")
WINDOW = re.compile(r"^window (?P<name>\S+) (?P<state>shown|hidden)$")
STATE = re.compile(r"^state (?P<state>\S+) level (?P<level>-?\d+) record (?P<record>\d+) at game time (?P<game>[0-9.]+)$")
CLOCK = re.compile(r"^clock game (?P<game>[0-9.]+) scale (?P<scale>[0-9.e+-]+) frame (?P<frame>[0-9.]+)$")
BUILT = re.compile(r"^level built at game time (?P<game>[0-9.]+)$")
KICK = re.compile(r"^kick (?P<count>\d+) at game time (?P<game>[0-9.]+)$")
LAND = re.compile(r"^land after (?P<kicks>\d+) kicks at game time (?P<game>[0-9.]+)$")


# The build folder the programs come from; run_tests() takes it from --build-dir.
BUILD_DIR = "build"


def program(name):
    return os.path.join(BUILD_DIR, name)


def run_tests():
    """The test files' main: --build-dir names the build, the rest goes to unittest."""
    global BUILD_DIR
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", default=BUILD_DIR)
    options, rest = parser.parse_known_args()
    BUILD_DIR = options.build_dir
    unittest.main(module="__main__", argv=[sys.argv[0], *rest])


class GameError(AssertionError):
    pass


class Display:
    """A private Xvfb server, so parallel tests never share one pointer."""

    def __init__(self, width=WIDTH, height=HEIGHT):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise GameError("Xvfb did not start")
                number += chunk
        self.name = ":" + number.decode().strip()

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Upright:
    """One run of the game in a window on a display, with its own saved-state folder."""

    def __init__(self, build_dir, display, data_dir, language="en_US.UTF-8", extra_args=()):
        self.display = display
        self.work = tempfile.mkdtemp(prefix="upright-window-")
        self.log_path = os.path.join(self.work, "upright.log")
        # What the game says outside its log (a display it cannot reach, a sanitizer's report).
        self.stderr_path = os.path.join(self.work, "stderr.txt")
        self.shot_dir = os.path.join(self.work, "shots")
        env = dict(os.environ, DISPLAY=display.name, LANG=language, LC_ALL=language, LC_MESSAGES=language,
                   UPRIGHT_NULL_AUDIO="1")
        env.pop("WAYLAND_DISPLAY", None)
        with open(self.stderr_path, "wb") as stderr:
            self.process = subprocess.Popen(
                [os.path.join(build_dir, "upright"), "--journal", "--log-file", self.log_path, "--data-dir", data_dir,
                 "--shot-dir", self.shot_dir, *extra_args],
                env=env, stdout=subprocess.DEVNULL, stderr=stderr)
        self.lines = []
        self.controls = {}
        self.windows = set()
        self.state = None
        self.level = None
        self.record = None
        self.state_game_time = None
        self.built_game_time = None
        self.kicks = []  # game times of the kicks the bottle took
        self.landings = []  # (game time, kicks of the flight) of each landing
        # The game's clock as last told: (its real seconds, game seconds, time scale), and the smallest gap
        # seen between our clock and its real seconds (lines reach us a little after they are written).
        self.clock = None
        self.frame_seconds = 1 / 60  # real seconds of the last frame the clock line came from
        self.offset = None
        self._offset = 0
        self._shots = 0
        try:
            self.window_id = self._find_window()
        except GameError:
            self.quit()  # a game still starting when the wait ran out must not outlive the test
            raise

    # Reading the log.
    def poll(self):
        if not os.path.exists(self.log_path):
            return
        with open(self.log_path, "rb") as log:
            log.seek(self._offset)
            chunk = log.read()
        end = chunk.rfind(b"\n") + 1
        self._offset += end
        seen = time.monotonic()
        for line in chunk[:end].decode("utf-8", errors="replace").splitlines():
            self.lines.append(line)
            self._read(line, seen)

    def _read(self, line, seen):
        match = JOURNAL.match(line)
        if not match:
            return
        real = float(match.group("time"))
        self.offset = seen - real if self.offset is None else min(self.offset, seen - real)
        text = match.group("text")
        if m := CONTROL.match(text):
            self.controls[m.group("name")] = (int(m.group("x")), int(m.group("y")))
        elif m := GONE.match(text):
            self.controls.pop(m.group("name"), None)
        elif m := WINDOW.match(text):
            (self.windows.add if m.group("state") == "shown" else self.windows.discard)(m.group("name"))
        elif m := STATE.match(text):
            self.state, self.level, self.record = m.group("state"), int(m.group("level")), int(m.group("record"))
            self.state_game_time = float(m.group("game"))
        elif m := CLOCK.match(text):
            self.clock = (real, float(m.group("game")), float(m.group("scale")))
            self.frame_seconds = float(m.group("frame"))
        elif m := BUILT.match(text):
            self.built_game_time = float(m.group("game"))
        elif m := KICK.match(text):
            self.kicks.append(float(m.group("game")))
        elif m := LAND.match(text):
            self.landings.append((float(m.group("game")), int(m.group("kicks"))))

    def wait(self, condition, what, timeout=20.0):
        """Polls the log until condition() holds; fails naming what was awaited and the log's tail."""
        end = time.monotonic() + timeout
        while True:
            self.poll()
            if condition():
                return
            if self.process.poll() is not None:
                raise GameError(f"the game exited ({self.process.returncode}) while waiting for {what}\n" + self.tail())
            if time.monotonic() > end:
                raise GameError(f"no {what} within {timeout} s\n" + self.tail())
            time.sleep(0.01)

    def settle(self, seconds):
        """Lets the game run for a while (animations, physics), reading its log meanwhile."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.poll()
            time.sleep(0.01)

    def wait_line(self, pattern, timeout=20.0, start=0):
        regex = re.compile(pattern)
        found = []

        def seen():
            found[:] = [line for line in self.lines[start:] if regex.search(line)]
            return bool(found)

        self.wait(seen, f"log line /{pattern}/", timeout)
        return found[0]

    def wait_window(self, name, timeout=20.0):
        self.wait(lambda: name in self.windows, f"window {name}", timeout)

    def wait_control(self, name, timeout=20.0):
        self.wait(lambda: name in self.controls, f"control {name}", timeout)
        return self.controls[name]

    def wait_state(self, state, timeout=20.0):
        self.wait(lambda: self.state == state, f"game state {state}", timeout)

    def game_time(self):
        """The game's clock now, from its last reading and the time scale it had then."""
        real, game, scale = self.clock
        return game + (time.monotonic() - self.offset - real) * scale

    def kick_until_window(self, window, kicks=12, first=0.3, beat=2.0, while_paused=None):
        """Kicks (Space) on a slow beat of game time until the window shows, e.g. the continue screen
        after a crash. Each kick starts from standing, so no timing makes a double jump: single jumps
        alone cannot clear the first level's gaps, however late a busy machine delivers the keys."""
        start = self.game_time()
        for kick in range(kicks):
            if window in self.windows:
                return
            self.key_at_game_time("space", start + first + beat * kick, while_paused=while_paused,
                                  until=lambda: window in self.windows)
        self.wait_window(window, timeout=10)

    def key_at_game_time(self, name, target, lead=0.015, while_paused=None, until=None):
        """Presses a key so that the game sees it on the first frame at or after the game time target.
        lead (real seconds) covers the key's way in: xdotool starting, the X server, the next frame.
        Gives up without pressing once until() holds."""
        while True:
            self.poll()
            scale = self.clock[2]
            # Real seconds to go at the current scale; a pause (scale 0) waits for play to go on.
            left = (target - self.game_time()) / scale if scale > 0 else 1.0
            if until is not None and until():
                return
            if left <= lead:
                break
            if scale <= 0 and while_paused is not None:
                while_paused()
            time.sleep(0.01 if left > lead + 0.03 else 0.0005)
            if self.process.poll() is not None:
                raise GameError("the game exited while waiting to kick\n" + self.tail())
        self.key(name)

    def play_taps(self, taps, origin, while_paused=None, after_kick=None):
        """Kicks (Space) at each tap's game time from origin, until the level ends. The bottle stands still
        until the first kick, so play counts from where that kick landed; a key waits for the next frame,
        so each aims half a frame early plus the key's own way in (xdotool, X), learnt from how late each
        kick landed. after_kick(index) runs once each kick is seen. Returns the timing errors."""
        latency = 0.01
        errors = []
        for index, tap in enumerate(taps):
            target = origin + tap
            scale = self.clock[2]
            before = len(self.kicks)
            self.key_at_game_time("space", target, lead=latency + self.frame_seconds / 2, while_paused=while_paused)
            self.wait(lambda: len(self.kicks) > before or self.state != "Play", f"kick {index + 1} to land")
            if self.state != "Play":
                break
            landed = self.kicks[-1]
            if index == 0:
                origin = landed - tap
            else:
                errors.append(landed - target)
                latency = max(0.0, latency + 0.5 * (landed - target) / max(scale, 0.05))
            if after_kick is not None:
                after_kick(index)
        return origin, errors

    def stderr_tail(self, count=20):
        with open(self.stderr_path, "rb") as f:
            return "\n".join(f.read().decode("utf-8", errors="replace").splitlines()[-count:])

    def tail(self, count=40):
        """The last lines of the log, without the clock's ticks."""
        return "\n".join([line for line in self.lines if " clock game " not in line][-count:])

    # Real input.
    def _find_window(self):
        end = time.monotonic() + 30
        while time.monotonic() < end:
            if self.process.poll() is not None:
                self.poll()
                raise GameError(f"the game exited ({self.process.returncode}) before its window showed on "
                                f"{self.display.name}\n" + self.tail() + "\nstderr:\n" + self.stderr_tail())
            found = self._xdotool("search", "--onlyvisible", "--pid", str(self.process.pid), check=False)
            ids = found.split()
            if ids:
                self._xdotool("mousemove", "--window", ids[0], str(WIDTH // 2), str(HEIGHT // 2))
                self._xdotool("windowfocus", "--sync", ids[0], check=False)
                return ids[0]
            time.sleep(0.05)
        raise GameError("the game's window did not show within 30 s")

    def _xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.display.name),
                                capture_output=True, text=True, timeout=10)
        if check and result.returncode != 0:
            raise GameError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def click(self, x, y):
        self._xdotool("mousemove", "--window", self.window_id, str(x), str(y))
        self._xdotool("click", "1")

    def tap(self, name, timeout=20.0):
        """Clicks the control where the journal last placed it, once it is there."""
        x, y = self.wait_control(name, timeout)
        self.click(x, y)

    def decline_offer(self):
        """A pickup's reward offer pauses the game behind a prompt; Cancel declines it, as the level
        proofs do."""
        if "btnCancel" in self.controls:
            self.tap("btnCancel")

    def key(self, name):
        self._xdotool("key", name)

    def shot(self, path):
        """Saves the window's next frame as a PNG at path."""
        self._shots += 1
        start = len(self.lines)
        self.process.send_signal(signal.SIGUSR1)
        line = self.wait_line(r"upright: shot saved ", start=start)
        shutil.copyfile(line.split("upright: shot saved ", 1)[1], path)

    def quit(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.poll()
        shutil.rmtree(self.work, ignore_errors=True)


# The first level teaches the single kick and forgives a wild beat; two living rooms do not: kicks this far
# apart make a double kick that overshoots the next top, from the spawn and from the save point after it.
CRASH_LEVEL = 4
CRASH_BEAT = 0.3


class WindowTestCase(unittest.TestCase):
    """Each test plays one game in a window on its own display, from a fresh saved state, started with the
    class's GAME_ARGS."""

    GAME_ARGS = ()

    def setUp(self):
        # Cleanups run even when setUp fails (a game that never showed its window), unlike tearDown.
        self.display = Display()
        self.addCleanup(self.display.close)
        self.data = tempfile.TemporaryDirectory(prefix="upright-data-")
        self.addCleanup(self.data.cleanup)
        self.game = Upright(BUILD_DIR, self.display, self.data.name, extra_args=self.GAME_ARGS)
        self.addCleanup(self.game.quit)
