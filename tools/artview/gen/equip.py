"""Equipment models, one template per equipment row: Model/Equip/equip_<type>_<level>.
Each stands on its anchor point (the room's EPos child), its front to -Z.
Levels read at a glance: 1 plain and wooden or grey, 2 gains a detail, 3 a
device or screen in the department's colour, 4 white-and-chrome premium,
5 gold trim and a soft glow. Furniture that figures walk around carries a
NavMeshObstacle; beds, couches and tables also a blob shadow."""
from lib import (node, render, box, box_at, cyl, cyl_c, sphere, capsule, mesh_part, group, point, obstacle, blob,
                 write_prefab, mix, shade)
from mats import C, DEPT

M = "Model/Mesh/"


class Lv:
    """What a level adds: colours and extras shared by all equipment."""

    def __init__(self, L, hue):
        self.L = L
        self.hue = hue
        self.body = [C["woodLight"], C["wood"], C["white"], C["white"], C["white"]][L - 1]
        self.frame = [C["metalDark"], C["metal"], C["metal"], C["chrome"], C["gold"]][L - 1]
        self.accent = [shade(hue, 0.8), hue, hue, mix(hue, [1, 1, 1], 0.25), hue][L - 1]
        self.trim = C["gold"] if L == 5 else (C["chrome"] if L == 4 else shade(hue, 0.9))
        self.screen = C["screen"] if L < 3 else C["screenOn"]

    def glow(self, pos, r=0.18):
        if self.L < 5:
            return None
        return sphere("glow", pos, r, "Mat/glow_warm")

    def star(self, pos):
        """Level 5 gets a little gold star badge."""
        if self.L < 5:
            return None
        return group("star", pos, [0, 0, 0], [box("s1", [0, 0, 0], [0.12, 0.035, 0.02], C["gold"]),
                                             box("s2", [0, 0, 0], [0.035, 0.12, 0.02], C["gold"]),
                                             box("s3", [0, 0, 0], [0.09, 0.09, 0.018], C["gold"], rot=[0, 0, 45])])


def legs4(w, d, h, mat, r=0.03, inset=0.06):
    return [cyl(f"leg{k}", [sx * (w / 2 - inset), 0, sz * (d / 2 - inset)], r, h, mat)
            for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (1, 1), (-1, 1)])]


def screen(name, pos, w, h, lv, tilt=-8, stand=True):
    kids = [box("bezel", [0, 0, 0], [w, h, 0.04], C["black"]),
            box("display", [0, 0, -0.022], [w * 0.88, h * 0.82, 0.005],
                "Mat/screen_on" if lv.L >= 3 else C["screen"])]
    if lv.L >= 3:
        kids.append(box("bar", [-w * 0.2, h * 0.15, -0.026], [w * 0.35, h * 0.1, 0.004], lv.hue))
    if stand:
        kids.append(box("neck", [0, -h / 2 - 0.06, 0.03], [0.04, 0.12, 0.03], lv.frame))
        kids.append(box("foot", [0, -h / 2 - 0.12, 0.03], [w * 0.4, 0.015, 0.14], lv.frame))
    return group(name, pos, [tilt, 0, 0], kids)


def chair(name, pos, yaw, lv, seat=0.42, color=None, office=None):
    col = color or ([C["woodLight"], C["fabricBlue"], lv.hue, C["fabricCream"], C["fabricOrange"]][lv.L - 1])
    office = lv.L >= 2 if office is None else office
    kids = [box("seat", [0, seat - 0.03, 0], [0.44, 0.07, 0.42], col),
            box("back", [0, seat + 0.24, 0.19], [0.42, 0.44, 0.06], col)]
    if office:
        kids += [cyl("post", [0, 0.08, 0], 0.03, seat - 0.1, C["metalDark"]),
                 box("baseX", [0, 0.04, 0], [0.5, 0.04, 0.06], C["metalDark"]),
                 box("baseZ", [0, 0.04, 0], [0.06, 0.04, 0.5], C["metalDark"])]
        if lv.L >= 4:
            kids += [box("armL", [-0.24, seat + 0.12, 0.02], [0.05, 0.05, 0.34], C["black"]),
                     box("armR", [0.24, seat + 0.12, 0.02], [0.05, 0.05, 0.34], C["black"])]
    else:
        kids += legs4(0.42, 0.4, seat - 0.06, C["woodDark"], 0.022, 0.04)
    return group(name, pos, [0, yaw, 0], kids)


# ------------------------------------------------------------------ archetypes

def desk(lv, w=1.6, d=0.75, top_items=(), chair_behind=True, drawers=True):
    h = 0.76
    kids = [box("top", [0, h - 0.03, 0], [w, 0.06, d], lv.body if lv.L > 1 else C["woodLight"])]
    if lv.L == 1:
        kids += legs4(w, d, h - 0.06, C["woodDark"])
    else:
        kids += [box("sideL", [-w / 2 + 0.04, (h - 0.06) / 2, 0], [0.06, h - 0.06, d - 0.04], lv.body),
                 box("front", [0, (h - 0.06) / 2 + 0.12, -d / 2 + 0.05], [w - 0.1, h - 0.3, 0.03],
                     lv.accent if lv.L >= 3 else lv.body)]
        if drawers:
            kids += [box("drawers", [w / 2 - 0.24, (h - 0.06) / 2, 0.02], [0.42, h - 0.06, d - 0.08], lv.body)]
            for k in range(3):
                kids.append(box(f"handle{k}", [w / 2 - 0.24, 0.15 + k * 0.22, d / 2 - 0.015],
                                [0.16, 0.025, 0.02], lv.frame))
        else:
            kids.append(box("sideR", [w / 2 - 0.04, (h - 0.06) / 2, 0], [0.06, h - 0.06, d - 0.04], lv.body))
    if lv.L >= 4:
        kids.append(box("edge", [0, h - 0.065, -d / 2], [w + 0.01, 0.02, 0.02], lv.trim))
    kids += [t for t in top_items if t]
    if chair_behind:
        kids.append(chair("chair", [0, 0, d / 2 + 0.42], 0, lv))
    return kids, ([0, 0.4, 0], [w, 0.8, d])


def cabinet(lv, w=0.9, d=0.45, h=1.7, glass=False, shelves=3, items=None, color=None):
    body = color or lv.body
    open_front = glass or lv.L >= 3
    if open_front:  # a hollow case so what stands on the shelves shows through the glass
        t = 0.04
        kids = [box("back", [0, h / 2, d / 2 - t / 2], [w, h, t], body),
                box("sideL", [-w / 2 + t / 2, h / 2, 0], [t, h, d], body),
                box("sideR", [w / 2 - t / 2, h / 2, 0], [t, h, d], body),
                box("top", [0, h - t / 2, 0], [w, t, d], body),
                box("bottom", [0, h * 0.32, 0], [w, t, d], body),
                box("inside", [0, h * 0.65, d / 2 - t - 0.002], [w - 2 * t, h * 0.66, 0.004], shade(body, 0.88)),
                box("lowerBox", [0, h * 0.16, 0], [w, h * 0.32, d], body)]
    else:
        kids = [box("carcass", [0, h / 2, 0], [w, h, d], body)]
    kids.append(box("kick", [0, 0.05, -d / 2 - 0.004], [w - 0.04, 0.1, 0.01], shade(body, 0.8)))
    if open_front:
        kids.append(box("glass", [0, h * 0.62, -d / 2 - 0.005], [w - 0.08, h * 0.6, 0.01], "Mat/glass_window"))
        for k in range(shelves):
            y = h * 0.35 + k * (h * 0.58 / shelves)
            kids.append(box(f"shelf{k}", [0, y, 0], [w - 0.06, 0.025, d - 0.06], shade(body, 0.92)))
            for j in range(3 if lv.L >= 2 else 2):
                col = (items or [C["white"], lv.hue, C["fabricOrange"]])[j % 3]
                kids.append(box(f"item{k}{j}", [-w / 3 + j * (w / 3.2), y + 0.08, -0.02], [0.14, 0.14, 0.14],
                                col))
        kids.append(box("lower", [0, h * 0.17, -d / 2 - 0.004], [w - 0.08, h * 0.3, 0.01], shade(body, 0.93)))
    else:
        kids += [box("doorL", [-w / 4, h / 2, -d / 2 - 0.005], [w / 2 - 0.03, h - 0.2, 0.012], shade(body, 0.95)),
                 box("doorR", [w / 4, h / 2, -d / 2 - 0.005], [w / 2 - 0.03, h - 0.2, 0.012], shade(body, 0.95))]
    kids += [box("knobL", [-0.05, h * 0.45, -d / 2 - 0.02], [0.03, 0.1, 0.02], lv.frame),
             box("knobR", [0.05, h * 0.45, -d / 2 - 0.02], [0.03, 0.1, 0.02], lv.frame),
             box("crown", [0, h + 0.02, 0], [w + 0.04, 0.04, d + 0.04], lv.trim if lv.L >= 4 else shade(body, 0.85))]
    if lv.L >= 2:
        kids.append(box("label", [0, h - 0.12, -d / 2 - 0.008], [w * 0.5, 0.08, 0.01], lv.accent))
    kids += [lv.star([0, h - 0.12, -d / 2 - 0.02]), lv.glow([0, h + 0.15, 0], 0.15)]
    return kids, ([0, h / 2, 0], [w, h, d])


