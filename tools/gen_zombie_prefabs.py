#!/usr/bin/env python3
"""Writes the shared zombie prefab, the boss and its puppet, the damage number, and the
animator controllers of the number and the puppet's entry.

Every zombie shares one layout (root with the model, body, health and movement; children
for dust, blood, sounds and the champion upgrade), written here once; the kinds' numbers
and looks are hand-made records in assets/data/zombies/ that the game lays over it. Run from anywhere: python3 tools/gen_zombie_prefabs.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PREFABS = os.path.join(ROOT, "assets", "prefabs")
ANIMS = os.path.join(ROOT, "assets", "anims", "zombie")

# The ZombieModel enumeration's order: the boss and its puppet carry one body of each.
BODY_ORDER = ["Bellhop", "Farmer", "FarmersDaughter", "Mountie", "Pilot", "Pimp", "Prisoner", "Robber", "Runner",
              "Streetman", "Tourist", "Trucker"]

# The shared zombie: every kind is this prefab with the numbers and look of its record in
# assets/data/zombies/ laid over it when the game loads it, so these are only the values
# of a plain walker that the records replace.
PLAIN = dict(hp=3, speed=1.6, bite=1, points=10, groan=1, model="zombies/Bellhop")

# The champion upgrade; its multipliers, colours and sizes are the record it names.
CHAMPION = {"type": "ChampionGenerator", "championData": "champions/Champion",
            "zombieHealth": ".", "zombieController": ".", "zombieModel": "."}


def dust(name="SpawnDust", count=24, color="#6b5a44"):
    return {"name": name, "position": [0, 0.1, 0], "components": [{
        "type": "ParticleSystem",
        "main": {"duration": 0.6, "loop": False, "playOnAwake": False, "startLifetime": [0.6, 1.1],
                 "startSpeed": [0.8, 2.0], "startSize": [0.25, 0.55], "startColor": color,
                 "gravityModifier": -0.05, "simulationSpace": "World", "maxParticles": 64},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
        "shape": {"shapeType": "Hemisphere", "radius": 0.6},
        "colorOverLifetime": {"enabled": True, "color": {"keys": [{"time": 0, "color": color + "cc"},
                                                                   {"time": 1, "color": color + "00"}]}},
        "sizeOverLifetime": {"enabled": True, "size": {"keys": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.4}]}},
    }]}


def blood(height):
    return {"name": "HitBlood", "position": [0, round(1.25 * height, 3), 0.15], "components": [{
        "type": "ParticleSystem",
        "main": {"duration": 0.2, "loop": False, "playOnAwake": False, "startLifetime": [0.25, 0.5],
                 "startSpeed": [1.5, 3.5], "startSize": [0.06, 0.14], "startColor": "#6e0f0f",
                 "gravityModifier": 1.0, "simulationSpace": "World", "maxParticles": 48},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 10}]},
        "shape": {"shapeType": "Sphere", "radius": 0.15},
    }]}


# The fire and frost below carry fixed seeds: their sparks never draw on the game's
# random numbers, so a zombie's effects leave the seeded games as they were.
def burning_flames(height):
    """Flames licking up the body, with a thin smoke above them (a child, so the two
    start and stop together). The box stands upright: the shape is turned so its depth is
    the body's height and particles leave upwards."""
    smoke = {"name": "Smoke", "position": [0, round(0.7 * height, 3), 0], "components": [{
        "type": "ParticleSystem", "useAutoRandomSeed": False, "randomSeed": 7301,
        "main": {"duration": 1.0, "loop": True, "playOnAwake": False, "startLifetime": [1.0, 1.6],
                 "startSpeed": [0.6, 1.2], "startSize": [0.35, 0.6], "startColor": "#3a3330",
                 "gravityModifier": -0.08, "simulationSpace": "World", "maxParticles": 40},
        "emission": {"rateOverTime": 10},
        "shape": {"shapeType": "Box", "rotation": [-90, 0, 0], "scale": [0.5, 0.35, 0.2]},
        "colorOverLifetime": {"enabled": True, "color": {"keys": [{"time": 0, "color": "#4a403a00"},
                                                                   {"time": 0.25, "color": "#4a403a99"},
                                                                   {"time": 1, "color": "#2a242200"}]}},
        "sizeOverLifetime": {"enabled": True, "size": {"keys": [{"time": 0, "value": 0.6}, {"time": 1, "value": 2.2}]}},
    }]}
    return {"name": "BurningFlames", "position": [0, round(0.95 * height, 3), 0], "components": [{
        "type": "ParticleSystem", "useAutoRandomSeed": False, "randomSeed": 7302,
        "main": {"duration": 1.0, "loop": True, "playOnAwake": False, "startLifetime": [0.35, 0.7],
                 "startSpeed": [0.9, 2.0], "startSize": [0.26, 0.55], "startColor": "#ff8c1f",
                 "gravityModifier": -0.25, "simulationSpace": "World", "maxParticles": 110},
        "emission": {"rateOverTime": 70},
        "shape": {"shapeType": "Box", "rotation": [-90, 0, 0], "scale": [0.65, 0.45, round(1.5 * height, 3)]},
        "colorOverLifetime": {"enabled": True, "color": {"keys": [{"time": 0, "color": "#fff3a0ff"},
                                                                   {"time": 0.35, "color": "#ff8a1ae6"},
                                                                   {"time": 0.75, "color": "#d2300fa0"},
                                                                   {"time": 1, "color": "#40100800"}]}},
        "sizeOverLifetime": {"enabled": True, "size": {"keys": [{"time": 0, "value": 1.0}, {"time": 1, "value": 0.25}]}},
        "renderer": {"blendMode": "Additive"},
    }], "children": [smoke]}


