"""The hospital shell: Model/Hospital/Layout.prefab. Floors (walkable), the
outer walls, corridors, the lobby with benches and the entrance, the street
and gardens outside, the waiting points "XiuXiDianWei/..." and the spawn
points. Department models are not part of it: the game places them from the
build table (SLOTS below says where each one fits)."""
import math
import random

from lib import (node, render, box, box_at, cyl, sphere, mesh_part, group, point, obstacle, blob, write_prefab,
                 mix, shade)
from mats import C, DEPT
import rooms

M = "Model/Mesh/"

X0, X1 = -51.0, 25.0   # building interior
Z0, Z1 = -116.0, -77.0
ROW_A, ROW_B, ROW_C = -81.5, -94.5, -107.5
WEST = [-46.5, -37.5, -28.5, -19.5]
EAST = [-6.5, 2.5, 11.5, 20.5]
LOBBY = (-24.0, -2.0, -90.0, -77.0)
ENTRANCE = (-16.5, -9.5)
RECEPTION = (-13.0, 0.0, -86.5)

# build id -> room centre (world); rotation 0 for all
SLOTS = {
    1: RECEPTION,
    12: (-37.5, 0, ROW_A), 2: (-28.5, 0, ROW_A), 13: (2.5, 0, ROW_A), 14: (11.5, 0, ROW_A), 17: (20.5, 0, ROW_A),
    18: (-46.5, 0, ROW_B), 8: (-37.5, 0, ROW_B), 4: (-28.5, 0, ROW_B), 3: (-19.5, 0, ROW_B),
    9: (-6.5, 0, ROW_B), 10: (2.5, 0, ROW_B), 23: (11.5, 0, ROW_B), 16: (20.5, 0, ROW_B),
    22: (-46.5, 0, ROW_C), 21: (-37.5, 0, ROW_C), 6: (-28.5, 0, ROW_C), 20: (-19.5, 0, ROW_C),
    5: (-6.5, 0, ROW_C), 7: (2.5, 0, ROW_C), 15: (11.5, 0, ROW_C),
}
CAFE = (-46.5, 0, ROW_A)
COURTYARD = (20.5, 0, ROW_C)

SPAWNS = [(-13, 0, -81), (-14, 0, -80), (-12, 0, -79), (-15, 0, -80)]

WAIT = [(-22.9, -79.2), (-22.9, -80.6), (-22.9, -82.0), (-20.3, -84.6), (-19.6, -84.6), (-6.0, -79.2),
        (-4.9, -79.2), (-3.1, -81.0), (-3.1, -82.3), (-9.0, -84.6), (-8.3, -84.6), (-30.0, -88.6),
        (4.0, -88.6), (-13.9, -100.8)]
STROLL = [(-13.0, -92.0), (-13.0, -101.0), (-20.0, -101.0), (-32.0, -101.0), (-44.0, -101.0), (-44.0, -88.0),
          (-32.0, -88.0), (-13.0, -114.0), (-2.0, -114.0), (8.0, -101.0), (18.0, -101.0), (18.0, -88.0),
          (6.0, -88.0)]
INVESTOR = [(-19.5, -79.5), (-7.5, -80.5)]


def floor_slab(name, x0, x1, z0, z1, mat, top=0.0, walk=False, thick=0.1):
    comps = render("Cube", [mat], shadows=False)
    if walk:
        comps.append({"type": "NavMeshSurface"})
    return node(name, [(x0 + x1) / 2, top - thick / 2, (z0 + z1) / 2], None, [x1 - x0, thick, z1 - z0], comps)


def wall(name, x0, z0, x1, z1, h, mat=None, cap=None):
    mat = mat or C["wall"]
    out = [box_at(name, x0, 0, z0, x1, h, z1, mat, extra=[{"type": "NavMeshObstacle"}])]
    if cap:
        out.append(box_at(name + "Cap", x0 - 0.03, h, z0 - 0.03, x1 + 0.03, h + 0.08, z1 + 0.03, cap))
    return out


