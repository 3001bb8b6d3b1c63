#!/usr/bin/env python3
"""The world props: furniture that moves, lights up, sounds, carries, pushes, relaunches or burns the bottle.

    python3 tools/rooms/props.py [RESOURCES]   # writes Prefab/Prop/, Material/Prop/, Animation/Prop/ under
                                               # assets/Resources (or RESOURCES, to compare with what is committed)

Each prop is a template of its own (Prefab/Prop/<name>), built into a room as a child through a slot:
{"name": "Lamp1", "components": [{"type": "Transform", "position": [x, 0, 0]},
                                 {"type": "PrefabInstance", "prefab": "Prefab/Prop/RoomLamp"}]}.
Like the furniture, a prop stands on its origin (the floor) with its front to the camera (-z) and meets the
bottle in the plane z = 0. PROPS lists, per prop, its solid boxes at rest (x0, x1, y0, y1, depth) for
planning, and what the prop does to a bottle (kind). Everything that moves carries a RoomObjectResetter.
"""

import os
import sys
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from parts import box, box_collider, cyl, lathe, obj, r, sphere, write_json  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "assets", "Resources")

# The props' own colours, one material each: "Material/Prop/<key>". Lit-up looks glow and ignore lights.
PALETTE = {
    "LampShadeOff": "#EFE3C8", "LampShadeOn": {"color": "#FFF1C4", "emissive": "#FFD36B", "lit": False},
    "MicrowaveOff": "#2A3238", "MicrowaveOn": {"color": "#FFE9A8", "emissive": "#FFC94A", "lit": False},
    "Bulb": {"color": "#FFF4D6", "emissive": "#FFE7A8", "lit": False},
    "Halo": {"color": "#FFE27A80", "emissive": "#FFD040", "lit": False, "blend": "transparent"},
    "Mover": "#F2B33D", "MoverEdge": "#C9822A", "Rail": "#6F7780",
    "Tipping": "#E86A4F", "Vacuum": "#3B4450", "VacuumTop": "#58C4B5",
    "Deck": "#E8564A", "Grip": "#2E2E33", "Wheel": "#F4EBD0",
    "ChairWood": "#B7744A", "ChairSeat": "#D9A441",
    "Speaker": "#2F3136", "Cone": "#8A9099", "Mail": "#2F6FB0", "Letter": "#F7F2E8",
    "BirdHouse": "#C0733F", "Roof": "#7A3B2A", "Bird": "#FFCB2E", "Can": "#5E8A61", "CanLid": "#45684A",
    "Candy": "#D94B5C", "Globe": {"color": "#CFEFFF80", "blend": "transparent"}, "Log": "#8A5A34",
    "LogEnd": "#D7A46E", "Sea": {"color": "#3E9ED6", "emissive": "#0E3550"}, "Police": "#23334F",
    "PoliceWhite": "#F4F6F8", "PoliceBlue": {"color": "#2F6BFF", "emissive": "#1A3A9A"},
    "PoliceRed": {"color": "#FF3030", "emissive": "#9A1A1A"}, "Monster": "#6CC04A", "MonsterDark": "#2B3A22", "Fan": "#EDEFF2",
    "FanBlade": "#7FC8E8", "Cooler": "#F4F6F8", "CoolerWater": {"color": "#7CC6F0B0", "blend": "transparent"},
    "MushroomCap": "#E2433A", "MushroomDot": "#FFF8EC", "MushroomStem": "#F2E6CF", "Toaster": "#C9CFD4",
    "Toast": "#D9A25B", "Grill": "#2F2F33", "Ember": {"color": "#FF7A2E", "emissive": "#C23A00", "lit": False},
    "Stove": "#E9ECEF", "Hob": "#2A2A2E", "Steel": "#A9B0B6", "Dark": "#3A3D42", "Post": "#4A5058",
    "Glass": {"color": "#A8D8F0", "emissive": "#4A7A94"}, "Gem": {"color": "#FF6FD8", "emissive": "#7A1763"},
}


@dataclass
class Prop:
    name: str
    template: dict
    solids: list          # (x0, x1, y0, y1, depth) at rest, for planning
    kind: str             # what it does to the bottle: "static", "mover", "carrier", "launcher", "push", "hazard"
    notes: str = ""
    # a carrier's "ride" (units it takes the bottle on) and "top" (the kind of its tops in the flight model,
    # kick.Solid: "carry" unless given), a fan's "reach" and "power", and where a plan aims a landing on the
    # prop when not at its widest top, "landing" (x0, x1, top)
    extra: dict = field(default_factory=dict)

    @property
    def top(self):
        return max(s[3] for s in self.solids)


def m(key):
    return "Prop/" + key


def pbox(name, center, size, key, rot=None, shadows=True):
    return box(name, center, size, m(key), rot=rot, shadows=shadows)


def pcyl(name, center, radius, height, key, rot=None, segments=20):
    return cyl(name, center, radius, height, m(key), rot=rot, segments=segments)


def psphere(name, center, radius, key, scale=None):
    return sphere(name, center, radius, m(key), scale=scale)


def kinematic():
    return {"type": "Rigidbody", "isKinematic": True, "useGravity": True}


def resetter(position=True, rotation=False, body=None):
    """Puts the part back when its room goes inactive; body is the path of its own object, from the root."""
    c = {"type": "RoomObjectResetter", "resetPosition": position, "resetRotation": rotation}
    if body:
        c["resetRigidbody"] = True
        c["thisRigidbody"] = body
    return c


def solid(s):
    """A box collider for a solid (x0, x1, y0, y1, depth) in the object's own frame."""
    return box_collider(((s[0] + s[1]) / 2, (s[2] + s[3]) / 2, 0), (s[1] - s[0], s[3] - s[2], s[4]))


def particles(**settings):
    p = {"type": "ParticleSystem", "looping": True, "playOnAwake": False, "duration": 1, "maxParticles": 120,
         "simulationSpace": "World", "blend": "Transparent"}
    p.update(settings)
    return p


def post(name, x, h, key="Post"):
    return pcyl(name, (x, h / 2, 0.35), 0.05, h, key)


# ------------------------------------------------------------------------------------------ movers
def board_parts(w, key="Mover", edge="MoverEdge"):
    return [pbox("Plank", (0, -0.05, 0), (w, 0.1, 0.9), key), pbox("Edge", (0, -0.05, -0.46), (w, 0.1, 0.02), edge)]