def frost_shards(height):
    """Ice on a frozen zombie: a burst of splinters when the freeze lands (a one-shot
    child) and a slow glitter of frost falling off the body while it stays frozen."""
    burst = {"name": "FreezeBurst", "components": [{
        "type": "ParticleSystem", "useAutoRandomSeed": False, "randomSeed": 7303,
        "main": {"duration": 0.3, "loop": False, "playOnAwake": False, "startLifetime": [0.5, 0.9],
                 "startSpeed": [1.8, 3.4], "startSize": [0.1, 0.22], "startColor": "#dff4ff",
                 "gravityModifier": 0.9, "simulationSpace": "World", "maxParticles": 40},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 26}]},
        "shape": {"shapeType": "Sphere", "radius": 0.45},
        "colorOverLifetime": {"enabled": True, "color": {"keys": [{"time": 0, "color": "#ffffffff"},
                                                                   {"time": 1, "color": "#9fd6ff00"}]}},
    }]}
    return {"name": "FrostShards", "position": [0, round(1.0 * height, 3), 0], "components": [{
        "type": "ParticleSystem", "useAutoRandomSeed": False, "randomSeed": 7304,
        "main": {"duration": 1.0, "loop": True, "playOnAwake": False, "startLifetime": [0.9, 1.5],
                 "startSpeed": [0.05, 0.3], "startSize": [0.1, 0.2], "startColor": "#bfe6ff",
                 "gravityModifier": 0.12, "simulationSpace": "World", "maxParticles": 60},
        "emission": {"rateOverTime": 24},
        "shape": {"shapeType": "Sphere", "radius": round(0.55 * height, 3), "radiusThickness": 0.3},
        "colorOverLifetime": {"enabled": True, "color": {"keys": [{"time": 0, "color": "#e8f7ff00"},
                                                                   {"time": 0.2, "color": "#e8f7ffee"},
                                                                   {"time": 1, "color": "#7fc4ff00"}]}},
        "renderer": {"blendMode": "Additive"},
    }], "children": [burst]}


def healing_sparkle(height):
    """Green motes rising round a zombie a healer mends, with its green glow."""
    return {"name": "HealingSparkle", "position": [0, round(0.3 * height, 3), 0], "components": [{
        "type": "ParticleSystem", "useAutoRandomSeed": False, "randomSeed": 7305,
        "main": {"duration": 0.5, "loop": False, "playOnAwake": False, "startLifetime": [0.7, 1.1],
                 "startSpeed": [0.6, 1.4], "startSize": [0.12, 0.24], "startColor": "#7dff8a",
                 "gravityModifier": -0.2, "simulationSpace": "World", "maxParticles": 40},
        "emission": {"rateOverTime": 30, "bursts": [{"time": 0, "count": 12}]},
        "shape": {"shapeType": "Cone", "rotation": [-90, 0, 0], "angle": 25, "radius": 0.5},
        "colorOverLifetime": {"enabled": True, "color": {"keys": [{"time": 0, "color": "#b8ffc0ff"},
                                                                   {"time": 1, "color": "#30ff5000"}]}},
        "renderer": {"blendMode": "Additive"},
    }]}


def sound(name, clip, play_on_awake, volume, pitch=1.0):
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "playOnAwake": play_on_awake,
                                          "volume": volume, "pitch": pitch, "spatialBlend": 1, "minDistance": 3,
                                          "maxDistance": 40}]}


def zombie_core(kind, model_components, width, height, extra_children=(), champion=True, rise=True):
    # Wide enough to take in the outstretched arms: a zombie hugging the player still
    # covers the muzzle of the player's gun, so it can be shot point-blank.
    radius = round(0.45 * max(width, 1.0), 3)
    tall = round(1.85 * height, 3)
    comps = list(model_components) + [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "center": [0, round(tall / 2, 3), 0], "radius": radius, "height": tall},
        {"type": "ZombieAnimatorController", "animator": ".", "spawnParticles": "SpawnDust"},
        {"type": "ZombieHealth", "healthPoints": kind["hp"], "playSpawnAnimation": rise, "hitSound": "HitSound",
         "hitParticles": "HitBlood", "zombieAnimator": ".", "zombieCollider": ".",
         "damageIndicatorPositionOffset": [0, round(2.3 * height, 2), 0]},
        {"type": "BaseZombieController", "zombiePoints": kind["points"], "isChasingPlayer": True,
         "contactDamage": kind["bite"], "baseWalkingSpeed": kind["speed"], "zombieHealth": "."},
        # Tints read from above: a fiery red, an icy blue (brighter than pure blue, which
        # goes near black in the arena's light) and a charred corpse.
        {"type": "ZombieOnHitEffectController", "zombieHealth": ".", "baseController": ".",
         "burningParticles": "BurningFlames", "frozenParticles": "FrostShards", "healingParticles": "HealingSparkle",
         "burningZombieColor": "#ff3a14", "frozenZombieColor": "#4f9dff", "burntZombieColor": "#141210"},
        {"type": "TargetingController", "zombieHealth": "."},
    ]
    children = [dust(), blood(height), burning_flames(height), frost_shards(height),
                healing_sparkle(height), sound("HitSound", "sounds/zombie_hit", False, 0.8),
                sound("Groan", "sounds/zombie_groan_%d" % kind["groan"], rise, 0.6,
                      pitch=round(1.15 - 0.15 * height, 2))]
    if champion:
        children.append({"name": "Champion", "components": [dict(CHAMPION)]})
    children += list(extra_children)
    return comps, children


