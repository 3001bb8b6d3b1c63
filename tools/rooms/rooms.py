"""Cutaway rooms of a home and a town, laid out jump by jump so that each landing is one the kick reaches.

A room runs along +x from its start point (local origin) to its end point. Its first piece (the entry) has
its left edge ENTRY_X from the start, so any room can follow any other; after its last piece comes the
tail where the finish platform stands when the room ends a level.
"""

import dataclasses
import random
from dataclasses import dataclass, field

import kick
from furniture import CATALOG, Furniture
from parts import cyl, obj
from props import PROPS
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
    furniture: str  # a furniture piece (Prefab/Furniture/) or a prop (Prefab/Prop/)
    x: float  # of the piece's origin, room-local
    y: float = 0.0


_PROP_SHAPES = {}


def shape(name):
    """The furniture piece or prop of that name, with the solids a plan meets."""
    if name in CATALOG:
        return CATALOG[name]
    if name not in _PROP_SHAPES:
        solids = PROPS[name].solids
        if name == "Toaster":
            solids = [(s[0], s[1], s[2], TOASTER_TRIGGER_TOP, s[4]) for s in solids]
        _PROP_SHAPES[name] = Furniture(name, [], solids)
    return _PROP_SHAPES[name]


# How a prop meets the bottle in the flight model: a launcher's top kicks it on, a toaster does so from the
# trigger over its slots, a grill's flames are kept clear of whether they burn or not, a fan's wind pushes.
TOASTER_TRIGGER_TOP = 0.6
GRILL_FLAME_TOP = 1.45
WIND_HEIGHT = 1.8


def piece_solids(p, dx=0.0, owner=""):
    name = f"{owner}/{p.furniture}"
    kind = PROPS[p.furniture].kind if p.furniture in PROPS else "static"
    out = []
    for s in shape(p.furniture).solids:
        x0, x1, y0, y1 = s[0] + p.x + dx, s[1] + p.x + dx, s[2] + p.y, s[3] + p.y
        if kind == "launcher":
            out.append(kick.Solid(x0, x1, y0, y1, "launch", name))
        elif kind == "carrier":
            drive = PROPS[p.furniture].extra["ride"]
            out.append(kick.Solid(x0, x1, y0, y1, PROPS[p.furniture].extra.get("top", "carry"), name, drive))
            out.append(kick.Solid(x0 + drive, x1 + drive, y0, y1, "ridden", name))
        elif kind == "hazard":
            out.append(kick.Solid(x0, x1, y0, GRILL_FLAME_TOP + p.y, "avoid", name))
        else:
            out.append(kick.Solid(x0, x1, y0, y1, "solid", name))
    if kind == "push":
        fx = p.x + dx
        prop = PROPS[p.furniture]
        out.append(kick.Solid(fx, fx + prop.extra["reach"], 0.0, WIND_HEIGHT, "push", name,
                              prop.extra["power"]))
    return out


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
    sea: bool = False  # waves behind an outdoor room
    place: str = None  # the look of its shell, when not its theme's (a laundry has the bathroom's furniture)
    triple: bool = False  # the pickup is taken on the way to a gap only a third kick crosses

    def solids(self, dx=0.0):
        out = []
        for p in self.pieces:
            out += piece_solids(p, dx, self.name)
        if self.pickup:
            out.append(pickup_solid(self.pickup, dx) if self.triple else
                       kick.Solid(self.pickup[0] - 0.4 + dx, self.pickup[0] + 0.4 + dx, self.pickup[1] - 0.4,
                                  self.pickup[1] + 0.4, "avoid", self.name))
        return out

    @property
    def props(self):
        return [p.furniture for p in self.pieces if p.furniture in PROPS]


# How much nearer than the far top's edge no kick without the pickup's may come down.
TRIPLE_MARGIN = 0.4
# Half the side of a square inside the pickup's trigger sphere (radius 0.38): a touch of it is a touch there.
PICKUP_HALF = 0.26


