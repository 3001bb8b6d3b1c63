"""The bottle, the finish platform and the triple-jump pickup."""

import kick
from game_rules import BOTTLE
from rooms import FINISH_W
from parts import box, box_collider, cyl, lathe, obj, sphere

FINISH_TRIGGER_H = 6.0
PLATFORM_H = 0.35


def bottle():
    h, w = kick.BOTTLE_HALF_H, kick.BOTTLE_HALF_W
    body = [[0.118, -h], [0.132, -h + 0.02], [0.136, -h + 0.06], [0.136, 0.05], [0.128, 0.1], [0.095, 0.17],
            [0.056, 0.23], [0.046, 0.27], [0.046, 0.3]]
    liquid = [[0.11, -h + 0.025], [0.124, -h + 0.06], [0.124, -0.02]]
    steam = {"type": "ParticleSystem", "looping": True, "playOnAwake": True, "duration": 1, "maxParticles": 60,
             "startLifetime": [0.6, 1.1], "startSpeed": [0.5, 1.1], "startSize": [0.1, 0.22],
             "startColor": "#FFFFFFB0", "startColor2": "#E8F4FFA0", "gravityModifier": -0.05,
             "simulationSpace": "World", "rateOverTime": 30, "shape": "Cone", "coneAngle": 18, "radius": 0.05,
             "sizeOverLifetime": [0.6, 1.4, 2.0], "colorOverLifetime": ["#FFFFFFC0", "#FFFFFF60", "#FFFFFF00"],
             "blend": "Transparent"}
    marker = {"type": "ParticleSystem", "looping": True, "playOnAwake": True, "duration": 0.6,
              "maxParticles": 80, "startLifetime": [0.3, 0.6], "startSpeed": [1.0, 2.2], "startSize": [0.06, 0.12],
              "startColor": "#FFD54A", "startColor2": "#FF8A3D", "simulationSpace": "World", "rateOverTime": 90,
              "shape": "Sphere", "radius": 0.25, "sizeOverLifetime": [1, 0.2], "blend": "Additive"}
    trail = {"type": "ParticleSystem", "looping": True, "playOnAwake": False, "duration": 1,
             "maxParticles": 120, "startLifetime": [0.4, 0.8], "startSpeed": [0.1, 0.4], "startSize": [0.05, 0.1],
             "startColor": "#9FE8FF", "startColor2": "#FFFFFF", "simulationSpace": "World", "rateOverTime": 60,
             "shape": "Sphere", "radius": 0.18, "sizeOverLifetime": [1, 0], "blend": "Additive"}
    # Landing puffs: soft dust low and wide; after a double flip, gold sparks as well.
    dust = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "duration": 1, "maxParticles": 60,
            "startLifetime": [0.3, 0.55], "startSpeed": [0.8, 1.8], "startSize": [0.08, 0.16],
            "startColor": "#F4EEE2C8", "startColor2": "#E2D8C8C8", "gravityModifier": -0.02,
            "simulationSpace": "World", "rateOverTime": 0, "shape": "Cone", "coneAngle": 80, "radius": 0.12,
            "sizeOverLifetime": [0.6, 1.5], "colorOverLifetime": ["#FFFFFFFF", "#FFFFFF00"],
            "blend": "Transparent"}
    sparkle = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "duration": 1,
               "maxParticles": 60, "startLifetime": [0.35, 0.7], "startSpeed": [1.6, 3.2],
               "startSize": [0.05, 0.1], "startColor": "#FFE066", "startColor2": "#FFE066",
               "gravityModifier": 0.25, "simulationSpace": "World", "rateOverTime": 0, "shape": "Cone",
               "coneAngle": 55, "radius": 0.1, "sizeOverLifetime": [1, 0.2], "blend": "Additive"}
    # The model stands on its foot inside the collider, so a squash keeps the foot on the top.
    model = obj("Model", children=[
        lathe("Glass", (0, h, 0), body, "Bottle/Glass", segments=28),
        lathe("Liquid", (0, h, 0), liquid, "Bottle/Liquid", segments=20),
        cyl("Label", (0, h - 0.1, 0), 0.14, 0.2, "Bottle/Label", segments=28),
        cyl("LabelStripe", (0, h - 0.1, 0), 0.142, 0.05, "Bottle/LabelStripe", segments=28),
        cyl("Cap", (0, h + 0.325, 0), 0.052, 0.07, "Bottle/Cap", segments=16),
    ], pos=(0, -h, 0))
    return obj("Bottle1", [
        {"type": "Rigidbody", "mass": 1, "useGravity": False, "angularDrag": 0.05, "drag": 0,
         "constraints": ["FreezePositionZ", "FreezeRotationX", "FreezeRotationY"], "maxAngularVelocity": 14},
        box_collider((0, 0, 0), tuple(BOTTLE["size"]), friction=0.8),
        {"type": "AudioSource", "clip": "Audio/PCM/bottle_jump", "playOnAwake": False, "volume": 0.8,
         "spatialBlend": 0},
        # The tuning is the template's own: it is read from there and written back unchanged.
        {"type": "BottleControl", "m_KickPower": BOTTLE["m_KickPower"], "torqPower": BOTTLE["torqPower"],
         "m_flipLimit": BOTTLE["m_flipLimit"], "overshootTimeKoeff": BOTTLE["overshootTimeKoeff"],
         "gravity": BOTTLE["gravity"], "speedKoeff": BOTTLE["speedKoeff"], "body": ".",
         "steam": "Steam", "box": ".", "m_tripleJump": "TripleJumpMark", "m_tripleEff": "TripleEff"},
        {"type": "BottleFeel", "model": "Model", "dust": "Dust", "sparkle": "Sparkle"},
    ], [
        model,
        obj("Dust", [dust], pos=(0, -h + 0.02, 0)),
        obj("Sparkle", [sparkle], pos=(0, -h + 0.1, 0)),
        obj("Steam", [steam], pos=(0, h, 0), active=False),
        obj("TripleJumpMark", [marker], active=False),
        obj("TripleEff", children=[obj("Sparkles", [trail])]),
    ], tag="Player")


