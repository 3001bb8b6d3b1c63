"""Cutaway rooms of a home and a town, laid out jump by jump so that each landing is one the kick reaches.

A room runs along +x from its start point (local origin) to its end point. Its first piece (the entry) has
its left edge ENTRY_X from the start, so any room can follow any other; after its last piece comes the
tail where the finish platform stands when the room ends a level.
"""

import random
from dataclasses import dataclass, field

import kick
from furniture import CATALOG
from parts import cyl, obj
from shells import back_wall_height, shell

ENTRY_X = 0.35
TAIL = 1.6  # after the last piece: gap 0.3, the platform 1.1, then 0.2 to the end
FINISH_W = 1.1
MIN_GAP = 0.35  # floor shows between pieces


@dataclass
class Theme:
    name: str
    wall: str
    floor: str
    entries: list
    path: list
    scenery: list = field(default_factory=list)
    outdoor: bool = False
    lamp: str = "#FFD9A0"


THEMES = {
    "Kitchen": Theme("Kitchen", "Room/WallButter", "Room/FloorTile", ["KitchenCounter", "Table"],
                     ["KitchenCounter", "Stove", "Table", "Fridge", "CrateStack", "Crate"], ["Plant"]),
    "Living": Theme("Living", "Room/WallPeach", "Room/FloorWood", ["Sofa", "TVStand", "Table"],
                    ["Sofa", "Armchair", "CoffeeTable", "TVStand", "Bookshelf", "Table"], ["FloorLamp", "Plant"]),
    "Bedroom": Theme("Bedroom", "Room/WallLilac", "Room/FloorCarpet", ["Bed", "Dresser"],
                     ["Bed", "Nightstand", "Dresser", "Wardrobe", "Bookshelf"], ["FloorLamp"], lamp="#FFCFA8"),
    "Bathroom": Theme("Bathroom", "Room/WallTile", "Room/FloorChecker", ["Bathtub", "SinkCabinet"],
                      ["Bathtub", "SinkCabinet", "WashingMachine", "Crate"], ["Plant"], lamp="#F4F6FF"),
    "Office": Theme("Office", "Room/WallSky", "Room/FloorCarpet", ["Desk", "Table"],
                    ["Desk", "FilingCabinet", "Bookshelf", "Table", "CrateStack"], ["Plant"], lamp="#F8F4E8"),
    "Garage": Theme("Garage", "Room/WallGrey", "Room/FloorConcrete", ["Workbench", "CrateStack"],
                    ["Car", "Workbench", "TyreStack", "ToolCabinet", "Crate", "CrateStack"], [], lamp="#F0F4FF"),
    "Shop": Theme("Shop", "Room/WallShop", "Room/FloorTile", ["ShopCounter", "Crate"],
                  ["ShopShelf", "ShopCounter", "FridgeDisplay", "Crate", "CrateStack"], ["Plant"]),
    "Cafe": Theme("Cafe", "Room/WallCafe", "Room/FloorWood", ["BarCounter", "CafeTable"],
                  ["CafeTable", "BarCounter", "CakeDisplay", "Bench"], ["Plant", "FloorLamp"], lamp="#FFC98A"),
    "Street": Theme("Street", "Room/WallBrick", "Room/FloorPavement", ["Bench", "Planter"],
                    ["Bench", "Bin", "PostBox", "BusStop", "CarRed", "Planter"], [], outdoor=True, lamp="#FFE0A0"),
    "Park": Theme("Park", "Room/WallSage", "Room/FloorGrass", ["PicnicTable", "Bench"],
                  ["PicnicTable", "Bench", "Rock", "Hedge", "TreeStump", "Planter"], [], outdoor=True,
                  lamp="#FFE8B0"),
}


@dataclass
class Placed:
    furniture: str
    x: float  # of the piece's origin, room-local
    y: float = 0.0


@dataclass
class Room:
    name: str
    theme: Theme
    tier: int  # 1 easy, 2 medium, 3 hard
    length: float
    pieces: list
    spawn: tuple  # (x, y) where the bottle stands
    saves: list  # (x, y) in increasing x
    finish: float = None  # x of the finish platform's centre, or None
    pickup: tuple = None
    doubles: int = 0

    def solids(self, dx=0.0):
        out = []
        for p in self.pieces:
            f = CATALOG[p.furniture]
            for s in f.solids:
                out.append(kick.Solid(s[0] + p.x + dx, s[1] + p.x + dx, s[2] + p.y, s[3] + p.y, "solid",
                                      f"{self.name}/{p.furniture}"))
        if self.pickup:
            px, py = self.pickup
            out.append(kick.Solid(px - 0.4 + dx, px + 0.4 + dx, py - 0.4, py + 0.4, "avoid", self.name))
        return out


def landing_solid(f):
    s = f.landing
    return s[0], s[1], s[3]