def machine(lv, w=0.8, d=0.6, h=1.1, color=None, panel=True, top=None):
    body = color or [C["offwhite"], C["offwhite"], C["white"], C["white"], C["white"]][lv.L - 1]
    kids = [mesh_part("housing", M + "rbox", [0, h / 2, 0], body, scale=[w, h, d]),
            box("stripe", [0, h * 0.72, -d / 2 - 0.003], [w * 0.98, 0.06, 0.01], lv.accent)]
    if panel:
        kids.append(screen("panel", [0, h * 0.5, -d / 2 - 0.01], w * 0.5, h * 0.22, lv, tilt=0, stand=False))
    if lv.L >= 2:
        for k in range(lv.L - 1):
            kids.append(sphere(f"light{k}", [-w / 2 + 0.1 + k * 0.08, h * 0.3, -d / 2], 0.022,
                               [[0.3, 0.9, 0.4], [1, 0.8, 0.2], [0.9, 0.3, 0.3], [0.3, 0.7, 1.0]][k % 4]))
    if lv.L >= 4:
        kids.append(box("base", [0, 0.03, 0], [w + 0.06, 0.06, d + 0.06], lv.trim))
    kids += [t for t in (top or []) if t]
    kids += [lv.star([w / 2 - 0.12, h * 0.85, -d / 2 - 0.01]), lv.glow([0, h + 0.12, 0], 0.14)]
    return kids, ([0, h / 2, 0], [w, h, d])


def cart(lv, w=0.6, d=0.45, h=0.9, device=None):
    kids = [box("tray", [0, h, 0], [w, 0.04, d], lv.body if lv.L > 1 else C["metal"]),
            box("shelf", [0, 0.28, 0], [w - 0.04, 0.03, d - 0.04], shade(lv.body, 0.9))]
    for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (1, 1), (-1, 1)]):
        kids.append(cyl(f"post{k}", [sx * (w / 2 - 0.03), 0.06, sz * (d / 2 - 0.03)], 0.015, h - 0.06, lv.frame))
        kids.append(sphere(f"wheel{k}", [sx * (w / 2 - 0.03), 0.04, sz * (d / 2 - 0.03)], 0.04, C["rubber"]))
    if lv.L >= 2:
        kids.append(box("drawer", [0, h - 0.12, -d / 2 + 0.02], [w - 0.08, 0.14, 0.03], lv.accent))
    kids += [t for t in (device or []) if t]
    kids.append(lv.glow([0, h + 0.5, 0], 0.12))
    return kids, ([0, h / 2, 0], [w, h, d])


def table_bed(lv, w=0.8, l=2.0, top=0.5, color=None, pad=None, head_z=-1):
    """A treatment table or bed along Z, the head end at head_z * l/2."""
    pad = pad or [C["mattress"], C["fabricCream"], lv.hue, mix(lv.hue, [1, 1, 1], 0.35), C["fabricCream"]][lv.L - 1]
    frame = color or lv.frame
    kids = [box("frame", [0, top - 0.14, 0], [w, 0.1, l], frame),
            mesh_part("pad", M + "rbox", [0, top - 0.05, 0], pad, scale=[w - 0.04, 0.1, l - 0.04]),
            mesh_part("pillow", M + "rbox_soft", [0, top + 0.03, head_z * (l / 2 - 0.25)], C["white"],
                      scale=[w * 0.7, 0.1, 0.32])]
    if lv.L <= 2:
        kids += legs4(w, l, top - 0.19, frame, 0.03, 0.08)
    else:
        kids += [box("pedestal", [0, (top - 0.19) / 2, 0], [w * 0.5, top - 0.19, l * 0.55], shade(frame, 0.9)),
                 box("foot", [0, 0.03, 0], [w * 0.8, 0.06, l * 0.7], shade(frame, 0.8))]
    kids.append(lv.glow([0, top + 0.9, 0], 0.12))
    return kids, ([0, top / 2, 0], [w, top, l])


def stand(lv, h=1.8, head=None, r=0.22):
    kids = [cyl("base", [0, 0, 0], r, 0.05, lv.frame),
            cyl("pole", [0, 0.05, 0], 0.022, h - 0.05, lv.frame)]
    for k in range(5):
        import math
        a = k * 72
        kids.append(sphere(f"wheel{k}", [math.sin(math.radians(a)) * r, 0.03, math.cos(math.radians(a)) * r],
                           0.03, C["rubber"]))
    kids += [t for t in (head or []) if t]
    kids.append(lv.glow([0, h + 0.15, 0], 0.1))
    return kids, ([0, h / 2, 0], [r * 2, h, r * 2])


def ring(lv, R=0.85, depth=0.7, color=None, bed=True):
    body = color or [C["offwhite"], C["white"], C["white"], C["white"], C["white"]][lv.L - 1]
    kids = [mesh_part("ring", M + "ring_fat", [0, R + 0.1, 0], body, rot=[90, 0, 0],
                      scale=[R * 2 * 0.82, depth / 0.44, R * 2 * 0.82]),
            box("plinth", [0, 0.06, 0], [R * 1.8, 0.12, depth + 0.1], shade(body, 0.85)),
            mesh_part("hole", M + "rbox_soft", [0, R + 0.1, -0.0], C["black"], scale=[0.7, 0.7, depth * 0.3]),
            box("band", [0, R + 0.1, -depth / 2 - 0.02], [R * 1.3, 0.1, 0.02], lv.accent)]
    if bed:
        k2, _ = table_bed(lv, 0.62, 1.9, 0.62, color=C["metal"])
        kids.append(group("couch", [0, 0, -1.2], None, k2))
    if lv.L >= 3:
        kids.append(screen("control", [R + 0.35, 1.1, -0.3], 0.36, 0.26, lv, stand=True))
    kids += [lv.star([0, R * 2 + 0.05, -depth / 2 - 0.03]), lv.glow([0, R * 2 + 0.4, 0], 0.16)]
    return kids, ([0, R, -0.6 if bed else 0], [R * 2, R * 2, depth + (2.0 if bed else 0)])


