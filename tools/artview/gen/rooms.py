"""Department models: Model/Build/build_<id> (built look, also shown while a
department is unlocked but not yet built) and Model/Build/build_lock (a
fenced construction plot with a padlock sign). A room is 9 x 9 m, its origin
at the centre of its floor, its door in the south (-Z) wall. The north and
east walls are tall, the south and west walls low, so the game camera
(looking north-east) sees inside. Child points are named as the build table
names them; README.md lists them with their positions."""
import math

from lib import (node, render, box, box_at, cyl, sphere, mesh_part, group, point, obstacle, blob, write_prefab,
                 mix, shade)
from mats import C, DEPT

M = "Model/Mesh/"
HALF = 4.5
TALL = 1.9
MID = 1.1
LOW = 0.5
T = 0.2  # wall thickness
FLOOR_TOP = 0.01
DOOR = (-3.45, -1.95)  # door gap in the south wall (x range)

# which look each build id has, and where the tables place it
ROOMS = {
    1: "reception", 2: "pharmacy", 3: "clinic", 4: "lab", 5: "radiology", 6: "surgery", 7: "psych", 8: "rare",
    9: "rest", 10: "training", 12: "pharmacy", 13: "clinic", 14: "lab", 15: "radiology", 16: "surgery", 17: "psych",
    18: "rare", 20: "ward", 21: "ward", 22: "ward", 23: "clinic"}


def wall(name, x0, z0, x1, z1, h, mat, cap=None, cap_ends=True):
    """cap_ends=False: the cap stops with the wall along x, where the next room's cap
    would overlap it in the same planes."""
    kids = []
    n = box_at(name, x0, 0, z0, x1, h, z1, mat, extra=[{"type": "NavMeshObstacle"}])
    kids.append(n)
    if cap:
        e = 0.02 if cap_ends else 0.0
        kids.append(box_at(name + "Cap", x0 - e, h, z0 - 0.02, x1 + e, h + 0.06, z1 + 0.02, cap))
    return kids


def shell(look, decor_north=True):
    hue = DEPT[look]
    wallc = C["wall"]
    dado = mix(hue, C["wall"], 0.55)
    trim = shade(hue, 0.95)
    h = HALF
    kids = [node("Floor", [0, FLOOR_TOP - 0.03, 0], None, [2 * h - 0.1, 0.06, 2 * h - 0.1],
                 render("Cube", ["Mat/floor_0"], shadows=False) + [{"type": "NavMeshSurface"}])]
    # tall north and east walls, with a coloured dado on their inner faces and a trim on top
    kids += wall("WallN", -h, h - T, h, h, TALL, wallc, cap=trim, cap_ends=False)
    # the east wall stays lower: a tall one would hide the west strip of the next room from the camera
    kids += wall("WallE", h - T, -h, h, h - T, MID, wallc, cap=trim)
    kids += [box_at("DadoN", -h + 0.02, 0, h - T - 0.02, h - T, 0.85, h - T, dado),
             box_at("DadoE", h - T - 0.02, 0, -h + 0.02, h - T, 0.85, h - T - 0.02, dado),
             box_at("RailN", -h + 0.02, 0.85, h - T - 0.035, h - T, 0.9, h - T, trim),
             box_at("RailE", h - T - 0.035, 0.85, -h + 0.02, h - T, 0.9, h - T - 0.02, trim)]
    # low south wall with the door gap, low west wall
    kids += wall("WallS1", -h, -h, DOOR[0], -h + T, LOW, wallc, cap=trim)
    kids += wall("WallS2", DOOR[1], -h, h - T, -h + T, LOW, wallc, cap=trim)
    kids += wall("WallW", -h, -h + T, -h + T, h - T, LOW, wallc, cap=trim)
    # the door portal: two posts and a lintel with the department's sign
    # 3 mm proud of the wall on its faces and its ends at the gap: the posts stand in it, and one plane would stripe
    dx = (DOOR[0] + DOOR[1]) / 2
    p = 0.003
    kids += [box_at("DoorPostL", DOOR[0] - 0.12, 0, -h - p, DOOR[0] + p, 2.2, -h + T + p, trim),
             box_at("DoorPostR", DOOR[1] - p, 0, -h - p, DOOR[1] + 0.12, 2.2, -h + T + p, trim),
             box_at("DoorLintel", DOOR[0] - 0.12, 2.2, -h - p, DOOR[1] + 0.12, 2.36, -h + T + p, trim),
             sign(look, [dx, 2.62, -h + 0.1]),
             box_at("DoorMat", DOOR[0] + 0.05, FLOOR_TOP, -h + 0.02, DOOR[1] - 0.05, FLOOR_TOP + 0.012, -h + 1.0,
                    shade(hue, 0.75))]
    if decor_north:
        kids += [clock([-3.4, 1.55, h - T - 0.02]), poster(look, [1.2, 1.35, h - T - 0.02])]
    kids += [plant("PlantSE", [3.7, FLOOR_TOP, -3.75], 0.9), point("FocusPos1", [0, FLOOR_TOP, 0.5]),
             point("FX1", [-2.0, 0.1, -1.0]), point("FX2", [2.0, 0.1, 1.5])]
    return kids