def sliding_shelf(name="SlidingShelf", h=1.1, w=1.2, min_x=-0.8, max_x=0.8, time=3.0):
    """A shelf board gliding left and right between two posts; its track shows the reach."""
    board = obj("Board", [solid((-w / 2, w / 2, -0.1, 0, 0.9)), kinematic(),
                          {"type": "HorizontalMover", "minX": min_x, "maxX": max_x, "timeAnim": time,
                           "timeAnimRndBias": 0.5}, resetter(body="Rail/Board")], board_parts(w))
    track = pbox("Track", (0, -0.02, 0.47), (max_x - min_x + w, 0.04, 0.04), "Rail")
    rail = obj("Rail", children=[track, board], pos=(0, h, 0))
    x0, x1 = min_x - w / 2 - 0.05, max_x + w / 2 + 0.05
    return Prop(name, obj(name, children=[post("PostL", x0, h), post("PostR", x1, h), rail]),
                [(-w / 2, w / 2, h - 0.1, h, 0.9)], "mover",
                f"slides {min_x}..{max_x} around x 0 at height {h}, {time} s a pass (±0.5 s)")


def lift_platform(name="LiftPlatform", h=0.9, w=1.1, min_y=0.0, max_y=1.2, time=3.0):
    board = obj("Board", [solid((-w / 2, w / 2, -0.1, 0, 0.9)), kinematic(),
                          {"type": "VerticalMover", "minY": min_y, "maxY": max_y, "timeAnim": time,
                           "timeAnimRndBias": 0.5}, resetter(body="Rail/Board")], board_parts(w, "VacuumTop", "Vacuum"))
    mast = pbox("Mast", (0, (h + max_y) / 2, 0.46), (0.12, h + max_y + 0.2, 0.06), "Rail")
    rail = obj("Rail", children=[board], pos=(0, h, 0))
    return Prop(name, obj(name, children=[mast, rail]), [(-w / 2, w / 2, h - 0.1, h, 0.9)], "mover",
                f"rises {min_y}..{max_y} above height {h}, {time} s a pass (±0.5 s)")


def tipping_shelf(name="TippingShelf", h=1.2, w=1.2):
    """A shelf board on a wall bracket that tips right once the bottle lands on it."""
    board = obj("Board", [solid((-w / 2, w / 2, -0.1, 0, 0.9)), kinematic(),
                          {"type": "BreakRightMover", "angleTurn": -30, "timeAnim": 1.2},
                          resetter(position=False, rotation=True)],
                [pbox("Plank", (0, -0.05, 0), (w, 0.1, 0.9), "Tipping"),
                 pbox("Crack", (0.25, -0.05, -0.46), (0.04, 0.11, 0.02), "Dark")])
    bracket = obj("Bracket", children=[pbox("Arm", (0, h - 0.25, 0.4), (0.08, 0.5, 0.1), "Rail"),
                                       pbox("Plate", (0, h - 0.3, 0.46), (0.3, 0.6, 0.04), "Rail")])
    return Prop(name, obj(name, children=[bracket, obj("Pivot", children=[board], pos=(0, h, 0))]),
                [(-w / 2, w / 2, h - 0.1, h, 0.9)], "mover", "tips 30 degrees right in 1.2 s at the first landing")


def robot_vacuum(name="RobotVacuum", min_x=-1.5, max_x=1.5):
    """A robot vacuum sweeping the floor (its top is low: a step for the bottle)."""
    hand = obj("Hand", children=[pcyl("Brush", (0, 0.02, -0.3), 0.08, 0.03, "Dark")], pos=(0, 0, 0))
    cleaner = obj("Cleaner", [box_collider((0, 0.09, 0), (0.7, 0.18, 0.7)), kinematic(),
                              {"type": "CleanerMover", "minX": min_x, "maxX": max_x, "firstPathTime": 2,
                               "secondPathTime": 4, "cleanerHand": "Cleaner/Hand"}, resetter(body="Cleaner")],
                  [pcyl("Shell", (0, 0.08, 0), 0.35, 0.14, "Vacuum", segments=28),
                   pcyl("Lid", (0, 0.16, 0), 0.3, 0.03, "VacuumTop", segments=28),
                   pbox("Bumper", (0, 0.08, -0.33), (0.4, 0.06, 0.04), "Dark"),
                   psphere("Eye", (0, 0.19, -0.1), 0.04, "Bulb"), hand])
    return Prop(name, obj(name, children=[cleaner]), [(-0.35, 0.35, 0, 0.18, 0.7)], "mover",
                f"drives to {max_x}, then sweeps {max_x}..{min_x} every 4 s")


def skateboard(name="Skateboard", ride=4.0, duration=2.5):
    """A skateboard that rolls the bottle standing on it to the right."""
    deck = [pbox("Deck", (0, 0.1, 0), (0.9, 0.04, 0.3), "Deck"), pbox("Grip", (0, 0.123, 0), (0.86, 0.005, 0.28), "Grip")]
    for i, x in enumerate((-0.3, 0.3)):
        deck.append(pbox(f"Truck{i}", (x, 0.07, 0), (0.06, 0.03, 0.26), "Steel"))
        for j, z in enumerate((-0.13, 0.13)):
            deck.append(pcyl(f"Wheel{i}{j}", (x, 0.04, z), 0.04, 0.04, "Wheel", rot=(90, 0, 0), segments=12))
    board = obj("Board", [box_collider((0, 0.07, 0), (0.9, 0.12, 0.6)),
                          box_collider((0, 0.45, 0), (0.6, 0.6, 0.6), trigger=True),
                          {"type": "SkateboardMover", "thisTransform": "Board", "destination": "Stop",
                           "duration": duration}, resetter()], deck)
    return Prop(name, obj(name, children=[board, obj("Stop", pos=(ride, 0, 0))]), [(-0.45, 0.45, 0, 0.13, 0.6)],
                "carrier", f"carries the bottle {ride} units right in {duration} s, once", {"ride": ride})


