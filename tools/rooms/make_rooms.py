#!/usr/bin/env python3
"""Writes the game's level content: furniture, rooms, the bottle, the finish, the pickup, the world scene,
their materials and the level tables, and proves every level has a tap plan a person can hit.

    python3 tools/rooms/make_rooms.py            # writes into assets/ and tools/rooms/plans.json
    python3 tools/rooms/make_rooms.py --check    # only lays out and proves, writes nothing
    python3 tools/rooms/make_rooms.py --out DIR  # writes the same files under DIR instead of the checkout
    python3 tools/rooms/make_rooms.py --compare  # writes into a temporary folder; fails when a file there
                                                 # differs from the committed one

The bottle's tuning comes from its template and the boss cadence from the game's Config (game_rules.py).

Every kick in a plan is checked with its taps 40 ms early and late (kick.TAP_SLACK_STEPS), so the plans are
humanly playable; upright-sim --verify proves the levels again with the game's own physics.
"""

import argparse
import dataclasses
import filecmp
import json
import os
import random
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import kick  # noqa: E402
import rooms  # noqa: E402
import shells  # noqa: E402
import bottle_and_goals as goals  # noqa: E402
import curve  # noqa: E402
import game_rules  # noqa: E402
import world  # noqa: E402
from furniture import CATALOG  # noqa: E402
from parts import PALETTE, material_json, write_json  # noqa: E402
from props import PROPS  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join("assets", "Resources")
TABLES = os.path.join("assets", "StreamingAssets", "Table")
PLANS = os.path.join("tools", "rooms", "plans.json")

LEVELS = curve.LEVELS
# Levels whose room chain the game's own physics refused (upright-sim --verify found no taps a person can hit)
# and how many times each was drawn again: {"level": count}. Only these levels change when one is added.
with open(os.path.join(HERE, "redrawn_levels.json"), encoding="utf-8") as _file:
    REDRAWN = json.load(_file)
# The street run the town keeps clear of houses in front of the rooms, at least as long as the longest level.
TOWN_RUN = 153.0
# How far in from each end of a top a bottle standing there must still be able to go on.
STAND_MARGIN = 0.25

# Room name -> (theme, tier, target length). The first of each theme keeps the plain name and is the place's
# lesson room.
ROSTER = []
for theme in ("Living", "Kitchen", "Bedroom", "Office", "Garage", "Bathroom", "Shop", "Cafe", "Street", "Park"):
    for tier in (1, 2, 3):
        ROSTER.append((f"Room_{theme}" + ("" if tier == 1 else str(tier)), theme, tier, 9.0 + 2.0 * tier))
ROSTER += [("Room_Laundry", "Bathroom", 1, 12.0), ("Room_Market", "Shop", 1, 12.0),
           ("Room_Playground", "Park", 1, 12.0), ("Room_Diner", "Cafe", 1, 11.0)]
# The furniture of a place that shares another's (the laundry has the bathroom's).
PLACE_THEME = {"Laundry": "Bathroom", "Market": "Shop", "Playground": "Park", "Diner": "Cafe"}


def theme_of(place):
    return PLACE_THEME.get(place, place)


# Rooms that only work from their own spawn point and save points (a narrow prop is hit only by a kick from an
# exact place): they open a level's chain, never follow another room.
LEAD_ONLY = set()


def widest(names):
    return sorted(names, key=lambda n: -(rooms.landing_solid(rooms.shape(n))[1] -
                                         rooms.landing_solid(rooms.shape(n))[0]))


