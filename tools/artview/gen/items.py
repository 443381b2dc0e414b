"""Collectables: Item/Coin3D (a small stack of gold coins a department drops),
Item/CoinCrit (a big heap, once a room has ten stacks), Item/Coin2D (the flat
coin the pile behaviour loads), Item/MedKit and Item/GiftBox (collect table).
Piles sit on the layer "Collect" with a box collider (their shape for the
physics body, which makes them hop out and spin when they drop)."""
import math
import random

from lib import node, render, box, cyl, sphere, mesh_part, group, blob, write_prefab
from mats import C

GOLD = [1.0, 0.8, 0.25]
GOLD_EDGE = [0.9, 0.62, 0.12]


def coin(name, pos, tilt=(0, 0, 0), r=0.16):
    return group(name, pos, list(tilt), [
        node("disc", None, None, [r * 2, 0.025, r * 2], render("Cylinder", GOLD_EDGE)),
        node("face", [0, 0.026, 0], None, [r * 1.6, 0.002, r * 1.6], render("Cylinder", [1.0, 0.88, 0.4])),
        node("mark", [0, 0.03, 0], None, [r * 0.5, 0.004, r * 0.9], render("Cube", GOLD_EDGE))])


def write_all():
    rnd = random.Random(3)
    kids = []
    for k in range(5):
        kids.append(coin(f"coin{k}", [rnd.uniform(-0.02, 0.02), 0.03 + k * 0.055, rnd.uniform(-0.02, 0.02)],
                         (0, rnd.uniform(0, 360), 0)))
    kids.append(coin("coinSide", [0.26, 0.03, 0.05], (0, 30, 0)))
    kids.append(coin("coinLean", [-0.22, 0.1, 0.1], (0, 0, 35)))
    kids.append(node("shine", [0, 0.45, 0], None, [0.22, 0.22, 0.22], render("Sphere", "Mat/glow_warm")))
    write_prefab("Item/Coin3D", node("Coin3D", layer="Collect", comps=[
        {"type": "BoxCollider", "center": [0, 0.15, 0], "size": [0.5, 0.3, 0.5]},
        {"type": "Rigidbody", "mass": 1.0, "bounciness": 0.3, "friction": 0.8, "angularDrag": 2.0},
        blob(0.35, 0.4)], children=kids))
    kids = [mesh_part("heap", "Model/Mesh/bush", [0, -0.02, 0], GOLD_EDGE, scale=[1.3, 0.55, 1.3])]
    for k in range(26):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0, 0.55)
        y = 0.3 * (1 - (d / 0.6) ** 2) + 0.02
        kids.append(coin(f"coin{k}", [math.cos(a) * d, y, math.sin(a) * d],
                         (rnd.uniform(-25, 25), rnd.uniform(0, 360), rnd.uniform(-25, 25))))
    for k in range(3):
        kids.append(coin(f"stack{k}", [0.45 * math.cos(k * 2.1), 0.05, 0.45 * math.sin(k * 2.1)], (0, 0, 0)))
    kids.append(node("shine", [0, 0.75, 0], None, [0.4, 0.4, 0.4], render("Sphere", "Mat/glow_warm")))
    kids.append({"name": "Sparkle", "position": [0, 0.4, 0], "components": [
        {"type": "ParticleSystem", "duration": 1.5, "loop": True, "startLifetime": [0.5, 0.9],
         "startSpeed": [0.2, 0.6], "startSize": [0.08, 0.18], "startColor": [1, 0.95, 0.6, 1],
         "rateOverTime": 8, "maxParticles": 30, "shape": {"type": "Sphere", "radius": 0.5},
         "colorOverLifetime": [[0, 1, 1, 1, 0], [0.3, 1, 1, 1, 1], [1, 1, 1, 1, 0]],
         "material": "Mat/FX/spark"}]})
    write_prefab("Item/CoinCrit", node("CoinCrit", layer="Collect", comps=[
        {"type": "BoxCollider", "center": [0, 0.25, 0], "size": [1.3, 0.5, 1.3]},
        {"type": "Rigidbody", "mass": 1.5, "bounciness": 0.2, "friction": 0.9, "angularDrag": 3.0},
        blob(0.8, 0.45)], children=kids))
    write_prefab("Item/Coin2D", node("Coin2D", children=[coin("coin", [0, 0, 0], (90, 0, 0))]))
    write_prefab("Item/MedKit", node("MedKit", layer="Collect", comps=[
        {"type": "BoxCollider", "center": [0, 0.2, 0], "size": [0.6, 0.4, 0.4]}, blob(0.4, 0.4)], children=[
        mesh_part("case", "Model/Mesh/rbox", [0, 0.18, 0], C["white"], scale=[0.56, 0.34, 0.36]),
        box("crossH", [0, 0.2, -0.185], [0.2, 0.07, 0.01], C["red"]),
        box("crossV", [0, 0.2, -0.186], [0.07, 0.2, 0.01], C["red"]),
        box("handle", [0, 0.38, 0], [0.2, 0.04, 0.05], C["metalDark"])]))
    write_prefab("Item/GiftBox", node("GiftBox", layer="Collect", comps=[
        {"type": "BoxCollider", "center": [0, 0.22, 0], "size": [0.45, 0.45, 0.45]}, blob(0.35, 0.4)], children=[
        box("box", [0, 0.2, 0], [0.4, 0.4, 0.4], [0.95, 0.45, 0.55]),
        box("lid", [0, 0.42, 0], [0.44, 0.06, 0.44], [0.9, 0.35, 0.45]),
        box("ribbonX", [0, 0.23, 0], [0.42, 0.42, 0.08], GOLD),
        box("ribbonZ", [0, 0.23, 0], [0.08, 0.42, 0.42], GOLD),
        sphere("bowL", [-0.07, 0.5, 0], 0.07, GOLD), sphere("bowR", [0.07, 0.5, 0], 0.07, GOLD)]))