def seat_row(lv, n=3, spacing=0.6, color=None, sofa=False):
    col = color or [C["woodLight"], C["fabricBlue"], lv.hue, C["fabricCream"], C["fabricOrange"]][lv.L - 1]
    w = n * spacing
    kids = []
    if sofa or lv.L >= 4:
        kids += [mesh_part("base", M + "rbox", [0, 0.22, 0], col, scale=[w + 0.2, 0.3, 0.62]),
                 mesh_part("back", M + "rbox", [0, 0.55, 0.24], col, scale=[w + 0.2, 0.45, 0.18]),
                 mesh_part("armL", M + "rbox", [-w / 2 - 0.08, 0.4, 0.0], shade(col, 0.92), scale=[0.16, 0.4, 0.62]),
                 mesh_part("armR", M + "rbox", [w / 2 + 0.08, 0.4, 0.0], shade(col, 0.92), scale=[0.16, 0.4, 0.62])]
        for k in range(n):
            kids.append(mesh_part(f"cushion{k}", M + "rbox_soft", [-w / 2 + spacing * (k + 0.5), 0.41, -0.03],
                                  shade(col, 1.08), scale=[spacing - 0.04, 0.1, 0.5]))
        if lv.L == 5:
            kids += [cyl(f"foot{k}", [x, 0, z], 0.03, 0.08, C["gold"]) for k, (x, z) in
                     enumerate([(-w / 2, -0.25), (w / 2, -0.25), (-w / 2, 0.25), (w / 2, 0.25)])]
    else:
        kids.append(box("beam", [0, 0.2, 0.05], [w, 0.05, 0.08], lv.frame))
        kids += [box("footL", [-w / 2 + 0.1, 0.1, 0.05], [0.05, 0.2, 0.4], lv.frame),
                 box("footR", [w / 2 - 0.1, 0.1, 0.05], [0.05, 0.2, 0.4], lv.frame)]
        for k in range(n):
            x = -w / 2 + spacing * (k + 0.5)
            kids += [box(f"seat{k}", [x, 0.4, 0.0], [spacing - 0.08, 0.06, 0.42], col),
                     box(f"back{k}", [x, 0.66, 0.2], [spacing - 0.08, 0.4, 0.05], col),
                     box(f"post{k}", [x, 0.3, 0.05], [0.04, 0.2, 0.04], lv.frame)]
    return kids, ([0, 0.4, 0.05], [w + 0.2, 0.8, 0.62])


# ------------------------------------------------------------------ the types

def _monitor_items(lv, y=0.76):
    items = []
    if lv.L >= 2:
        items.append(box("papers", [-0.5, y + 0.02, -0.05], [0.3, 0.03, 0.22], C["white"]))
    if lv.L >= 3:
        items.append(screen("monitor", [0.2, y + 0.28, 0.12], 0.5, 0.32, lv))
        items.append(box("keyboard", [0.2, y + 0.015, -0.15], [0.42, 0.02, 0.14], C["black"]))
    if lv.L >= 3:
        items.append(group("lamp", [-0.62, y, 0.18], None, [
            cyl("lampBase", [0, 0, 0], 0.08, 0.02, lv.frame),
            cyl("lampArm", [0, 0.02, 0], 0.012, 0.35, lv.frame),
            mesh_part("lampShade", M + "shade", [0, 0.32, -0.06], lv.accent if lv.L < 5 else C["gold"],
                      rot=[20, 0, 0], scale=[0.2, 0.14, 0.2])]))
    if lv.L >= 4:
        items.append(group("plant", [0.68, y, 0.2], None, [
            mesh_part("pot", M + "pot", [0, 0, 0], C["pot"], scale=[0.45, 0.45, 0.45]),
            mesh_part("leaves", M + "bush", [0, 0.14, 0], C["leaf"], scale=[0.2, 0.2, 0.2])]))
    if lv.L >= 5:
        items.append(screen("monitor2", [-0.32, y + 0.28, 0.16], 0.44, 0.3, lv))
        items.append(group("globe", [0.62, y, -0.15], None, [
            cyl("globeFoot", [0, 0, 0], 0.06, 0.03, C["gold"]),
            sphere("globe", [0, 0.14, 0], 0.1, [0.35, 0.6, 0.9])]))
    return items


def build_type(t, L):
    """Returns (children, obstacle (centre, size) or None, blob radius or 0) for equipment type t at level L."""
    dept = {1: "reception", 2: "pharmacy", 3: "clinic", 4: "lab", 5: "radiology", 6: "surgery", 7: "psych",
            8: "rare", 9: "ward", 95: "rest", 96: "training"}
    key = t // 100 if t >= 100 else 96
    if t in (951,):
        key = 95
    if t in (961, 962, 500):
        key = 96
    hue = DEPT[dept.get(key, "clinic")]
    lv = Lv(L, hue)
    f = TYPES.get(t)
    kids, obst = f(lv)
    return kids, obst


def t101(lv):  # registration computer, on the desk top
    y = 0.0
    items = []
    if lv.L == 1:
        items += [mesh_part("crt", M + "rbox", [0, y + 0.2, 0.05], [0.86, 0.82, 0.72], scale=[0.38, 0.32, 0.36]),
                  box("crtFace", [0, y + 0.21, -0.135], [0.28, 0.22, 0.01], C["screen"]),
                  box("keyboard", [0, y + 0.015, -0.25], [0.4, 0.03, 0.14], [0.86, 0.82, 0.72])]
    else:
        items += [screen("monitor", [0, y + 0.27, 0.02], 0.52, 0.32, lv),
                  box("keyboard", [0, y + 0.012, -0.22], [0.42, 0.02, 0.14], C["black"]),
                  box("mouse", [0.3, y + 0.015, -0.22], [0.06, 0.03, 0.1], C["black"])]
    if lv.L >= 3:
        items.append(screen("monitor2", [0.5, y + 0.25, 0.08], 0.4, 0.28, lv, tilt=-8))
    if lv.L >= 4:
        items += [box("printer", [-0.55, y + 0.08, 0.0], [0.36, 0.16, 0.3], C["white"]),
                  box("paperTray", [-0.55, y + 0.17, -0.05], [0.26, 0.01, 0.2], C["white"])]
    if lv.L >= 5:
        items.append(sphere("glow", [0, y + 0.6, 0], 0.12, "Mat/glow_warm"))
    return items, None


def t102(lv):  # call-number screen on a stand
    h = 1.5 + 0.1 * lv.L
    w = 0.6 + 0.12 * lv.L
    head = [screen("board", [0, h, 0], w, 0.4 + 0.04 * lv.L, lv, tilt=-10, stand=False)]
    digits = [[0.95, 0.3, 0.25], [0.95, 0.3, 0.25], [0.4, 0.95, 0.5], [0.4, 0.95, 0.5], [1.0, 0.85, 0.3]][lv.L - 1]
    for k in range(min(4, lv.L + 1)):
        head.append(box(f"digit{k}", [-w * 0.3 + k * 0.13, h, -0.03], [0.08, 0.14, 0.01],
                        {"shader": "Unlit", "color": digits + [1]}))
    if lv.L >= 4:
        head.append(box("speaker", [0, h - 0.32, 0], [0.24, 0.1, 0.08], C["black"]))
    kids, ob = stand(lv, h - 0.2, head, r=0.25)
    return kids, ob


def t103(lv):  # waiting chairs: a row of seats
    return seat_row(lv, 3, 0.62)


