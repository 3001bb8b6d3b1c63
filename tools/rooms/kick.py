"""The bottle's flight in the side plane, step for step as the game moves it, and a search for tap plans.

Units are world units and seconds. A level is a list of solid boxes in the bottle's plane (x, y ranges); the
floor is y = 0 and loses. The bottle is kicked with a fixed velocity, falls under its own gravity, turns one
scripted flip (two after a kick in the air) and lands when its bottom meets a top face once the flip is done.
A third kick in the air needs the triple-jump pickup, taken on the way.
"""

import math
from dataclasses import dataclass, field

from game_rules import BOTTLE

KICK_VX, KICK_VY = BOTTLE["m_KickPower"][0], BOTTLE["m_KickPower"][1]
GRAVITY = BOTTLE["gravity"]
STEP = 0.02
FLIP_TIME = abs(KICK_VY / GRAVITY) * BOTTLE["overshootTimeKoeff"]
# Physics steps until the flip's rotation reaches upright: the step's progress uses the timer before it grows.
FLIP_STEPS = math.ceil(FLIP_TIME / STEP - 1e-9) + 1
# A landing this soon after the flip is already upright: it stays so through small timing shifts.
LAND_SLACK_STEPS = 1
KICK_GUARD_STEPS = 3
SKIN = 0.01

# The bottle's collider, its origin at the centre.
BOTTLE_HALF_W = BOTTLE["size"][0] / 2
BOTTLE_HALF_H = BOTTLE["size"][1] / 2

# A person's tap is off by up to 40 ms either way: two physics steps.
TAP_SLACK_STEPS = 2
# The bottle's centre stays this far inside a top it lands on.
EDGE_MARGIN = 0.1
MAX_FLIGHT_STEPS = 160
# Units a car carries the bottle per second, for the wait after a ride.
CAR_SPEED = 2.0
# A garbage can knocked on with the bottle in it (an open bin, 1 unit in 0.35 s): the bin's walls throw the
# bottle about and it stands again near the middle of the bin, a little behind it (-0.12 to +0.09 in the
# game, whatever the landing), within 2 s of landing. Where it lands in the bin no longer matters then, and it
# starts its next kick no further than KNOCK_SPREAD from that rest, however off the kicks before were.
KNOCK_REST = -0.04
KNOCK_SPREAD = 0.08
KNOCK_SECONDS = 2.0


@dataclass(frozen=True)
class Solid:
    x0: float
    x1: float
    y0: float
    y1: float
    # "solid" lands, "finish" wins when touched, "avoid" is a pickup or a flame to keep clear of, "pickup" the
    # triple-jump pickup a flight takes (a third kick in the air from then on), "launch" a
    # top that kicks the bottle on again when it lands there, "push" the reach of a fan's wind (power at x0,
    # fading to nothing at x1; it holds nothing up), "carry" a car's top that rides the bottle power units on
    # to the solid of the same name with "ridden" as kind, "knock" the same for the floor of a garbage can that
    # is knocked power units on with the bottle in it
    kind: str = "solid"
    name: str = ""
    power: float = 0.0

    def shifted(self, dx):
        return Solid(self.x0 + dx, self.x1 + dx, self.y0, self.y1, self.kind, self.name, self.power)


@dataclass
class Flight:
    outcome: str  # "land", "finish", "floor", "side", "tilted", "avoid", "timeout"
    solid: int = -1
    x: float = 0.0
    steps: int = 0
    path: list = field(default_factory=list)
    pickup: bool = False  # the triple-jump pickup was taken before or during the flight


def _half_extents(angle_deg):
    a = math.radians(angle_deg)
    c, s = abs(math.cos(a)), abs(math.sin(a))
    return BOTTLE_HALF_W * c + BOTTLE_HALF_H * s, BOTTLE_HALF_W * s + BOTTLE_HALF_H * c


def _over_bin(solids, wall, x):
    """Whether x is over the floor of the can that wall belongs to (the floor is lower than its walls)."""
    return any(o.kind == "knock" and o.name == wall.name and o.x0 <= x <= o.x1 and o.y1 < wall.y1 for o in solids)


def _in_bin(solids, solid):
    """Whether solid is the floor of a knocked can where it stopped."""
    s = solids[solid]
    return s.kind == "ridden" and any(o.kind == "knock" and o.name == s.name for o in solids)