def pickup_solid(at, dx=0.0):
    return kick.Solid(at[0] - PICKUP_HALF + dx, at[0] + PICKUP_HALF + dx, at[1] - PICKUP_HALF,
                      at[1] + PICKUP_HALF, "pickup", "TripleJump")


def landing_solid(f):
    if f.name in PROPS and "landing" in PROPS[f.name].extra:
        return PROPS[f.name].extra["landing"]
    # A car is landed on its roof, the one top clear of the cabin.
    s = max(f.solids, key=lambda s: s[3]) if f.name in PROPS and PROPS[f.name].kind == "carrier" else f.landing
    return s[0], s[1], s[3]


def standing_on(solids, x, h):
    return next(i for i, s in enumerate(solids) if s.x0 <= x <= s.x1 and abs(s.y1 - h) < 1e-6
                and s.kind in ("solid", "launch", "ridden"))


class Layout:
    """A room laid out jump by jump: each piece goes where a move from the bottle's last stand lands on it."""

    def __init__(self, entry, spawn_in=0.45):
        f = shape(entry)
        origin = ENTRY_X - f.x0
        self.pieces = [Placed(entry, origin)]
        self.solids = piece_solids(self.pieces[0])
        lx0, _, top = landing_solid(f)
        self.x, self.h = origin + lx0 + spawn_in, top
        self.spawn = (self.x, self.h)
        self.stands = [(self.x, self.h)]
        self.saves = []  # stands on furniture: a revive puts the bottle there
        self.right_edge = origin + f.x1
        self.doubles = 0
        self.pickup = None

    def on_launcher(self):
        return self.solids[standing_on(self.solids, self.x, self.h)].kind == "launch"

    def reach(self, top, move):
        """Where move from the last stand lands on a wide top at height top beyond what is laid."""
        probe = kick.Solid(self.right_edge + MIN_GAP, self.right_edge + 40.0, 0.0, top)
        trial = self.solids + [probe]
        f = kick.fly(trial, self.x, self.h, None if move < 0 else move, standing_on(self.solids, self.x, self.h))
        return f.x if f.outcome == "land" and f.solid == len(self.solids) else None

    def land(self, rng, name, move, jitter=0.0):
        """Places `name` so that move from the last stand lands near its top's middle (off by up to jitter of
        its free half-width); False when it clashes or the landing does not hold with the taps off."""
        if self.on_launcher():
            move = kick.RELAUNCH
        f = shape(name)
        lx0, lx1, top = landing_solid(f)
        dist = self.reach(top, move)
        if dist is None:
            return False
        free = (lx1 - lx0) / 2 - 0.3
        aim = dist + (rng.uniform(-jitter, jitter) * free if free > 0 and jitter > 0 else 0.0)
        origin = aim - (lx0 + lx1) / 2
        if origin + f.x0 < self.right_edge + MIN_GAP:
            return False
        placed = Placed(name, origin)
        trial = self.solids + piece_solids(placed)
        # A narrow prop takes a landing only from where the bottle stood: the kicks before it must be exact.
        slack = min(0.2, max(0.05, (lx1 - lx0) / 2 - 0.12))
        res = kick.try_move(trial, standing_on(self.solids, self.x, self.h), self.x, kick.Move(move),
                            (-slack, slack))
        if res is None or res[0] != "land" or res[1] < len(self.solids):
            return False
        self.pieces.append(placed)
        self.solids = trial
        self.doubles += move >= 0
        self.x, self.h = res[2], landing_solid(f)[2]
        self.stands.append((self.x, self.h))
        if name not in PROPS:
            self.saves.append((self.x, self.h))
        ride = PROPS[name].extra.get("ride", 0.0) if name in PROPS and PROPS[name].kind == "carrier" else 0.0
        self.right_edge = max(self.right_edge, origin + f.x1 + ride)
        return True

    def triple(self, rng, name):
        """Places `name` across a gap only a third kick in the air crosses, with the triple-jump pickup at the
        top of the first kick's rise on the way; False when it does not fit or fewer kicks cross too."""
        launch = standing_on(self.solids, self.x, self.h)
        px, py = kick.rise_top(self.x, self.h)
        with_pickup = self.solids + [pickup_solid((px, py))]
        f = shape(name)
        lx0, lx1, top = landing_solid(f)
        probe = kick.Solid(self.right_edge + MIN_GAP, self.right_edge + 40.0, 0.0, top)
        reaches = []
        for move in kick.TRIPLE_MOVES:
            fl = move.fly(with_pickup + [probe], self.x, self.h, launch)
            if fl.outcome == "land" and fl.solid == len(with_pickup) and fl.pickup:
                reaches.append((fl.x, move))
        # The shortest gap no kick in the air crosses without the pickup: from wherever on this top the
        # bottle may stand, and from the stands before it.
        starts = [(x, h) for x, h in self.stands] + [(self.solids[launch].x1 - kick.EDGE_MARGIN, self.h)]
        reaches.sort(key=lambda r: (r[0], rng.random()))

        def placed_at(dist):
            return Placed(name, dist - (lx0 + lx1) / 2)

        def crossed(dist):
            # Kept clear by a margin: the game's bottle may hold on a little nearer the edge than the model's.
            wider = [dataclasses.replace(q, x0=q.x0 - TRIPLE_MARGIN) for q in piece_solids(placed_at(dist))]
            return any(fly_reaches(with_pickup + wider, x, h, len(with_pickup)) for x, h in starts)

        # The farther the top, the fewer kicks reach it: the nearest one out of their reach, by bisection.
        lo, hi = 0, len(reaches)
        while lo < hi:
            mid = (lo + hi) // 2
            if crossed(reaches[mid][0]):
                lo = mid + 1
            else:
                hi = mid
        for dist, move in reaches[lo:]:
            placed = placed_at(dist)
            origin = placed.x
            trial = with_pickup + piece_solids(placed)
            res = kick.try_move(trial, launch, self.x, move, (-0.15, 0.15))
            if res is None or res[0] != "land" or res[1] < len(with_pickup) or not res[5] or crossed(dist):
                continue
            self.pieces.append(placed)
            self.solids = trial
            self.pickup = (px, py)
            self.x, self.h = res[2], top
            self.stands.append((self.x, self.h))
            self.saves.append((self.x, self.h))
            self.right_edge = max(self.right_edge, origin + f.x1)
            return True
        return False

    def at_end(self):
        top = self.solids[standing_on(self.solids, self.x, self.h)]
        return top.x1 - self.x < 0.9

    def wind(self, name):
        """Stands a fan on the floor just after the last piece, blowing along the next move."""
        f = shape(name)
        placed = Placed(name, self.right_edge + 0.3 - f.x0)
        self.pieces.append(placed)
        self.solids = self.solids + piece_solids(placed)
        self.right_edge = placed.x + f.x1

    def under(self, name):
        """Stands a prop on the floor in the gap the last move flew over; False when it does not fit there or
        the move no longer holds over it."""
        if len(self.pieces) < 2 or len(self.stands) < 2:
            return False
        f = shape(name)
        last, before = self.pieces[-1], self.pieces[-2]
        left = before.x + shape(before.furniture).x1
        right = last.x + shape(last.furniture).x0
        if right - left < f.x1 - f.x0 + 0.4:
            return False
        placed = Placed(name, (left + right) / 2 - (f.x0 + f.x1) / 2)
        trial = self.solids + piece_solids(placed)
        (x, h), (lx, _) = self.stands[-2], self.stands[-1]
        launch = standing_on(self.solids, x, h)
        for second in [-1] + list(range(3, 24)):
            f_nom = kick.fly(self.solids, x, h, None if second < 0 else second, launch)
            if f_nom.outcome == "land" and abs(f_nom.x - lx) < 1e-6:
                break
        else:
            return False
        res = kick.try_move(trial, launch, x, kick.Move(second), (-0.2, 0.2))
        if res is None or res[0] != "land" or abs(res[2] - lx) > 1e-6:
            return False
        self.pieces.insert(len(self.pieces) - 1, placed)
        self.solids = trial
        return True

    def hop(self):
        """A hop along a long top, when there is room for one."""
        top_here = max((q for q in self.solids if q.x0 <= self.x <= q.x1 and abs(q.y1 - self.h) < 1e-6),
                       key=lambda q: q.x1)
        if top_here.kind != "solid" or top_here.x1 - self.x <= kick.distance(0) + 0.45:
            return False
        self.x += kick.distance(0)
        self.stands.append((self.x, self.h))
        if top_here.name.split("/")[-1] not in PROPS:
            self.saves.append((self.x, self.h))
        return True

    def room(self, name, theme, tier, saves_every=3, **kwargs):
        length = self.right_edge + TAIL
        return Room(name, theme, tier, length, self.pieces, self.spawn, self.saves[::saves_every],
                    finish=self.right_edge + 0.3 + FINISH_W / 2, doubles=self.doubles, pickup=self.pickup,
                    triple=self.pickup is not None, **kwargs)