# ---------------------------------------------------------------- loot, despawning, voice
# Loot tables in percent per death, each line rolled on its own (coins often, now and then
# cash or an ammunition box, a bomb rarely); adventure champions roll their own table too.
ZOMBIE_LOOT = {
    "possibleLoot": [("Coin", 35), ("Cash", 6), ("AmmoBox", 8), ("Bomb", 3)],
    "possibleAdventureLoot": [("Coin", 25), ("Cash", 10), ("AmmoBox", 12), ("Bomb", 4)],
    "possibleChampionLoot": [("Cash", 60), ("AmmoBox", 50), ("Bomb", 25), ("Coin", 100)],
}
# A slain boss always pays out.
BOSS_LOOT = {
    "possibleLoot": [("Coin", 100), ("Cash", 100), ("AmmoBox", 100), ("Bomb", 60)],
    "possibleAdventureLoot": [("Coin", 100), ("Cash", 100), ("AmmoBox", 100), ("Bomb", 60)],
    "possibleChampionLoot": [],
}


def add_loot_and_voice(comps, children, loot=ZOMBIE_LOOT, groans=("sounds/zombie_groan_1",)):
    """What a zombie leaves when it dies, when it is taken away unseen, and its voice: the
    loot tables, the adventure's despawner and the groans (a kind's record names its own,
    laid over these). The voice starts the groan, so the groan source no longer does."""
    champion = any(c.get("name") == "Champion" for c in children)
    tables = {key: [{"item": kind, "chanceToGet": chance} for kind, chance in lines] for key, lines in loot.items()}
    lootc = {"type": "ZombieLootController", "zombieHealth": ".", "lootRadius": 1.2, **tables}
    if champion:
        lootc["championGenerator"] = "Champion"
    comps += [lootc,
              {"type": "ZombieDespawnerController", "animator": ".", "maxRange": 45, "baseController": ".",
               "zombieHealth": "."},
              {"type": "ZombieAudioPlayer", "audioSource": "Groan", "clips": list(groans), "zombieHealth": "."}]
    for child in children:
        if child.get("name") == "Groan":
            child["components"][0]["playOnAwake"] = False


def zombie_prefab():
    comps, children = zombie_core(PLAIN, [{"type": "Model", "model": PLAIN["model"]},
                                          {"type": "Animator", "runtimeAnimatorController": "zombie/Zombie"}],
                                  1.0, 1.0)
    add_loot_and_voice(comps, children)
    return {"comment": "Generated by tools/gen_zombie_prefabs.py: the zombie every kind varies. A kind is a record "
                       "in assets/data/zombies/ (model, numbers, build, groan, place in the arena); the game lays "
                       "it over this prefab, which the collider, blood, damage number and groan follow.",
            "name": "Zombie", "tag": "Zombie", "layer": "Zombie", "components": comps, "children": children}


# ---------------------------------------------------------------- the variants
# Each trait is a prefab of its own: the shared zombie's layout with the trait's
# components and effects added. The kinds in assets/data/zombies/ that wear a variant's
# body name it as their "prefab" and may tune its numbers in their "traits".

def burst(name, count, color, fade, size, speed, lifetime, radius, seed, tag=None, gravity=0.0, position=(0, 1.0, 0),
          collide=None, shape="Sphere", additive=True, delay=0.0, play_on_awake=False, grow=1.6):
    ps = {"type": "ParticleSystem", "useAutoRandomSeed": False, "randomSeed": seed,
          "main": {"duration": 0.5, "loop": False, "playOnAwake": play_on_awake, "startDelay": delay,
                   "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": color,
                   "gravityModifier": gravity, "simulationSpace": "World", "maxParticles": count + 16},
          "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
          "shape": {"shapeType": shape, "radius": radius},
          "colorOverLifetime": {"enabled": True, "color": {"keys": [{"time": 0, "color": color + "ff"},
                                                                     {"time": 0.5, "color": fade + "aa"},
                                                                     {"time": 1, "color": fade + "00"}]}},
          "sizeOverLifetime": {"enabled": True, "size": {"keys": [{"time": 0, "value": 0.6}, {"time": 1, "value": grow}]}}}
    if additive:
        ps["renderer"] = {"blendMode": "Additive"}
    if collide:
        # The cloud's particles end on what they touch; touching the player hurts it.
        ps["collision"] = {"enabled": True, "lifetimeLoss": 1.0, "bounce": 0, "dampen": 1, "collidesWith": collide}
    o = {"name": name, "position": list(position), "components": [ps]}
    if tag:
        o["tag"] = tag
    return o


