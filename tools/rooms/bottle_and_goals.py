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
    ], [
        lathe("Glass", (0, 0, 0), body, "Bottle/Glass", segments=28),
        lathe("Liquid", (0, 0, 0), liquid, "Bottle/Liquid", segments=20),
        cyl("Label", (0, -0.1, 0), 0.14, 0.2, "Bottle/Label", segments=28),
        cyl("LabelStripe", (0, -0.1, 0), 0.142, 0.05, "Bottle/LabelStripe", segments=28),
        cyl("Cap", (0, 0.325, 0), 0.052, 0.07, "Bottle/Cap", segments=16),
        obj("Steam", [steam], pos=(0, h, 0), active=False),
        obj("TripleJumpMark", [marker], active=False),
        obj("TripleEff", children=[obj("Sparkles", [trail])]),
    ], tag="Player")


def finish_platform():
    w = FINISH_W
    confetti = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "duration": 2,
                "maxParticles": 400, "startLifetime": [1.5, 2.6], "startSpeed": [4, 8], "startSize": [0.06, 0.13],
                "startColor": "#FF4D6D", "startColor2": "#4DD0FF", "gravityModifier": 0.35,
                "simulationSpace": "World", "shape": "Cone", "coneAngle": 35, "radius": 0.3,
                "colorOverLifetime": ["#FFE14D", "#7CFF6B", "#B06BFF"], "blend": "Opaque"}
    stripes = [box(f"Stripe{i}", (-w / 2 + 0.1 + 0.225 * i, PLATFORM_H + 0.005, 0), (0.11, 0.01, w), "Finish/Stripe")
               for i in range(5)]
    return obj("FinishPlatform", [
        box_collider((0, PLATFORM_H + FINISH_TRIGGER_H / 2, 0), (w, FINISH_TRIGGER_H, 1.2), trigger=True),
        {"type": "FinishTrigger", "confettisAmount": 120, "confettis": "Confettis"},
    ], [
        obj("Base", [box_collider((0, PLATFORM_H / 2, 0), (w, PLATFORM_H, 1.2))], [
            box("Block", (0, PLATFORM_H / 2, 0), (w, PLATFORM_H, 1.2), "Finish/Base")] + stripes),
        box("PostL", (-w / 2 - 0.05, 1.6, 0.55), (0.08, 3.2, 0.08), "Room/Steel"),
        box("PostR", (w / 2 + 0.05, 1.6, 0.55), (0.08, 3.2, 0.08), "Room/Steel"),
        box("Banner", (0, 3.0, 0.55), (w + 0.2, 0.4, 0.04), "Finish/Flag"),
        box("BannerGold", (0, 3.0, 0.52), (w - 0.2, 0.14, 0.02), "Finish/Gold"),
        obj("Confettis", [confetti], pos=(0, 1.0, 0)),
    ])


def triple_jump_pickup():
    glitter = {"type": "ParticleSystem", "looping": True, "playOnAwake": True, "duration": 1, "maxParticles": 50,
               "startLifetime": [0.5, 1.0], "startSpeed": [0.2, 0.6], "startSize": [0.05, 0.1],
               "startColor": "#FFE27A", "startColor2": "#FFFFFF", "simulationSpace": "Local", "rateOverTime": 30,
               "shape": "Sphere", "radius": 0.35, "sizeOverLifetime": [1, 0], "blend": "Additive"}
    return obj("TripleJump", [
        {"type": "SphereCollider", "radius": 0.38, "isTrigger": True},
        {"type": "TripleJump"},
    ], [
        sphere("Orb", (0, 0, 0), 0.26, "Finish/Gold"),
        cyl("Ring", (0, 0, 0), 0.36, 0.04, "Finish/Gold", rot=(90, 0, 0), segments=24),
        box("Three", (0, 0, -0.27), (0.08, 0.22, 0.02), "Room/Red"),
        obj("Glitter", [glitter]),
    ])