def sign(look, pos):
    """A coloured board over the door with a simple pictogram of the department."""
    hue = DEPT[look]
    w = 1.5
    kids = [mesh_part("board", M + "rbox", [0, 0, 0], hue, scale=[w, 0.5, 0.12]),
            box("face", [0, 0, -0.065], [w - 0.14, 0.38, 0.01], mix(hue, [1, 1, 1], 0.8))]
    ic = shade(hue, 0.85)
    W = [1, 1, 1]
    icons = {
        "reception": [box("i1", [0, 0, -0.075], [0.28, 0.08, 0.01], ic), box("i2", [0, 0, -0.075], [0.08, 0.28, 0.01], ic)],
        "clinic": [box("i1", [0, 0, -0.075], [0.28, 0.08, 0.01], [0.9, 0.3, 0.3]),
                   box("i2", [0, 0, -0.075], [0.08, 0.28, 0.01], [0.9, 0.3, 0.3])],
        "pharmacy": [box("i1", [-0.065, 0, -0.075], [0.13, 0.1, 0.01], ic),  # the two halves meet at x 0
                     box("i2", [0.07, 0, -0.075], [0.14, 0.1, 0.01], [0.95, 0.95, 0.95])],
        "lab": [box("i1", [0, -0.04, -0.075], [0.2, 0.14, 0.01], ic), box("i2", [0, 0.08, -0.075], [0.07, 0.14, 0.01], ic)],
        "radiology": [cyl_icon(ic), box("i2", [0, 0, -0.08], [0.06, 0.06, 0.01], W)],
        "surgery": [box("i1", [0, 0, -0.075], [0.3, 0.05, 0.01], ic, rot=[0, 0, 35]),
                    box("i2", [0.1, 0.07, -0.075], [0.08, 0.05, 0.01], ic, rot=[0, 0, 35])],
        "psych": [sphere("i1", [0, 0, -0.075], 0.13, ic, sz=0.01), sphere("i2", [0.05, 0.02, -0.085], 0.05, W, sz=0.005)],
        "rare": [box("i1", [0, 0, -0.075], [0.2, 0.2, 0.01], ic, rot=[0, 0, 45]),
                 box("i2", [0, 0, -0.082], [0.08, 0.08, 0.01], W, rot=[0, 0, 45])],
        "rest": [box("i1", [0, -0.03, -0.075], [0.18, 0.14, 0.01], ic), box("i2", [0.12, 0, -0.075], [0.06, 0.08, 0.01], ic)],
        "training": [box("i1", [0, 0.02, -0.075], [0.3, 0.18, 0.01], ic), box("i2", [0, -0.1, -0.075], [0.04, 0.08, 0.01], ic)],
        "ward": [box("i1", [0, -0.04, -0.075], [0.32, 0.08, 0.01], ic), box("i2", [-0.12, 0.03, -0.075], [0.08, 0.06, 0.01], ic)],
    }
    for k, i in enumerate(icons.get(look, [])):
        # each later piece 2 mm in front of the one before: where they overlap in one plane they would stripe
        i["position"][2] = round(i["position"][2] - 0.002 * k, 4)
        kids.append(i)
    # little posts holding it on the lintel
    kids += [box("holdL", [-0.5, -0.3, 0], [0.04, 0.14, 0.04], shade(hue, 0.7)),
             box("holdR", [0.5, -0.3, 0], [0.04, 0.14, 0.04], shade(hue, 0.7))]
    return group("Sign", pos, None, kids)


def cyl_icon(c):
    return node("i1", [0, 0, -0.075], [90, 0, 0], [0.26, 0.005, 0.26], render("Cylinder", c))


def clock(pos):
    return group("Clock", pos, None, [
        node("face", [0, 0, -0.02], [90, 0, 0], [0.34, 0.02, 0.34], render("Cylinder", C["white"])),
        node("rim", [0, 0, -0.01], [90, 0, 0], [0.38, 0.015, 0.38], render("Cylinder", C["woodDark"])),
        box("hourHand", [0, 0.04, -0.04], [0.02, 0.09, 0.01], C["black"]),
        box("minHand", [0.05, 0, -0.04], [0.12, 0.015, 0.01], C["black"])])


def poster(look, pos):
    hue = DEPT[look]
    return group("Poster", pos, None, [
        box("paper", [0, 0, -0.01], [0.7, 0.9, 0.02], C["white"]),
        box("band", [0, 0.3, -0.025], [0.6, 0.16, 0.01], hue),
        box("pic", [0, -0.05, -0.025], [0.36, 0.36, 0.01], mix(hue, [1, 1, 1], 0.5)),
        box("line1", [0, -0.32, -0.025], [0.5, 0.03, 0.01], C["metalDark"])])


def plant(name, pos, s=1.0, leaf=None):
    leaf = leaf or C["leaf"]
    return group(name, pos, None, [
        mesh_part("pot", M + "pot", [0, 0, 0], C["pot"], scale=[s, s, s]),
        cyl("soil", [0, 0.33 * s, 0], 0.22 * s, 0.02, C["woodDark"]),
        mesh_part("bush", M + "bush", [0, 0.33 * s, 0], leaf, scale=[0.55 * s, 0.6 * s, 0.55 * s]),
        mesh_part("bush2", M + "bush", [0.1 * s, 0.55 * s, -0.05 * s], shade(leaf, 1.12), scale=[0.36 * s] * 3)],
        comps=[obstacle([0, 0.4, 0], [0.5 * s, 0.8, 0.5 * s]), blob(0.3 * s, 0.35)])


def stool(name, pos, color, h=0.42):
    return group(name, pos, None, [
        cyl("seat", [0, h - 0.06, 0], 0.2, 0.06, color),
        cyl("post", [0, 0.04, 0], 0.03, h - 0.1, C["metalDark"]),
        cyl("foot", [0, 0, 0], 0.18, 0.04, C["metalDark"])])