def explosion_cloud():
    """A gout of caustic orange-green gas thrown out all round: it reaches about three
    units, far enough that standing next to an exploder when it dies costs a heart."""
    cloud = burst("ExplosionCloud", 70, "#ffb040", "#7a9a20", [0.5, 0.9], [4.0, 7.5], [0.45, 0.7], 0.5, 7311,
                  tag="ZombieExplosion", gravity=-0.1, position=(0, 0.9, 0), collide=["Player", "Obstacle"], grow=2.4)
    cloud["children"] = [burst("Smoke", 26, "#6a7040", "#30321c", [0.8, 1.3], [1.0, 2.2], [0.9, 1.4], 0.8, 7312,
                               gravity=-0.2, position=(0, 0, 0), additive=False, grow=2.2)]
    return cloud


def heal_aura():
    """A ring of green light that spreads from the healer at each pulse."""
    ring = burst("HealAura", 48, "#8aff9a", "#20c040", [0.25, 0.4], [3.0, 3.6], [0.6, 0.8], 0.4, 7313,
                 position=(0, 0.25, 0), shape="Hemisphere", grow=0.4, gravity=-0.05)
    ring["components"][0]["shape"] = {"shapeType": "Cone", "angle": 88, "radius": 0.3, "rotation": [-90, 0, 0]}
    return ring


def teleport_flash():
    """A flash of cyan sparks and a short column of light where the teleporter sinks or rises."""
    flash = burst("TeleportFlash", 40, "#a0f8ff", "#2080ff", [0.18, 0.35], [1.5, 3.5], [0.4, 0.7], 0.5, 7314,
                  position=(0, 0.3, 0), shape="Hemisphere", gravity=-0.3)
    flash["children"] = [burst("Column", 24, "#e0ffff", "#40a0ff", [0.4, 0.6], [4.0, 6.0], [0.3, 0.5], 0.15, 7315,
                               position=(0, 0, 0), shape="Cone", grow=0.5)]
    flash["children"][0]["components"][0]["shape"] = {"shapeType": "Cone", "angle": 4, "radius": 0.2,
                                                       "rotation": [-90, 0, 0]}
    return flash


def call_glow():
    """The violet howl of a caller raising its familiars."""
    return burst("CallGlow", 36, "#d08aff", "#5020a0", [0.25, 0.45], [2.0, 3.2], [0.6, 0.9], 0.4, 7316,
                 position=(0, 1.6, 0), gravity=-0.2)


def variant_prefab(name, body, comps, children, about):
    kind = dict(PLAIN, model="zombies/" + body)
    core, core_children = zombie_core(kind, [{"type": "Model", "model": kind["model"]},
                                             {"type": "Animator", "runtimeAnimatorController": "zombie/Zombie"}],
                                      1.0, 1.0)
    # Loot, despawning and voice as every zombie has them.
    add_loot_and_voice(core, core_children)
    return {"comment": "Generated by tools/gen_zombie_prefabs.py: " + about + " The kinds in assets/data/zombies/ that "
                       "name this prefab lay their body and numbers over it.",
            "name": name, "tag": "Zombie", "layer": "Zombie", "components": core + comps,
            "children": core_children + children}


def variant_prefabs():
    return {
        "FastRunningZombie": variant_prefab(
            "FastRunningZombie", "Sprinter",
            [{"type": "FastRunningZombie", "animator": ".", "zombieController": ".", "zombieHealth": ".",
              "runningModeToggleTime": 2.5, "fastRunningSpeedMultiplier": 2.2}], [],
            "a zombie that breaks into a sprint every few seconds."),
        "ExplodingZombie": variant_prefab(
            "ExplodingZombie", "Bloater",
            [{"type": "ExplodingZombie", "explosionParticles": "ExplosionCloud", "zombieHealth": ".",
              "explosionSound": "ExplosionSound"}],
            [explosion_cloud(), sound("ExplosionSound", "sounds/explosion", False, 0.8, pitch=1.35)],
            "a swollen zombie that bursts into a caustic cloud when it dies."),
        "HealingZombie": variant_prefab(
            "HealingZombie", "Mender", [],
            [{"name": "Healer", "components": [
                {"type": "HealingZombieController", "zombieHealth": ".", "healingTime": 4, "healingRadius": 5,
                 "healingParticles": "Healer/HealAura"}], "children": [heal_aura()]}],
            "a healer that mends itself and the zombies around it."),
        "FamiliarCaller": variant_prefab(
            "FamiliarCaller", "Caller",
            [{"type": "SpawnFamiliars", "zombieHealth": ".", "spawningTime": 9, "zombieAmountToSpawn": 2,
              "callParticles": "CallGlow"}], [call_glow()],
            "a caller that raises ordinary zombies through the arena's spawner."),
        "TeleportingZombie": variant_prefab(
            "TeleportingZombie", "Blinker", [],
            [{"name": "Teleporter", "components": [
                {"type": "Teleport", "zombieHealth": ".", "zombieCollider": ".", "teleportTime": 14,
                 "teleportParticles": "Teleporter/TeleportFlash"}], "children": [teleport_flash()]}],
            "a zombie that sinks and rises somewhere else in the arena."),
        "DroppingZombie": variant_prefab(
            "DroppingZombie", "Hauler",
            [{"type": "SpawnObject", "zombieHealth": ".", "objectToSpawn": "prefab:zombies/SporePod", "spawnTime": 5,
              "spawnedObjectLifetime": 4}], [],
            "a zombie that drops spore pods behind it."),
        "ThrowingZombie": variant_prefab(
            "ThrowingZombie", "Pitcher", [],
            [{"name": "Thrower", "components": [thrower(attack_rate=3.2)]}],
            "a zombie that stops to hurl globs of bile at the player."),
    }