def rotating_board(name="RotatingBoard", h=1.0, w=1.3):
    """A plank hinged at its left end that swings down 0.4 s after the bottle touches it, and back up."""
    plank = obj("Plank", [solid((-w / 2, w / 2, -0.1, 0, 0.9)),
                          {"type": "RotateTrigger", "m_trans": "Pivot", "m_rotation": [0, 0, -80], "m_duration": 0.8,
                           "m_delay": 0.4, "m_loop": 2}],
                [pbox("Wood", (0, -0.05, 0), (w, 0.1, 0.9), "ChairWood"),
                 pbox("Stripe", (0, -0.05, -0.46), (w, 0.04, 0.02), "MoverEdge")], pos=(w / 2, 0, 0))
    pivot = obj("Pivot", [resetter(position=False, rotation=True)],
                [pcyl("Hinge", (0, -0.05, 0.46), 0.07, 0.06, "Rail", rot=(90, 0, 0)), plank], pos=(-w / 2, h, 0))
    return Prop(name, obj(name, children=[post("Post", -w / 2, h), pivot]), [(-w / 2, w / 2, h - 0.1, h, 0.9)],
                "mover", "0.4 s after a touch swings down 80 degrees in 0.8 s and back up")


def failling_chair(name="FaillingChair"):
    """A chair that swings over when the bottle lands on it, then falls."""
    parts = [pbox("Seat", (0, 0.5, 0), (0.6, 0.06, 0.6), "ChairSeat"),
             pbox("Back", (-0.27, 0.9, 0), (0.06, 0.8, 0.6), "ChairWood"),
             pbox("Rail", (-0.27, 1.15, 0), (0.07, 0.08, 0.62), "ChairWood")]
    for i, (x, z) in enumerate(((-0.26, -0.26), (0.26, -0.26), (-0.26, 0.26), (0.26, 0.26))):
        parts.append(pbox(f"Leg{i}", (x, 0.24, z), (0.05, 0.48, 0.05), "ChairWood"))
    chair = obj("Chair", [box_collider((0, 0.265, 0), (0.6, 0.53, 0.6)), box_collider((-0.27, 0.84, 0), (0.06, 0.62, 0.6)),
                          {"type": "Rigidbody", "isKinematic": True, "mass": 2},
                          {"type": "FaillingChair", "rotation": -50, "time": 0.8},
                          resetter(rotation=True, body="Chair")], parts)
    return Prop(name, obj(name, children=[chair]), [(-0.3, 0.3, 0, 0.53, 0.6)], "mover",
                "tips 50 degrees right in 0.8 s when touched, then falls")


def random_shelf(name="RandomShelf"):
    """A tall shelf with three moving boards; one of them restarts at random when the shelf starts."""
    frame = [pbox("SideL", (-0.95, 1.1, 0.3), (0.08, 2.2, 0.5), "ChairWood"),
             pbox("SideR", (0.95, 1.1, 0.3), (0.08, 2.2, 0.5), "ChairWood"),
             pbox("Back", (0, 1.1, 0.52), (1.9, 2.2, 0.04), "LogEnd")]

    def board(n, mover, h, key):
        return obj(f"Rail{n}", children=[obj("Board", [solid((-0.35, 0.35, -0.08, 0, 0.9)), kinematic(), mover,
                                                       resetter(rotation=True, body=f"Rail{n}/Board")],
                                              [pbox("Plank", (0, -0.04, 0), (0.7, 0.08, 0.9), key)])],
                   pos=(0, h, 0))
    boards = [board(0, {"type": "HorizontalMover", "minX": -0.5, "maxX": 0.5, "timeAnim": 2.5,
                        "timeAnimRndBias": 0.5}, 0.6, "Mover"),
              board(1, {"type": "VerticalMover", "minY": 0, "maxY": 0.4, "timeAnim": 2,
                        "timeAnimRndBias": 0.3}, 1.2, "VacuumTop"),
              board(2, {"type": "BreakRightMover", "angleTurn": -30, "timeAnim": 1.2}, 1.9, "Tipping")]
    shelf = {"type": "ShelfObject", "movers": ["Rail0/Board", "Rail1/Board", "Rail2/Board"], "mode": "HorizontalMove"}
    return Prop(name, obj(name, [shelf], frame + boards), [(-0.35, 0.35, 0.52, 0.6, 0.9)], "mover",
                "boards at 0.6 (slides), 1.2 (rises) and 1.9 (tips)")


# ------------------------------------------------------------------------------------------ reactive
def room_lamp(name="RoomLamp"):
    """A table lamp: its shade lights up and its bulb lights the room while the bottle stands on it."""
    base = [pcyl("Foot", (0, 0.03, 0), 0.22, 0.06, "Dark"), pcyl("Stem", (0, 0.45, 0), 0.03, 0.8, "Steel")]
    shade = obj("Shade", [{"type": "ProceduralMesh", "shape": "Lathe", "profile": [[0.36, 0], [0.22, 0.34]],
                           "segments": 24}, {"type": "MeshRenderer", "material": "Material/Prop/LampShadeOff"}],
                pos=(0, 0.82, 0))
    light = obj("Bulb", [{"type": "Light", "lightType": "Point", "color": "#FFD89A", "intensity": 1.6, "range": 6}],
                pos=(0, 1.0, -0.3))
    lamp = {"type": "RoomLamp", "lampLight": "Bulb", "lampMesh": "Shade",
            "lampOffMat": "Material/Prop/LampShadeOff", "lampOnMat": "Material/Prop/LampShadeOn"}
    return Prop(name, obj(name, [box_collider((0, 0.58, 0), (0.72, 1.16, 0.72)), lamp], base + [shade, light]),
                [(-0.36, 0.36, 0, 1.16, 0.72)], "static", "lights up while touched, off 1 s after")


def park_lamp(name="ParkLamp"):
    """A street lamp whose lantern comes on while the bottle stands on its head."""
    glow = obj("Light", [{"type": "Light", "lightType": "Point", "color": "#FFE0A0", "intensity": 2, "range": 8}],
               [psphere("Glow", (0, 0, 0), 0.2, "Bulb")], pos=(0, 2.3, 0), active=False)
    parts = [glow, pcyl("Pole", (0, 1.2, 0.2), 0.06, 2.4, "Post"), pcyl("Base", (0, 0.1, 0.2), 0.16, 0.2, "Dark"),
             pbox("Head", (0, 2.5, 0), (0.8, 0.1, 0.8), "Post"), psphere("Lantern", (0, 2.32, 0), 0.18, "Globe")]
    return Prop(name, obj(name, [box_collider((0, 2.5, 0), (0.8, 0.1, 0.8)), {"type": "ParkLamp"}], parts),
                [(-0.4, 0.4, 2.45, 2.55, 0.8)], "static", "light object on while touched")