def confetti(colour, count=0, pos=None):
    """One bright colour per emitter: pieces of two colours mixed in one emitter come out muddy in between.
    Unlit and solid, they keep their colour in any light; they float down for a few seconds, over the menu
    that opens after a win."""
    c = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "duration": 3, "maxParticles": 200,
         "startLifetime": [2.6, 4.0], "startSpeed": [3.5, 7.5], "startSize": [0.12, 0.2], "startColor": colour,
         "startColor2": colour, "gravityModifier": 0.22, "simulationSpace": "World", "shape": "Sphere",
         "radius": 0.5, "rateOverTime": 0, "sizeOverLifetime": [1, 1, 0.6], "blend": "Opaque"}
    if count:
        c["bursts"] = [[0, count, 1, 0.1]]
    return obj(f"Confetti{colour[1:]}", [c], pos=pos)


def finish_platform():
    """A podium that reads from afar: a blue block with a gold top and a white 1, and a tall red flag.
    Its one solid is the base exactly as the layout measures it (FINISH_W wide, PLATFORM_H high)."""
    w = FINISH_W
    main = confetti("#FFD23F")["components"][0]
    main.update({"shape": "Cone", "coneAngle": 40, "radius": 0.3, "startSpeed": [5, 9]})
    # FinishTrigger puts the emitter 1.5 to the right of the bottle; these burst round the bottle itself.
    around = [confetti(c, 45, pos=(-1.5, 0.4, 0)) for c in ("#FF4D8D", "#3EC1FF", "#5BE35B", "#B967FF")]
    one = [box("OneStem", (0.02, PLATFORM_H / 2, -0.605), (0.06, 0.22, 0.01), "Finish/Stripe", shadows=False),
           box("OneFlag", (-0.02, PLATFORM_H / 2 + 0.08, -0.605), (0.07, 0.05, 0.01), "Finish/Stripe",
               shadows=False, rot=(0, 0, 35))]
    flag_x, flag_z = w / 2 - 0.12, 0.5
    checks = [box(f"Check{i}", (flag_x + 0.2 + 0.3 * (i % 3), 3.52 - 0.27 * (i // 3), flag_z - 0.015),
                  (0.15, 0.135, 0.005), "Finish/Stripe", shadows=False) for i in range(6)]
    return obj("FinishPlatform", [
        box_collider((0, PLATFORM_H + FINISH_TRIGGER_H / 2, 0), (w, FINISH_TRIGGER_H, 1.2), trigger=True),
        {"type": "FinishTrigger", "confettisAmount": 120, "confettis": "Confettis"},
    ], [
        obj("Base", [box_collider((0, PLATFORM_H / 2, 0), (w, PLATFORM_H, 1.2))], [
            box("Block", (0, PLATFORM_H / 2, 0), (w, PLATFORM_H, 1.2), "Finish/Base"),
            box("GoldTop", (0, PLATFORM_H - 0.02, 0), (w + 0.02, 0.04, 1.22), "Finish/Gold")] + one),
        cyl("FlagPole", (flag_x, 2.0, flag_z), 0.035, 3.3, "Room/Steel", segments=10),
        sphere("FlagTop", (flag_x, 3.7, flag_z), 0.08, "Finish/Gold"),
        box("Flag", (flag_x + 0.5, 3.38, flag_z), (0.95, 0.58, 0.02), "Finish/Flag"),
    ] + checks + [obj("Confettis", [main], pos=(0, 1.0, 0), children=around)])


def triple_jump_pickup():
    glitter = {"type": "ParticleSystem", "looping": True, "playOnAwake": True, "duration": 1, "maxParticles": 50,
               "startLifetime": [0.5, 1.0], "startSpeed": [0.2, 0.6], "startSize": [0.05, 0.1],
               "startColor": "#FFE27A", "startColor2": "#FFFFFF", "simulationSpace": "Local", "rateOverTime": 30,
               "shape": "Sphere", "radius": 0.35, "sizeOverLifetime": [1, 0], "blend": "Additive"}
    # The pickup floats in the light and casts no shadow: a shadow on the wall would read as a second pickup.
    return obj("TripleJump", [
        {"type": "SphereCollider", "radius": 0.38, "isTrigger": True},
        {"type": "TripleJump"},
    ], [
        sphere("Orb", (0, 0, 0), 0.26, "Finish/Gold", shadows=False),
        cyl("Ring", (0, 0, 0), 0.36, 0.04, "Finish/Gold", rot=(90, 0, 0), segments=24, shadows=False),
        obj("Mark", children=times_three(), pos=(0, 0, -0.27)),
        obj("Glitter", [glitter]),
    ])


def times_three():
    """"×3" in bars on the orb's face: a cross, then a 3 of three bars and a right-hand stroke."""
    t, mark = 0.045, "Finish/Mark"
    bars = [box("CrossA", (-0.1, 0, 0), (0.16, t, 0.02), mark, rot=(0, 0, 45), shadows=False),
            box("CrossB", (-0.1, 0, 0), (0.16, t, 0.02), mark, rot=(0, 0, -45), shadows=False)]
    # The middle bar is shorter, as in a written 3, so it does not read as a backward E.
    for i, (y, w) in enumerate(((0.1, 0.12), (0, 0.08), (-0.1, 0.12))):
        bars.append(box(f"Three{i}", (0.15 - w / 2, y, 0), (w, t, 0.02), mark, shadows=False))
    bars.append(box("ThreeStroke", (0.13, 0, 0), (t, 0.245, 0.02), mark, shadows=False))
    return bars