def t104(lv):  # water dispenser
    kids = [mesh_part("body", M + "rbox", [0, 0.5, 0], C["white"], scale=[0.36, 1.0, 0.36]),
            box("tray", [0, 0.62, -0.19], [0.24, 0.03, 0.08], C["metalDark"]),
            box("tapBlue", [-0.06, 0.76, -0.19], [0.04, 0.06, 0.04], [0.3, 0.55, 0.95]),
            box("tapRed", [0.06, 0.76, -0.19], [0.04, 0.06, 0.04], [0.9, 0.3, 0.3]),
            cyl("bottle", [0, 1.0, 0], 0.14, 0.36, {"shader": "Transparent", "color": [0.55, 0.8, 1.0, 0.7]})]
    if lv.L >= 2:
        kids.append(cyl("cups", [0.22, 0.7, 0], 0.04, 0.22, C["white"]))
    if lv.L >= 3:
        kids.append(box("panel", [0, 0.88, -0.185], [0.2, 0.08, 0.01], lv.accent))
    if lv.L >= 4:
        kids.append(group("coffee", [0.5, 0, 0], None, [
            mesh_part("cbody", M + "rbox", [0, 0.55, 0], C["black"], scale=[0.4, 1.1, 0.4]),
            box("cpanel", [0, 0.8, -0.205], [0.28, 0.2, 0.01], "Mat/screen_on"),
            cyl("ccup", [0, 0.45, -0.12], 0.04, 0.08, C["white"])]))
    if lv.L >= 5:
        kids.append(sphere("glow", [0, 1.5, 0], 0.14, "Mat/glow_cool"))
    return kids, ([0.25 if lv.L >= 4 else 0, 0.6, 0], [0.9 if lv.L >= 4 else 0.45, 1.2, 0.45])


def t301(lv):  # diagnosis desk (with the doctor's chair behind it)
    return desk(lv, top_items=_monitor_items(lv))


def t302(lv):  # stethoscope: a rack or cabinet with the instrument on show
    steth = [mesh_part("steth", M + "ring_thin", [0, 0, 0], C["black"], rot=[90, 0, 0], scale=[0.24, 1, 0.24]),
             cyl("bell", [0, -0.14, -0.01], 0.035, 0.02, lv.frame, rot=[90, 0, 0])]
    if lv.L == 1:
        kids = [cyl("pole", [0, 0, 0], 0.025, 1.5, C["woodDark"]), cyl("foot", [0, 0, 0], 0.2, 0.04, C["woodDark"]),
                group("hook", [0, 1.35, -0.04], None, steth)]
        return kids, ([0, 0.75, 0], [0.4, 1.5, 0.4])
    kids, ob = cabinet(lv, 0.7, 0.4, 1.1 + 0.1 * lv.L, glass=lv.L >= 4, shelves=2)
    kids.append(group("onTop", [0, 1.3 + 0.1 * lv.L, -0.05], None, steth))
    return kids, ob


def t303(lv):  # thermometer gun
    gun = [box("grip", [0, -0.06, 0.02], [0.04, 0.12, 0.05], lv.accent),
           box("barrel", [0, 0.01, -0.04], [0.05, 0.06, 0.16], C["white"]),
           box("lcd", [0, 0.05, 0.03], [0.04, 0.02, 0.04], "Mat/screen_on")]
    if lv.L <= 2:
        kids = [box("top", [0, 0.7, 0], [0.5, 0.04, 0.4], lv.body)] + legs4(0.5, 0.4, 0.68, lv.frame, 0.02)
        kids.append(group("gun", [0, 0.8, 0], [0, 30, 0], gun))
        if lv.L == 2:
            kids.append(box("box", [0.14, 0.76, 0.08], [0.16, 0.08, 0.12], C["white"]))
        return kids, ([0, 0.35, 0], [0.5, 0.7, 0.4])
    head = [screen("kiosk", [0, 1.35, 0], 0.34, 0.42, lv, tilt=-5, stand=False), group("gun", [0.25, 1.05, 0], None, gun)]
    if lv.L >= 4:
        head.append(group("camera", [0, 1.7, -0.05], None, [box("cam", [0, 0, 0], [0.16, 0.12, 0.2], C["black"]),
                                                            cyl("lens", [0, 0, -0.11], 0.045, 0.03, lv.accent,
                                                                rot=[90, 0, 0])]))
    return stand(lv, 1.7 if lv.L >= 4 else 1.45, head, r=0.24)


def t304(lv):  # blood pressure monitor
    cuff = [cyl("cuff", [0, 0, 0], 0.07, 0.14, lv.accent, rot=[0, 0, 90]),
            box("tube", [0.1, 0.05, 0], [0.12, 0.015, 0.015], C["black"])]
    if lv.L == 1:
        kids = [box("top", [0, 0.7, 0], [0.5, 0.04, 0.4], C["woodLight"])] + legs4(0.5, 0.4, 0.68, C["woodDark"], 0.02)
        kids += [box("gauge", [0, 0.78, 0], [0.18, 0.12, 0.1], C["white"]),
                 cyl("dial", [0, 0.8, -0.055], 0.04, 0.01, C["white"], rot=[90, 0, 0]),
                 group("cuffs", [0.15, 0.77, 0.05], None, cuff)]
        return kids, ([0, 0.35, 0], [0.5, 0.7, 0.4])
    head = [group("unit", [0, 1.0, 0], None, machine(lv, 0.34, 0.22, 0.3)[0]),
            group("cuffs", [0.24, 1.05, 0], None, cuff)]
    if lv.L >= 4:
        head.append(chair("armChair", [0, 0, -0.7], 0, lv, color=lv.accent))
    return stand(lv, 1.0, head, r=0.26)


def t201(lv):  # medicine cabinet
    kids, ob = cabinet(lv, 1.1 + 0.1 * (lv.L >= 3), 0.45, 1.8, glass=lv.L >= 2, shelves=3 + (lv.L >= 4),
                       items=[C["white"], [0.95, 0.55, 0.4], lv.hue])
    if lv.L >= 3:
        kids.append(box("cross", [0, 1.95, -0.1], [0.22, 0.22, 0.04], [0.3, 0.75, 0.4]))
    return kids, ob


def t202(lv):  # dispensing counter, the pharmacist behind it
    items = [box("tray", [-0.4, 0.8, 0], [0.3, 0.03, 0.22], C["white"]),
             cyl("jar", [-0.4, 0.82, 0], 0.06, 0.12, [0.9, 0.55, 0.4])]
    if lv.L >= 2:
        items += [cyl(f"bottle{k}", [0.1 + k * 0.1, 0.79, 0.1], 0.035, 0.12, c)
                  for k, c in enumerate([[0.3, 0.6, 0.9], [0.95, 0.8, 0.3], [0.9, 0.4, 0.5]])]
    if lv.L >= 3:
        items.append(screen("till", [0.5, 1.05, 0.1], 0.34, 0.24, lv))
    if lv.L >= 4:
        items.append(box("sneeze", [0, 1.2, -0.32], [1.5, 0.5, 0.02], "Mat/glass_window"))
    kids, ob = desk(lv, 1.7, 0.7, items, chair_behind=False, drawers=False)
    kids.append(box("sign", [0, 0.45, -0.37], [0.5, 0.2, 0.02], lv.accent))
    return kids, ob


def t203(lv):  # medicine fridge
    col = [C["offwhite"], C["white"], C["white"], C["chrome"], C["white"]][lv.L - 1]
    kids, ob = cabinet(lv, 0.75, 0.6, 1.6, glass=lv.L >= 2, shelves=3, color=col,
                       items=[[0.5, 0.8, 1.0], C["white"], [0.4, 0.8, 0.6]])
    kids.append(box("snow", [0, 1.45, -0.31], [0.14, 0.14, 0.01], [0.5, 0.75, 1.0]))
    return kids, ob


def t204(lv):  # automatic dispensing machine
    kids, ob = machine(lv, 1.0, 0.6, 1.5 + 0.05 * lv.L, panel=True)
    kids.append(box("slot", [0, 0.35, -0.305], [0.4, 0.12, 0.02], C["black"]))
    if lv.L >= 3:
        for k in range(3):
            kids.append(box(f"pack{k}", [-0.3 + k * 0.3, 1.15, -0.3], [0.2, 0.16, 0.01],
                            [[0.9, 0.5, 0.4], [0.5, 0.7, 0.95], [0.95, 0.85, 0.4]][k]))
    return kids, ob