def microwave(name="Microwave"):
    body = [pbox("Case", (0, 0.25, 0), (0.9, 0.5, 0.6), "Steel"),
            pbox("Panel", (0.33, 0.25, -0.305), (0.18, 0.42, 0.02), "Dark"),
            pbox("Button0", (0.33, 0.36, -0.32), (0.1, 0.05, 0.02), "Bulb"),
            pbox("Button1", (0.33, 0.28, -0.32), (0.1, 0.05, 0.02), "Steel")]
    window = obj("Window", [{"type": "ProceduralMesh", "shape": "Box", "size": [0.56, 0.34, 0.02]},
                            {"type": "MeshRenderer", "material": "Material/Prop/MicrowaveOff"}], pos=(-0.1, 0.25, -0.305))
    comp = {"type": "RoomMicrowave", "microwaveMesh": "Window", "microwaveOffMat": "Material/Prop/MicrowaveOff",
            "microwaveOnMat": "Material/Prop/MicrowaveOn"}
    return Prop(name, obj(name, [box_collider((0, 0.25, 0), (0.9, 0.5, 0.6)), comp], body + [window]),
                [(-0.45, 0.45, 0, 0.5, 0.6)], "static", "window lights and beeps while touched")


SPEAKER_CONTROLLER = {
    "parameters": {"Loudspeaker": "trigger"},
    "entry": "Idle",
    "states": {"Idle": {},
               "Pump": {"clip": {"length": 0.6, "loop": False, "curves": [
                   {"path": "Cones", "property": "scale",
                    "keys": [[0, [1, 1, 1]], [0.1, [1.12, 1.12, 1.3]], [0.2, [1, 1, 1]], [0.3, [1.12, 1.12, 1.3]],
                             [0.4, [1, 1, 1]], [0.5, [1.08, 1.08, 1.2]], [0.6, [1, 1, 1]]]}]}}},
    "transitions": [{"from": "*", "to": "Pump", "trigger": "Loudspeaker"}, {"from": "Pump", "to": "Idle", "exitTime": 1}],
}


def loudspeaker(name="Loudspeaker"):
    cones = obj("Cones", children=[pcyl("Woofer", (0, 0.45, -0.02), 0.2, 0.04, "Cone", rot=(90, 0, 0)),
                                   pcyl("WooferDot", (0, 0.45, -0.045), 0.07, 0.02, "Dark", rot=(90, 0, 0)),
                                   pcyl("Tweeter", (0, 0.95, -0.02), 0.1, 0.04, "Cone", rot=(90, 0, 0))],
                pos=(0, 0, -0.3))
    parts = [pbox("Cabinet", (0, 0.6, 0), (0.6, 1.2, 0.6), "Speaker"), cones]
    comps = [box_collider((0, 0.6, 0), (0.6, 1.2, 0.6)),
             {"type": "Animator", "controller": "Animation/Prop/Loudspeaker"},
             {"type": "RoomLoudspeaker", "thisAnimator": "."}]
    return Prop(name, obj(name, comps, parts), [(-0.3, 0.3, 0, 1.2, 0.6)], "static",
                "plays one of three tunes and pumps while touched")


def steam_stove(name="SteamStove"):
    """A stove with a hot hob: the bottle on it steams."""
    parts = [pbox("Body", (0, 0.46, 0), (0.9, 0.92, 0.9), "Stove"), pbox("Top", (0, 0.935, 0), (0.92, 0.03, 0.92), "Hob"),
             pbox("Oven", (0, 0.42, -0.46), (0.7, 0.45, 0.02), "Hob"),
             pbox("Handle", (0, 0.7, -0.48), (0.6, 0.03, 0.03), "Steel")]
    for i, x in enumerate((-0.22, 0.22)):
        parts.append(pcyl(f"Ring{i}", (x, 0.955, 0), 0.16, 0.01, "Ember", segments=20))
        parts.append(pcyl(f"Knob{i}", (x, 0.86, -0.47), 0.04, 0.04, "Dark", rot=(90, 0, 0)))
    return Prop(name, obj(name, [box_collider((0, 0.475, 0), (0.9, 0.95, 0.9)), {"type": "KitchenStove"}], parts),
                [(-0.45, 0.45, 0, 0.95, 0.9)], "static", "the bottle steams while on it and 1 s after")


def mailbox(name="MailBox"):
    letters = []
    for i, (x, y) in enumerate(((-0.12, 1.42), (0.05, 1.46), (0.16, 1.40))):
        letters.append(obj(f"Letter{i}", [box_collider((0, 0, 0), (0.22, 0.03, 0.15)),
                                          {"type": "Rigidbody", "isKinematic": True, "mass": 0.1},
                                          {"type": "GroundCollisionSound", "soundName": "mailbox"},
                                          resetter(rotation=True, body=f"Letter{i}")],
                           [pbox("Paper", (0, 0, 0), (0.22, 0.03, 0.15), "Letter")], pos=(x, y, -0.2),
                           rot=(0, 0, 8 * (i - 1))))
    door = obj("Door", children=[pbox("Panel", (0, 0.17, -0.01), (0.5, 0.34, 0.02), "Mail")], pos=(0, 1.05, -0.26))
    parts = [door, pbox("Post", (0, 0.5, 0.1), (0.1, 1.0, 0.1), "Post"), pbox("Box", (0, 1.22, 0), (0.5, 0.36, 0.5), "Mail"),
             pbox("Flag", (0.27, 1.35, 0), (0.03, 0.25, 0.06), "Candy")] + letters
    return Prop(name, obj(name, [box_collider((0, 1.2, 0), (0.5, 0.4, 0.5)), {"type": "MailBox", "rotation": -100,
                                                                               "time": 0.6}], parts),
                [(-0.25, 0.25, 1.0, 1.4, 0.5)], "static", "door swings open and the letters fall")


def bird_house(name="BirdHouse"):
    """A bird house on a pole; the bird pops out towards the camera while the bottle sits on the roof."""
    bird = obj("Bird", children=[psphere("Body", (0, 0, 0), 0.09, "Bird"),
                                 pbox("Beak", (0, 0, 0.09), (0.04, 0.03, 0.06), "MoverEdge")], pos=(0, 1.6, -0.21))
    parts = [bird, pbox("House", (0, 1.6, 0), (0.5, 0.5, 0.3), "BirdHouse"),
             pbox("RoofTop", (0, 1.88, 0), (0.62, 0.06, 0.62), "Roof"),
             pcyl("Hole", (0, 1.62, 0.15), 0.1, 0.02, "Dark", rot=(90, 0, 0)),
             pbox("Pole", (0, 0.68, 0), (0.08, 1.35, 0.08), "Post")]
    # Turned to face the camera, so the bird's local +z points out of the hole at us.
    return Prop(name, obj(name, [box_collider((0, 1.6, 0), (0.62, 0.62, 0.62)), {"type": "BirdHouse"}], parts,
                          rot=(0, 180, 0)), [(-0.31, 0.31, 1.29, 1.91, 0.62)], "static", "bird pops out while touched")


