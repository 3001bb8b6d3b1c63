#!/usr/bin/env python3
"""Writes the image containers under assets/Resources/Prefab/TexturePrefab/ and the map
assets/StreamingAssets/UIAssetMap.json that names, for each image asset path, its container.

Usage: tools/icons/make_containers.py (from the repository root)
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
ICONS = ["SoundOn", "SoundOff", "VibrateOn", "VibrateOff", "ButtonGreen", "ButtonGray", "ButtonBlue", "Panel", "PromptPanel", "TipsBg", "Star"]
RAW = ["Panel", "ButtonGreen", "ButtonGray", "ButtonBlue"]
# The menu's setting buttons name their sprites by state: MuteOn is the muted look, MuteOff sound on.
ALIASES = {"MuteOn": "SoundOff", "MuteOff": "SoundOn", "Vibra_on": "VibrateOn", "Vibra_off": "VibrateOff"}
SPRITE_PATH = "Assets/OriginalAssets/Texture/Sprite/common/{}.png"
TEXTURE_PATH = "Assets/OriginalAssets/Texture/UI/{}.png"


def container(name, kind, paths, names):
    return {"name": name, "components": [{"type": kind, "paths": paths, "textures": ["Texture/UI/" + n for n in names]}]}


def write(path, document):
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        f.write(json.dumps(document, indent=2, ensure_ascii=False) + "\n")


def main():
    sprites = [SPRITE_PATH.format(n) for n in ICONS] + [SPRITE_PATH.format(n) for n in ALIASES]
    textures = [TEXTURE_PATH.format(n) for n in RAW]
    os.makedirs(os.path.join(ROOT, "Resources", "Prefab", "TexturePrefab"), exist_ok=True)
    write("Resources/Prefab/TexturePrefab/UICommon.json", container("UICommon", "SpriteContainer", sprites,
                                                                                ICONS + list(ALIASES.values())))
    write("Resources/Prefab/TexturePrefab/UITextures.json", container("UITextures", "TextureContainer", textures, RAW))
    write("StreamingAssets/UIAssetMap.json", {"UICommon": sprites, "UITextures": textures})


if __name__ == "__main__":
    main()