def fly(solids, x, bottom, second_kick=None, launch=-1, third_kick=None, pickup=False):
    """Kicks the bottle standing with its bottom at (x, bottom); second_kick is the step count before the
    kick in the air (None for a single kick), third_kick the steps after it before a third, which only the
    pickup allows (pickup: taken before). Returns where the flight ends."""
    cx, cy = x, bottom + BOTTLE_HALF_H
    vx, vy = KICK_VX, KICK_VY
    since_kick = 0
    turn = 360.0
    start = 0.0
    near = [i for i, s in enumerate(solids) if s.x1 > x - 1.0 and s.x0 < x + 8.5 and s.kind != "push"]
    winds = [s for s in solids if s.kind == "push" and s.x1 > x - 1.0 and s.x0 < x + 8.5]
    wind = None
    prev_bottom = bottom
    third_at = None if second_kick is None or third_kick is None else second_kick + third_kick + 1
    for step in range(1, MAX_FLIGHT_STEPS):
        if (second_kick is not None and step == second_kick + 1) or (step == third_at and pickup):
            vx, vy = KICK_VX, KICK_VY
            start = (start + turn * min(1.0, since_kick * STEP / FLIP_TIME)) % 360.0
            turn = 360.0 - start + 360.0
            since_kick = 0
        progress = min(1.0, since_kick * STEP / FLIP_TIME)
        angle = start + turn * progress
        since_kick += 1
        vy -= GRAVITY * STEP
        if wind is not None:
            # The fan pushes until the bottle passes its reach, wherever the bottle is then.
            p = 1 - (cx - wind.x0) / (wind.x1 - wind.x0)
            if p < 0:
                wind = None
            else:
                vx += wind.power * p * STEP
        cx += vx * STEP
        cy += vy * STEP
        hx, hy = _half_extents(angle)
        lo_x, hi_x, lo_y, hi_y = cx - hx, cx + hx, cy - hy, cy + hy
        if lo_y <= SKIN:
            return Flight("floor", x=cx, steps=step, pickup=pickup)
        if wind is None:
            wind = next((w for w in winds if lo_x < w.x1 and hi_x > w.x0 and lo_y < w.y1), None)
        for i in near:
            s = solids[i]
            if i == launch and step <= KICK_GUARD_STEPS:
                continue
            if lo_x >= s.x1 + SKIN or hi_x <= s.x0 - SKIN or lo_y >= s.y1 + SKIN or hi_y <= s.y0 - SKIN:
                continue
            if s.kind == "pickup":
                pickup = True
                continue
            if s.kind == "finish":
                return Flight("finish", i, cx, step, pickup=pickup)
            if s.kind == "avoid":
                return Flight("avoid", i, cx, step, pickup=pickup)
            from_above = prev_bottom >= s.y1 - 0.05 and vy < 0
            if not from_above and s.kind == "knock" and vx > 0 and cx < s.x0 and _over_bin(solids, s, cx):
                # The inside of a can's front wall, slippery: the bottle slides down it into the bin.
                vx, cx = 0.0, s.x0 - SKIN - hx
                continue
            if not from_above:
                return Flight("side", i, cx, step, pickup=pickup)
            if s.kind == "ridden":
                continue  # where a car ends up: there only once it has carried the bottle there
            if s.kind == "launch":
                # Relaunched at the touch, upright or not: the launcher's kick ends its flip upright.
                if cx < s.x0 + EDGE_MARGIN or cx > s.x1 - EDGE_MARGIN:
                    return Flight("side", i, cx, step, pickup=pickup)
                return Flight("land", i, cx, step, pickup=pickup)
            if wind is not None and cx < wind.x1:
                # Still in the wind: it would push the bottle off the top.
                return Flight("side", i, cx, step, pickup=pickup)
            if since_kick < FLIP_STEPS + LAND_SLACK_STEPS:
                return Flight("tilted", i, cx, step, pickup=pickup)
            if cx < s.x0 + EDGE_MARGIN or cx > s.x1 - EDGE_MARGIN:
                return Flight("side", i, cx, step, pickup=pickup)
            return Flight("land", i, cx, step, pickup=pickup)
        prev_bottom = lo_y
    return Flight("timeout", x=cx, steps=MAX_FLIGHT_STEPS, pickup=pickup)


