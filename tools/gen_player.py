#!/usr/bin/env python3
"""Writes the player prefab: the capsule and rigid body, the twin-stick controller, stats and
health, the character set-up with every character's body, and the weapons part that
tools/gen_arena.py's player_weapons() describes (the weapon models, their layout and the
weapon equipper live there).

Each body is a placement named after its model (its right hand gets a socket for the melee
weapon from the weapons part), carrying the model and an animator of the
player's controller; the bodies sit in one container per build (the parents the set-up
hides and shows). Only the starter's body is shown until the set-up picks the character.

Run from the repository root:  python3 tools/gen_player.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_arena  # noqa: E402
import gen_characters  # noqa: E402
from assetfiles import write  # noqa: E402

OUTPUTS = ["assets/prefabs/Player.json"]


# The containers, one per build, in this order.
CONTAINERS = [("slim", "BodiesSlim"), ("small", "BodiesSmall"), ("average", "BodiesAverage"),
              ("broad", "BodiesBroad"), ("heavy", "BodiesHeavy")]
STARTER = gen_characters.ORDER[0]
# Where the grip sits in the fist: a little below the wrist, where the palm closes.
GRIP = [0, -0.07, 0]


def body_path(name, build):
    return f"{dict(CONTAINERS)[build]}/{name}"


def bodies():
    out = []
    for build, container in CONTAINERS:
        children = []
        for name, b, scale in gen_characters.BODIES:
            if b != build:
                continue
            children.append({"name": name, "active": name == STARTER, "scale": [scale, scale, scale],
                             "components": [{"type": "Model", "model": f"characters/{name}"},
                                            {"type": "Animator", "runtimeAnimatorController": "player/Player"}]})
        if children:
            out.append({"name": container, "children": children})
    return out


def player_prefab():
    models = [body_path(n, b) for n, b, _ in gen_characters.BODIES]
    # Each body's right hand; the weapons part puts a socket for the melee weapon in each.
    hands = [m + "/Hips/Torso/ArmUpperR/ArmLowerR/HandR" for m in models]
    weapons = gen_arena.player_weapons(hands, hand_offset=GRIP)
    containers = [c for b, c in CONTAINERS if any(bb == b for _, bb, _ in gen_characters.BODIES)]
    starter = body_path(STARTER, gen_characters.LOOKS[STARTER]["build"])
    return {
        "comment": "The survivor the person plays: capsule, twin-stick controller, stats, health with hearts, every "
                   "character's body (the set-up shows the selected one) and the weapons. Written by "
                   "tools/gen_player.py; do not edit by hand.",
        "name": "Player", "tag": "Player", "layer": "Player",
        "components": [
            {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8, "friction": 0},
            {"type": "Rigidbody", "mass": 70, "drag": 0, "angularDrag": 0, "constraints": 112,
             "collisionDetectionMode": "Continuous"},
            {"type": "Player", "movementSpeed": 5.5, "playerAnimator": ".", "rb": ".",
             "currentGun": weapons["gun"], "playerHealth": ".", "stats": "."},
            {"type": "EasyStats", "maximumMovementSpeed": 9, "minimumMovementSpeed": 3, "minimumShootingRate": 0.05,
             "minimumBulletSpread": 0, "maxHealthPoints": 10, "minimumGunDamage": 1,
             "player": ".", "playerHealth": ".", "gunController": weapons["gun"],
             "bombs": 2, "bombObject": "prefab:Bomb", "money": 0, "ammunition": weapons["ammunition"],
             "weaponEquipper": ".", "characterName": "Survivor"},
            {"type": "PlayerHealth", "maxHealthPoints": 5, "getHitSound": "HitSound", "playerAnimator": ".",
             "playerCollider": ".", "invincibilityTime": 1.2},
            {"type": "PlayerAnimatorController", "animator": starter, "currentModel": starter,
             "blinkingDelay": 0.1, "blinks": 10},
        ] + weapons["components"] + [
            {"type": "CharacterInitiator", "characterList": "roster/Characters", "playerModels": models,
             "mainPlayerModelContainers": containers, "weaponEquipper": "."}],
        "children": bodies() + weapons["children"] + [gen_arena.sound("HitSound", "sounds/player_hurt", 0.9)]}


def main():
    write("assets/prefabs/Player.json", player_prefab())


if __name__ == "__main__":
    main()