def tree(name, pos, s=1.0, kind=0, seed=0):
    rnd = random.Random(seed)
    leaf = [C["leaf"], C["leafDark"], mix(C["leaf"], [0.9, 0.8, 0.3], 0.25)][kind % 3]
    kids = [cyl("trunk", [0, 0, 0], 0.12 * s, 1.2 * s, C["woodDark"])]
    if kind % 2 == 0:
        kids += [mesh_part("crown", M + "bush", [0, 1.0 * s, 0], leaf, scale=[1.6 * s, 1.5 * s, 1.6 * s]),
                 mesh_part("crown2", M + "bush", [0.3 * s, 1.6 * s, -0.2 * s], shade(leaf, 1.1),
                           scale=[1.0 * s, 1.0 * s, 1.0 * s])]
    else:
        kids += [mesh_part("cone1", M + "cone", [0, 0.7 * s, 0], leaf, scale=[1.6 * s, 1.5 * s, 1.6 * s]),
                 mesh_part("cone2", M + "cone", [0, 1.4 * s, 0], shade(leaf, 1.1), scale=[1.2 * s, 1.3 * s, 1.2 * s])]
    return group(name, pos, [0, rnd.uniform(0, 360), 0], kids, comps=[blob(0.9 * s, 0.3)])


def bench_prop(name, pos, yaw, color, n=3):
    return group(name, pos, [0, yaw, 0], [
        mesh_part("seat", M + "rbox", [0, 0.38, 0], color, scale=[n * 0.7, 0.08, 0.46]),
        mesh_part("back", M + "rbox", [0, 0.66, 0.21], color, scale=[n * 0.7, 0.5, 0.07]),
        box("legL", [-n * 0.35 + 0.12, 0.17, 0], [0.06, 0.34, 0.4], C["metalDark"]),
        box("legR", [n * 0.35 - 0.12, 0.17, 0], [0.06, 0.34, 0.4], C["metalDark"])], comps=[blob(n * 0.4, 0.25)])