def rise_top(x, bottom):
    """Where the bottle's centre is at the top of a kick from rest from (x, bottom)."""
    cx, cy, vy = x, bottom + BOTTLE_HALF_H, KICK_VY
    while vy - GRAVITY * STEP > 0:
        vy -= GRAVITY * STEP
        cx += KICK_VX * STEP
        cy += vy * STEP
    return cx, cy


def distance(dy, second=None):
    """How far a kick carries the bottle to a wide top dy above its take-off, without obstacles; second is
    the step count before the kick in the air. None when it cannot land there upright."""
    solids = [Solid(-1.0, 0.2, 0.0, 5.0), Solid(1.2, 40.0, 0.0, 5.0 + dy)]
    f = fly(solids, 0.0, 5.0, second, 0)
    return f.x if f.outcome == "land" and f.solid == 1 else None


@dataclass(frozen=True)
class Move:
    second: int  # steps before the kick in the air; -1 for a single kick, RELAUNCH for a launcher's own kick
    third: int = -1  # steps after the kick in the air before a third (the pickup's); -1 for none

    @property
    def taps(self):
        return 0 if self.second == RELAUNCH else 1 if self.second < 0 else 2 if self.third < 0 else 3

    def fly(self, solids, x, bottom, launch, pickup=False):
        return fly(solids, x, bottom, None if self.second < 0 else self.second, launch,
                   None if self.third < 0 else self.third, pickup)


RELAUNCH = -2


def _variants(move):
    """The move with one tap off by up to the slack, the others kept: a later tap moved alone changes only
    the wait before it, an earlier one the wait after it too."""
    if move.second < 0:
        return [move]
    slack = range(-TAP_SLACK_STEPS, TAP_SLACK_STEPS + 1)
    if move.third < 0:
        return [Move(move.second + d) for d in slack if move.second + d >= 2]
    return ([Move(move.second + d, move.third - d) for d in slack if move.second + d >= 2 and move.third > d + 1] +
            [Move(move.second, move.third + d) for d in slack if d != 0 and move.third + d >= 2])


def ride(solids, solid, x):
    """Where a landing at x on solid leaves the bottle once a car has carried it or a can was knocked on with
    it: (solid, x)."""
    s = solids[solid]
    if s.kind not in ("carry", "knock"):
        return solid, x
    to = next(i for i, r in enumerate(solids) if r.kind == "ridden" and r.name == s.name and r.y1 == s.y1)
    if s.kind == "knock":
        return to, (solids[to].x0 + solids[to].x1) / 2 + KNOCK_REST
    return to, x + s.power


def ride_steps(s):
    """Steps from a landing on s until the bottle stands again after its ride (0 for a top that stays)."""
    if s.kind == "knock":
        return round(KNOCK_SECONDS / STEP)
    return round(s.power / CAR_SPEED / STEP) if s.kind == "carry" else 0


def try_move(solids, launch, x, move, shifts, pickup=False):
    """Flies a move from x on solid launch, with each tap off by up to the slack (one at a time) and from
    the positions earlier slack may have left the bottle at; pickup: the triple-jump pickup was taken.
    Returns (outcome, solid, x, steps, spread, pickup) when every variant ends the same way, else None.
    spread lists the landing offsets timing errors cause; None when the landing puts the bottle where it
    stands whatever the timing (a knocked can's walls)."""
    bottom = solids[launch].y1
    if (move.second == RELAUNCH) != (solids[launch].kind == "launch"):
        return None  # a launcher kicks on by itself, and only a launcher does
    if _in_bin(solids, launch):
        shifts = [max(-KNOCK_SPREAD, min(KNOCK_SPREAD, d)) for d in shifts]
    nominal = move.fly(solids, x, bottom, launch, pickup)
    if nominal.outcome not in ("land", "finish"):
        return None

    def alike(f):
        return (f.outcome == nominal.outcome and f.pickup == nominal.pickup and
                (f.outcome != "land" or f.solid == nominal.solid))

    spread = []
    longest = nominal.steps
    for variant in _variants(move):
        f = nominal if variant == move else variant.fly(solids, x, bottom, launch, pickup)
        if not alike(f):
            return None
        spread.append(f.x - nominal.x)
        longest = max(longest, f.steps)
    for d in shifts:
        if abs(d) < 1e-6:
            continue
        if not alike(move.fly(solids, x + d, bottom, launch, pickup)):
            return None
    if nominal.outcome == "land":
        landed = solids[nominal.solid]
        solid, lx = ride(solids, nominal.solid, nominal.x)
        return (nominal.outcome, solid, lx, longest + ride_steps(landed),
                None if landed.kind == "knock" else spread, nominal.pickup)
    return nominal.outcome, nominal.solid, nominal.x, longest, spread, nominal.pickup