def fly_reaches(solids, x, h, first):
    """Whether a single kick or a kick in the air at any moment from (x, h) lands on solids[first:]."""
    launch = standing_on(solids, x, h)
    for second in [None] + list(range(2, 100)):
        f = kick.fly(solids, x, h, second, launch)
        if f.outcome in ("land", "finish") and f.solid >= first:
            return True
    return False


def step(layout, rng, name, how, tier, jitter=None):
    """One step of a laid-out room: land on name with a single kick ("single"), a kick in the air after
    `how` steps (an int), or any double (None); or a fan before the next landing ("wind"), or a prop in the
    gap the next move flies over ("under", the next landing a double), or across a gap only the pickup's
    third kick crosses ("triple")."""
    if how == "wind":
        layout.wind(name)
        return True
    if how == "triple":
        return layout.triple(rng, name)
    jitter = 0.1 + 0.1 * tier if jitter is None else jitter
    if how == "single":
        return layout.land(rng, name, -1, jitter)
    if isinstance(how, int):
        return layout.land(rng, name, how, jitter)
    return any(layout.land(rng, name, k, jitter) for k in (12, 14, 10, 16, 8, 18, 6, 20))


def lay_out(name, theme_name, steps, tier=1, seed=None, **kwargs):
    """A hand-laid room: an entry piece, then (piece, how) steps; an "under" prop goes into the gap of the
    step after it. None when a step does not fit."""
    lx0, lx1, _ = landing_solid(shape(steps[0][0]))
    # The bottle starts where its first kick lands in the middle of what comes next.
    for tenth in range(int((lx1 - lx0 - 0.7) * 10) + 1):
        rng = random.Random(seed or name)
        layout = Layout(steps[0][0], 0.45 + tenth / 10)
        pending = None
        for piece, how in steps[1:]:
            if how == "under":
                pending = piece
                continue
            if not step(layout, rng, piece, how if pending is None or how != "single" else None, tier, 0.0):
                break
            if pending is not None:
                if not layout.under(pending):
                    break
                pending = None
        else:
            return layout.room(name, THEMES[theme_name], tier, **kwargs)
    return None