def thrower(attack_rate, wave=False, nova=False, bullets=1, max_bullets=None, spread=12, randomize=False):
    return {"type": "ThrowingObject", "zombieHealth": ".", "zombieController": ".", "animator": ".",
            "attackRate": attack_rate, "bulletSpeed": 520, "bulletOffset": [0, 1.3, 0], "shotWave": wave,
            "waveSpread": spread, "shotNova": nova, "randomizeNova": randomize, "novaBullets": bullets,
            "maxNovaBullets": bullets if max_bullets is None else max_bullets}


def thrown_glob():
    """The ranged zombies' projectile: a glowing glob of bile with a short smear behind it,
    bright enough to see coming at night."""
    return {
        "comment": "Generated by tools/gen_zombie_prefabs.py: the pooled projectile of ranged zombies and bosses.",
        "name": "ThrownGlob", "tag": "EnemyBullet", "layer": "EnemyBullet",
        "components": [
            {"type": "SphereCollider", "radius": 0.16},
            {"type": "Rigidbody", "mass": 1, "useGravity": False, "drag": 0, "angularDrag": 0, "constraints": 112,
             "collisionDetectionMode": "ContinuousDynamic"},
            {"type": "EnemyBullet", "contactDamage": 1, "lifetime": 3.5},
            {"type": "MeshRenderer", "mesh": "Sphere", "meshScale": [0.3, 0.3, 0.36],
             "sharedMaterial": {"color": "#c8ff5a", "emission": "#7ad020", "unlit": True}, "castShadows": False},
            {"type": "LineRenderer", "useWorldSpace": False, "positions": [[0, 0, 0], [0, 0, -1.1]],
             "startWidth": 0.22, "endWidth": 0.02, "startColor": [0.7, 1, 0.3, 0.8], "endColor": [0.3, 0.6, 0.1, 0]}]}


def spore_pod():
    """What a dropper leaves behind: a pod that swells for a moment and bursts into a
    small cloud of spores (1 heart to a player standing on it), then withers."""
    pod = burst("Spores", 34, "#f0e860", "#8a8a20", [0.35, 0.6], [1.6, 2.8], [0.45, 0.7], 0.3, 7317,
                tag="ZombieExplosion", position=(0, 0.25, 0), collide=["Player", "Obstacle"], shape="Hemisphere",
                delay=1.6, play_on_awake=True, gravity=-0.1, grow=2.0)
    return {
        "comment": "Generated by tools/gen_zombie_prefabs.py: the spore pod a dropper leaves; it bursts after a "
                   "moment and is removed by the dropper's lifetime.",
        "name": "SporePod",
        "children": [
            {"name": "Pod", "position": [0, 0.16, 0], "components": [
                {"type": "MeshRenderer", "mesh": "Sphere", "meshScale": [0.42, 0.32, 0.42],
                 "sharedMaterial": {"color": "#d8d050", "emission": "#807810", "unlit": True}, "castShadows": False}]},
            {"name": "Husk", "position": [0, 0.02, 0], "components": [
                {"type": "MeshRenderer", "mesh": "Cylinder", "meshScale": [0.5, 0.04, 0.5],
                 "sharedMaterial": {"color": "#4a4a20"}, "castShadows": False}]},
            pod]}


# The boss's skills, in the order they unlock (each boss slain opens the next one). Each
# sits on a child of its own, so the boss's list can name it by its object.
def boss_skills():
    def skill(name, component, children=()):
        return {"name": name, "components": [dict(component, enabled=False)], "children": list(children)}
    children = [{"name": "Skills", "children": [
        skill("Sprint", {"type": "FastRunningZombie", "animator": ".", "zombieController": ".", "zombieHealth": ".",
                         "runningModeToggleTime": 3.0, "fastRunningSpeedMultiplier": 1.8}),
        skill("Burst", {"type": "ExplodingZombie", "explosionParticles": "Skills/Burst/ExplosionCloud",
                        "zombieHealth": ".", "explosionSound": "Skills/Burst/ExplosionSound"},
              [explosion_cloud(), sound("ExplosionSound", "sounds/explosion", False, 0.9, pitch=1.1)]),
        skill("Fan", thrower(attack_rate=4.0, wave=True, bullets=3, spread=14)),
        skill("Spores", {"type": "SpawnObject", "zombieHealth": ".", "objectToSpawn": "prefab:zombies/SporePod",
                         "spawnTime": 4, "spawnedObjectLifetime": 4}),
        skill("Healer", {"type": "HealingZombieController", "zombieHealth": ".", "healingTime": 3,
                         "healingRadius": 6, "healingParticles": "Skills/Healer/HealAura"}, [heal_aura()]),
        skill("Familiars", {"type": "SpawnFamiliars", "zombieHealth": ".", "spawningTime": 10,
                            "zombieAmountToSpawn": 2, "callParticles": "Skills/Familiars/CallGlow"}, [call_glow()]),
        skill("Nova", thrower(attack_rate=5.0, nova=True, bullets=6, max_bullets=12, randomize=True)),
        skill("Teleporter", {"type": "Teleport", "zombieHealth": ".", "zombieCollider": ".", "teleportTime": 14,
                             "teleportParticles": "Skills/Teleporter/TeleportFlash"}, [teleport_flash()]),
    ]}]
    # Unlock order: sprints, then the death burst, an aimed fan, spore pods, self-healing
    # with the others near, familiars, a ring of globs all round, and last the teleport.
    order = ["Skills/" + c["name"] for c in children[0]["children"]]
    return [], children, order