MOVES = [Move(-1)] + [Move(k) for k in range(3, 24)]
# With the pickup: a kick in the air late in the fall (as the verifier tries them, 0.54 s to 0.84 s after the
# first), then a third.
TRIPLE_SECONDS = range(27, 43, 3)
TRIPLE_MOVES = [Move(k, j) for k in TRIPLE_SECONDS for j in range(3, 43)]
# The joint draws move every tap at once: each kick in the air adds its own offset to where the bottle goes on
# from, as steps of a random walk. A plan must hold from this many standard deviations of that walk either way,
# plus the slide of a landing the flight model does not see.
DRIFT_SIGMAS = 1.5
LANDING_SLIDE = 0.08


def drift_bounds(variance):
    d = LANDING_SLIDE + DRIFT_SIGMAS * math.sqrt(variance)
    return (-d, d)


def spread_variance(spread):
    """Variance of a landing offset drawn uniformly within the spread a move's tap slack gives."""
    half = (max(spread) - min(spread)) / 2 if spread else 0.0
    return half * half / 3


def variance_after(variance, spread):
    """The drift's variance after a landing with that spread; a landing that sets the bottle's place (None)
    starts the walk afresh."""
    return 0.0 if spread is None else variance + spread_variance(spread)


@dataclass
class Plan:
    moves: list  # (Move, landing x, steps of the longest variant)
    won: bool


def search(solids, launch, x, max_moves=200, budget=20000):
    """Depth-first search for a tap plan from x on solid launch to a finish solid, every landing proven with
    the tap slack. Prefers single kicks and landings near the middle of the top ahead."""
    failed = set()
    work = [0]

    pickups = [s for s in solids if s.kind == "pickup"]

    def rec(launch, x, variance, depth, pickup=False):
        key = (launch, round(x, 2), round(variance, 4), pickup)
        if key in failed or depth > max_moves or work[0] > budget:
            return None
        shifts = drift_bounds(variance)
        candidates = []

        def consider(moves):
            for move in moves:
                work[0] += 1
                r = try_move(solids, launch, x, move, shifts, pickup)
                if r is None:
                    continue
                outcome, solid, lx, steps, spread, took = r
                if outcome == "finish":
                    return [(move, lx, steps)]
                if lx < x + 0.5:
                    continue
                s = solids[solid]
                middle = abs(lx - (s.x0 + s.x1) / 2) / max(0.01, s.x1 - s.x0)
                candidates.append((move.taps, -s.x0, middle, move, solid, lx, steps, spread, took))
            return None

        if solids[launch].kind == "launch":
            won = consider([Move(RELAUNCH)])
        else:
            # Third kicks where the pickup lies ahead, or once it is taken where nothing less goes on.
            ahead = not pickup and any(x < p.x0 < x + 3.0 for p in pickups)
            won = consider(MOVES + (TRIPLE_MOVES if ahead else []))
            if won is None and pickup and not candidates:
                won = consider(TRIPLE_MOVES)
        if won is not None:
            return won
        # Single kicks first: a kick from rest adds no drift. Then the furthest top, near its middle.
        candidates.sort(key=lambda c: (c[0], c[1], c[2]))
        seen = set()
        for _, _, _, move, solid, lx, steps, spread, took in candidates:
            if (solid, round(lx, 1)) in seen:
                continue
            seen.add((solid, round(lx, 1)))
            rest = rec(solid, lx, variance_after(variance, spread), depth + 1, took)
            if rest is not None:
                return [(move, lx, steps)] + rest
            if len(seen) >= 3:
                break
        failed.add(key)
        return None

    found = rec(launch, x, 0.0, 0)
    return Plan(found or [], found is not None)


def tap_times(plan, first=0.5, settle=0.3):
    """Game seconds of each tap for a plan: a tap waits until the longest timing variant has landed."""
    taps = []
    t = first
    for move, _, steps in plan.moves:
        if move.taps:
            taps.append(round(t, 3))
        if move.second >= 0:
            taps.append(round(t + move.second * STEP, 3))
        if move.third >= 0:
            taps.append(round(t + (move.second + move.third) * STEP, 3))
        t += (steps + TAP_SLACK_STEPS + 1) * STEP + settle
    return taps
