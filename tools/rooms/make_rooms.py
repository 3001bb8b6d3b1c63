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
import game_rules  # noqa: E402
import world  # noqa: E402
from furniture import CATALOG  # noqa: E402
from parts import PALETTE, material_json, write_json  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join("assets", "Resources")
TABLES = os.path.join("assets", "StreamingAssets", "Table")
PLANS = os.path.join("tools", "rooms", "plans.json")

LEVELS = 200
# Levels whose room chain the game's own physics refused (upright-sim --verify found no taps a person can hit)
# and how many times each was drawn again: {"level": count}. Only these levels change when one is added.
with open(os.path.join(HERE, "redrawn_levels.json"), encoding="utf-8") as _file:
    REDRAWN = json.load(_file)
# How far in from each end of a top a bottle standing there must still be able to go on.
STAND_MARGIN = 0.25

# Room name -> (theme, tier, target length). The first of each theme keeps the plain name.
ROSTER = []
for theme in ("Living", "Kitchen", "Bedroom", "Office", "Garage", "Bathroom", "Shop", "Cafe", "Street", "Park"):
    for tier in (1, 2, 3):
        ROSTER.append((f"Room_{theme}" + ("" if tier == 1 else str(tier)), theme, tier, 11.0 + 2.0 * tier))
ROSTER += [("Room_Laundry", "Bathroom", 2, 14.0), ("Room_Market", "Shop", 3, 17.0),
           ("Room_Playground", "Park", 2, 15.0), ("Room_Diner", "Cafe", 1, 13.0)]


def make_rooms():
    made = {}
    for i, (name, theme, tier, length) in enumerate(ROSTER):
        for attempt in range(400):
            room = rooms.build(name, theme, tier, seed=f"{name}/{attempt}", target_len=length)
            if room is None:
                continue
            if i % 3 == 1:
                add_pickup(room)
            if prove_room(room):
                made[name] = room
                break
        else:
            raise SystemExit(f"no playable layout for {name}")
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
    return kick.search(solids, launch, sx)


def stand_starts(room):
    """Where on each piece's top a bottle may come to stand: the left end, the middle and the right end. A
    kick in play lands a little off its plan, and the room before decides where on the entry it arrives."""
    starts = []
    for piece in room.pieces:
        lx0, lx1, top = rooms.landing_solid(CATALOG[piece.furniture])
        starts += [(piece.x + x, top) for x in (lx0 + STAND_MARGIN, (lx0 + lx1) / 2, lx1 - STAND_MARGIN)]
    return starts


def prove_room(room):
    """A room on its own, ended by its finish and, separately, followed by an empty room's plinth; played
    from anywhere on any of its tops as well as from its spawn point, so it has no dead spot."""
    empty = special_room("Room_Empty")
    if not plan_level([room], empty, special_room("Room_Finish")).won:
        return False
    for start in stand_starts(room):
        moved = rooms.Room(room.name, room.theme, room.tier, room.length, room.pieces, start, room.saves,
                           room.finish, room.pickup)
        if not plan_level([moved], empty, special_room("Room_Finish")).won:
            return False
    probe = rooms.Room("probe", room.theme, 1, room.length, room.pieces, room.spawn, room.saves, None,
                       room.pickup)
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


def tier_weights(level):
    if level < 10:
        return {1: 1}
    if level < 40:
        return {1: 3, 2: 1}
    if level < 80:
        return {1: 2, 2: 3, 3: 1}
    if level < 140:
        return {1: 1, 2: 3, 3: 2}
    return {2: 2, 3: 3}


def pick_rooms(rng, made, level, boss):
    by_tier = {}
    for name, room in made.items():
        by_tier.setdefault(room.tier, []).append(name)
    if boss:
        # Eight rooms at most: a nine-room boss (~85 kicks) outlasts both a player's patience and the search.
        count = min(8, 6 + level // 60)
        weights = {1: 1, 2: 2, 3: 3 if level > 40 else 1}
    else:
        count = min(6, 2 + level // 30)
        weights = tier_weights(level)
    chain = []
    for _ in range(count):
        for _ in range(50):
            tier = rng.choices(list(weights), list(weights.values()))[0]
            name = rng.choice(by_tier[tier])
            themes = [made[c].theme.name for c in chain[-2:]]
            if name not in chain[-3:] and made[name].theme.name not in themes:
                break
        chain.append(name)
    return chain


def make_levels(made):
    empty, finish_room = special_room("Room_Empty"), special_room("Room_Finish")
    levels = []
    for level in range(LEVELS):
        boss = game_rules.is_boss(level)
        pos = game_rules.level_pos(level)
        redraws = REDRAWN.get(str(level), 0)
        rng = random.Random(1000 + level if redraws == 0 else f"{1000 + level}/{redraws}")
        for attempt in range(80):
            names = ["Room_Living", "Room_Kitchen"] if level == 0 else pick_rooms(rng, made, level, boss)
            chain = [made[n] for n in names]
            plan = plan_level(chain, empty, finish_room)
            if plan.won:
                break
        else:
            raise SystemExit(f"level {level}: no provable room chain")
        length = sum(r.length for r in chain)
        levels.append({"level": level, "rooms": names, "pos": pos, "length": round(length, 1),
                       "taps": kick.tap_times(plan), "kicks": sum(m.taps for m, _, _ in plan.moves),
                       "doubles": sum(1 for m, _, _ in plan.moves if m.second >= 0)})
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
    longest = max(lv["length"] for lv in levels) + 10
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