def bench(name, pos, yaw, n, color, spacing=0.7):
    w = n * spacing
    return group(name, pos, [0, yaw, 0], [
        mesh_part("seat", M + "rbox", [0, 0.38, 0], color, scale=[w, 0.08, 0.46]),
        mesh_part("back", M + "rbox", [0, 0.66, 0.21], color, scale=[w, 0.5, 0.07]),
        box("legL", [-w / 2 + 0.12, 0.17, 0], [0.06, 0.34, 0.4], C["metalDark"]),
        box("legR", [w / 2 - 0.12, 0.17, 0], [0.06, 0.34, 0.4], C["metalDark"])])


def rug(name, pos, size, color, rot=None):
    return group(name, pos, rot, [
        box("rug", [0, 0.006, 0], [size[0], 0.012, size[1]], color),
        box("inner", [0, 0.013, 0], [size[0] - 0.3, 0.004, size[1] - 0.3], mix(color, [1, 1, 1], 0.35))])


# ------------------------------------------------------------------ layouts per look

def pts(d):
    return [point(k, v[0], v[1] if len(v) > 1 else None) for k, v in d.items()]


QUEUE_W = {"QueuePos1": ([-3.55, 0, 0.35], [0, 90, 0]), "QueuePos2": ([-3.55, 0, -0.35], [0, 90, 0]),
           "QueuePos3": ([-3.55, 0, -1.05], [0, 90, 0])}


def queue_bench(look):
    return bench("QueueBench", [-3.55, FLOOR_TOP, -0.35], -90, 3, mix(DEPT[look], [1, 1, 1], 0.25))


def desk_room(look, anchors, extra_points=None, decor=None, patient_stool=True):
    hue = DEPT[look]
    P = {"StaffPos1": ([0.6, 0, 1.93], [0, 180, 0]), "NursePos1": ([-0.9, 0, 2.2], [0, 180, 0]),
         "NursePos2": ([2.2, 0, 2.2], [0, 180, 0]), "PatientPos1": ([0.6, 0, 0.42], [0, 0, 0]),
         "MoneyPos1": ([2.0, 0.3, -0.3],)}
    P.update(QUEUE_W)
    if extra_points:
        P.update(extra_points)
    kids = shell(look) + [queue_bench(look)] + pts(P)
    if patient_stool:
        kids.append(stool("PatientStool", [P["PatientPos1"][0][0], FLOOR_TOP, P["PatientPos1"][0][2]],
                          mix(hue, [1, 1, 1], 0.2)))
    kids += [point(k, v[0], v[1]) for k, v in anchors.items()]
    kids += decor or []
    return kids


