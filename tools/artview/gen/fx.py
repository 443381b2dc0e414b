"""Effects under FX/D3/: particle systems (soft round sprites) plus a few small
shapes. One-shot effects destroy themselves when their last particle dies;
the disease effects loop until the game removes them (they sit on the
patient's "FXPointTop", about 0.3 m over the head)."""
from lib import node, render, box, cyl, sphere, mesh_part, group, write_prefab

M = "Model/Mesh/"


def ps(**kw):
    d = {"type": "ParticleSystem"}
    d.update(kw)
    return d


def fade(c, peak=0.25):
    return [[0, c[0], c[1], c[2], 0], [peak, c[0], c[1], c[2], c[3] if len(c) > 3 else 1], [1, c[0], c[1], c[2], 0]]


def one_shot(name, systems, extra=None):
    """The first system sits on the root, the others are children; the effect
    goes once every one of them has stopped (FXAutoDestroy)."""
    root = dict(systems[0])
    kids = [node(f"ps{k}", comps=[s]) for k, s in enumerate(systems[1:], 1)] + (extra or [])
    write_prefab("FX/D3/" + name, node(name, comps=[root, {"type": "FXAutoDestroy"}], children=kids))


# ---------------------------------------------------------------- interface effects (FX/D2)
# Interface particles (UIParticleSystem) in UI units, drawn among the views at
# depths 40-46, above a view's own pieces (its widgets stay below 31).

STAR, GLOW, RING = "FX/Tex/fx_star", "FX/Tex/fx_glow", "FX/Tex/fx_ring"
COIN = "Icon/Other/icon_coin"


def ui_ps(depth, texture, **kw):
    d = {"type": "UIParticleSystem", "width": 8, "height": 8, "depth": depth, "blocksPointer": False,
         "texture": texture, "loop": False}
    d.update(kw)
    return d


def ui_fade(c, peak=0.15):
    return [[0, 1, 1, 1, 0], [peak, 1, 1, 1, 1], [1, 1, 1, 1, 0]] if c is None else fade(c, peak)