def bodies(with_animator):
    """One child per ZombieModel value, all inactive; the boss or puppet shows one."""
    out = []
    for body in BODY_ORDER:
        comps = [{"type": "Model", "model": "zombies/" + body}]
        if with_animator:
            # The attack clip's hit moment reaches the boss's root through the relay.
            comps += [{"type": "Animator", "runtimeAnimatorController": "zombie/Zombie"},
                      {"type": "ZombieAttackRelay"}]
        out.append({"name": body, "active": False, "components": comps})
    return out


def boss_prefab():
    kind = dict(hp=30, speed=1.9, bite=1, points=250, groan=3)
    comps, children = zombie_core(kind, [], 1.0, 1.0, champion=False, rise=False)
    # The boss wears one of the twelve bodies; each has its own animator, and the boss's
    # animation component is pointed at the one worn.
    comps[2]["animator"] = "Bodies/Bellhop"
    skill_comps, skill_children, skills = boss_skills()
    comps += skill_comps
    children += skill_children
    comps.append({"type": "BossController", "availableSkills": skills, "maxSkills": 3,
                  "zombieModels": ["Bodies/" + b for b in BODY_ORDER], "modelReference": ".",
                  "zombieHealth": "."})
    for c in comps:
        if c["type"] == "ZombieOnHitEffectController":
            c["zombieMaterial"] = None
    comps = [{k: v for k, v in c.items() if v is not None} for c in comps]
    children.append({"name": "Bodies", "children": bodies(True)})
    add_loot_and_voice(comps, children, BOSS_LOOT, ("sounds/zombie_groan_3", "sounds/zombie_groan_7"))
    return {"comment": "Generated by tools/gen_zombie_prefabs.py: the arena boss. Its size, body and hit "
                       "points come from the spawner; its skills are the zombie traits, all off until its roll switches "
                       "some on.",
            "name": "Boss", "tag": "Zombie", "layer": "Zombie", "components": comps, "children": children}


def puppet_prefab():
    landing = [dust("LandingDust%d" % i, 40, "#5d5040") for i in range(2)]
    landing[0]["position"] = [0, 0.1, 0]
    landing[1]["position"] = [0, 0.1, 0.6]
    return {
        "comment": "Generated by tools/gen_zombie_prefabs.py: the figure that waits dressed as the next boss and "
                   "plays its entry. The scene points it at its three places, the boss camera and the HUD.",
        "name": "BossPuppet",
        "components": [
            {"type": "Animator", "runtimeAnimatorController": "zombie/BossPuppet"},
            {"type": "BossPuppetScript", "zombieModels": ["Bodies/" + b for b in BODY_ORDER], "animator": ".",
             "jumpSpeed": 18, "landingParticles": ["LandingDust0", "LandingDust1"],
             "landingSound": "LandingSound", "battlecrySound": "Battlecry"},
        ],
        "children": [{"name": "Bodies", "children": bodies(False)}] + landing + [
            sound("LandingSound", "sounds/explosion", False, 0.9, pitch=0.6),
            sound("Battlecry", "sounds/zombie_groan_3", False, 1.0, pitch=0.55),
        ],
    }


def damage_number():
    return {
        "comment": "Generated by tools/gen_zombie_prefabs.py: the floating damage number the pool lends out.",
        "name": "DamageNumber",
        "components": [
            {"type": "Animator", "runtimeAnimatorController": "zombie/DamageNumber"},
            {"type": "DamageIndicatorController", "text": "Text", "animator": "."},
        ],
        "children": [{"name": "Text", "components": [
            {"type": "TextMesh", "text": "0", "characterSize": 0.45, "color": "#ffe9a8", "bold": True,
             "outlineColor": "#000000", "outlineWidth": 2, "castShadows": False}]}],
    }


def number_controller():
    def clip(name, length, scale, rise):
        return {"name": name, "length": length, "loop": False,
                "events": [{"time": round(length * 0.98, 3), "function": "GoBackToPool"}],
                "curves": [
                    {"path": "Text", "property": "localPosition",
                     "keys": [[0, 0, 0, 0], [length * 0.3, 0, rise * 0.6, 0], [length, 0, rise, 0]]},
                    {"path": "Text", "property": "localScale",
                     "keys": [[0, scale * 0.6, scale * 0.6, scale * 0.6], [0.12, scale * 1.2, scale * 1.2, scale * 1.2],
                              [0.25, scale, scale, scale], [length * 0.8, scale, scale, scale],
                              [length, scale * 0.3, scale * 0.3, scale * 0.3]]}]}
    return {
        "comment": "Generated by tools/gen_zombie_prefabs.py. The number floats up and goes back to its pool; "
                   "the trigger criticalHit makes it bigger and higher.",
        "parameters": [{"name": "criticalHit", "type": "Trigger"}],
        "defaultState": "Float",
        "states": [{"name": "Float", "clip": "DamageFloat"}, {"name": "Critical", "clip": "DamageCritical"}],
        "transitions": [{"from": "Float", "to": "Critical", "conditions": [{"mode": "If", "parameter": "criticalHit"}],
                         "duration": 0}],
        "clips": [clip("DamageFloat", 0.9, 1.0, 1.2), clip("DamageCritical", 1.1, 1.7, 1.8)],
    }