def garbage_can(name="GarbageCan", half=0.32, wall=0.05, rim=0.92, depth=0.38):
    """An open bin full to 0.38 below its rim: the bottle lands in it and rides the knock inside its walls.

    A knock of 1 unit in 0.35 s peaks at 40 units/s², far more than a bottle standing on a lid can take (its
    grip on the grounded gravity of 9.8 is 7, it tips at 3.8), so the walls reach above the bottle's middle
    and push it there. The inside is slippery, so the base is not dragged over; the front wall is springy,
    so the bottle thrown against it at the stop springs back and stands near the middle, clear of the front
    wall for its kick out (standing against it, the kick would rub the wall and lose speed).
    """
    floor = rim - depth
    solids = [(-half, -half + wall, 0, rim, 2 * half), (-half + wall, half - wall, 0, floor, 2 * half),
              (half - wall, half, 0, rim, 2 * half)]
    colliders = [dict(solid(s), friction=0) for s in solids]
    colliders[2]["bounciness"] = 1
    inner = half - wall
    bin_ = lathe("Bin", (0, 0, 0), [[half - 0.04, 0], [half, rim - 0.04], [half + 0.01, rim], [inner + 0.01, rim],
                                     [inner, floor]], m("Can"), segments=24)
    rubbish = [pcyl("Rubbish", (0, floor - 0.01, 0), inner, 0.02, "Dark"),
               psphere("Paper", (-0.12, floor + 0.05, 0.12), 0.07, "Letter"),
               pbox("Peel", (0.1, floor + 0.02, 0.15), (0.16, 0.03, 0.06), "Bird", rot=(0, 30, 10)),
               pcyl("Tin", (0.14, floor + 0.04, -0.1), 0.04, 0.1, "Candy", rot=(90, 0, 60), segments=12)]
    # The lid stands open on its hinge at the back of the rim, clear of the play plane.
    lid = obj("LidHinge", children=[pcyl("Lid", (0, half + 0.02, 0), half + 0.03, 0.05, "CanLid", rot=(90, 0, 0)),
                                    pbox("Grip", (0, 2 * half, -0.04), (0.2, 0.04, 0.06), "Dark")],
              pos=(0, rim, half + 0.06), rot=(-12, 0, 0))
    can = obj("Can", colliders + [kinematic(), {"type": "GarbageCan"}, resetter(body="Can")], [bin_, lid] + rubbish)
    return Prop(name, obj(name, children=[can]), solids, "carrier",
                "an open bin knocked 1 unit right in 0.35 s at the first touch; the bottle in it rides along",
                # A kick from the left comes down inside the walls right of the middle (kick.fly's window).
                {"ride": 1.0, "top": "knock", "landing": (-half + wall + 0.26, half - wall - 0.1, floor)})


def candy_machine(name="CandyMachine"):
    sweets = obj("Sweets", [particles(startLifetime=[0.6, 1.0], startSpeed=[1.5, 3], startSize=[0.06, 0.1],
                                      startColor="#FF5A7A", startColor2="#FFD23F", gravityModifier=0.8,
                                      rateOverTime=30, shape="Cone", coneAngle=30, radius=0.05, blend="Opaque")],
                 pos=(0, 1.35, -0.1))
    parts = [sweets, pbox("Base", (0, 0.45, 0), (0.5, 0.9, 0.5), "Candy"), psphere("Globe", (0, 1.15, 0), 0.28, "Globe"),
             pbox("Chute", (0, 0.55, -0.26), (0.16, 0.12, 0.04), "Steel"), pcyl("Cap", (0, 1.44, 0), 0.1, 0.06, "Candy")]
    for i, (x, y) in enumerate(((-0.1, 1.05), (0.08, 1.1), (0, 1.22), (-0.05, 1.0), (0.12, 1.0))):
        parts.append(psphere(f"Ball{i}", (x, y, -0.05), 0.07, ["Bird", "Candy", "VacuumTop", "Deck", "Monster"][i]))
    comp = {"type": "CandyMachine", "timeToTurnOn": 3, "emitter": "Sweets"}
    return Prop(name, obj(name, [box_collider((0, 0.45, 0), (0.5, 0.9, 0.5)), comp], parts),
                [(-0.25, 0.25, 0, 0.9, 0.5)], "static", "spills sweets for 3 s at every touch")


def log_parts(length, key="Log"):
    return [pcyl("Bark", (0, 0, 0), 0.14, length, key, rot=(90, 0, 0)),
            pcyl("End", (0, 0, -length / 2 - 0.005), 0.12, 0.01, "LogEnd", rot=(90, 0, 0))]


def wood_stack(name="WoodStack"):
    """A pile of logs that collapses when the bottle touches one of its top logs."""
    logs = []
    n = 0
    for row, count in enumerate((4, 3, 2)):
        for i in range(count):
            x = (i - (count - 1) / 2) * 0.3
            comps = [box_collider((0, 0, 0), (0.28, 0.28, 0.9)), {"type": "Rigidbody", "isKinematic": True, "mass": 0.6},
                     {"type": "GroundCollisionSound", "soundName": "wood_falling"}, resetter(rotation=True, body=f"Log{n}")]
            if row == 2:
                comps.append({"type": "WoodStack"})
            logs.append(obj(f"Log{n}", comps, log_parts(0.9), pos=(x, 0.14 + row * 0.26, 0)))
            n += 1
    return Prop(name, obj(name, children=logs), [(-0.6, 0.6, 0, 0.8, 0.9)], "static",
                "collapses at the first touch of a top log (one stack at a time)")