def t401(lv):  # microscope on a lab bench
    scope = [box("scopeBase", [0, 0.02, 0], [0.16, 0.04, 0.22], C["black"]),
             box("arm", [0, 0.17, 0.07], [0.05, 0.3, 0.06], C["white"]),
             cyl("tube", [0, 0.26, -0.01], 0.03, 0.16, C["black"], rot=[-30, 0, 0]),
             box("stage", [0, 0.12, -0.03], [0.12, 0.015, 0.12], C["black"])]
    items = [group("scope", [0, 0.76, -0.05], None, scope)]
    if lv.L >= 2:
        items.append(group("scope2", [0.5, 0.76, -0.05], None, scope))
    if lv.L >= 3:
        items.append(screen("monitor", [-0.5, 1.05, 0.05], 0.42, 0.28, lv))
    return desk(lv, 1.6, 0.7, items, chair_behind=True, drawers=True)


def t402(lv):  # centrifuge
    w = 0.55 + 0.05 * lv.L
    if lv.L <= 2:
        kids = [box("top", [0, 0.72, 0], [0.7, 0.04, 0.5], lv.body)] + legs4(0.7, 0.5, 0.7, lv.frame, 0.02)
        kids += [cyl("centri", [0, 0.74, 0], 0.18, 0.2, C["white"]), cyl("lid", [0, 0.94, 0], 0.17, 0.03, lv.accent)]
        if lv.L == 2:
            kids.append(box("dial", [0.15, 0.82, -0.17], [0.08, 0.06, 0.02], C["black"]))
        return kids, ([0, 0.4, 0], [0.7, 0.8, 0.5])
    kids, ob = machine(lv, w, 0.6, 0.9, panel=True)
    kids += [cyl("lid", [0, 0.9, 0.02], 0.22, 0.04, lv.accent), cyl("window", [0, 0.94, 0.02], 0.12, 0.005,
                                                                       "Mat/glass_window")]
    return kids, ob


def t403(lv):  # test tube rack
    n = 3 + lv.L
    tubes = []
    for k in range(n):
        c = [[0.9, 0.3, 0.3], [0.95, 0.8, 0.3], [0.4, 0.7, 0.95], [0.5, 0.85, 0.5], [0.8, 0.5, 0.9]][k % 5]
        tubes.append(cyl(f"tube{k}", [-0.3 + k * (0.6 / (n - 1)), 0.8, 0], 0.025, 0.14,
                         {"shader": "Transparent", "color": c + [0.85]}))
    kids = [box("top", [0, 0.72, 0], [0.8, 0.04, 0.45], lv.body)] + legs4(0.8, 0.45, 0.7, lv.frame, 0.02)
    kids += [box("rack", [0, 0.8, 0], [0.72, 0.08, 0.12], lv.accent)] + tubes
    if lv.L >= 3:
        kids.append(box("shelf", [0, 1.2, 0.15], [0.8, 0.03, 0.2], lv.body))
        kids += [cyl(f"flask{k}", [-0.25 + 0.25 * k, 1.22, 0.15], 0.05, 0.14, lv.accent) for k in range(3)]
    if lv.L >= 5:
        kids.append(sphere("glow", [0, 1.5, 0], 0.12, "Mat/glow_warm"))
    return kids, ([0, 0.4, 0], [0.8, 0.8, 0.45])


def t404(lv):  # blood analyser
    kids, ob = machine(lv, 0.8 + 0.06 * lv.L, 0.65, 1.0 + 0.06 * lv.L, panel=True)
    kids.append(box("tray", [0.2, 1.0 + 0.06 * lv.L, -0.1], [0.3, 0.05, 0.2], lv.accent))
    if lv.L >= 3:
        kids.append(screen("monitor", [-0.2, 1.3 + 0.06 * lv.L, 0.05], 0.4, 0.28, lv))
    return kids, ob


def t511(lv):  # X-ray machine: a table (the patient lies on it) with an arm above
    kids, ob = table_bed(lv, 0.8, 2.0, 0.5, color=C["metal"], head_z=-1)
    kids += [box("column", [0.62, 0.9, 0.3], [0.16, 1.8, 0.2], lv.body if lv.L > 1 else C["offwhite"]),
             box("armX", [0.32, 1.7, 0.3], [0.62, 0.1, 0.14], lv.body if lv.L > 1 else C["offwhite"]),
             mesh_part("tubeHead", M + "rbox", [0.05, 1.55, 0.3], lv.accent, scale=[0.34, 0.22, 0.3])]
    if lv.L >= 3:
        kids.append(screen("viewer", [-0.75, 1.2, 0.5], 0.4, 0.5, lv, tilt=0))
    return kids, ([0.1, 0.5, 0], [1.0, 1.0, 2.0])


def t512(lv):  # ultrasound cart
    dev = [screen("monitor", [0, 1.25, 0.05], 0.36, 0.28, lv),
           box("console", [0, 0.95, -0.05], [0.42, 0.06, 0.3], lv.accent),
           box("probe", [0.22, 0.98, -0.1], [0.04, 0.1, 0.04], C["white"])]
    return cart(lv, 0.5, 0.45, 0.9, dev)


def t513(lv):  # CT scanner: a ring with a couch
    return ring(lv, 0.8, 0.6, bed=True)


def t514(lv):  # MRI: a long tube
    body = C["white"]
    kids = [mesh_part("tube", M + "rbox", [0, 0.85, 0.2], body, scale=[1.7, 1.6, 1.2]),
            mesh_part("bore", M + "rbox_soft", [0, 0.8, -0.38], C["black"], scale=[0.8, 0.8, 0.1]),
            box("band", [0, 0.85, -0.41], [1.72, 0.12, 0.02], lv.accent),
            box("plinth", [0, 0.04, 0.2], [1.8, 0.08, 1.3], shade(body, 0.85))]
    k2, _ = table_bed(lv, 0.6, 1.6, 0.6, color=C["metal"])
    kids.append(group("couch", [0, 0, -1.2], None, k2))
    kids += [lv.star([0.6, 1.5, -0.41]), lv.glow([0, 1.9, 0.2], 0.16)]
    return kids, ([0, 0.8, -0.4], [1.8, 1.6, 2.8])


def t601(lv):  # operating table
    kids, ob = table_bed(lv, 0.75, 2.0, 0.5, color=lv.frame, pad=[C["mattress"], [0.55, 0.8, 0.7],
                                                                   [0.45, 0.75, 0.65], [0.55, 0.85, 0.78],
                                                                   [0.55, 0.85, 0.78]][lv.L - 1])
    if lv.L >= 3:
        kids.append(box("drape", [0, 0.52, 0.5], [0.85, 0.04, 0.8], [0.5, 0.78, 0.68]))
    return kids, ob


def t602(lv):  # surgical lamp, hanging above the table from a ceiling arm
    n = 1 if lv.L <= 2 else 2
    kids = [cyl("mount", [0, 2.6, 0], 0.12, 0.1, lv.frame), cyl("drop", [0, 2.2, 0], 0.03, 0.4, lv.frame)]
    for k in range(n):
        x = 0 if n == 1 else (-0.35 if k == 0 else 0.35)
        kids += [box(f"arm{k}", [x / 2, 2.15, 0], [abs(x) + 0.06, 0.05, 0.05], lv.frame),
                 mesh_part(f"lamp{k}", M + "dome", [x, 2.0, 0], lv.body if lv.L > 1 else C["offwhite"],
                           scale=[0.5 + 0.05 * lv.L, 0.3, 0.5 + 0.05 * lv.L]),
                 cyl(f"light{k}", [x, 1.98, 0], 0.18 + 0.02 * lv.L, 0.02,
                     {"shader": "Unlit", "color": [1, 0.97, 0.85, 1]})]
    if lv.L >= 4:
        kids.append(cyl("ring", [0, 1.96, 0], 0.36, 0.02, lv.trim))
    return kids, None