def write_2d():
    gold = [1, 0.84, 0.3, 1]
    # a reward paid in coins: a golden flash, a widening ring, a fountain of
    # spinning coins that fall away, and sparkles
    write_prefab("FX/D2/fx_jinbi_dianji_bao", node("fx_jinbi_dianji_bao", comps=[{"type": "FXAutoDestroy"}], children=[
        node("Flash", comps=[ui_ps(40, GLOW, duration=0.5, startLifetime=0.45, startSpeed=0, startSize=300,
                                   startColor=[1, 0.72, 0.18, 0.75], bursts=[{"time": 0, "count": 1}], maxParticles=2,
                                   colorOverLifetime=[[0, 1, 1, 1, 1], [1, 1, 1, 1, 0]],
                                   sizeOverLifetime=[[0, 0.35], [1, 1.1]])]),
        node("Ring", comps=[ui_ps(41, RING, duration=0.5, startLifetime=0.5, startSpeed=0, startSize=120,
                                  startColor=[1, 0.78, 0.25, 1], bursts=[{"time": 0, "count": 1}], maxParticles=2,
                                  colorOverLifetime=[[0, 1, 1, 1, 1], [1, 1, 1, 1, 0]],
                                  sizeOverLifetime=[[0, 0.3], [1, 3.2]])]),
        node("Coins", comps=[ui_ps(43, COIN, duration=0.3, startLifetime=[0.9, 1.25], startSpeed=[380, 640],
                                   direction=0, shapeAngle=55, gravity=1500, startSize=[34, 50],
                                   startRotation=[-30, 30], rotationSpeed=[-420, 420], maxParticles=30,
                                   bursts=[{"time": 0, "count": 12}, {"time": 0.12, "count": 6}],
                                   colorOverLifetime=[[0, 1, 1, 1, 1], [0.75, 1, 1, 1, 1], [1, 1, 1, 1, 0]])]),
        node("Sparkles", comps=[ui_ps(44, STAR, duration=0.3, startLifetime=[0.45, 0.85], startSpeed=[160, 420],
                                      shapeAngle=180, drag=2.5, startSize=[16, 34],
                                      startColor=[[1, 0.7, 0.1, 1], [1, 0.9, 0.35, 1]], rotationSpeed=[-180, 180],
                                      bursts=[{"time": 0, "count": 20}], maxParticles=30,
                                      sizeOverLifetime=[[0, 1], [1, 0.1]], colorOverLifetime=ui_fade(None, 0.05))])]))
    # a task reward: a burst of stars from a small ring, a soft flash and a ring
    write_prefab("FX/D2/fx_dianji_jiangli", node("fx_dianji_jiangli", comps=[{"type": "FXAutoDestroy"}], children=[
        node("Flash", comps=[ui_ps(40, GLOW, duration=0.4, startLifetime=0.4, startSpeed=0, startSize=220,
                                   startColor=[1, 0.8, 0.3, 0.7], bursts=[{"time": 0, "count": 1}], maxParticles=2,
                                   colorOverLifetime=[[0, 1, 1, 1, 1], [1, 1, 1, 1, 0]],
                                   sizeOverLifetime=[[0, 0.4], [1, 1.2]])]),
        node("Ring", comps=[ui_ps(41, RING, duration=0.5, startLifetime=0.45, startSpeed=0, startSize=90,
                                  startColor=[1, 0.7, 0.2, 0.9], bursts=[{"time": 0, "count": 1}], maxParticles=2,
                                  colorOverLifetime=[[0, 1, 1, 1, 1], [1, 1, 1, 1, 0]],
                                  sizeOverLifetime=[[0, 0.4], [1, 2.6]])]),
        node("Stars", comps=[ui_ps(44, STAR, duration=0.2, startLifetime=[0.55, 0.95], startSpeed=[170, 330],
                                   shape="Ring", shapeRadius=18, drag=2.2, startSize=[18, 38],
                                   startColor=[gold, [1, 0.55, 0.2, 1]], rotationSpeed=[-120, 120],
                                   bursts=[{"time": 0, "count": 22}], maxParticles=30,
                                   sizeOverLifetime=[[0, 0.6], [0.2, 1], [1, 0]], colorOverLifetime=ui_fade(None, 0.1))]),
        node("Drift", comps=[ui_ps(42, GLOW, duration=0.6, startLifetime=[0.7, 1.1], startSpeed=[40, 90], direction=0,
                                   shapeAngle=40, shape="Ring", shapeRadius=30, startSize=[10, 18],
                                   startColor=[1, 0.75, 0.25, 0.9], rateOverTime=20, maxParticles=20,
                                   colorOverLifetime=ui_fade(None, 0.2))])]))
    # the frame of a rare card: the orange selection frame with sparkles
    # running along its edge for as long as the card shows
    write_prefab("FX/D2/fx_ui_biankuang", node("fx_ui_biankuang", comps=[
        {"type": "UITexture", "texture": "UI/Sprites/item_select", "spriteType": "Sliced", "border": [26, 26, 26, 26],
         "width": 170, "height": 220, "depth": 7, "blocksPointer": False}], children=[
        node("Glint", comps=[ui_ps(45, STAR, width=170, height=220, loop=True, duration=1.0, shape="Edge",
                                   shapeAngle=25, startLifetime=[0.6, 1.0], startSpeed=[6, 26], startSize=[14, 30],
                                   startColor=[[1, 0.85, 0.35, 1], [1, 1, 0.9, 1]], rotationSpeed=[-90, 90],
                                   rateOverTime=34, maxParticles=48, sizeOverLifetime=[[0, 0], [0.3, 1], [1, 0]])])]))


def looping(name, systems, extra=None, rot=None):
    kids = [node(f"ps{k}", None, rot, None, [s]) for k, s in enumerate(systems)] + (extra or [])
    write_prefab("FX/D3/" + name, node(name, children=kids))


UP = [-90, 0, 0]  # cones open along +Z; this turns them upwards