def puppet_controller():
    # Times of the entry (it starts with the sequence; the boss camera shows 1 s to 6 s).
    stand, jump, top, land, moan, swap, end = 1.0, 2.0, 2.6, 3.2, 3.6, 4.6, 4.8
    sit_pos, sit_rot = [0, -0.55, 0.1], [38, 0, 0]
    return {
        "comment": "Generated by tools/gen_zombie_prefabs.py. The puppet kneels until StandUp; the entry stands, "
                   "leaps to the top point, falls to the landing point, roars and is swapped for the boss.",
        "parameters": [{"name": "StandUp", "type": "Trigger"}],
        "defaultState": "Sit",
        "states": [{"name": "Sit", "clip": "PuppetSit"}, {"name": "Entry", "clip": "PuppetEntry"}],
        "transitions": [
            {"from": "Sit", "to": "Entry", "conditions": [{"mode": "If", "parameter": "StandUp"}], "duration": 0},
            {"from": "Entry", "to": "Sit", "hasExitTime": True, "exitTime": 1.0, "duration": 0},
        ],
        "clips": [
            {"name": "PuppetSit", "length": 2.0, "loop": True, "curves": [
                {"path": "Bodies", "property": "localPosition", "keys": [[0] + sit_pos, [1.0, 0, -0.52, 0.1], [2.0] + sit_pos]},
                {"path": "Bodies", "property": "localRotation", "keys": [[0] + sit_rot, [1.0, 35, 0, 0], [2.0] + sit_rot]}]},
            {"name": "PuppetEntry", "length": end, "loop": False,
             "events": [{"time": jump, "function": "BeginJump"}, {"time": top, "function": "FinishJump"},
                        {"time": top + 0.01, "function": "BeginFallDown"}, {"time": land, "function": "FinishFallingDown"},
                        {"time": land + 0.01, "function": "PlayLandingParticles"},
                        {"time": moan, "function": "PlayBossMoan"}, {"time": swap, "function": "SwapPuppetWithRealBoss"}],
             "curves": [
                 {"path": "Bodies", "property": "localPosition",
                  "keys": [[0] + sit_pos, [stand] + sit_pos, [stand + 0.7, 0, 0, 0], [jump - 0.15, 0, -0.3, 0],
                           [jump, 0, 0, 0], [land, 0, 0, 0], [land + 0.12, 0, -0.45, 0], [land + 0.5, 0, 0, 0],
                           [end, 0, 0, 0]]},
                 {"path": "Bodies", "property": "localRotation",
                  "keys": [[0] + sit_rot, [stand] + sit_rot, [stand + 0.7, 0, 0, 0], [jump - 0.15, 20, 0, 0],
                           [jump + 0.2, -15, 0, 0], [top, 10, 0, 0], [land, 0, 0, 0], [land + 0.12, 30, 0, 0],
                           [land + 0.5, -12, 0, 0], [moan + 0.6, -4, 0, 0], [end, 0, 0, 0]]}]},
        ],
    }


def bar_controller():
    hidden = [0, 0, 90]
    return {
        "comment": "Generated by tools/gen_zombie_prefabs.py. The HUD's boss bar slides in from above the screen "
                   "(SlideIn) and back out (SlideOut).",
        "parameters": [{"name": "SlideIn", "type": "Trigger"}, {"name": "SlideOut", "type": "Trigger"}],
        "defaultState": "Hidden",
        "states": [{"name": "Hidden", "clip": "BossBarHidden"}, {"name": "In", "clip": "BossBarIn"},
                   {"name": "Out", "clip": "BossBarOut"}],
        "transitions": [
            {"from": "Hidden", "to": "In", "conditions": [{"mode": "If", "parameter": "SlideIn"}], "duration": 0},
            {"from": "In", "to": "Out", "conditions": [{"mode": "If", "parameter": "SlideOut"}], "duration": 0},
            {"from": "Out", "to": "Hidden", "hasExitTime": True, "exitTime": 1.0, "duration": 0},
        ],
        "clips": [
            {"name": "BossBarHidden", "length": 1.0, "loop": True, "curves": [
                {"path": "", "component": "RectTransform", "property": "anchoredPosition", "keys": [[0] + hidden[1:], [1.0] + hidden[1:]]}]},
            {"name": "BossBarIn", "length": 0.45, "loop": False, "curves": [
                {"path": "", "component": "RectTransform", "property": "anchoredPosition",
                 "keys": [[0, 0, 90], [0.35, 0, -54], [0.45, 0, -46]]}]},
            {"name": "BossBarOut", "length": 0.5, "loop": False, "curves": [
                {"path": "", "component": "RectTransform", "property": "anchoredPosition",
                 "keys": [[0, 0, -46], [0.15, 0, -56], [0.5, 0, 90]]}]},
        ],
    }


# ---------------------------------------------------------------- the arena scene
# The arena's zombie groups are a scene part of their own, which the hand-made scene
# "Main" lists; this tool rewrites the part whole.
PART = os.path.join(ROOT, "assets", "scenes", "parts", "ArenaZombies.json")