def t603(lv):  # anaesthesia machine
    kids, ob = machine(lv, 0.7, 0.6, 1.2, panel=True)
    kids += [cyl("bellow", [-0.22, 1.2, -0.1], 0.07, 0.22, "Mat/glass_window"),
             cyl("gasA", [0.4, 0, 0.15], 0.09, 1.0, [0.3, 0.7, 0.4]),
             cyl("gasB", [0.4, 0, -0.1], 0.09, 1.0, [0.95, 0.95, 0.95])]
    if lv.L >= 3:
        kids.append(screen("vitals", [0, 1.5, 0.1], 0.42, 0.3, lv))
    return kids, ([0.05, 0.6, 0], [0.9, 1.2, 0.6])


def t604(lv):  # surgical robot
    body = [C["offwhite"], C["white"], C["white"], C["white"], C["white"]][lv.L - 1]
    arms = 1 + min(lv.L, 4) // 2 + (lv.L >= 4)
    kids = [mesh_part("tower", M + "rbox", [0, 0.7, 0], body, scale=[0.6, 1.4, 0.6]),
            box("band", [0, 1.1, -0.305], [0.5, 0.08, 0.01], lv.accent)]
    for k in range(arms):
        ang = -40 + k * (80 / max(1, arms - 1))
        kids.append(group(f"arm{k}", [0, 1.35, 0], [0, ang, 0], [
            box("upper", [0, 0.1, -0.35], [0.1, 0.1, 0.7], body),
            box("elbow", [0, 0.1, -0.7], [0.14, 0.14, 0.14], lv.accent),
            box("fore", [0, -0.15, -0.75], [0.07, 0.5, 0.07], body),
            cyl("tool", [0, -0.5, -0.75], 0.015, 0.12, C["chrome"])]))
    kids += [lv.star([0, 0.9, -0.31]), lv.glow([0, 1.8, 0], 0.14)]
    return kids, ([0, 0.7, 0], [0.7, 1.4, 0.7])


def t701(lv):  # therapy couch (the patient lies on it)
    col = [C["woodLight"], [0.55, 0.45, 0.6], lv.hue, [0.75, 0.5, 0.65], [0.6, 0.3, 0.45]][lv.L - 1]
    kids = [mesh_part("base", M + "rbox", [0, 0.22, 0.1], col, scale=[0.8, 0.3, 1.8]),
            mesh_part("cushion", M + "rbox_soft", [0, 0.42, 0.15], shade(col, 1.1), scale=[0.72, 0.14, 1.6]),
            mesh_part("headrest", M + "rbox", [0, 0.55, -0.72], col, scale=[0.8, 0.4, 0.4], rot=[-25, 0, 0]),
            mesh_part("pillow", M + "rbox_soft", [0, 0.62, -0.62], C["fabricCream"], scale=[0.5, 0.12, 0.28],
                      rot=[-20, 0, 0])]
    kids += [cyl(f"foot{k}", [x, 0, z], 0.03, 0.08, C["gold"] if lv.L == 5 else C["woodDark"])
             for k, (x, z) in enumerate([(-0.35, -0.7), (0.35, -0.7), (-0.35, 0.9), (0.35, 0.9)])]
    if lv.L >= 3:
        kids.append(mesh_part("blanket", M + "rbox_soft", [0, 0.5, 0.65], C["fabricCream"], scale=[0.74, 0.06, 0.5]))
    if lv.L >= 4:
        kids.append(group("rug", [0, 0, 0], None, [cyl("rug", [0, 0.005, 0.1], 1.2, 0.01, [0.95, 0.8, 0.85])]))
    kids.append(lv.glow([0, 1.2, 0], 0.12))
    return kids, ([0, 0.3, 0.05], [0.8, 0.6, 1.9])


def t702(lv):  # hypnotic pocket watch on a stand
    watch = [cyl("case", [0, 0, 0], 0.09 + 0.01 * lv.L, 0.03, C["gold"] if lv.L >= 2 else C["metal"], rot=[90, 0, 0]),
             cyl("face", [0, 0, -0.017], 0.075 + 0.01 * lv.L, 0.005, C["white"], rot=[90, 0, 0]),
             box("hand", [0, 0.025, -0.022], [0.01, 0.05, 0.003], C["black"]),
             box("chain", [0, 0.215, 0], [0.01, 0.29, 0.01], C["gold"])]  # ends inside the hanger, not on its top
    head = [box("hanger", [0, 1.5, -0.15], [0.04, 0.04, 0.3], lv.frame), group("watch", [0, 1.15, -0.3], None, watch)]
    if lv.L >= 3:
        head.append(mesh_part("spiral", M + "ring_thin", [0, 1.15, -0.34], lv.accent, rot=[90, 0, 0],
                              scale=[0.5, 1, 0.5]))
    if lv.L >= 4:
        head.append(mesh_part("spiral2", M + "ring_thin", [0, 1.15, -0.34], shade(lv.accent, 1.2), rot=[90, 0, 0],
                              scale=[0.75, 1, 0.75]))
    return stand(lv, 1.5, head, r=0.22)


def t703(lv):  # sand tray table
    w, d = 1.0 + 0.1 * (lv.L >= 3), 0.7
    kids = [box("tray", [0, 0.62, 0], [w, 0.12, d], lv.body), box("sand", [0, 0.685, 0], [w - 0.08, 0.01, d - 0.08],
                                                                C["sand"])]
    kids += legs4(w, d, 0.56, lv.frame, 0.03)
    toys = [((-0.25, -0.1), [0.9, 0.3, 0.3], "Cube"), ((0.2, 0.1), [0.3, 0.6, 0.9], "Sphere"),
            ((0.0, -0.18), [0.4, 0.8, 0.4], "Cone"), ((0.3, -0.15), [0.95, 0.8, 0.3], "Cube"),
            ((-0.3, 0.15), [0.8, 0.5, 0.9], "Sphere"), ((0.05, 0.15), [0.95, 0.6, 0.3], "Cone")]
    for k in range(min(len(toys), lv.L + 1)):
        (x, z), c, mesh = toys[k]
        mp = M + "cone" if mesh == "Cone" else mesh
        kids.append(part_toy(f"toy{k}", mp, [x, 0.69, z], c))
    if lv.L >= 4:
        kids.append(box("shelf", [0, 0.25, 0], [w - 0.1, 0.03, d - 0.1], lv.body))
    kids.append(lv.glow([0, 1.2, 0], 0.12))
    return kids, ([0, 0.35, 0], [w, 0.7, d])


def part_toy(name, mesh, pos, c):
    s = 0.1
    if mesh.endswith("cone"):
        return node(name, pos, None, [s, s * 1.3, s], render(mesh, c))
    return node(name, [pos[0], pos[1] + s / 2, pos[2]], None, [s, s, s], render(mesh, c))


def t704(lv):  # brainwave machine: helmet on an arm plus a console
    kids, ob = machine(lv, 0.6, 0.5, 1.0, panel=True)
    kids += [box("arm", [0, 1.3, -0.25], [0.06, 0.6, 0.06], lv.frame),
             box("armTop", [0, 1.6, -0.45], [0.06, 0.06, 0.45], lv.frame),
             mesh_part("helmet", M + "dome", [0, 1.42, -0.68], lv.accent, scale=[0.36, 0.26, 0.36]),
             cyl("wire", [0, 1.42, -0.68], 0.2, 0.02, lv.trim)]
    if lv.L >= 3:
        kids.append(screen("waves", [0.45, 1.3, 0], 0.4, 0.3, lv))
    return kids, ([0, 0.5, 0], [0.7, 1.0, 0.6])