def room_kids(look):
    hue = DEPT[look]
    light = mix(hue, [1, 1, 1], 0.6)
    if look == "clinic":
        return desk_room(look, {"EPos1": ([0.6, FLOOR_TOP, 1.2], [0, 0, 0]), "EPos2": ([-2.4, FLOOR_TOP, 3.95], [0, 0, 0]),
                                "EPos3": ([3.85, FLOOR_TOP, 2.9], [0, 90, 0]), "EPos4": ([3.85, FLOOR_TOP, 0.8], [0, 90, 0])},
                         decor=[rug("Rug", [0.6, FLOOR_TOP, 0.9], [3.0, 2.6], light),
                                screen_divider([-1.9, FLOOR_TOP, 1.6], hue)])
    if look == "lab":
        return desk_room(look, {"EPos1": ([0.6, FLOOR_TOP, 1.2], [0, 0, 0]), "EPos2": ([-2.4, FLOOR_TOP, 3.85], [0, 0, 0]),
                                "EPos3": ([1.4, FLOOR_TOP, 3.95], [0, 0, 0]), "EPos4": ([3.85, FLOOR_TOP, 1.0], [0, 90, 0])},
                         decor=[box_at("Sink", 3.55, 0, 3.0, 4.25, 0.9, 4.25, C["white"],
                                       extra=[obstacle([0, 0, 0], [1, 1, 1])]),
                                box_at("Tap", 3.85, 0.9, 3.9, 3.95, 1.1, 4.0, C["chrome"]),
                                rug("Mat", [0.6, FLOOR_TOP, 0.9], [2.6, 2.2], light)])
    if look == "pharmacy":
        P = {"StaffPos1": ([0.3, 0, 1.8], [0, 180, 0]), "PatientPos1": ([0.3, 0, 0.25], [0, 0, 0])}
        kids = desk_room(look, {"EPos1": ([-1.3, FLOOR_TOP, 3.95], [0, 0, 0]), "EPos2": ([0.3, FLOOR_TOP, 1.0], [0, 0, 0]),
                                "EPos3": ([1.6, FLOOR_TOP, 3.9], [0, 0, 0]), "EPos4": ([3.85, FLOOR_TOP, 1.0], [0, 90, 0])},
                         extra_points=P, patient_stool=False,
                         decor=[stool("ClerkStool", [0.3, FLOOR_TOP, 1.8], hue, 0.42),
                                rug("Rug", [0.3, FLOOR_TOP, -0.2], [2.4, 1.6], light),
                                plant("PlantN", [3.6, FLOOR_TOP, 3.7], 1.0)])
        return kids
    if look == "radiology":
        P = {"StaffPos1": ([-0.5, 0, 1.95], [0, 180, 0]), "PatientPos1": ([-1.3, 0, 0.2], [0, 0, 0]),
             "LiePos1": ([-1.4, FLOOR_TOP, 1.0], [0, -90, 0]), "NursePos1": ([0.7, 0, 2.3], [0, 180, 0]),
             "NursePos2": ([-2.9, 0, 2.4], [0, 180, 0]), "MoneyPos1": ([0.4, 0.3, -0.8],)}
        return desk_room(look, {"EPos1": ([-1.3, FLOOR_TOP, 1.0], [0, -90, 0]), "EPos2": ([0.6, FLOOR_TOP, 1.0], [0, 0, 0]),
                                "EPos3": ([2.6, FLOOR_TOP, 3.75], [0, 0, 0]), "EPos4": ([3.35, FLOOR_TOP, -1.6], [0, 90, 0])},
                         extra_points=P, patient_stool=False,
                         decor=[stool("TechStool", [-0.5, FLOOR_TOP, 1.95], hue),
                                box_at("LeadScreen", -2.9, 0, 3.2, -1.6, 1.6, 3.35, shade(hue, 0.9),
                                       extra=[{"type": "NavMeshObstacle"}]),
                                box_at("LeadWindow", -2.7, 1.0, 3.18, -1.8, 1.45, 3.19, "Mat/boli")])
    if look == "surgery":
        P = {"StaffPos1": ([0.3, 0, 1.95], [0, 180, 0]), "PatientPos1": ([0.3, 0, 0.22], [0, 0, 0]),
             "LiePos1": ([0.2, FLOOR_TOP, 1.0], [0, -90, 0]), "NursePos1": ([-1.5, 0, 2.1], [0, 180, 0]),
             "NursePos2": ([2.0, 0, 2.1], [0, 180, 0]), "MoneyPos1": ([2.0, 0.3, -0.6],)}
        return desk_room(look, {"EPos1": ([0.3, FLOOR_TOP, 1.0], [0, -90, 0]), "EPos2": ([0.3, FLOOR_TOP, 1.0], [0, 0, 0]),
                                "EPos3": ([-2.3, FLOOR_TOP, 3.85], [0, 0, 0]), "EPos4": ([3.35, FLOOR_TOP, 1.0], [0, 90, 0])},
                         extra_points=P, patient_stool=False,
                         decor=[stool("SurgeonStool", [0.3, FLOOR_TOP, 1.95], C["metal"]),
                                box_at("ScrubSink", 0.9, 0, 3.75, 2.3, 0.9, 4.25, C["chrome"],
                                       extra=[{"type": "NavMeshObstacle"}]),
                                rug("Sterile", [0.3, FLOOR_TOP, 1.0], [3.4, 2.6], [0.75, 0.9, 0.85])])
    if look == "psych":
        P = {"StaffPos1": ([0.0, 0, 2.05], [0, 180, 0]), "PatientPos1": ([0.0, 0, 0.45], [0, 0, 0]),
             "LiePos1": ([-0.1, FLOOR_TOP, 1.25], [0, -90, 0]), "NursePos1": ([-1.8, 0, 2.2], [0, 180, 0]),
             "NursePos2": ([2.4, 0, 1.2], [0, 180, 0]), "MoneyPos1": ([1.6, 0.3, -0.5],)}
        return desk_room(look, {"EPos1": ([0.0, FLOOR_TOP, 1.25], [0, -90, 0]), "EPos2": ([1.4, FLOOR_TOP, 2.3], [0, 0, 0]),
                                "EPos3": ([-2.4, FLOOR_TOP, 3.6], [0, 0, 0]), "EPos4": ([3.85, FLOOR_TOP, 2.4], [0, 90, 0])},
                         extra_points=P, patient_stool=False,
                         decor=[armchair("TherapistChair", [0.0, FLOOR_TOP, 2.05], 0, hue),
                                rug("Rug", [0.0, FLOOR_TOP, 1.2], [3.6, 2.8], [0.98, 0.85, 0.9]),
                                floor_lamp([-3.6, FLOOR_TOP, 3.6], hue), bookshelf([0.9, FLOOR_TOP, 4.0])])
    if look == "rare":
        P = {"StaffPos1": ([1.7, 0, 1.95], [0, 200, 0]), "PatientPos1": ([0.2, 0, 0.9], [0, 0, 0]),
             "NursePos1": ([-1.4, 0, 2.2], [0, 180, 0]), "NursePos2": ([2.8, 0, 0.0], [0, 270, 0]),
             "MoneyPos1": ([1.8, 0.3, -0.6],)}
        return desk_room(look, {"EPos1": ([-2.2, FLOOR_TOP, 4.0], [0, 0, 0]), "EPos2": ([1.0, FLOOR_TOP, 3.95], [0, 0, 0]),
                                "EPos3": ([3.85, FLOOR_TOP, 2.4], [0, 90, 0]), "EPos4": ([0.2, FLOOR_TOP, 0.9], [0, 0, 0])},
                         extra_points=P, patient_stool=False,
                         decor=[stool("DocStool", [1.7, FLOOR_TOP, 1.95], hue),
                                rug("Circle", [0.2, FLOOR_TOP, 0.9], [2.4, 2.4], [0.9, 0.95, 0.7]),
                                group("Specimen", [-3.6, FLOOR_TOP, 2.2], None, [
                                    cyl("jarBase", [0, 0, 0], 0.25, 0.7, C["woodDark"]),
                                    cyl("jar", [0, 0.7, 0], 0.2, 0.45, "Mat/boli"),
                                    sphere("thing", [0, 0.9, 0], 0.11, [0.7, 0.9, 0.4])],
                                      comps=[obstacle([0, 0.5, 0], [0.5, 1, 0.5])])])
    if look == "rest":
        return rest_room()
    if look == "training":
        return training_room()
    if look == "ward":
        return ward_room()
    raise KeyError(look)