def wood_log(name="WoodLog"):
    """A single log on two stakes; it rolls over and drops once the bottle has left it."""
    log = obj("Log", [box_collider((0, 0, 0), (1.2, 0.28, 0.9)), box_collider((0, 0.35, 0), (1.1, 0.4, 0.9), trigger=True),
                      {"type": "Rigidbody", "isKinematic": True, "mass": 1},
                      {"type": "WoodMedium", "time": 0.8, "rotation": -40}, resetter(rotation=True, body="Log")],
              [pcyl("Bark", (0, 0, 0), 0.14, 1.2, "Log", rot=(0, 0, 90)),
               pcyl("End", (0.605, 0, 0), 0.12, 0.01, "LogEnd", rot=(0, 0, 90))], pos=(0, 0.74, 0))
    stakes = [pbox("StakeL", (-0.45, 0.3, 0.2), (0.08, 0.6, 0.08), "ChairWood"),
              pbox("StakeR", (0.45, 0.3, 0.2), (0.08, 0.6, 0.08), "ChairWood")]
    return Prop(name, obj(name, children=stakes + [log]), [(-0.6, 0.6, 0.6, 0.88, 0.9)], "mover",
                "rolls 40 degrees and falls after the bottle leaves it")


def sparkle(name="Sparkle"):
    """A cut gem floating over the floor; its flat top is the box the bottle lands on."""
    star = obj("Star", [{"type": "SpriteRenderer", "texture": "Texture/UI/Star", "color": "#FFF3A0"}],
               pos=(0, 0.5, -0.3), scale=(0.5, 0.5, 0.5), active=False)
    gem = lathe("Gem", (0, 0.25, 0), [[0.01, 0], [0.25, 0.3], [0.17, 0.5], [0.01, 0.5]], m("Gem"), segments=8)
    return Prop(name, obj(name, [box_collider((0, 0.5, 0), (0.5, 0.5, 0.5), trigger=False), {"type": "Twinkle",
                                 "m_spriteRenderer": "Star"}], [star, gem]),
                [(-0.25, 0.25, 0.25, 0.75, 0.5)], "static", "blinks for ever once touched")


def sea(name="Sea"):
    water = obj("Water", [{"type": "ProceduralMesh", "shape": "Plane", "size": [30, 1, 12], "segments": 30, "rings": 12},
                          {"type": "MeshRenderer", "material": "Material/Prop/Sea", "castShadows": False},
                          {"type": "Sea", "amplitude": 0.08, "speed": 1.5, "superposition": "Cycle"}], pos=(0, 0.06, 7.5))
    return Prop(name, obj(name, children=[water]), [(-15, 15, -0.1, 0.06, 0.1)], "static",
                "waving water 30 x 12 behind the play plane (z 1.5 to 13.5), for outdoor rooms")


# ------------------------------------------------------------------------------------------ vehicles and forces
def wheel(name, x, z, radius, key="Rubber"):
    return obj(name, children=[pcyl("Tyre", (0, 0, 0), radius, 0.2, "Dark", rot=(90, 0, 0)),
                               pbox("Spoke", (0, 0, -0.11), (radius * 1.6, 0.06, 0.01), "Steel")], pos=(x, radius, z))


def police_car(name="PoliceCar", drive=6.0, duration=3.0):
    beacons = [obj(f"Beacon{i}", [{"type": "SpriteRenderer", "texture": "Texture/UI/Star", "color": c}],
                   pos=(x, 1.62, -0.3), scale=(0.6, 0.6, 0.6), active=False)
               for i, (x, c) in enumerate(((-0.2, "#3D7BFF"), (0.2, "#FF3D3D")))]
    parts = [pbox("Body", (0, 0.6, 0), (3.4, 0.7, 1.6), "Police"), pbox("Door", (0, 0.6, -0.81), (1.4, 0.4, 0.02), "PoliceWhite"),
             pbox("Cabin", (-0.1, 1.2, 0), (1.7, 0.5, 1.4), "Police"),
             pbox("Windows", (-0.1, 1.22, -0.71), (1.4, 0.34, 0.02), "Glass"),
             pbox("LightBar", (0, 1.5, 0), (0.6, 0.1, 0.3), "PoliceWhite"),
             pbox("BarBlue", (-0.15, 1.56, 0), (0.28, 0.12, 0.28), "PoliceBlue"),
             pbox("BarRed", (0.15, 1.56, 0), (0.28, 0.12, 0.28), "PoliceRed")] + beacons
    for i, x in enumerate((-1.1, 1.1)):
        parts.append(wheel(f"Wheel{i}", x, -0.75, 0.3))
    car = obj("Car", [box_collider((0, 0.6, 0), (3.4, 0.7, 1.6)), box_collider((-0.1, 1.2, 0), (1.7, 0.5, 1.4)),
                      {"type": "CopCar", "destination": "Stop", "duration": duration}, resetter()], parts)
    return Prop(name, obj(name, children=[car, obj("Stop", pos=(drive, 0, 0))]),
                [(-1.7, 1.7, 0.25, 0.95, 1.6), (-0.95, 0.75, 0.95, 1.55, 1.4)], "carrier",
                f"carries the bottle {drive} units right in {duration} s, once for its life", {"ride": drive})


def monster_truck(name="MonsterTruck", drive=6.0, duration=3.0):
    wheels = [wheel(f"Wheel{i}", x, -0.6, 0.55) for i, x in enumerate((-1.0, 1.0))]
    halo = obj("Halo", [{"type": "Light", "lightType": "Point", "color": "#C8FF8A", "intensity": 1.5, "range": 5}],
               [pbox("Glow", (0, 0, 0), (2.4, 0.06, 1.2), "Halo", shadows=False)], pos=(0, 1.75, 0), active=False)
    parts = [pbox("Body", (0, 1.2, 0), (2.8, 0.6, 1.4), "Monster"), pbox("Cabin", (-0.2, 1.7, 0), (1.3, 0.45, 1.2), "Monster"),
             pbox("Windows", (-0.2, 1.72, -0.61), (1.1, 0.3, 0.02), "Glass"),
             pbox("Chassis", (0, 0.62, 0), (2.2, 0.25, 0.8), "MonsterDark"), halo] + wheels
    comp = {"type": "MonsterCar", "thisTransform": "Truck", "wheels": ["Truck/Wheel0", "Truck/Wheel1"],
            "lightHalo": "Truck/Halo", "destination": "Stop", "duration": duration}
    truck = obj("Truck", [box_collider((0, 1.2, 0), (2.8, 0.6, 1.4)), box_collider((-0.2, 1.7, 0), (1.3, 0.45, 1.2)), comp,
                          resetter()], parts)
    return Prop(name, obj(name, children=[truck, obj("Stop", pos=(drive, 0, 0))]),
                [(-1.4, 1.4, 0.9, 1.5, 1.4), (-0.85, 0.45, 1.5, 1.93, 1.2)], "carrier",
                f"carries the bottle {drive} units right in {duration} s, once per activation", {"ride": drive})