def prop_lesson(prop, place):
    """A prop's lesson room: a wide top of its place, the prop, a wide top."""
    theme = rooms.THEMES[theme_of(place)]
    sea = place in curve.SEA_PLACES
    steps = curve.LESSON_STEPS.get(prop)
    for anywhere in (True, False):
        for attempt in range(40):
            entry = widest(theme.entries)[attempt % len(theme.entries)]
            exit_ = widest(theme.path)[(attempt // 2) % 3]
            tail = steps or [(prop, "single" if attempt < 20 else None), (exit_, "single")]
            room = rooms.lay_out(f"Room_{prop}", theme.name, [(entry, None)] + tail,
                                 seed=f"Room_{prop}/{attempt}", sea=sea, place=place)
            if room is not None and prove_room(room, anywhere):
                if not anywhere or rooms.narrow(prop):
                    LEAD_ONLY.add(room.name)
                return room
    raise SystemExit(f"no playable lesson room for {prop}")


def triple_room(name, place):
    """A room with a gap only the pickup's third kick in the air crosses: a wide top, another reached from
    rest, the gap with the pickup over it, a wide top beyond."""
    theme = rooms.THEMES[theme_of(place)]
    tops = widest(theme.path)
    for attempt in range(60):
        entry = widest(theme.entries)[attempt % len(theme.entries)]
        steps = [(entry, None), (tops[attempt // 2 % 3], "single"), (tops[attempt // 6 % 3], "triple"),
                 (tops[attempt // 18 % 3], "single")]
        room = rooms.lay_out(name, theme.name, steps, tier=2, seed=f"{name}/{attempt}",
                             sea=place in curve.SEA_PLACES, place=place)
        if room is not None and prove_room(room, anywhere=False):
            LEAD_ONLY.add(name)
            return room
    raise SystemExit(f"no playable room with a triple-jump gap for {name}")


def built(name, place, tier, length, props=(), pickup=False, needed=True):
    sea = place in curve.SEA_PLACES
    for attempt in range(400 if needed else 50):
        room = rooms.build(name, theme_of(place), tier, seed=f"{name}/{attempt}", target_len=length, props=props,
                           sea=sea, place=place)
        if room is None:
            continue
        if pickup:
            add_pickup(room)
        anywhere = attempt < 25
        if prove_room(room, anywhere):
            if not anywhere or any(rooms.narrow(p) for p in props):
                LEAD_ONLY.add(name)
            return room
    if not needed:
        print(f"left out: {name} ({', '.join(props)}) has no playable layout")
        return None
    raise SystemExit(f"no playable layout for {name}")


def make_rooms():
    made = {}
    for name, place, steps in curve.LESSONS:
        room = rooms.lay_out(name, theme_of(place), steps, place=place)
        if room is None or not prove_room(room, anywhere=False):
            raise SystemExit(f"the lesson room {name} does not lay out")
        made[name] = room
        LEAD_ONLY.add(name)
    for i, (name, theme, tier, length) in enumerate(ROSTER):
        place = name[len("Room_"):].rstrip("23")
        made[name] = built(name, place, tier, length, pickup=i % 3 == 1)
    for idea in curve.IDEAS:
        if idea[0] == "prop":
            made[curve.lesson_room(idea)] = prop_lesson(idea[1], idea[2])
    for _, name, place in curve.TRIPLE_ROOMS:
        made[name] = triple_room(name, place)
    for name, place, tier, props in curve.MIXED:
        room = built(name, place, tier, 11.0 + 2.0 * tier, props, needed=False)
        if room is not None:
            made[name] = room
    for k, (place, props) in enumerate(curve.set_pieces()):
        name = curve.set_piece_room(k)
        # All the props in some order along the room, else fewer, the latest met kept longest.
        orders = [(props[i:] + props[:i])[:n] for n in range(len(props), -1, -1) for i in range(max(1, n))]
        for order in orders:
            # The last set pieces are long: their levels earn the free revive video.
            room = built(name, place, 2, 16.0 if k < 8 else 21.0, order, needed=not order)
            if room is not None:
                made[name] = room
                break
    uses = {}
    for room in made.values():
        for prop in set(room.props):
            uses[prop] = uses.get(prop, 0) + 1
    for idea in curve.IDEAS:
        if idea[0] == "prop" and uses.get(idea[1], 0) < 3:
            print(f"{idea[1]} is in {uses.get(idea[1], 0)} rooms only")
    return made


def add_pickup(room):
    """Puts the triple-jump pickup high above a take-off: a single kick passes under it, a late second kick
    reaches it."""
    x, h = room.saves[0] if room.saves else room.spawn
    room.pickup = (x + 1.2, h + 4.1)


def chain_solids(chain):
    solids, x = [], 0.0
    for room in chain:
        solids += room.solids(x)
        x += room.length
    return solids, x


def finish_solids(x):
    w = rooms.FINISH_W
    return [kick.Solid(x - w / 2, x + w / 2, 0, goals.PLATFORM_H, "solid", "FinishPlatform"),
            kick.Solid(x - w / 2, x + w / 2, goals.PLATFORM_H, goals.PLATFORM_H + goals.FINISH_TRIGGER_H,
                       "finish", "FinishPlatform")]


def level_solids(chain, empty, finish_room):
    """The solids of a level as the builder lays it: the rooms, then the finish on the last room, or the
    trailing empty room and the finish room when the last has no place for it."""
    solids, end = chain_solids(chain)
    last_start = end - chain[-1].length
    if chain[-1].finish is not None:
        return solids + finish_solids(last_start + chain[-1].finish)
    more, _ = chain_solids([empty, finish_room])
    solids += [s.shifted(end) for s in more]
    return solids + finish_solids(end + empty.length + finish_room.finish)


def plan_level(chain, empty, finish_room):
    solids = level_solids(chain, empty, finish_room)
    sx, sy = chain[0].spawn
    launch = next(i for i, s in enumerate(solids) if s.x0 <= sx <= s.x1 and abs(s.y1 - sy) < 1e-6)
    return kick.search(solids, launch, sx, budget=20000 if len(chain) == 1 else 1500 * len(chain))


def stand_starts(room):
    """Where on each piece's top a bottle may come to stand: the left end, the middle and the right end. A
    kick in play lands a little off its plan, and the room before decides where on the entry it arrives."""
    starts = []
    for piece in room.pieces:
        if piece.furniture in PROPS and PROPS[piece.furniture].kind in ("launcher", "hazard", "push"):
            continue
        lx0, lx1, top = rooms.landing_solid(rooms.shape(piece.furniture))
        starts += [(piece.x + x, top) for x in (lx0 + STAND_MARGIN, (lx0 + lx1) / 2, lx1 - STAND_MARGIN)]
    return starts


def prove_room(room, anywhere=True):
    """A room on its own, ended by its finish and, separately, followed by an empty room's plinth; played
    from its spawn point and its save points, and (anywhere) from anywhere on any of its tops, so it has no
    dead spot wherever the room before leaves the bottle."""
    empty = special_room("Room_Empty")
    if not plan_level([room], empty, special_room("Room_Finish")).won:
        return False
    for start in stand_starts(room) if anywhere else room.saves:
        moved = dataclasses.replace(room, spawn=start)
        if not any(s.kind == "solid" and s.x0 <= start[0] <= s.x1 and abs(s.y1 - start[1]) < 1e-6
                   for s in moved.solids()):
            continue
        if not plan_level([moved], empty, special_room("Room_Finish")).won:
            return False
    probe = dataclasses.replace(room, name="probe", tier=1, finish=None)
    return plan_level([probe], empty, special_room("Room_Finish")).won


_SPECIAL = {}


def special_room(name):
    """Room_Empty: one plinth between a level's last room and the finish room. Room_Finish: a plinth, then
    the finish platform."""
    if name in _SPECIAL:
        return _SPECIAL[name]
    plinth = CATALOG["Plinth"]
    origin = rooms.ENTRY_X - plinth.x0
    spawn = (origin, plinth.top)
    right = origin + plinth.x1
    if name == "Room_Empty":
        room = rooms.Room(name, rooms.THEMES["Street"], 1, right + 0.9, [rooms.Placed("Plinth", origin)], spawn,
                          [], None)
    else:
        finish = right + 1.0 + rooms.FINISH_W / 2
        room = rooms.Room(name, rooms.THEMES["Park"], 1, finish + rooms.FINISH_W / 2 + 1.0,
                          [rooms.Placed("Plinth", origin)], spawn, [], finish)
    _SPECIAL[name] = room
    return room


def unlocked(made, level, intro):
    """The rooms a mixed level may use: those met before it, a place's harder rooms a while after the place,
    rooms with props once each of their props was met."""
    met = {room: lv for room, lv in intro.items() if lv < level}
    out = list(met)
    for name, theme, tier, _ in ROSTER:
        base = f"Room_{theme}"
        if tier > 1 and base in met and level >= met[base] + (12 if tier == 2 else 40) and level >= 25 * tier:
            out.append(name)
    for name, place, tier, props in curve.MIXED:
        if name in made and curve.place_room(place) in met and all(f"Room_{p}" in met for p in props):
            out.append(name)
    return out


def pick_rooms(rng, made, level, boss, intro, used, fewer=0):
    count = max(1, curve.chain_length(level, boss) - fewer)
    pool = unlocked(made, level, intro)
    recent = [n for n in pool if n in intro and level - intro[n] <= 12]
    fresh = [n for n in pool if n not in used]
    chain = []
    for i in range(count - (1 if boss else 0)):
        for _ in range(50):
            roll = rng.random()
            source = fresh if fresh and roll < 0.7 else recent if recent and roll < 0.85 else pool
            source = [n for n in source if i == 0 or n not in LEAD_ONLY] or [n for n in pool if n not in LEAD_ONLY]
            name = rng.choice(source)
            if name not in chain and (not chain or made[name].theme.name != made[chain[-1]].theme.name):
                break
        chain.append(name)
    if boss:
        piece = curve.set_piece_room(game_rules.boss_index(level))
        chain.insert(0, piece) if piece in LEAD_ONLY else chain.append(piece)
    return chain


TRIPLE = {level: name for level, name, _ in curve.TRIPLE_ROOMS}


def draw_level(made, level, rng, intro, alone, used):
    """A level's room chain as drawn by rng, with its plan: the first draw whose plan wins within the kick
    budget, else the room met last played again alone."""
    empty, finish_room = special_room("Room_Empty"), special_room("Room_Finish")
    boss = game_rules.is_boss(level)
    long_boss = level == curve.LONG_BOSS
    for attempt in range(160 if long_boss else 80):
        if level < curve.LESSON_LEVELS:
            names = [curve.LESSONS[level][0]]
        elif level in alone:
            names = [alone[level]]
        else:
            fewer = 0 if long_boss else attempt // (12 if boss else 30)
            names = pick_rooms(rng, made, level, boss, intro, used, fewer)
        if level in TRIPLE:
            # The first of them teaches the gap alone; the others open their chain with it.
            names = [TRIPLE[level]] + (names[1:] if level != min(TRIPLE) else [])
        chain = [made[n] for n in names]
        plan = plan_level(chain, empty, finish_room)
        kicks = sum(m.taps for m, _, _ in plan.moves)
        # The long boss level earns the free revive video.
        long_enough = not long_boss or sum(r.length for r in chain) >= game_rules.FREE_REVIVE_LENGTH
        if plan.won and (kicks <= curve.kick_budget(boss) or len(names) == 1) and long_enough:
            return names, plan, kicks
    # The room met last, played again alone: proven on its own when it was made.
    names = ([curve.set_piece_room(game_rules.boss_index(level))] if boss else
             [max((r for r, lv in intro.items() if lv < level), key=lambda r: intro[r])])
    plan = plan_level([made[n] for n in names], empty, finish_room)
    print(f"level {level}: no chain of its own proves; {names[0]} alone")
    if not plan.won:
        raise SystemExit(f"level {level}: no provable room chain")
    return names, plan, sum(m.taps for m, _, _ in plan.moves)


def make_levels(made):
    intro = curve.intro_levels()
    alone = {lv: room for room, lv in intro.items()}
    clash = [lv for lv in TRIPLE if lv in alone or lv < curve.LESSON_LEVELS or game_rules.is_boss(lv)]
    if clash:
        raise SystemExit(f"levels {clash} of curve.TRIPLE_ROOMS are lessons, first meetings or boss levels")
    used = set()
    levels = []
    for level in range(LEVELS):
        redraws = REDRAWN.get(str(level), 0)
        before = set(used)
        names, plan, kicks = draw_level(made, level, random.Random(1000 + level), intro, alone, before)
        # The rooms the first draw used count as used whatever a redraw picks, so the levels after a redrawn
        # one stay as they were.
        used.update(names)
        if redraws:
            names, plan, kicks = draw_level(made, level, random.Random(f"{1000 + level}/{redraws}"), intro, alone,
                                            before)
        chain = [made[n] for n in names]
        length = sum(r.length for r in chain)
        levels.append({"level": level, "rooms": names, "pos": game_rules.level_pos(level),
                       "length": round(length, 1), "taps": kick.tap_times(plan), "kicks": kicks,
                       "doubles": sum(1 for m, _, _ in plan.moves if m.second >= 0)})
    kept = {n for lv in levels for n in lv["rooms"]}
    for name in sorted(set(made) - kept):
        print(f"left out: {name}, no level uses it")
        del made[name]
    return levels


def write_tables(out, levels):
    level_rows = ["level,room", "int,int", "关卡编号（从0开始）,房间列表编号（RandomRoom.id）",
                  '"level number, 0 is the first level",id of the RandomRoom row that holds the level\'s rooms']
    room_rows = ["id,roomList,levelPos,roomLength", "int,string,int,float", "房间列表编号,房间模板（分号分隔）,关卡位置,关卡长度",
                 'room-list id,"room templates under Prefab/Room/, in chain order, separated by ;",'
                 '"key into Config.LevelPosConfig, 10 is the boss position",nominal length of the level']
    for lv in levels:
        level_rows.append(f"{lv['level']},{lv['level'] + 1}")
        room_rows.append(f"{lv['level'] + 1},{';'.join(lv['rooms'])},{lv['pos']},{lv['length']}")
    for name, rows in (("Level.csv", level_rows), ("RandomRoom.csv", room_rows)):
        path = os.path.join(out, TABLES, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(rows) + "\n")


def special_template(room):
    t = rooms.template(room)
    if room.name == "Room_Empty":
        t["components"][0]["canBeLastRoom"] = False
    return t


def write_all(out, made, levels):
    """Writes every generated file under out (the checkout's root, or another folder); returns their paths
    relative to out."""
    written = []

    def put(rel, data):
        write_json(os.path.join(out, rel), data)
        written.append(rel)

    for key, value in {**PALETTE, **world.PALETTE, **shells.MATERIALS}.items():
        put(os.path.join(RES, "Material", key + ".json"), material_json(value))
    for name, f in CATALOG.items():
        put(os.path.join(RES, "Prefab", "Furniture", name + ".json"), f.template())
    for name, room in made.items():
        put(os.path.join(RES, "Prefab", "Room", name + ".json"), rooms.template(room))
    for name in ("Room_Empty", "Room_Finish"):
        put(os.path.join(RES, "Prefab", "Room", name + ".json"), special_template(special_room(name)))
    put(os.path.join(RES, "Prefab", "Room", "FinishPlatform.json"), goals.finish_platform())
    put(os.path.join(RES, "Prefab", "Pickup", "TripleJump.json"), goals.triple_jump_pickup())
    put(os.path.join(RES, "Prefab", "Bottle", "Bottle1.json"), goals.bottle())
    longest = max(TOWN_RUN, max(lv["length"] for lv in levels) + 10)
    put(os.path.join(RES, "Scene", "World.json"), world.scene(longest))
    put(os.path.join(RES, "Prefab", "Environent", "Water", "MeshWaterPerformance.json"), world.water())
    write_tables(out, levels)
    written += [os.path.join(TABLES, "Level.csv"), os.path.join(TABLES, "RandomRoom.csv")]
    plans = {str(lv["level"]): {"rooms": lv["rooms"], "taps": lv["taps"]} for lv in levels}
    os.makedirs(os.path.dirname(os.path.join(out, PLANS)), exist_ok=True)
    with open(os.path.join(out, PLANS), "w", encoding="utf-8") as f:
        json.dump(plans, f, indent=0)
        f.write("\n")
    written.append(PLANS)
    return written


def compare(made, levels):
    """Generates into a temporary folder and lists the files that differ from the committed ones."""
    with tempfile.TemporaryDirectory(prefix="upright-rooms-") as out:
        written = write_all(out, made, levels)
        differ = [rel for rel in written
                  if not os.path.exists(os.path.join(ROOT, rel))
                  or not filecmp.cmp(os.path.join(out, rel), os.path.join(ROOT, rel), shallow=False)]
    for rel in differ:
        print(f"differs from what the generator writes: {rel}")
    if differ:
        print(f"{len(differ)} of {len(written)} generated files differ; run python3 tools/rooms/make_rooms.py "
              "and commit its output with the change that caused it")
        return 1
    print(f"all {len(written)} generated files match the committed ones")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="lay out and prove only; write nothing")
    parser.add_argument("--out", default=ROOT, help="folder the files are written under (default: the checkout)")
    parser.add_argument("--compare", action="store_true",
                        help="write into a temporary folder and fail when a file differs from the committed one")
    args = parser.parse_args()
    began = time.time()
    made = make_rooms()
    levels = make_levels(made)
    for name, room in made.items():
        print(f"{name:18} tier {room.tier} length {room.length:5.1f} pieces {len(room.pieces):2} "
              f"doubles {room.doubles}{' pickup' if room.pickup else ''}")
    for lv in levels[::10] + [levels[-1]]:
        print(f"level {lv['level']:3} pos {lv['pos']:2} rooms {len(lv['rooms'])} length {lv['length']:6.1f} "
              f"kicks {lv['kicks']:3} doubles {lv['doubles']:2}")
    print(f"{len(made)} rooms, {len(levels)} levels proven in {time.time() - began:.1f} s; "
          f"{sum(1 for lv in levels if lv['length'] >= 94)} levels of length >= 94")
    if args.compare:
        return compare(made, levels)
    if not args.check:
        write_all(args.out, made, levels)
    return 0


if __name__ == "__main__":
    sys.exit(main())