def screen_divider(pos, hue):
    kids = []
    for k in range(3):
        kids.append(box(f"panel{k}", [0, 0.85, k * 0.5 - 0.5], [0.04, 1.5, 0.46], mix(hue, [1, 1, 1], 0.7),
                        rot=[0, 15 * (k - 1), 0]))
        kids.append(box(f"frame{k}", [0, 1.62, k * 0.5 - 0.5], [0.06, 0.04, 0.48], C["metal"]))
    return group("Divider", pos, None, kids, comps=[obstacle([0, 0.8, 0], [0.2, 1.6, 1.5])])


def armchair(name, pos, yaw, color):
    return group(name, pos, [0, yaw, 0], [
        mesh_part("base", M + "rbox", [0, 0.22, 0], color, scale=[0.8, 0.3, 0.75]),
        mesh_part("cushion", M + "rbox_soft", [0, 0.42, -0.03], shade(color, 1.1), scale=[0.6, 0.1, 0.6]),
        mesh_part("back", M + "rbox", [0, 0.62, 0.3], color, scale=[0.8, 0.6, 0.18]),
        mesh_part("armL", M + "rbox", [-0.35, 0.45, 0.0], shade(color, 0.92), scale=[0.14, 0.3, 0.7]),
        mesh_part("armR", M + "rbox", [0.35, 0.45, 0.0], shade(color, 0.92), scale=[0.14, 0.3, 0.7])])


def floor_lamp(pos, hue):
    return group("FloorLamp", pos, None, [
        cyl("base", [0, 0, 0], 0.18, 0.04, C["metalDark"]), cyl("pole", [0, 0.04, 0], 0.02, 1.5, C["metalDark"]),
        mesh_part("shade", M + "shade", [0, 1.45, 0], mix(hue, [1, 1, 1], 0.6), scale=[0.45, 0.35, 0.45]),
        sphere("glow", [0, 1.5, 0], 0.12, "Mat/glow_warm")], comps=[obstacle([0, 0.8, 0], [0.4, 1.6, 0.4])])


def bookshelf(pos):
    kids = [box("case", [0, 0.7, 0], [1.2, 1.4, 0.34], C["wood"])]
    for s in range(3):
        for b in range(8):
            col = [[0.8, 0.3, 0.3], [0.3, 0.5, 0.8], [0.9, 0.75, 0.3], [0.4, 0.7, 0.4]][(b + s) % 4]
            kids.append(box(f"b{s}{b}", [-0.5 + b * 0.13, 0.28 + s * 0.42, -0.1], [0.09, 0.3, 0.2], col))
    return group("Bookshelf", pos, None, kids, comps=[obstacle([0, 0.7, 0], [1.2, 1.4, 0.34])])


def rest_room():
    look = "rest"
    hue = DEPT[look]
    P = {}
    rest = [(-0.35, 3.45), (0.35, 3.45), (-3.0, 1.4), (-3.0, -0.2), (2.4, -0.8), (0.9, 0.9)]
    for k, (x, z) in enumerate(rest):
        P[f"RestPos{k + 1}"] = ([x, 0, z], [0, 180, 0])
    kids = shell(look) + pts(P)
    kids += [point("EPos1", [0.0, FLOOR_TOP, 3.75], [0, 0, 0]),
             rug("Rug", [0.0, FLOOR_TOP, 2.0], [4.0, 3.0], [0.98, 0.86, 0.7]),
             group("CoffeeTable", [0.0, FLOOR_TOP, 2.2], None, [
                 mesh_part("top", M + "rbox", [0, 0.38, 0], C["woodLight"], scale=[1.3, 0.06, 0.7]),
                 box("legs", [0, 0.18, 0], [1.1, 0.36, 0.5], C["wood"]),
                 cyl("mug", [-0.3, 0.41, 0.1], 0.05, 0.1, C["white"]),
                 cyl("mug2", [0.25, 0.41, -0.1], 0.05, 0.1, [0.95, 0.6, 0.4]),
                 box("magazine", [0.05, 0.415, 0.12], [0.3, 0.01, 0.22], [0.4, 0.6, 0.9])],
                   comps=[obstacle([0, 0.2, 0], [1.3, 0.4, 0.7])]),
             armchair("ArmchairA", [-3.3, FLOOR_TOP, 1.4], 90, mix(hue, [1, 1, 1], 0.2)),
             armchair("ArmchairB", [-3.3, FLOOR_TOP, -0.2], 90, mix(hue, [1, 1, 1], 0.35)),
             group("TV", [4.1, FLOOR_TOP, 1.6], [0, 90, 0], [
                 box("cabinet", [0, 0.3, 0], [1.6, 0.6, 0.4], C["woodDark"]),
                 box("tv", [0, 1.25, 0.05], [1.4, 0.8, 0.06], C["black"]),
                 box("picture", [0, 1.25, 0.015], [1.3, 0.7, 0.01], "Mat/screen_on")],
                   comps=[obstacle([0, 0.3, 0], [1.6, 0.6, 0.4])]),
             group("CoffeeMachine", [3.9, FLOOR_TOP, -1.9], [0, 90, 0], [
                 box("counter", [0, 0.45, 0], [1.2, 0.9, 0.55], C["woodLight"]),
                 box("machine", [-0.25, 1.15, 0.05], [0.35, 0.5, 0.35], C["black"]),
                 cyl("cup", [-0.25, 0.92, -0.12], 0.04, 0.07, C["white"]),
                 box("cookies", [0.3, 0.95, 0], [0.3, 0.1, 0.25], [0.85, 0.6, 0.35])],
                   comps=[obstacle([0, 0.45, 0], [1.2, 0.9, 0.55])]),
             floor_lamp([-3.6, FLOOR_TOP, 3.6], hue), plant("PlantNE", [3.6, FLOOR_TOP, 3.6], 1.1)]
    return kids