def place_next(rng, solids, x, h, right_edge, name, move, tier):
    """Places furniture `name` so that `move` from (x, h) lands near its top's middle; None if it clashes."""
    f = CATALOG[name]
    lx0, lx1, top = landing_solid(f)
    dist = kick.distance(top - h, None if move < 0 else move)
    if dist is None:
        return None
    width = lx1 - lx0
    jitter = (width / 2 - 0.3) * (0.35 + 0.15 * tier)
    aim = x + dist + rng.uniform(-jitter, jitter) if jitter > 0 else x + dist
    origin = aim - (lx0 + lx1) / 2
    if origin + f.x0 < right_edge + MIN_GAP:
        return None
    placed = [kick.Solid(s[0] + origin, s[1] + origin, s[2], s[3]) for s in f.solids]
    trial = solids + placed
    launch = next(i for i, s in enumerate(solids) if s.x0 <= x <= s.x1 and abs(s.y1 - h) < 1e-6)
    res = kick.try_move(trial, launch, x, kick.Move(move), (-0.2, 0.2))
    if res is None or res[0] != "land" or res[1] < len(solids):
        return None
    return origin, res[2], placed


def build(name, theme_name, tier, seed, target_len):
    rng = random.Random(seed)
    theme = THEMES[theme_name]
    entry = CATALOG[rng.choice(theme.entries)]
    origin = ENTRY_X - entry.x0
    pieces = [Placed(entry.name, origin)]
    solids = [kick.Solid(s[0] + origin, s[1] + origin, s[2], s[3]) for s in entry.solids]
    lx0, lx1, top = landing_solid(entry)
    x, h = origin + lx0 + 0.45, top
    spawn = (x, h)
    stands = [(x, h)]
    right_edge = origin + entry.x1
    doubles = 0
    p_double = {1: 0.1, 2: 0.35, 3: 0.55}[tier]
    while right_edge < target_len - TAIL:
        # A long top takes a hop along it before the next piece.
        s = solids[-1] if solids else None
        top_here = max((q for q in solids if q.x0 <= x <= q.x1 and abs(q.y1 - h) < 1e-6), key=lambda q: q.x1)
        if top_here.x1 - x > kick.distance(0) + 0.45 and rng.random() < 0.7:
            x += kick.distance(0)
            stands.append((x, h))
            continue
        done = False
        for _ in range(60):
            nxt = rng.choice(theme.path)
            if nxt == pieces[-1].furniture and rng.random() < 0.7:
                continue
            move = -1
            if rng.random() < p_double:
                move = rng.randint(4, 9 + 4 * tier)
            got = place_next(rng, solids, x, h, right_edge, nxt, move, tier)
            if got is None:
                continue
            origin, lx, placed = got
            pieces.append(Placed(nxt, origin))
            solids += placed
            doubles += move >= 0
            x, h = lx, landing_solid(CATALOG[nxt])[2]
            stands.append((x, h))
            right_edge = max(right_edge, origin + CATALOG[nxt].x1)
            done = True
            break
        if not done:
            return None
        del s
    length = right_edge + TAIL
    saves = stands[1::3]
    room = Room(name, theme, tier, length, pieces, spawn, saves, finish=right_edge + 0.3 + FINISH_W / 2,
                doubles=doubles)
    return room


# ---- the room template -------------------------------------------------------------------------------


def point(name, x, y, children=None):
    return obj(name, children=children, pos=(x, y, 0))


def template(room):
    kids = [point("StartPoint", 0, 0), point("EndPoint", room.length, 0)]
    kids.append(point("SpawnPoint", room.spawn[0], room.spawn[1], children=[
        cyl("Marker", (0, 0.012, 0), 0.3, 0.02, "Room/Marker")]))
    saves = []
    for i, (x, y) in enumerate(room.saves):
        kids.append(point(f"SavePoint{i}", x, y))
        saves.append(f"SavePoint{i}")
    if room.finish is not None:
        kids.append(point("FinishPos", room.finish, 0))
    kids += shell(room)
    furniture = []
    for i, p in enumerate(room.pieces):
        furniture.append(obj(f"{p.furniture}{i}", [{"type": "PrefabInstance", "prefab": "Prefab/Furniture/" +
                                                    p.furniture}], pos=(p.x, p.y, 0)))
    if room.pickup:
        furniture.append(obj("TripleJump", [{"type": "PrefabInstance", "prefab": "Prefab/Pickup/TripleJump"}],
                             pos=(room.pickup[0], room.pickup[1], 0)))
    kids.append(obj("Furniture", children=furniture))
    # The wall's height tells the street people behind it whether the camera sees them.
    roomdef = {"type": "RoomDef", "startPoint": "StartPoint", "endPoint": "EndPoint", "spawnPoint": "SpawnPoint",
               "savePoints": saves, "canBeLastRoom": room.finish is not None,
               "wallHeight": back_wall_height(room)}
    if room.finish is not None:
        roomdef["finishPos"] = "FinishPos"
    # A room stands still once built: its walls and furniture draw (and cast shadows) in a few meshes.
    return obj(room.name, [roomdef, {"type": "StaticBatch"}], kids)