def vending(name, pos, yaw, color):
    return group(name, pos, [0, yaw, 0], [
        mesh_part("body", M + "rbox", [0, 0.95, 0], color, scale=[0.9, 1.9, 0.7]),
        box("glass", [-0.1, 1.15, -0.355], [0.55, 1.2, 0.01], "Mat/boli"),
        box("slot", [0.1, 0.25, -0.355], [0.5, 0.15, 0.01], C["black"])] +
        [box(f"can{k}", [-0.3 + (k % 3) * 0.2, 0.7 + (k // 3) * 0.28, -0.3], [0.12, 0.18, 0.08],
             [[0.9, 0.3, 0.3], [0.3, 0.6, 0.9], [0.95, 0.8, 0.3]][k % 3]) for k in range(9)] +
        [box("panel", [0.3, 1.2, -0.36], [0.14, 0.4, 0.01], "Mat/screen_on")],
        comps=[obstacle([0, 0.95, 0], [0.9, 1.9, 0.7]), blob(0.55, 0.3)])


def window_wall(name, x0, x1, z, h, gap=None):
    """The north façade: a tall wall on the far side with big windows (kept out of the entrance gap)."""
    kids = []
    segs = [(x0, x1)] if not gap else [(x0, gap[0]), (gap[1], x1)]
    for k, (a, b) in enumerate(segs):
        kids += wall(f"{name}{k}", a, z, b, z + 0.3, h, C["wall"], cap=shade(C["wall"], 0.85))
        n = int((b - a) / 3.0)
        for w in range(n):
            cx = a + (w + 0.5) * (b - a) / n
            kids += [box(f"{name}{k}Win{w}", [cx, 1.45, z - 0.02], [1.8, 1.1, 0.04], "Mat/glass_window"),
                     box(f"{name}{k}Sill{w}", [cx, 0.88, z - 0.05], [1.95, 0.06, 0.1], C["white"]),
                     box(f"{name}{k}Head{w}", [cx, 2.02, z - 0.03], [1.95, 0.06, 0.06], C["white"])]
    return kids


def entrance():
    x0, x1 = ENTRANCE
    cx = (x0 + x1) / 2
    z = Z1 + 0.2
    hue = DEPT["reception"]
    # the frame stands 3 mm proud of the facade it is set in, and of its ends at the gap (one plane would stripe)
    p = 0.003
    kids = [box_at("FrameL", x0 - 0.3, 0, z - p, x0 + p, 2.8, z + 0.3 + p, hue),
            box_at("FrameR", x1 - p, 0, z - p, x1 + 0.3, 2.8, z + 0.3 + p, hue),
            box_at("Lintel", x0 - 0.3, 2.5, z - p, x1 + 0.3, 2.9, z + 0.3 + p, hue),
            box("DoorGlassL", [x0 + 0.6, 1.2, z + 0.15], [1.1, 2.2, 0.04], "Mat/boli"),
            box("DoorGlassR", [x1 - 0.6, 1.2, z + 0.15], [1.1, 2.2, 0.04], "Mat/boli"),
            # a canopy over the way in, on slim posts
            box_at("Canopy", x0 - 1.0, 3.0, z + 0.3, x1 + 1.0, 3.15, z + 3.7, C["white"]),  # the edge takes the rest
            box_at("CanopyEdge", x0 - 1.0, 2.9, z + 3.7, x1 + 1.0, 3.15, z + 3.85, hue),
            cyl("CanopyPostL", [x0 - 0.8, 0, z + 3.6], 0.08, 3.0, C["chrome"]),
            cyl("CanopyPostR", [x1 + 0.8, 0, z + 3.6], 0.08, 3.0, C["chrome"]),
            box("WelcomeMat", [cx, 0.008, z - 1.2], [4.5, 0.01, 2.0], shade(hue, 0.8)),
            box("OutsideMat", [cx, 0.008, z + 1.5], [4.5, 0.01, 2.4], [0.5, 0.5, 0.52])]
    # the hospital's big sign beside the door: a red cross on a white box
    kids.append(group("HospitalSign", [x1 + 3.0, 0, z + 2.2], None, [
        cyl("pole", [0, 0, 0], 0.1, 3.0, C["metal"]),
        mesh_part("board", M + "rbox", [0, 3.6, 0], C["white"], scale=[1.6, 1.6, 0.4]),
        box("crossH", [0, 3.6, -0.21], [1.1, 0.36, 0.02], C["red"]),
        box("crossV", [0, 3.6, -0.215], [0.36, 1.1, 0.02], C["red"])], comps=[blob(0.9, 0.3)]))
    return group("Entrance", children=kids)


def lobby():
    x0, x1, z0, z1 = LOBBY
    hue = DEPT["reception"]
    seat = mix(hue, [1, 1, 1], 0.2)
    # its south edge 3 mm short of the reception floor's, whose side it would share
    kids = [floor_slab("LobbyFloor", x0, x1, z0 + 0.003, z1, "Mat/floor_lobby", top=0.005, thick=0.01)]
    kids += [bench_prop("BenchW1", [-22.9, 0, -80.6], 90, seat, 3), bench_prop("BenchW2", [-19.95, 0, -84.6], 180, seat, 2),
             bench_prop("BenchE1", [-5.45, 0, -79.2], 0, seat, 2), bench_prop("BenchE2", [-3.1, 0, -81.65], -90, seat, 2),
             bench_prop("BenchE3", [-8.65, 0, -84.6], 180, seat, 2),
             vending("VendingA", [-23.4, 0, -88.6], 90, [0.9, 0.35, 0.35]),
             vending("VendingB", [-2.6, 0, -88.6], -90, [0.35, 0.55, 0.9]),
             rooms.plant("LobbyPlant1", [-23.3, 0, -77.9], 1.3), rooms.plant("LobbyPlant2", [-2.7, 0, -77.9], 1.3),
             rooms.plant("LobbyPlant3", [-17.6, 0, -77.9], 1.0), rooms.plant("LobbyPlant4", [-8.4, 0, -77.9], 1.0),
             group("InfoBoard", [-21.0, 0, -77.4], None, [
                 box("board", [0, 1.5, 0], [2.2, 1.3, 0.08], C["white"]),
                 box("frame", [0, 1.5, 0.02], [2.3, 1.4, 0.06], hue),
                 box("map", [-0.4, 1.55, -0.05], [1.1, 0.9, 0.01], [0.85, 0.93, 0.9])] +
                 [box(f"room{k}", [0.55, 1.9 - k * 0.2, -0.05], [0.7, 0.12, 0.01], list(DEPT.values())[k])
                  for k in range(6)])]
    # a low planter line marks where the lobby meets the corridors (with gaps to walk through)
    return group("Lobby", children=kids)


def corridors():
    kids = []
    mat = "Mat/floor_corridor"
    # its south edge 6 mm short of the reception floor's and 3 mm short of the lobby's: side faces in one plane stripe
    kids.append(floor_slab("CorridorA", X0, X1, -89.994, -86.0, mat, top=0.004, thick=0.008))
    kids.append(floor_slab("CorridorB", X0, X1, -103.0, -99.0, mat, top=0.004, thick=0.008))
    kids.append(floor_slab("CorridorC", X0, X1, -116.0, -112.0, mat, top=0.004, thick=0.008))
    # 2 mm over the corridors it crosses: the same tiles in one plane would stripe
    kids.append(floor_slab("Spine", -15.0, -11.0, -112.0, -90.0, mat, top=0.006, thick=0.008))
    # coloured guide lines on the corridor floors (the way to the wards, the clinics)
    for k, (z, col) in enumerate([(-88.0, DEPT["clinic"]), (-101.0, DEPT["ward"]), (-114.0, DEPT["surgery"])]):
        kids.append(box(f"Guide{k}", [(X0 + X1) / 2, 0.011, z - 1.5], [X1 - X0 - 1, 0.004, 0.12], col))
    kids.append(box("GuideSpine", [-13.0, 0.011, -101.0], [0.12, 0.004, 22.0], DEPT["ward"]))
    # benches and plants along the corridors
    seat = mix(DEPT["clinic"], [1, 1, 1], 0.3)
    for k, x in enumerate([-41.0, -32.0, 7.0, 16.0]):
        kids.append(rooms.plant(f"CorrPlantA{k}", [x, 0, -86.45], 0.9))
    for k, x in enumerate([-42.0, -24.0, 6.5, 16.0]):
        kids.append(rooms.plant(f"CorrPlantB{k}", [x, 0, -99.45], 0.9))
    kids.append(bench_prop("SpineBench", [-14.55, 0, -100.8], 90, seat, 2))
    kids.append(bench_prop("CorrBenchA1", [-30.0, 0, -86.55], 180, seat, 2))
    kids.append(bench_prop("CorrBenchA2", [4.0, 0, -86.55], 180, seat, 2))
    return group("Corridors", children=kids)


def shell_walls():
    kids = []
    kids += window_wall("Facade", X0 - 0.3, X1 + 0.3, Z1 + 0.2, 2.6, gap=ENTRANCE)
    kids += wall("WallEast", X1, Z0 - 0.3, X1 + 0.3, Z1 + 0.2, 2.6, C["wall"], cap=shade(C["wall"], 0.85))
    kids += wall("WallWest", X0 - 0.3, Z0 - 0.3, X0, Z1 + 0.2, 0.55, C["wall"], cap=DEPT["reception"])
    kids += wall("WallSouth", X0, Z0 - 0.3, X1, Z0, 0.55, C["wall"], cap=DEPT["reception"])
    # the lobby's east edge meets room 13's low west wall; its west edge room 2's tall east wall
    return group("Walls", children=kids)


def cafe():
    cx, _, cz = CAFE
    kids = [floor_slab("CafeFloor", cx - 4.45, cx + 4.45, cz - 4.45, cz + 4.45, "Mat/floor_2", top=0.01, thick=0.03)]
    kids += wall("CafeWallN", cx - 4.5, cz + 4.3, cx + 4.5, cz + 4.5, 1.9, C["wall"], cap=DEPT["rest"])
    kids += wall("CafeWallE", cx + 4.3, cz - 4.5, cx + 4.5, cz + 4.3, 1.9, C["wall"], cap=DEPT["rest"])
    kids.append(group("CafeCounter", [cx + 1.0, 0, cz + 3.3], None, [
        box("body", [0, 0.5, 0], [4.0, 1.0, 0.7], C["woodLight"]),
        box("top", [0, 1.02, 0], [4.1, 0.05, 0.8], C["woodDark"]),
        box("machine", [-1.2, 1.3, 0.1], [0.5, 0.5, 0.4], C["black"]),
        box("cakes", [0.8, 1.15, 0], [1.2, 0.2, 0.5], "Mat/boli"),
        sphere("cake1", [0.5, 1.12, 0], 0.1, [0.95, 0.7, 0.75]), sphere("cake2", [0.9, 1.12, 0], 0.1, [0.7, 0.45, 0.3]),
        box("menu", [0, 1.6, 0.36], [1.6, 0.6, 0.04], C["black"])], comps=[obstacle([0, 0.5, 0], [4.1, 1.0, 0.8])]))
    for k, (x, z) in enumerate([(-2.4, 0.8), (0.2, 0.6), (2.6, 0.2), (-1.2, -2.2), (1.6, -2.4)]):
        kids.append(group(f"CafeTable{k}", [cx + x, 0.01, cz + z], None, [
            cyl("top", [0, 0.72, 0], 0.45, 0.04, C["white"]), cyl("stem", [0, 0, 0], 0.04, 0.72, C["metalDark"]),
            cyl("foot", [0, 0, 0], 0.25, 0.03, C["metalDark"]),
            cyl("cup", [0.1, 0.76, 0.05], 0.04, 0.08, [0.95, 0.6, 0.4]),
            node("chairA", [-0.6, 0, 0], [0, 90, 0], None, None, [
                cyl("s", [0, 0.38, 0], 0.2, 0.05, DEPT["rest"]), cyl("p", [0, 0, 0], 0.03, 0.38, C["metalDark"])]),
            node("chairB", [0.6, 0, 0], [0, -90, 0], None, None, [
                cyl("s", [0, 0.38, 0], 0.2, 0.05, DEPT["rest"]), cyl("p", [0, 0, 0], 0.03, 0.38, C["metalDark"])])],
            comps=[obstacle([0, 0.4, 0], [0.9, 0.8, 0.9]), blob(0.6, 0.25)]))
    kids.append(rooms.plant("CafePlant", [cx - 3.8, 0.01, cz + 3.8], 1.2))
    kids.append(group("CafeSign", [cx - 1.0, 2.3, cz - 4.4], None, [
        mesh_part("board", M + "rbox", [0, 0, 0], DEPT["rest"], scale=[1.6, 0.5, 0.12]),
        node("cup", [0, 0, -0.07], [90, 0, 0], [0.22, 0.01, 0.22], render("Cylinder", C["white"]))]))
    kids += [box_at("CafePostL", cx - 3.6, 0, cz - 4.5, cx - 3.45, 2.2, cz - 4.35, DEPT["rest"]),
             box_at("CafePostR", cx + 1.45, 0, cz - 4.5, cx + 1.6, 2.2, cz - 4.35, DEPT["rest"])]
    return group("Cafe", children=kids)


def courtyard():
    cx, _, cz = COURTYARD
    kids = [floor_slab("CourtGrass", cx - 4.4, cx + 4.4, cz - 4.4, cz + 4.4, "Mat/grass", top=0.012, thick=0.03),
            # on the grass (top 0.012), not sunk into it: their ends would share its sides
            box("CourtPathX", [cx, 0.017, cz - 1.0], [8.8, 0.01, 1.4], C["path"]),
            box("CourtPathZ", [cx - 1.0, 0.017, cz], [1.4, 0.01, 8.8], C["path"]),
            group("Fountain", [cx - 1.0, 0, cz - 1.0], None, [
                cyl("basin", [0, 0, 0], 1.0, 0.4, C["concrete"]),
                cyl("water", [0, 0.38, 0], 0.9, 0.03, [0.5, 0.78, 0.95]),
                cyl("column", [0, 0.4, 0], 0.12, 0.6, C["concrete"]),
                cyl("bowl", [0, 1.0, 0], 0.35, 0.1, C["concrete"]),
                {"name": "Spray", "position": [0, 1.1, 0], "rotation": [-90, 0, 0], "components": [
                    {"type": "ParticleSystem", "duration": 1, "loop": True, "startLifetime": [0.6, 0.9],
                     "startSpeed": [1.2, 1.8], "startSize": [0.08, 0.14], "startColor": [0.75, 0.9, 1, 0.8],
                     "gravityModifier": 0.4, "rateOverTime": 30, "maxParticles": 60,
                     "shape": {"type": "Cone", "angle": 14, "radius": 0.05}}]}],
                  comps=[obstacle([0, 0.3, 0], [2.0, 0.6, 2.0]), blob(1.1, 0.25)])]
    kids += wall("CourtWallE", cx + 4.3, cz - 4.5, cx + 4.5, cz + 4.5, 1.0, C["wall"], cap=DEPT["pharmacy"])
    kids += wall("CourtWallN", cx - 4.5, cz + 4.3, cx + 4.3, cz + 4.5, 1.0, C["wall"], cap=DEPT["pharmacy"])
    for k, (x, z, s, kind) in enumerate([(2.4, 2.4, 0.9, 0), (-3.3, 3.0, 0.8, 1), (2.8, -3.2, 0.7, 2), (-3.4, -3.2, 0.75, 0)]):
        kids.append(tree(f"CourtTree{k}", [cx + x, 0.01, cz + z], s, kind, seed=k + 40))
    kids.append(bench_prop("CourtBench", [cx + 1.8, 0.01, cz - 1.0], -90, C["woodLight"], 2))
    return group("Courtyard", children=kids)


def outside():
    kids = [node("Ground", [-15, -0.06, -95], None, [220, 0.1, 170], render("Cube", ["Mat/grass"], shadows=False)),
            # 3 mm over the ground's top (-0.01): two surfaces in one plane stripe. It runs under the whole
            # facade (to Z1 + 0.5), so the slit under the wall and the doorway show the base, not the grass
            floor_slab("BuildingBase", X0 - 0.3, X1 + 0.3, Z0 - 0.3, Z1 + 0.5, C["wallShade"], top=-0.007, thick=0.06),
            floor_slab("Plaza", X0 - 2, X1 + 2, Z1 + 0.5, -66.0, "Mat/path", top=0.0, thick=0.04),
            floor_slab("Road", -110, 80, -66.0, -58.0, "Mat/asphalt", top=0.0, thick=0.04),
            floor_slab("Pavement", -110, 80, -58.0, -56.0, "Mat/path", top=0.002, thick=0.04),
            floor_slab("SouthPath", X0 - 2, X1 + 2, Z0 - 3.5, Z0 - 1.5, "Mat/path", top=0.0, thick=0.04),
            floor_slab("EastPath", X1 + 3, X1 + 5, -122, -66.0, "Mat/path", top=0.0, thick=0.04)]  # up to the road
    for k in range(30):
        kids.append(box(f"Lane{k}", [-100 + k * 6.2, 0.005, -62.0], [3.0, 0.01, 0.18], [0.97, 0.97, 0.95]))
    # zebra crossing to the entrance
    for k in range(6):
        kids.append(box(f"Zebra{k}", [-13.0 - 2.5 + k * 1.0, 0.006, -62.0], [0.55, 0.01, 7.0], [0.97, 0.97, 0.95]))
    # planters along the plaza, trees on the pavement and in the gardens
    rnd = random.Random(7)
    k = 0
    for x in range(-48, 24, 8):
        if ENTRANCE[0] - 4 < x < ENTRANCE[1] + 4:
            continue
        kids.append(tree(f"PlazaTree{k}", [x + 0.5, 0, -69.0], 0.8 + rnd.uniform(0, 0.3), k, seed=k))
        kids.append(group(f"Planter{k}", [x + 0.5, 0, -73.2], None, [
            box("box", [0, 0.25, 0], [2.4, 0.5, 0.9], C["concrete"]),
            mesh_part("hedge", M + "bush", [0, 0.45, 0], C["leafDark"], scale=[2.2, 0.5, 0.8])]))
        k += 1
    for j, x in enumerate(range(-70, 60, 9)):
        kids.append(tree(f"StreetTree{j}", [x, 0, -54.5], 0.9 + rnd.uniform(0, 0.4), j + 1, seed=100 + j))
    for j in range(14):
        x = X0 + 2 + j * 5.5
        kids.append(tree(f"SouthTree{j}", [x, 0, Z0 - 6.5 - rnd.uniform(0, 3)], 0.9 + rnd.uniform(0, 0.5), j, seed=200 + j))
    for j in range(10):
        z = -118 + j * 6.5
        kids.append(tree(f"WestTree{j}", [X0 - 4 - rnd.uniform(0, 3), 0, z], 0.9 + rnd.uniform(0, 0.4), j + 2,
                         seed=300 + j))
    # car park east of the building, with a few parked cars
    kids.append(floor_slab("CarPark", X1 + 6, X1 + 26, -112, -70, "Mat/asphalt", top=0.0, thick=0.04))
    for j in range(8):
        kids.append(box(f"Bay{j}", [X1 + 16, 0.005, -110 + j * 5], [18, 0.01, 0.15], [0.97, 0.97, 0.95]))
    colours = [[0.9, 0.35, 0.3], [0.35, 0.55, 0.9], [0.95, 0.85, 0.4], [0.96, 0.96, 0.96], [0.4, 0.75, 0.5]]
    for j in range(5):
        kids.append(car(f"Car{j}", [X1 + 10 + (j % 2) * 8, 0, -107.5 + j * 7.5], 90 if j % 2 else -90, colours[j]))
    kids.append(ambulance("Ambulance", [-3.5, 0, -69.5], 90))
    for j in range(6):
        kids.append(group(f"Lamp{j}", [-45 + j * 13, 0, -66.6], None, [
            cyl("pole", [0, 0, 0], 0.07, 3.6, C["metalDark"]),
            box("arm", [0, 3.6, -0.4], [0.08, 0.08, 0.9], C["metalDark"]),
            sphere("bulb", [0, 3.5, -0.8], 0.14, "Mat/glow_warm")]))
    return group("Outside", children=kids)


def car(name, pos, yaw, color):
    return group(name, pos, [0, yaw, 0], [
        mesh_part("body", M + "rbox", [0, 0.5, 0], color, scale=[1.7, 0.6, 3.8]),
        mesh_part("cabin", M + "rbox", [0, 1.0, 0.2], shade(color, 0.95), scale=[1.5, 0.55, 2.0]),
        box("windscreen", [0, 1.0, -0.82], [1.35, 0.45, 0.02], "Mat/glass_window"),
        box("rear", [0, 1.0, 1.22], [1.35, 0.42, 0.02], "Mat/glass_window")] +
        [cyl_r(f"wheel{k}", [x, 0.3, z]) for k, (x, z) in enumerate([(-0.8, -1.2), (0.8, -1.2), (-0.8, 1.2), (0.8, 1.2)])],
        comps=[blob(1.6, 0.35)])


def cyl_r(name, c):
    return node(name, c, [0, 0, 90], [0.6, 0.12, 0.6], render("Cylinder", C["rubber"]))


def ambulance(name, pos, yaw):
    return group(name, pos, [0, yaw, 0], [
        mesh_part("body", M + "rbox", [0, 1.05, 0.4], C["white"], scale=[2.0, 1.9, 3.6]),
        mesh_part("cab", M + "rbox", [0, 0.8, -1.9], C["white"], scale=[1.9, 1.4, 1.2]),
        box("windscreen", [0, 1.15, -2.5], [1.6, 0.5, 0.02], "Mat/glass_window"),
        box("stripe", [0, 0.9, 0.4], [2.02, 0.2, 3.5], C["red"]),
        box("crossH", [1.01, 1.5, 0.6], [0.02, 0.3, 0.9], C["red"]), box("crossV", [1.01, 1.5, 0.6], [0.02, 0.9, 0.3], C["red"]),
        box("crossH2", [-1.01, 1.5, 0.6], [0.02, 0.3, 0.9], C["red"]), box("crossV2", [-1.01, 1.5, 0.6], [0.02, 0.9, 0.3], C["red"]),
        box("siren", [0, 2.05, -1.1], [0.9, 0.15, 0.25], [0.3, 0.5, 1.0]),
        sphere("sirenGlow", [0, 2.1, -1.1], 0.16, "Mat/glow_cool")] +
        [cyl_r(f"wheel{k}", [x, 0.35, z]) for k, (x, z) in enumerate([(-0.95, -1.8), (0.95, -1.8), (-0.95, 1.4), (0.95, 1.4)])],
        comps=[blob(2.0, 0.35)])


def points():
    wait = [point("Wait%02d" % (k + 1), [x, 0, z]) for k, (x, z) in enumerate(WAIT)]
    wait += [point("Stroll%02d" % (k + 1), [x, 0, z]) for k, (x, z) in enumerate(STROLL)]
    wait += [point("Investor%02d" % (k + 1), [x, 0, z]) for k, (x, z) in enumerate(INVESTOR)]
    spawns = [point("Spawn%02d" % (k + 1), list(p)) for k, p in enumerate(SPAWNS)]
    return [group("XiuXiDianWei", children=wait), group("SpawnPoints", children=spawns)]


def layout_root():
    floor = node("HospitalFloor", [(X0 + X1) / 2, -0.05, (Z0 + Z1) / 2], None, [X1 - X0, 0.1, Z1 - Z0],
                 render("Cube", ["Mat/floor_corridor"], shadows=False) + [{"type": "NavMeshSurface"}])
    return node("HospitalLayout", children=[outside(), floor, corridors(), lobby(), entrance(), shell_walls(), cafe(),
                                            courtyard()] + points())


def write_all():
    write_prefab("Model/Hospital/Layout", layout_root())