def t801(lv):  # encyclopedia of odd diseases: a bookshelf
    w = 1.1 + 0.1 * lv.L
    kids = [box("carcass", [0, 0.95, 0.05], [w, 1.9, 0.4], lv.body if lv.L > 1 else C["wood"])]
    for s in range(4):
        y = 0.15 + s * 0.45
        kids.append(box(f"shelf{s}", [0, y, -0.02], [w - 0.06, 0.03, 0.36], shade(C["wood"], 0.9)))
        for b in range(int(w / 0.11)):
            col = [[0.8, 0.3, 0.3], [0.3, 0.5, 0.8], [0.9, 0.75, 0.3], [0.4, 0.7, 0.4], [0.6, 0.4, 0.7]][(b + s) % 5]
            hgt = 0.26 + 0.06 * ((b * 7 + s) % 3)
            kids.append(box(f"book{s}_{b}", [-w / 2 + 0.09 + b * 0.11, y + 0.015 + hgt / 2, -0.04],
                            [0.08, hgt, 0.28], col))
    if lv.L >= 3:
        kids.append(group("bigbook", [0, 2.0, -0.05], [0, 0, 0], [
            box("cover", [0, 0.06, 0], [0.5, 0.1, 0.36], lv.accent),
            box("pages", [0, 0.06, -0.005], [0.46, 0.08, 0.34], C["white"])]))
    kids += [lv.star([0, 1.7, -0.16]), lv.glow([0, 2.3, 0], 0.14)]
    return kids, ([0, 0.95, 0.05], [w, 1.9, 0.4])


def t802(lv):  # anti-gravity boots rack
    kids = [box("base", [0, 0.05, 0], [1.0, 0.1, 0.5], lv.frame),
            box("back", [0, 0.825, 0.2], [1.0, 1.45, 0.06], lv.body)]  # stands on the base, not in it (shared sides)
    for k in range(min(4, lv.L + 1)):
        x = -0.36 + k * 0.24
        y = 0.45 + 0.35 * (k % 2)
        c = [[0.9, 0.4, 0.3], [0.3, 0.7, 0.9], [0.95, 0.8, 0.3], [0.6, 0.9, 0.5]][k]
        kids += [box(f"boot{k}", [x, y, 0.0], [0.14, 0.22, 0.3], c),
                 sphere(f"jet{k}", [x, y - 0.13, 0.0], 0.05, "Mat/glow_cool")]
    if lv.L >= 4:
        kids.append(mesh_part("orbit", M + "ring_thin", [0, 1.7, 0], lv.accent, scale=[0.9, 1, 0.9]))
    kids.append(lv.glow([0, 1.8, 0], 0.16))
    return kids, ([0, 0.6, 0.05], [1.0, 1.2, 0.5])