def training_room():
    look = "training"
    hue = DEPT[look]
    P = {}
    seats = [(-2.2, 0.85), (-0.6, 0.85), (1.0, 0.85), (-1.4, -0.75), (0.2, -0.75)]
    kids = shell(look)
    for k, (x, z) in enumerate(seats):
        P[f"TrainPos{k + 1}"] = ([x, 0, z], [0, 0, 0])
        kids.append(group(f"Desk{k + 1}", [x, FLOOR_TOP, z + 0.6], None, [
            box("top", [0, 0.72, 0], [1.1, 0.04, 0.45], C["woodLight"]),
            box("legL", [-0.5, 0.35, 0], [0.04, 0.7, 0.4], C["metalDark"]),
            box("legR", [0.5, 0.35, 0], [0.04, 0.7, 0.4], C["metalDark"]),
            box("notebook", [0.1, 0.745, 0], [0.3, 0.01, 0.22], C["white"])],
            comps=[obstacle([0, 0.37, 0], [1.1, 0.74, 0.45])]))
        kids.append(stool(f"Seat{k + 1}", [x, FLOOR_TOP, z], mix(hue, [1, 1, 1], 0.3)))
    kids += pts(P)
    kids += [point("EPos1", [-2.4, FLOOR_TOP, 3.1], [0, 0, 0]), point("EPos2", [0.9, FLOOR_TOP, 4.0], [0, 0, 0]),
             point("EPos3", [3.0, FLOOR_TOP, 0.6], [0, 90, 0]),
             rug("Stage", [-0.6, FLOOR_TOP, 3.3], [5.5, 1.6], mix(hue, [1, 1, 1], 0.5))]
    return kids


def ward_room():
    look = "ward"
    hue = DEPT[look]
    xs = [-3.3, -1.3, 0.7, 2.7]
    P = {}
    A = {}
    for k, x in enumerate(xs):
        A[f"EPos{k + 1}"] = ([x, FLOOR_TOP, 3.15], [0, 180, 0])
        P[f"BedLiePos{k + 1}"] = ([x, FLOOR_TOP, 3.05], [0, 180, 0])
        P[f"BedPatientPos{k + 1}"] = ([x, 0, 1.7], [0, 0, 0])
        P[f"BedNursePos{k + 1}"] = ([x + 1.0, 0, 2.6], [0, 270, 0])
    A["EPos5"] = ([-2.3, FLOOR_TOP, 3.9], [0, 0, 0])
    A["EPos6"] = ([1.7, FLOOR_TOP, 3.9], [0, 0, 0])
    P["QueuePos1"] = ([-0.8, 0, -3.6], [0, 0, 0])
    P["QueuePos2"] = ([0.0, 0, -3.6], [0, 0, 0])
    P["QueuePos3"] = ([0.8, 0, -3.6], [0, 0, 0])
    P["MoneyPos1"] = ([2.6, 0.3, -1.6],)
    kids = shell(look, decor_north=False) + pts(P) + [point(k, v[0], v[1]) for k, v in A.items()]
    kids += [bench("QueueBench", [0.0, FLOOR_TOP, -3.8], 180, 3, mix(hue, [1, 1, 1], 0.3), spacing=0.8),
             clock([-3.4, 1.62, HALF - T - 0.02])]
    # curtains on ceiling rails between the beds, drawn back
    for k, x in enumerate(xs[:-1]):
        kids.append(group(f"Curtain{k + 1}", [x + 1.0, FLOOR_TOP, 3.6], None, [
            box("rail", [0, 2.05, -0.6], [0.03, 0.03, 1.5], C["metal"]),
            mesh_part("cloth", M + "rbox_soft", [0, 1.2, 0.1], mix(hue, [1, 1, 1], 0.45), scale=[0.1, 1.6, 0.35])]))
    kids.append(group("NurseCart", [-3.2, FLOOR_TOP, -1.6], [0, 90, 0], [
        box("body", [0, 0.5, 0], [0.8, 0.8, 0.5], C["white"]),
        box("drawer", [0, 0.7, -0.26], [0.7, 0.12, 0.02], hue),
        box("drawer2", [0, 0.45, -0.26], [0.7, 0.12, 0.02], hue),
        box("top", [0, 0.92, 0], [0.84, 0.04, 0.54], C["chrome"])] +
        [sphere(f"w{k}", [x, 0.05, z], 0.05, C["rubber"]) for k, (x, z) in
         enumerate([(-0.35, -0.2), (0.35, -0.2), (-0.35, 0.2), (0.35, 0.2)])],
        comps=[obstacle([0, 0.45, 0], [0.8, 0.9, 0.5])]))
    return kids


