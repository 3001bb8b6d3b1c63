"""What the content tools take from the game itself, so each number is written once: the bottle's tuning from
its template (assets/Resources/Prefab/Bottle/Bottle1.json) and the level rules from game/gameplay/Config.h.
"""

import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BOTTLE_TEMPLATE = os.path.join(ROOT, "assets", "Resources", "Prefab", "Bottle", "Bottle1.json")
CONFIG_HEADER = os.path.join(ROOT, "game", "gameplay", "Config.h")


def _component(template, kind):
    for component in template["components"]:
        if component["type"] == kind:
            return component
    raise SystemExit(f"{BOTTLE_TEMPLATE}: no {kind} component")


def bottle_tuning():
    """The bottle template's BottleControl fields and its collider size, as the game reads them."""
    with open(BOTTLE_TEMPLATE, encoding="utf-8") as f:
        template = json.load(f)
    control = _component(template, "BottleControl")
    tuning = {key: control[key] for key in ("m_KickPower", "torqPower", "m_flipLimit", "overshootTimeKoeff",
                                            "gravity", "speedKoeff")}
    tuning["size"] = _component(template, "BoxCollider")["size"]
    return tuning


def config_number(name, kind="int"):
    """An int (or float) constant of the game's Config table."""
    with open(CONFIG_HEADER, encoding="utf-8") as f:
        text = f.read()
    value = r"(-?\d+)" if kind == "int" else r"(-?\d+(?:\.\d*)?)f"
    found = re.search(rf"static constexpr {kind} " + re.escape(name) + rf"\s*=\s*{value}\s*;", text)
    if not found:
        raise SystemExit(f"{CONFIG_HEADER}: no {kind} constant {name}")
    return int(found.group(1)) if kind == "int" else float(found.group(1))


def config_int(name):
    return config_number(name)


BOTTLE = bottle_tuning()
# Boss levels: the level position BOSS_POS, first at level BOSS_APPERENCE_LEVEL and then every
# BOSS_APPERENCE_INTERVAL levels; the other levels move one position on every interval.
BOSS_POS = config_int("BOSS_POS")
BOSS_FIRST = config_int("BOSS_APPERENCE_LEVEL")
BOSS_EVERY = config_int("BOSS_APPERENCE_INTERVAL")
# A level at least this long offers the free revive video.
FREE_REVIVE_LENGTH = config_number("PROMPT_FREE_AWARD_LENGTH", "float")


def is_boss(level):
    return level % BOSS_EVERY == BOSS_FIRST % BOSS_EVERY


def level_pos(level):
    return BOSS_POS if is_boss(level) else level // BOSS_EVERY


def boss_index(level):
    """0 for the first boss level, 1 for the next, ..."""
    return (level - BOSS_FIRST) // BOSS_EVERY