def narrow(name):
    lx0, lx1, _ = landing_solid(shape(name))
    return lx1 - lx0 < 0.9 and PROPS[name].kind not in ("hazard", "push")


# Tops narrower than this are left out of the random rooms: a wide top takes a landing that drifted.
MIN_TOP = {1: 1.2, 2: 1.0, 3: 0.85}


def build(name, theme_name, tier, seed, target_len, props=(), **kwargs):
    """A room of the theme's furniture with props among it, laid out at random: mostly single kicks onto
    wide tops, more kicks in the air in harder tiers; props come in the order given, spread along the room."""
    rng = random.Random(seed)
    theme = THEMES[theme_name]
    path = [n for n in theme.path
            if landing_solid(shape(n))[1] - landing_solid(shape(n))[0] >= MIN_TOP[tier]] or theme.path
    entries = [n for n in theme.entries if n in path] or theme.entries
    entry = rng.choice(entries)
    lx0, lx1, _ = landing_solid(shape(entry))
    # From the entry's far end a kick from rest reaches the middle of a wide top.
    layout = Layout(entry, max(0.45, lx1 - lx0 - 0.6))
    p_double = {1: 0.05, 2: 0.2, 3: 0.35}[tier]
    todo = list(props)
    gap = max(1, int((target_len - 3) / 2.6 / (len(todo) + 1)))
    since = 0
    while layout.right_edge < target_len - TAIL or todo:
        if layout.right_edge > target_len + 6:
            return None
        if not layout.on_launcher() and rng.random() < 0.7 and layout.hop():
            continue
        done = False
        for _ in range(60):
            prop = todo[0] if todo and since >= gap else None
            if prop is not None and PROPS[prop].kind == "push" and not layout.at_end() and rng.random() < 0.8:
                prop = None  # the wind blows along a kick from the far end of a top
            if prop is not None and PROPS[prop].kind == "push":
                layout.wind(prop)
                todo.pop(0)
                since = 0
                continue
            nxt = prop if prop is not None and PROPS[prop].kind != "hazard" else rng.choice(path)
            if prop is None and nxt == layout.pieces[-1].furniture and rng.random() < 0.7:
                continue
            hazard = prop is not None and PROPS[prop].kind == "hazard"
            blown = any(s.kind == "push" and s.x1 > layout.x for s in layout.solids)
            # Kicks from rest only, until the last narrow prop: a kick in the air leaves the bottle off by a
            # little, and a narrow top takes only an exact landing.
            exact = any(narrow(p) for p in todo)
            tall = landing_solid(shape(nxt))[2] - layout.h > 1.05
            move = -1
            if hazard or blown or tall or (not exact and rng.random() < p_double):
                move = rng.randint(6, 9 + 3 * tier)
            moves = (12, 14, 16, 18, 20, 22, 10, 8) if blown else (move,)
            if not any(layout.land(rng, nxt, m, 0.1 + 0.1 * tier) for m in moves):
                continue
            if hazard and not layout.under(prop):
                return None
            if prop is not None:
                todo.pop(0)
                since = 0
            else:
                since += 1
            done = True
            break
        if not done:
            return None
    return layout.room(name, theme, tier, **kwargs)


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
        folder = "Prefab/Prop/" if p.furniture in PROPS else "Prefab/Furniture/"
        furniture.append(obj(f"{p.furniture}{i}", [{"type": "PrefabInstance", "prefab": folder + p.furniture}],
                             pos=(p.x, p.y, 0)))
    if room.pickup:
        furniture.append(obj("TripleJump", [{"type": "PrefabInstance", "prefab": "Prefab/Pickup/TripleJump"}],
                             pos=(room.pickup[0], room.pickup[1], 0)))
    if room.sea:
        furniture.append(obj("Sea", [{"type": "PrefabInstance", "prefab": "Prefab/Prop/Sea"}],
                             pos=(room.length / 2, 0, 0)))
    kids.append(obj("Furniture", children=furniture))
    # The wall's height tells the street people behind it whether the camera sees them.
    roomdef = {"type": "RoomDef", "startPoint": "StartPoint", "endPoint": "EndPoint", "spawnPoint": "SpawnPoint",
               "savePoints": saves, "canBeLastRoom": room.finish is not None,
               "wallHeight": back_wall_height(room)}
    if room.finish is not None:
        roomdef["finishPos"] = "FinishPos"
    # A room stands still once built: its walls and furniture draw (and cast shadows) in a few meshes.
    return obj(room.name, [roomdef, {"type": "StaticBatch"}], kids)