def t803(lv):  # colour mixer
    kids, ob = machine(lv, 0.8, 0.6, 1.0, panel=True)
    for k, c in enumerate([[0.95, 0.35, 0.35], [0.95, 0.85, 0.3], [0.35, 0.6, 0.95]][:1 + min(2, lv.L // 2 + 1)]):
        kids.append(cyl(f"tank{k}", [-0.25 + k * 0.25, 1.0, 0.05], 0.1, 0.35,
                        {"shader": "Transparent", "color": c + [0.8]}))
    if lv.L >= 3:
        kids.append(mesh_part("rainbow", M + "ring", [0, 1.55, 0.1], [0.9, 0.5, 0.9], rot=[90, 0, 0],
                              scale=[0.5, 1, 0.5]))
    return kids, ob


def t804(lv):  # universal treatment machine: a glowing arch
    col = [C["metal"], C["white"], C["white"], C["white"], C["white"]][lv.L - 1]
    kids = [box("pillarL", [-0.7, 1.0, 0], [0.22, 2.0, 0.4], col),
            box("pillarR", [0.7, 1.0, 0], [0.22, 2.0, 0.4], col),
            box("lintel", [0, 2.05, 0], [1.62, 0.22, 0.42], col),
            box("padL", [-0.58, 1.0, -0.0], [0.03, 1.5, 0.3], "Mat/glow_cool" if lv.L >= 3 else lv.accent),
            box("padR", [0.58, 1.0, -0.0], [0.03, 1.5, 0.3], "Mat/glow_cool" if lv.L >= 3 else lv.accent),
            box("plate", [0, 0.02, 0], [1.2, 0.04, 0.6], lv.accent)]
    if lv.L >= 4:
        kids.append(sphere("orb", [0, 2.3, 0], 0.14, lv.accent))
    kids += [lv.star([0, 2.05, -0.22]), lv.glow([0, 2.35, 0], 0.2)]
    return kids, None  # figures walk through the arch


def t951(lv):  # rest room sofa
    return seat_row(lv, 2 + (lv.L >= 3), 0.7, sofa=True,
                    color=[C["fabricOrange"], C["fabricOrange"], lv.hue, [0.95, 0.7, 0.5], [0.85, 0.45, 0.35]][lv.L - 1])


def t500(lv):  # training podium
    col = lv.body if lv.L > 1 else C["wood"]
    kids = [box("podium", [0, 0.55, 0], [0.7, 1.1, 0.5], col),
            box("top", [0, 1.12, -0.05], [0.74, 0.04, 0.56], shade(col, 0.9), rot=[-12, 0, 0]),
            box("front", [0, 0.6, -0.26], [0.5, 0.4, 0.02], lv.accent)]
    if lv.L >= 2:
        kids.append(cyl("mic", [0.2, 1.14, 0.05], 0.01, 0.25, C["black"]))
    if lv.L >= 3:
        kids.append(group("board", [1.1, 0, 0.3], None, [
            box("boardFace", [0, 1.35, 0], [1.4, 0.9, 0.05], C["white"]),
            box("frame", [0, 1.35, 0.01], [1.46, 0.96, 0.04], lv.frame),
            cyl("legL", [-0.6, 0, 0.1], 0.02, 0.9, lv.frame), cyl("legR", [0.6, 0, 0.1], 0.02, 0.9, lv.frame),
            box("chart1", [-0.3, 1.4, -0.03], [0.4, 0.3, 0.01], lv.accent),
            box("chart2", [0.3, 1.3, -0.03], [0.4, 0.02, 0.01], C["black"])]))
    kids += [lv.star([0, 0.9, -0.28]), lv.glow([0, 1.6, 0], 0.12)]
    return kids, ([0, 0.55, 0], [0.7, 1.1, 0.5])


def t961(lv):  # projector and screen
    kids = [box("screenFace", [0, 1.6, 0.1], [1.6 + 0.2 * lv.L, 1.0, 0.03], C["white"]),
            box("roller", [0, 2.15, 0.1], [1.7 + 0.2 * lv.L, 0.1, 0.1], lv.frame),
            box("image", [0, 1.6, 0.08], [1.3 + 0.2 * lv.L, 0.8, 0.01],
                "Mat/screen_on" if lv.L >= 2 else [0.95, 0.95, 0.85])]
    if lv.L >= 3:
        kids += [box("slideBar", [-0.3, 1.75, 0.07], [0.6, 0.1, 0.01], lv.hue),
                 box("slideBar2", [0.2, 1.5, 0.07], [0.8, 0.06, 0.01], C["white"])]
    kids += [cyl("legL", [-0.9 - 0.1 * lv.L, 0, 0.12], 0.02, 2.1, lv.frame),
             cyl("legR", [0.9 + 0.1 * lv.L, 0, 0.12], 0.02, 2.1, lv.frame)]
    kids.append(lv.glow([0, 2.3, 0], 0.12))
    return kids, None


def t962(lv):  # CPR training dummy on a mat
    skin = [0.95, 0.8, 0.7]
    kids = [box("mat", [0, 0.02, 0], [0.8, 0.04, 1.7], lv.accent),
            mesh_part("torso", M + "rbox_soft", [0, 0.13, 0.0], skin, scale=[0.42, 0.2, 0.6]),
            sphere("dhead", [0, 0.13, -0.46], 0.13, skin),
            capsule("dlegL", [-0.1, 0.09, 0.55], 0.06, 0.6, C["denim"], rot=[90, 0, 0]),
            capsule("dlegR", [0.1, 0.09, 0.55], 0.06, 0.6, C["denim"], rot=[90, 0, 0])]
    if lv.L >= 2:
        kids.append(box("shirt", [0, 0.2, 0.0], [0.44, 0.08, 0.5], [0.3, 0.5, 0.8]))
    if lv.L >= 3:
        kids.append(group("aed", [0.55, 0, -0.3], None, [box("aedBox", [0, 0.12, 0], [0.3, 0.24, 0.12], C["white"]),
                                                          box("heart", [0, 0.14, -0.065], [0.1, 0.1, 0.01],
                                                              [0.9, 0.2, 0.2])]))
    kids.append(lv.glow([0, 0.8, 0], 0.12))
    return kids, ([0, 0.15, 0], [0.8, 0.3, 1.7])


def bed(lv, kind):
    """Ward beds (the four bed types): 901 plain, 902 nursing, 903 electric, 904 deluxe."""
    base = {901: 0, 902: 1, 903: 2, 904: 3}[kind]
    q = min(5, lv.L + base)  # the deluxe bed starts higher up the scale
    lv2 = Lv(q, lv.hue)
    sheet = [C["sheet"], [0.85, 0.92, 0.98], mix(lv.hue, [1, 1, 1], 0.55), mix(lv.hue, [1, 1, 1], 0.4),
             [0.98, 0.9, 0.7]][q - 1]
    frame = [C["metal"], C["metal"], C["white"], C["white"], C["gold"]][q - 1]
    kids = [box("frame", [0, 0.32, 0], [0.95, 0.1, 2.1], frame),
            mesh_part("mattress", M + "rbox", [0, 0.43, 0.02], C["mattress"], scale=[0.9, 0.14, 2.0]),
            mesh_part("blanket", M + "rbox_soft", [0, 0.49, 0.35], sheet, scale=[0.94, 0.06, 1.3]),
            mesh_part("pillow", M + "rbox_soft", [0, 0.53, -0.74], C["white"], scale=[0.66, 0.12, 0.34]),
            box("headboard", [0, 0.6, -1.04], [0.98, 0.7 + 0.05 * q, 0.06], frame if q < 3 else lv.hue),
            box("footboard", [0, 0.5, 1.04], [0.98, 0.4, 0.05], frame if q < 3 else lv.hue)]
    kids += [cyl(f"leg{k}", [x, 0.05, z], 0.03, 0.25, frame) for k, (x, z) in
             enumerate([(-0.42, -1.0), (0.42, -1.0), (-0.42, 1.0), (0.42, 1.0)])]
    kids += [sphere(f"wheel{k}", [x, 0.05, z], 0.05, C["rubber"]) for k, (x, z) in
             enumerate([(-0.42, -1.0), (0.42, -1.0), (-0.42, 1.0), (0.42, 1.0)])]
    if q >= 2:
        kids += [box("railL", [-0.5, 0.58, -0.3], [0.03, 0.12, 0.9], C["chrome"]),
                 box("railR", [0.5, 0.58, -0.3], [0.03, 0.12, 0.9], C["chrome"])]
    if q >= 3:
        kids.append(box("remote", [0.52, 0.62, 0.1], [0.05, 0.1, 0.12], C["white"]))
    if q >= 4:
        kids.append(group("locker", [0.85, 0, -0.75], None, [
            box("lockerBody", [0, 0.35, 0], [0.45, 0.7, 0.45], C["woodLight"]),
            box("lockerTop", [0, 0.71, 0], [0.48, 0.03, 0.48], lv.hue),
            cyl("vase", [0, 0.72, 0], 0.05, 0.15, "Mat/glass_window"),
            sphere("flower", [0, 0.9, 0], 0.07, [0.95, 0.5, 0.6])]))
    if q >= 5:
        kids.append(sphere("glow", [0, 1.3, -0.9], 0.14, "Mat/glow_warm"))
    return kids, ([0, 0.35, 0], [1.0, 0.7, 2.15])


def t905(lv):  # drip stand
    bag = {"shader": "Transparent", "color": [0.75, 0.9, 1.0, 0.75]}
    head = [box("hook", [0, 1.9, 0], [0.3 + 0.05 * lv.L, 0.02, 0.02], lv.frame)]
    for k in range(1 + (lv.L >= 3) + (lv.L >= 4)):
        x = [-0.1, 0.1, 0.0][k]
        head += [mesh_part(f"bag{k}", M + "rbox_soft", [x, 1.72, -0.02 * k], bag, scale=[0.12, 0.22, 0.05]),
                 box(f"line{k}", [x, 1.3, 0], [0.008, 0.6, 0.008], [0.9, 0.95, 1])]
    if lv.L >= 2:
        head.append(box("pump", [0, 1.1, -0.05], [0.14, 0.16, 0.1], C["white"]))
    return stand(lv, 1.95, head, r=0.22)


def t906(lv):  # patient monitor
    dev = [screen("monitor", [0, 1.3, 0.0], 0.44 + 0.03 * lv.L, 0.32, lv, tilt=-5)]
    if lv.L >= 2:
        dev.append(box("wave", [0, 1.3, -0.035], [0.3, 0.015, 0.004], {"shader": "Unlit", "color": [0.4, 1, 0.5, 1]}))
    return cart(lv, 0.45, 0.4, 0.95, dev)


TYPES = {101: t101, 102: t102, 103: t103, 104: t104, 301: t301, 302: t302, 303: t303, 304: t304,
         201: t201, 202: t202, 203: t203, 204: t204, 401: t401, 402: t402, 403: t403, 404: t404,
         511: t511, 512: t512, 513: t513, 514: t514, 601: t601, 602: t602, 603: t603, 604: t604,
         701: t701, 702: t702, 703: t703, 704: t704, 801: t801, 802: t802, 803: t803, 804: t804,
         951: t951, 500: t500, 961: t961, 962: t962,
         901: lambda lv: bed(lv, 901), 902: lambda lv: bed(lv, 902), 903: lambda lv: bed(lv, 903),
         904: lambda lv: bed(lv, 904), 905: t905, 906: t906}

# footprints that carve the floor; chairs and arches are walked through
NO_CARVE = {101, 103, 602, 804, 961, 951}


def model_path(t, L):
    return f"Model/Equip/equip_{t}_{L}"


def write_all(rows=None):
    import json
    import os
    from lib import ASSETS
    rows = rows or json.load(open(os.path.join(ASSETS, "Data", "equipment.json"), encoding="utf-8"))
    levels = {}
    for r in rows:
        levels.setdefault(r["levelID"], set()).add(r["id"] % 1000)
    made = []
    for t, ls in sorted(levels.items()):
        for L in sorted(ls):
            kids, obst = build_type(t, L)
            comps = []
            if obst and t not in NO_CARVE:
                comps.append(obstacle(obst[0], obst[1]))
            if obst:
                comps.append(blob(max(obst[1][0], obst[1][2]) * 0.62, 0.32))
            root = node(f"equip_{t}_{L}", comps=comps, children=kids)
            write_prefab(model_path(t, L), root)
            made.append(model_path(t, L))
    return made