def arena_groups():
    corner = 26
    spawner = {"type": "ZombieSpawnController",
               "borderTransforms": ["GameController/SpawnBorders/Border%d" % i for i in range(4)],
               "minimumDistanceToPlayer": 16,
               # The kinds' records give the list: their unlock order and weights.
               "zombieKinds": "zombies",
               "bossZombie": "prefab:zombies/Boss", "bossMinScale": 1.6, "bossMaxScale": 2.2,
               "maxChampionSpawnChance": 75, "championChancePerWave": 25,
               "bossPuppet": "BossEntry/BossPuppet", "bossHpController": "BossBar/Canvas/BossHealthBar"}
    game = {"type": "GameController", "regularZombieHealthScalingFactor": 2, "bossessHealthScalingFactor": 15}
    borders = [{"name": "Border%d" % i, "position": [x * corner, 0, z * corner]}
               for i, (x, z) in enumerate([(-1, -1), (1, -1), (1, 1), (-1, 1)])]
    controller = {"name": "GameController", "components": [spawner, game],
                  "children": [{"name": "SpawnBorders", "children": borders}]}

    pools = {"name": "ZombiePools", "children": [
        {"name": "DamageNumbers", "components": [{"type": "ObjectPool", "objectTemplate": "prefab:DamageNumber",
                                                   "amountOfObjects": 30}]},
        {"name": "EnemyBullets", "components": [{"type": "ObjectPool", "objectTemplate": "prefab:zombies/ThrownGlob",
                                                  "amountOfObjects": 40}]}]}

    entry = {"name": "BossEntry", "children": [
        {"name": "SittingPosition", "position": [0, 0, 24], "rotation": [0, 180, 0]},
        {"name": "FallingDownPosition", "position": [0, 7, 18], "rotation": [0, 180, 0]},
        {"name": "LandingPosition", "position": [0, 0, 12], "rotation": [0, 180, 0]},
        {"name": "BossCamera", "active": False, "position": [7, 3.5, 6], "rotation": [4, -32, 0],
         "components": [{"type": "Camera", "fieldOfView": 48, "depth": 5, "countsForVisibility": False}]},
        {"prefab": "zombies/BossPuppet", "name": "BossPuppet", "position": [0, 0, 24], "rotation": [0, 180, 0],
         "overrides": {".": {"BossPuppetScript": {
             "sittingPosition": "BossEntry/SittingPosition", "fallingDownPosition": "BossEntry/FallingDownPosition",
             "landingPosition": "BossEntry/LandingPosition", "bossCamera": "BossEntry/BossCamera",
             "hudCanvas": "HUD/Canvas", "bossHp": "BossBar/Canvas/BossHealthBar"}}}},
    ]}

    bar = {"name": "BossBar", "children": [{"name": "Canvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5, "sortingOrder": 5}],
        "children": [{"name": "BossHealthBar", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 90], "sizeDelta": [520, 30]},
            {"type": "Image", "color": "#1a1416dd", "raycastTarget": False},
            {"type": "Animator", "runtimeAnimatorController": "zombie/BossBar"},
            {"type": "BossHpController", "bossHealthFill": "BossBar/Canvas/BossHealthBar/Fill",
             "bossHpAnimator": "BossBar/Canvas/BossHealthBar"}],
            "children": [{"name": "Fill", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [4, 4],
                 "offsetMax": [-4, -4]},
                {"type": "Image", "color": "#b3201a", "imageType": "Filled", "fillMethod": "Horizontal",
                 "fillAmount": 1, "raycastTarget": False}]}]}]}]}
    return [controller, pools, entry, bar]


def zombies_part():
    return {"comment": "The arena's zombie groups: the spawner and game controller, the damage number pool, the "
                       "pool of thrown globs, the boss entry and the boss bar. Written by tools/gen_zombie_prefabs.py; do not edit by hand.",
            "objects": arena_groups()}


# Every file this tool writes (tools/check_generated.py holds it to the list).
OUTPUTS = [
    "assets/prefabs/zombies/*.json", "assets/prefabs/DamageNumber.json",
    "assets/anims/zombie/DamageNumber.json", "assets/anims/zombie/BossPuppet.json", "assets/anims/zombie/BossBar.json",
    "assets/scenes/parts/ArenaZombies.json",
]


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    write(os.path.join(PREFABS, "zombies", "Zombie.json"), zombie_prefab())
    write(os.path.join(PREFABS, "zombies", "Boss.json"), boss_prefab())
    write(os.path.join(PREFABS, "zombies", "BossPuppet.json"), puppet_prefab())
    for name, doc in variant_prefabs().items():
        write(os.path.join(PREFABS, "zombies", name + ".json"), doc)
    write(os.path.join(PREFABS, "zombies", "ThrownGlob.json"), thrown_glob())
    write(os.path.join(PREFABS, "zombies", "SporePod.json"), spore_pod())
    write(os.path.join(PREFABS, "DamageNumber.json"), damage_number())
    write(os.path.join(ANIMS, "DamageNumber.json"), number_controller())
    write(os.path.join(ANIMS, "BossPuppet.json"), puppet_controller())
    write(os.path.join(ANIMS, "BossBar.json"), bar_controller())
    write(PART, zombies_part())
    print("wrote the shared zombie prefab, its variants, the boss, its puppet, the thrown glob, the spore pod "
          "and the damage number")


if __name__ == "__main__":
    main()