def reception_kids():
    look = "reception"
    hue = DEPT[look]
    hx, hz = 5.0, 3.5
    P = {"StaffPos1": ([0.0, 0, -0.75], [0, 0, 0]), "NursePos1": ([-1.5, 0, -0.95], [0, 0, 0]),
         "NursePos2": ([1.5, 0, -0.95], [0, 0, 0]), "PatientPos1": ([0.0, 0, 0.75], [0, 180, 0]),
         "QueuePos1": ([-0.62, 0, 2.5], [0, 180, 0]), "QueuePos2": ([0.0, 0, 2.5], [0, 180, 0]),
         "QueuePos3": ([0.62, 0, 2.5], [0, 180, 0]), "QueuePos4": ([1.24, 0, 2.5], [0, 180, 0]),
         "MoneyPos1": ([-1.7, 0.3, 1.1],), "FocusPos1": ([0, FLOOR_TOP, 0.5],), "FX1": ([-2.2, 0.1, 0.6],),
         "FX2": ([2.2, 0.1, 0.6],)}
    kids = [node("Floor", [0, FLOOR_TOP - 0.02, 0], None, [2 * hx, 0.04, 2 * hz],
                 render("Cube", ["Mat/floor_0"], shadows=False) + [{"type": "NavMeshSurface"}])]
    # the counter: a long desk along X with a teal front and a raised top shelf on the visitors' side
    kids.append(group("Counter", [0, FLOOR_TOP, 0], None, [
        box("body", [0, 0.5, 0], [4.2, 1.0, 0.7], C["wall"]),
        box("front", [0, 0.5, 0.36], [4.1, 0.8, 0.02], hue),
        box("stripe", [0, 0.93, 0.365], [4.2, 0.06, 0.02], shade(hue, 0.8)),
        mesh_part("top", M + "rbox", [0, 1.02, 0.05], C["woodLight"], scale=[4.4, 0.06, 0.85]),
        box("shelf", [0, 0.75, -0.25], [4.0, 0.03, 0.3], C["woodLight"]),
        box("logoH", [0, 0.55, 0.375], [0.34, 0.1, 0.01], C["white"]),
        box("logoV", [0, 0.55, 0.376], [0.1, 0.34, 0.01], C["white"]),
        # the ends stop under the top's bevelled edge (their sides would share its ends)
        box("endL", [-2.15, 0.49, 0], [0.1, 0.98, 0.72], shade(hue, 0.85)),
        box("endR", [2.15, 0.49, 0], [0.1, 0.98, 0.72], shade(hue, 0.85)),
        box("bell", [1.2, 1.07, 0.25], [0.1, 0.05, 0.1], C["gold"]),
        box("forms", [-1.1, 1.06, 0.25], [0.35, 0.02, 0.25], C["white"])],
        comps=[obstacle([0, 0.5, 0], [4.4, 1.0, 0.8]), blob(2.3, 0.25)]))
    kids += [group("ClerkChair", [0, FLOOR_TOP, -0.75], None, [
        cyl("seat", [0, 0.36, 0], 0.24, 0.07, hue), box("back", [0, 0.66, -0.2], [0.42, 0.42, 0.06], hue),
        cyl("post", [0, 0.04, 0], 0.03, 0.33, C["metalDark"]), box("baseX", [0, 0.04, 0], [0.5, 0.04, 0.06], C["metalDark"]),
        box("baseZ", [0, 0.04, 0], [0.06, 0.04, 0.5], C["metalDark"])]),
        group("BackCabinet", [0, FLOOR_TOP, -2.2], None, [
            box("body", [0, 0.45, 0], [3.4, 0.9, 0.5], C["woodLight"]),
            box("top", [0, 0.92, 0], [3.5, 0.04, 0.55], shade(hue, 0.9)),
            box("files1", [-1.0, 1.05, 0], [0.5, 0.22, 0.3], [0.9, 0.55, 0.4]),
            box("files2", [-0.4, 1.05, 0], [0.4, 0.22, 0.3], [0.45, 0.65, 0.9]),
            mesh_part("potB", M + "pot", [1.2, 0.94, 0], C["pot"], scale=[0.6, 0.6, 0.6]),
            mesh_part("leafB", M + "bush", [1.2, 1.12, 0], C["leaf"], scale=[0.35, 0.4, 0.35])],
              comps=[obstacle([0, 0.45, 0], [3.4, 0.9, 0.5])]),
        group("Totem", [4.2, FLOOR_TOP, -2.6], None, [
            mesh_part("pillar", M + "rbox", [0, 1.2, 0], C["white"], scale=[0.7, 2.4, 0.4]),
            box("band", [0, 2.05, -0.205], [0.6, 0.5, 0.01], hue),
            box("crossH", [0, 2.05, -0.215], [0.3, 0.09, 0.01], C["white"]),
            box("crossV", [0, 2.05, -0.216], [0.09, 0.3, 0.01], C["white"])],
              comps=[obstacle([0, 1.2, 0], [0.7, 2.4, 0.4]), blob(0.5, 0.3)]),
        plant("PlantW", [-4.4, FLOOR_TOP, -2.9], 1.1), plant("PlantE2", [4.4, FLOOR_TOP, 1.0], 0.9),
        rug("Welcome", [0, FLOOR_TOP, 1.6], [3.6, 1.8], mix(hue, [1, 1, 1], 0.55))]
    kids += pts(P)
    kids += [point("EPos1", [0.0, 1.05, -0.1], [0, 0, 0]), point("EPos2", [3.2, FLOOR_TOP, 1.2], [0, 135, 0]),
             point("EPos3", [0.0, FLOOR_TOP, 2.5], [0, 0, 0]), point("EPos4", [-3.8, FLOOR_TOP, 0.9], [0, 90, 0])]
    return kids, (hx, hz)