def desk_fan(name="DeskFan", reach=2.0, power=10):
    """A standing fan turned a little towards the camera, blowing to the right."""
    wind = obj("Wind", [particles(startLifetime=[0.5, 0.8], startSpeed=[3, 4.5], startSize=[0.04, 0.08],
                                  startColor="#FFFFFF90", startColor2="#BFE9FF80", rateOverTime=40, shape="Box",
                                  boxSize=[0.1, 0.5, 0.3], force=[0, 0, 0])], pos=(0.25, 1.0, 0), rot=(0, 0, -90))
    blades = [pbox(f"Blade{i}", (0.06, 0, 0), (0.02, 0.56, 0.12), "FanBlade", rot=(60 * i, 0, 0)) for i in range(3)]
    head = obj("Head", children=[pcyl("Cage", (0, 0, 0), 0.36, 0.1, "Fan", rot=(0, 0, 90), segments=24),
                                 pcyl("Hub", (0.08, 0, 0), 0.08, 0.06, "Steel", rot=(0, 0, 90)),
                                 pbox("Motor", (-0.12, 0, 0), (0.16, 0.18, 0.18), "Fan")] + blades,
               pos=(0, 1.0, 0), rot=(0, -35, 0))
    parts = [pcyl("Foot", (0, 0.03, 0), 0.24, 0.06, "Fan"), pcyl("Neck", (0, 0.5, 0), 0.04, 0.94, "Steel"), head, wind]
    comps = [box_collider((0, 0.7, 0), (0.5, 1.4, 0.5)),
             box_collider((reach / 2, 0.9, 0), (reach, 1.8, 0.8), trigger=True),
             {"type": "DeskFanBlow", "maxDistance": reach, "blowPower": power, "windBlowParticles": "Wind"}]
    return Prop(name, obj(name, comps, parts), [(-0.25, 0.25, 0, 1.4, 0.5)], "push",
                f"pushes the bottle right at {power} units/s² fading to 0 at {reach} units",
                {"reach": reach, "power": power})


def water_cooler(name="WaterCooler"):
    spray = obj("Spray", [particles(startLifetime=[0.4, 0.7], startSpeed=[2.5, 4], startSize=[0.05, 0.1],
                                    startColor="#8FD3FF", startColor2="#FFFFFF", gravityModifier=0.9, rateOverTime=60,
                                    shape="Cone", coneAngle=20, radius=0.05)], pos=(0, 1.6, 0))
    parts = [spray, pbox("Stand", (0, 0.55, 0), (0.5, 1.1, 0.5), "Cooler"),
             pcyl("Tank", (0, 1.35, 0), 0.22, 0.5, "CoolerWater"), pcyl("Neck", (0, 1.63, 0), 0.08, 0.06, "CoolerWater"),
             pbox("Tap", (0.1, 0.85, -0.27), (0.06, 0.08, 0.06), "Candy"), pbox("Tap2", (-0.1, 0.85, -0.27), (0.06, 0.08, 0.06), "VacuumTop")]
    return Prop(name, obj(name, [box_collider((0, 0.83, 0), (0.5, 1.66, 0.5)), {"type": "WaterCooler",
                                 "particles": "Spray", "m_Audio": "hydrant"}], parts),
                [(-0.25, 0.25, 0, 1.66, 0.5)], "launcher", "launches the bottle again at every touch")


def mushroom(name="Mushroom"):
    """A springy mushroom: its top sinks and springs back, bouncing the bottle up, once for its life."""
    cap = [lathe("Dome", (0, 0.55, 0), [[0.5, 0], [0.46, 0.12], [0.32, 0.26], [0.01, 0.32]], m("MushroomCap")),
           psphere("Dot0", (-0.2, 0.73, -0.3), 0.07, "MushroomDot"),
           psphere("Dot1", (0.22, 0.75, -0.28), 0.06, "MushroomDot"),
           psphere("Dot2", (0, 0.83, -0.15), 0.05, "MushroomDot")]
    # The top sinks from its own height, so it sits at the mushroom's origin with the cap drawn above.
    top = obj("Top", [box_collider((0, 0.72, 0), (1.0, 0.34, 0.9)), {"type": "Mushroom", "m_audio": "mushrooms"}], cap)
    stem = pcyl("Stem", (0, 0.28, 0), 0.16, 0.56, "MushroomStem")
    return Prop(name, obj(name, [box_collider((0, 0.28, 0), (0.32, 0.56, 0.32))], [stem, top]),
                [(-0.5, 0.5, 0.55, 0.89, 0.9)], "launcher", "bounces the bottle up once for its life")


def toaster(name="Toaster"):
    toasts = [obj(f"Toast{i}", [box_collider((0, 0, 0), (0.05, 0.24, 0.22)), kinematic(), resetter(rotation=True, body=f"Toast{i}")],
                  [pbox("Bread", (0, 0, 0), (0.05, 0.24, 0.22), "Toast")], pos=(x, 0.36, 0))
              for i, x in enumerate((-0.08, 0.08))]
    parts = [pbox("Body", (0, 0.18, 0), (0.55, 0.36, 0.36), "Toaster"), pbox("Lever", (0.29, 0.22, 0), (0.04, 0.04, 0.1), "Dark"),
             pbox("Slots", (0, 0.362, 0), (0.3, 0.005, 0.26), "Dark")] + toasts
    comps = [box_collider((0, 0.18, 0), (0.55, 0.36, 0.36)), box_collider((0, 0.5, 0), (0.5, 0.25, 0.6), trigger=True),
             {"type": "RoomToaster", "firstToast": "Toast0", "secondToast": "Toast1"}, {"type": "ToasterKick"}]
    return Prop(name, obj(name, comps, parts), [(-0.275, 0.275, 0, 0.36, 0.36)], "launcher",
                "launches the bottle at every entry and pops its toasts")