def write_all():
    write_2d()
    dust = [0.92, 0.86, 0.74, 0.9]
    one_shot("fx_jianzao", [
        ps(duration=0.6, loop=False, startLifetime=[0.6, 1.0], startSpeed=[1.0, 2.2], startSize=[0.35, 0.6],
           startColor=dust, gravityModifier=0.1, rateOverTime=0, maxParticles=40,
           bursts=[{"time": 0, "count": 28}], shape={"type": "Sphere", "radius": 0.4},
           colorOverLifetime=fade(dust, 0.1), sizeOverLifetime=[[0, 0.6], [1, 1.6]]),
        ps(duration=0.6, loop=False, startLifetime=[0.4, 0.8], startSpeed=[2.0, 3.5], startSize=[0.08, 0.16],
           startColor=[1, 0.92, 0.5, 1], gravityModifier=0.5, rateOverTime=0, maxParticles=30,
           bursts=[{"time": 0.05, "count": 20}], shape={"type": "Sphere", "radius": 0.2}, material="Mat/FX/spark")])
    one_shot("fx_jianzao_01", [
        ps(duration=1.0, loop=False, startLifetime=[0.9, 1.5], startSpeed=[2.0, 3.5], startSize=[0.6, 1.1],
           startColor=dust, gravityModifier=0.05, rateOverTime=0, maxParticles=80,
           bursts=[{"time": 0, "count": 50}, {"time": 0.3, "count": 20}], shape={"type": "Sphere", "radius": 1.2},
           colorOverLifetime=fade(dust, 0.1), sizeOverLifetime=[[0, 0.5], [1, 1.8]]),
        ps(duration=1.2, loop=False, startLifetime=[1.0, 1.8], startSpeed=[3.0, 5.0], startSize=[0.1, 0.2],
           startColor=[[1, 0.4, 0.4, 1], [0.4, 0.7, 1, 1]], gravityModifier=0.6, rateOverTime=0, maxParticles=60,
           bursts=[{"time": 0.1, "count": 45}], shape={"type": "Cone", "angle": 35, "radius": 0.6},
           colorOverLifetime=[[0, 1, 1, 1, 1], [0.8, 1, 1, 1, 1], [1, 1, 1, 1, 0]]),
        ps(duration=1.2, loop=False, startLifetime=[0.5, 1.0], startSpeed=[0.5, 1.5], startSize=[0.15, 0.3],
           startColor=[1, 0.95, 0.6, 1], rateOverTime=30, maxParticles=40, shape={"type": "Sphere", "radius": 1.5},
           colorOverLifetime=fade([1, 0.95, 0.6, 1]), material="Mat/FX/spark")])
    # the confetti cone of the second system opens upwards
    import os, json
    from lib import ASSETS
    p = os.path.join(ASSETS, "FX/D3/fx_jianzao_01.prefab")
    d = json.load(open(p))
    d["children"][0]["rotation"] = UP
    from lib import write_json
    write_json(p, d)
    # construction hammer: a big cartoon mallet over the site with dust and sparks
    looping("fx_jianzao_chuizi", [
        ps(duration=0.5, loop=True, startLifetime=[0.5, 0.9], startSpeed=[1.0, 2.0], startSize=[0.4, 0.8],
           startColor=dust, rateOverTime=14, maxParticles=40, shape={"type": "Sphere", "radius": 0.5},
           colorOverLifetime=fade(dust), sizeOverLifetime=[[0, 0.6], [1, 1.5]]),
        ps(duration=0.5, loop=True, startLifetime=[0.3, 0.6], startSpeed=[2.5, 4.0], startSize=[0.08, 0.15],
           startColor=[1, 0.9, 0.4, 1], gravityModifier=0.6, rateOverTime=25, maxParticles=40,
           shape={"type": "Cone", "angle": 50, "radius": 0.2}, material="Mat/FX/spark")],
        extra=[group("Hammer", [0.6, 1.2, 0.6], [0, 45, -35], [
            cyl("handle", [0, -1.2, 0], 0.07, 1.6, [0.78, 0.55, 0.33]),
            node("head", [0, 0.45, 0], [90, 0, 0], [0.5, 0.45, 0.5], render("Cylinder", [0.55, 0.6, 0.68])),
            node("band", [0, 0.45, 0], [90, 0, 0], [0.52, 0.1, 0.52], render("Cylinder", [0.95, 0.75, 0.25]))])])
    one_shot("fx_jinbi_dianji", [
        ps(duration=0.4, loop=False, startLifetime=[0.4, 0.7], startSpeed=[2.0, 4.0], startSize=[0.1, 0.22],
           startColor=[1, 0.85, 0.3, 1], gravityModifier=0.8, rateOverTime=0, maxParticles=40,
           bursts=[{"time": 0, "count": 26}], shape={"type": "Cone", "angle": 40, "radius": 0.15},
           material="Mat/FX/spark"),
        ps(duration=0.4, loop=False, startLifetime=0.35, startSpeed=0, startSize=1.2, startColor=[1, 0.9, 0.5, 0.8],
           rateOverTime=0, maxParticles=2, bursts=[{"time": 0, "count": 1}], shape={"type": "Point"},
           colorOverLifetime=[[0, 1, 1, 1, 1], [1, 1, 1, 1, 0]], sizeOverLifetime=[[0, 0.3], [1, 1.2]],
           material="Mat/FX/glow_add")])
    # a cure: green and gold sparkles rising round the patient, a soft green
    # flash, and healing crosses (camera-facing, so they read as crosses from
    # any side) floating up over the head
    one_shot("fx_disease_zhiyu", [
        ps(duration=1.5, loop=False, startLifetime=[0.8, 1.3], startSpeed=[0.8, 1.6], startSize=[0.12, 0.25],
           startColor=[[0.6, 1, 0.6, 1], [1, 1, 0.7, 1]], rateOverTime=40, maxParticles=80,
           shape={"type": "Cone", "angle": 10, "radius": 0.5}, colorOverLifetime=fade([1, 1, 1, 1], 0.2),
           material="Mat/FX/spark"),
        ps(duration=0.5, loop=False, startLifetime=0.9, startSpeed=0, startSize=2.2, startColor=[0.6, 1, 0.7, 0.6],
           rateOverTime=0, maxParticles=2, bursts=[{"time": 0, "count": 1}], shape={"type": "Point"},
           colorOverLifetime=[[0, 1, 1, 1, 0.8], [1, 1, 1, 1, 0]], sizeOverLifetime=[[0, 0.4], [1, 1.3]],
           material="Mat/FX/glow_add"),
        ps(duration=0.9, loop=False, startLifetime=[1.0, 1.3], startSpeed=[0.7, 1.0], startSize=[0.35, 0.5],
           startColor=[1, 1, 1, 1], rateOverTime=0, maxParticles=6,
           bursts=[{"time": 0.05, "count": 1}, {"time": 0.35, "count": 1}, {"time": 0.65, "count": 1}],
           shape={"type": "Cone", "angle": 8, "radius": 0.35}, texture="FX/Tex/fx_plus",
           colorOverLifetime=[[0, 1, 1, 1, 0], [0.15, 1, 1, 1, 1], [0.7, 1, 1, 1, 1], [1, 1, 1, 1, 0]],
           sizeOverLifetime=[[0, 0.6], [0.2, 1.1], [1, 0.9]])])
    d = json.load(open(os.path.join(ASSETS, "FX/D3/fx_disease_zhiyu.prefab")))
    d["rotation"] = UP
    # the crosses start over the head (the root is turned: its +Z is up)
    d["children"][1]["position"] = [0, 0, 1.7]
    write_json(os.path.join(ASSETS, "FX/D3/fx_disease_zhiyu.prefab"), d)

    def rising(c, rate=8, speed=(0.3, 0.6), size=(0.08, 0.16), life=(0.9, 1.4), radius=0.15, grav=0.0, mat=None,
               angle=12):
        k = ps(duration=1.0, loop=True, startLifetime=list(life), startSpeed=list(speed), startSize=list(size),
                 startColor=c, rateOverTime=rate, maxParticles=40, gravityModifier=grav,
                 shape={"type": "Cone", "angle": angle, "radius": radius}, colorOverLifetime=fade(c[0] if isinstance(c[0], list) else c),
                 simulationSpace="Local")
        if mat:
            k["material"] = mat
        return k

    unlit = lambda c: {"shader": "Unlit", "color": c + [1]}
    looping("fx_disease_fare", [rising([1, 0.45, 0.25, 0.9], 10, size=(0.1, 0.2), grav=-0.05)], rot=UP, extra=[
        group("Thermo", [0.22, 0.1, 0], [0, 0, -20], [
            cyl("glass", [0, 0, 0], 0.03, 0.28, unlit([0.95, 0.95, 0.95])),
            cyl("mercury", [0, 0.0, 0], 0.032, 0.18, unlit([0.95, 0.25, 0.2])),
            sphere("bulb", [0, 0.0, 0], 0.05, unlit([0.95, 0.25, 0.2]))])])
    looping("fx_disease_tanchi", [rising([[0.95, 0.65, 0.25, 1], [0.8, 0.45, 0.2, 1]], 6, size=(0.07, 0.13))],
            rot=UP, extra=[group("Drumstick", [0.2, 0.12, 0], [0, 0, 30], [
                sphere("meat", [0, 0.06, 0], 0.08, unlit([0.78, 0.45, 0.22]), sy=0.1),
                cyl("bone", [0, -0.12, 0], 0.018, 0.12, unlit([0.98, 0.95, 0.88])),
                sphere("knob", [0, -0.13, 0], 0.03, unlit([0.98, 0.95, 0.88]))])])

    def z_letter(name, pos, s, c):
        return group(name, pos, [0, 45, 0], [box("top", [0, s / 2, 0], [s, s * 0.18, 0.02], unlit(c)),
                                            box("bottom", [0, -s / 2, 0], [s, s * 0.18, 0.02], unlit(c)),
                                            box("diag", [0, 0, 0], [s * 1.25, s * 0.18, 0.02], unlit(c), rot=[0, 0, 45])])
    blue = [0.55, 0.7, 1.0]
    looping("fx_disease_mengyouzheng", [rising([0.6, 0.75, 1.0, 0.8], 4, speed=(0.2, 0.4), size=(0.1, 0.22),
                                               life=(1.5, 2.2))], rot=UP,
            extra=[z_letter("Z1", [0.15, 0.1, 0], 0.14, blue), z_letter("Z2", [0.28, 0.32, 0], 0.1, blue),
                   z_letter("Z3", [0.36, 0.5, 0], 0.07, blue)])
    looping("fx_disease_huanxiangzheng", [
        ps(duration=1.0, loop=True, startLifetime=[0.8, 1.4], startSpeed=[0.1, 0.4], startSize=[0.08, 0.18],
           startColor=[[1, 0.6, 0.9, 1], [0.7, 0.8, 1, 1]], rateOverTime=14, maxParticles=40,
           shape={"type": "Sphere", "radius": 0.35}, colorOverLifetime=fade([1, 1, 1, 1]), material="Mat/FX/spark")],
        extra=[group("Star", [0, 0.15, 0], [0, 45, 0], [
            box("a", [0, 0, 0], [0.2, 0.06, 0.03], unlit([1, 0.85, 0.35])),
            box("b", [0, 0, 0], [0.06, 0.2, 0.03], unlit([1, 0.85, 0.35])),
            box("c", [0, 0, 0], [0.14, 0.14, 0.028], unlit([1, 0.85, 0.35]), rot=[0, 0, 45])]),
            node("Cloud", [0, 0.0, 0], None, [0.5, 0.16, 0.5], render("Sphere", {"shader": "Transparent", "color": [1, 0.9, 1, 0.6]}))])
    looping("fx_disease_tuisezheng", [
        ps(duration=1.0, loop=True, startLifetime=[1.0, 1.6], startSpeed=[0.05, 0.2], startSize=[0.1, 0.25],
           startColor=[0.7, 0.7, 0.72, 0.7], gravityModifier=0.03, rateOverTime=10, maxParticles=40,
           shape={"type": "Sphere", "radius": 0.4}, colorOverLifetime=fade([0.7, 0.7, 0.72, 0.7]))])
    looping("fx_disease_pijiu", [rising([1, 0.95, 0.7, 0.85], 12, speed=(0.3, 0.7), size=(0.05, 0.14), radius=0.2)],
            rot=UP, extra=[group("Mug", [0.22, 0.08, 0], [0, 0, -10], [
                cyl("beer", [0, 0, 0], 0.07, 0.16, unlit([0.98, 0.75, 0.25])),
                cyl("foam", [0, 0.16, 0], 0.075, 0.05, unlit([1, 1, 0.95])),
                box("handle", [0.09, 0.08, 0], [0.03, 0.1, 0.02], unlit([0.9, 0.9, 0.9]))])])
    looping("fx_disease_zhongli", [rising([0.5, 0.95, 1.0, 0.8], 6, speed=(0.4, 0.8), size=(0.1, 0.2))], rot=UP,
            extra=[mesh_part("Halo", M + "ring_thin", [0, 0.05, 0], {"shader": "Unlit", "color": [0.55, 0.95, 1, 1]},
                             scale=[0.5, 1, 0.5]),
                   mesh_part("Halo2", M + "ring_thin", [0, 0.2, 0], {"shader": "Unlit", "color": [0.75, 1, 1, 1]},
                             scale=[0.34, 1, 0.34])])