def build_root(bid, look):
    if look == "reception":
        kids, (hx, hz) = reception_kids()
        size = [2 * hx, 2.0, 2 * hz]
    else:
        kids = room_kids(look)
        size = [2 * HALF, 2.0, 2 * HALF]
    comps = [{"type": "BoxCollider", "center": [0, 1.0, 0], "size": size, "isTrigger": True}]
    return node(f"build_{bid}", comps=comps, children=kids, layer="Build")


def lock_root():
    """A fenced, greyed plot: gravel, striped barriers, cones, a brick pile and a padlock sign."""
    g = C["concrete"]
    grey = "Mat/locked_grey"
    h = HALF - 0.15
    kids = [node("Floor", [0, 0.005, 0], None, [2 * HALF - 0.1, 0.02, 2 * HALF - 0.1],
                 render("Cube", ["Mat/ground_plot"], shadows=False))]
    posts = []
    n = 6
    for k in range(n + 1):
        t = -h + 2 * h * k / n
        for (x, z) in ((t, -h), (t, h), (-h, t), (h, t)):
            posts.append((round(x, 3), round(z, 3)))
    for k, (x, z) in enumerate(sorted(set(posts))):
        kids.append(cyl(f"post{k}", [x, 0, z], 0.05, 0.95, grey))
    stripe_a, stripe_b = [0.95, 0.6, 0.3], [0.96, 0.96, 0.94]
    for side, (x0, z0, x1, z1) in enumerate([(-h, -h, h, -h), (-h, h, h, h), (-h, -h, -h, h), (h, -h, h, h)]):
        L = math.hypot(x1 - x0, z1 - z0)
        along_x = abs(x1 - x0) > 0.1
        segs = 8
        for s in range(segs):
            c = stripe_a if s % 2 == 0 else stripe_b
            cx = x0 + (x1 - x0) * (s + 0.5) / segs
            cz = z0 + (z1 - z0) * (s + 0.5) / segs
            # 1 mm short: segments rounded to 0.1 mm would overlap their neighbours in one plane
            size = [L / segs - 0.001, 0.16, 0.05] if along_x else [0.05, 0.16, L / segs - 0.001]
            kids.append(box(f"rail{side}_{s}", [cx, 0.72, cz], size, c))
            kids.append(box(f"rail{side}_{s}b", [cx, 0.35, cz], size, grey))
    kids += [group("LockSign", [0, 0, -0.5], None, [
        cyl("pole", [0, 0, 0], 0.06, 1.6, grey),
        mesh_part("board", M + "rbox", [0, 1.8, 0], [0.85, 0.85, 0.88], scale=[1.4, 0.9, 0.12]),
        box("boardFace", [0, 1.8, -0.065], [1.25, 0.75, 0.01], [0.62, 0.64, 0.7]),
        mesh_part("shackle", M + "ring", [0, 1.95, -0.1], [0.95, 0.78, 0.3], rot=[90, 0, 0], scale=[0.38, 1.6, 0.45]),
        mesh_part("lockBody", M + "rbox", [0, 1.72, -0.12], C["gold"], scale=[0.46, 0.38, 0.12]),
        cyl("keyhole", [0, 1.72, -0.19], 0.035, 0.01, C["black"], rot=[90, 0, 0]),
        box("keyslot", [0, 1.66, -0.19], [0.025, 0.08, 0.01], C["black"])],
        comps=[blob(0.5, 0.3)]),
        group("Bricks", [2.4, 0, 2.2], [0, 20, 0], [box(f"brick{k}", [(k % 3) * 0.42 - 0.42, 0.12 + (k // 3) * 0.2, 0],
                                                       [0.4, 0.18, 0.22], shade(C["brick"], 0.85 + 0.05 * (k % 2)))
                                                   for k in range(8)]),
        group("SandPile", [-2.5, 0, 2.4], None, [mesh_part("sand", M + "bush", [0, 0, 0], C["sand"],
                                                           scale=[1.8, 0.6, 1.4])]),
        group("Planks", [-2.2, 0, -2.4], [0, -15, 0], [box(f"plank{k}", [0, 0.05 + k * 0.07, 0], [2.2, 0.06, 0.25],
                                                            C["woodLight"]) for k in range(3)])]
    for k, (x, z) in enumerate([(1.5, -3.2), (2.3, -3.0), (-3.2, 0.8)]):
        kids.append(group(f"Cone{k}", [x, 0, z], None, [
            box("coneBase", [0, 0.02, 0], [0.36, 0.04, 0.36], C["fabricOrange"]),
            mesh_part("cone", M + "cone", [0, 0.04, 0], C["fabricOrange"], scale=[0.28, 0.5, 0.28]),
            mesh_part("band", M + "cone", [0, 0.21, 0], C["white"], scale=[0.17, 0.1, 0.17])]))
    kids += [point("FocusPos1", [0, 0.01, 0.5]), point("FX1", [-2.0, 0.1, -1.0]), point("FX2", [2.0, 0.1, 1.5])]
    comps = [{"type": "BoxCollider", "center": [0, 1.0, 0], "size": [2 * HALF, 2.0, 2 * HALF], "isTrigger": True},
             obstacle([0, 0.6, 0], [2 * HALF, 1.2, 2 * HALF])]
    return node("build_lock", comps=comps, children=kids, layer="Build")


def write_all():
    write_prefab("Model/Build/build_lock", lock_root())
    for bid, look in ROOMS.items():
        write_prefab(f"Model/Build/build_{bid}", build_root(bid, look))
    return ROOMS