def fire_grill(name="FireGrill"):
    flames = obj("Flames", [particles(startLifetime=[0.3, 0.6], startSpeed=[1.2, 2.2], startSize=[0.12, 0.22],
                                      startColor="#FFB23F", startColor2="#FF4A1C", gravityModifier=-0.2,
                                      rateOverTime=80, shape="Box", boxSize=[0.7, 0.05, 0.4], blend="Additive",
                                      sizeOverLifetime=[1, 0.3], simulationSpace="Local")], pos=(0, 0.85, 0))
    parts = [flames, pcyl("Bowl", (0, 0.72, 0), 0.45, 0.2, "Grill", segments=24),
             pbox("Grate", (0, 0.83, 0), (0.86, 0.02, 0.5), "Steel"),
             pcyl("Coals", (0, 0.8, 0), 0.38, 0.03, "Ember")]
    for i, x in enumerate((-0.3, 0.3)):
        parts.append(pbox(f"Leg{i}", (x, 0.32, 0.1), (0.05, 0.64, 0.05), "Grill"))
    comps = [box_collider((0, 0.72, 0), (0.9, 0.24, 0.6)), box_collider((0, 1.15, 0), (0.8, 0.6, 0.6), trigger=True),
             {"type": "FireGrill"}]
    return Prop(name, obj(name, comps, parts), [(-0.45, 0.45, 0.6, 0.84, 0.6)], "hazard",
                "flames 1 s in, for 2.1 s every 4 s; touching them loses")


DRAWER_CONTROLLER = {
    "parameters": {"onCollide": "trigger", "onLeave": "trigger", "onDisable": "trigger"},
    "entry": "Closed",
    "states": {"Closed": {"clip": {"length": 0.1, "curves": [
                   {"path": "Drawer", "property": "position", "keys": [[0, [0, 0.62, -0.05]]]}]}},
               "Open": {"clip": {"length": 0.3, "curves": [
                   {"path": "Drawer", "property": "position",
                    "keys": [[0, [0, 0.62, -0.05]], [0.2, [0, 0.62, -0.42]], [0.3, [0, 0.62, -0.38]]]}]}},
               "Closing": {"clip": {"length": 0.5, "curves": [
                   {"path": "Drawer", "property": "position",
                    "keys": [[0, [0, 0.62, -0.38]], [0.5, [0, 0.62, -0.05]]]}]}}},
    "transitions": [{"from": "Closed", "to": "Open", "trigger": "onCollide"},
                    {"from": "Closing", "to": "Open", "trigger": "onCollide"},
                    {"from": "Open", "to": "Closing", "trigger": "onLeave"},
                    {"from": "Closing", "to": "Closed", "exitTime": 1},
                    {"from": "*", "to": "Closed", "trigger": "onDisable"}],
}


def drawer_cabinet(name="DrawerCabinet"):
    """A chest whose top drawer slides out towards the camera while the bottle stands on it."""
    drawer = obj("Drawer", children=[pbox("Front", (0, 0, 0), (0.9, 0.28, 0.04), "Mover"),
                                     pbox("Knob", (0, 0, -0.04), (0.16, 0.05, 0.04), "Steel"),
                                     pbox("Box", (0, 0, 0.2), (0.84, 0.24, 0.4), "LogEnd")], pos=(0, 0.62, -0.05))
    parts = [pbox("Body", (0, 0.4, 0.2), (1.0, 0.8, 0.5), "ChairWood"),
             pbox("Lower", (0, 0.24, -0.06), (0.9, 0.3, 0.02), "MoverEdge"), drawer]
    comps = [box_collider((0, 0.4, 0), (1.0, 0.8, 0.9)), {"type": "Animator", "controller": "Animation/Prop/DrawerCabinet"},
             {"type": "ColliderAnimator", "animator": "."}]
    return Prop(name, obj(name, comps, parts), [(-0.5, 0.5, 0, 0.8, 0.9)], "static",
                "top drawer slides out while touched, back in after")


def tv_set(name="TVSet"):
    """A television on a low cabinet that plays the TV stream while the bottle stands on it."""
    parts = [pbox("Cabinet", (0, 0.25, 0), (1.2, 0.5, 0.5), "ChairWood"), pbox("Screen", (0, 0.85, 0.1), (1.0, 0.6, 0.08), "Dark"),
             pbox("Picture", (0, 0.85, 0.055), (0.9, 0.5, 0.01), "Glass")]
    return Prop(name, obj(name, [box_collider((0, 0.25, 0), (1.2, 0.5, 0.5)),
                                 {"type": "ColliderSound", "soundOnCollide": "Stream/tv", "m_needOff": True}], parts),
                [(-0.6, 0.6, 0, 0.5, 0.5)], "static", "plays the TV stream while touched")


CATALOG = [sliding_shelf(), lift_platform(), tipping_shelf(), robot_vacuum(), skateboard(), rotating_board(),
           failling_chair(), random_shelf(), room_lamp(), park_lamp(), microwave(), loudspeaker(), steam_stove(),
           mailbox(), bird_house(), garbage_can(), candy_machine(), wood_stack(), wood_log(), sparkle(), sea(),
           police_car(), monster_truck(), desk_fan(), water_cooler(), mushroom(), toaster(), fire_grill(), tv_set(), drawer_cabinet()]
PROPS = {p.name: p for p in CATALOG}

# Families pictured together in docs and checks (upright-sim --prop A,B,C).
FAMILIES = {
    "Movers": ["SlidingShelf", "LiftPlatform", "TippingShelf", "RotatingBoard", "RandomShelf"],
    "Floor": ["RobotVacuum", "Skateboard", "FaillingChair", "GarbageCan", "WoodStack", "WoodLog"],
    "Lights": ["RoomLamp", "ParkLamp", "Microwave", "Loudspeaker", "TVSet", "DrawerCabinet"],
    "Outdoor": ["MailBox", "BirdHouse", "CandyMachine", "Sparkle", "Mushroom", "Sea"],
    "Kitchen": ["SteamStove", "Toaster", "WaterCooler", "FireGrill", "DeskFan"],
    "Vehicles": ["PoliceCar", "MonsterTruck"],
}


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else RES
    for key, value in PALETTE.items():
        write_json(os.path.join(res, "Material", "Prop", key + ".json"),
                   {"color": value} if isinstance(value, str) else dict(value))
    write_json(os.path.join(res, "Animation", "Prop", "Loudspeaker.controller.json"), r(SPEAKER_CONTROLLER))
    write_json(os.path.join(res, "Animation", "Prop", "DrawerCabinet.controller.json"), r(DRAWER_CONTROLLER))
    out = os.path.join(res, "Prefab", "Prop")
    for p in CATALOG:
        write_json(os.path.join(out, p.name + ".json"), p.template)
    print(f"{len(CATALOG)} prop templates in {out}")


if __name__ == "__main__":
    main()
