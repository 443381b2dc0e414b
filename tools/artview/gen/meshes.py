"""Custom meshes under assets/Model/Mesh: figure parts sized in metres with
their joint at the origin (heads and bodies stand on it, limbs hang from it,
which is where the animator turns them), and a few rounded props."""
import math

from lib import lathe, ellipsoid_profile, box_mesh, MeshBuilder

M = "Model/Mesh/"


def _body(rel, profile, segs=20, sz=1.0):
    """A figure's body part: the figures are small on screen most of the time,
    so each has a 12-sided version for then."""
    lathe(rel, profile, segs=segs, sz=sz, coarse=(12, profile))


def write_all():
    # figure parts
    lathe(M + "head", ellipsoid_profile(0.205, 0.2, steps=10), segs=20, sz=0.95,
          coarse=(12, ellipsoid_profile(0.205, 0.2, steps=6)))
    _body(M + "torso", [(0.16, 0.0), (0.195, 0.06), (0.205, 0.22), (0.2, 0.4), (0.185, 0.5), (0.14, 0.57),
                        (0.07, 0.6), (0.0, 0.61)], sz=0.74)
    _body(M + "torso_kid", [(0.17, 0.0), (0.2, 0.06), (0.205, 0.25), (0.19, 0.42), (0.14, 0.5), (0.0, 0.53)],
          segs=18, sz=0.78)
    _body(M + "coat", [(0.2, -0.24), (0.235, -0.2), (0.225, 0.0), (0.212, 0.22), (0.205, 0.4), (0.19, 0.5),
                       (0.145, 0.57), (0.07, 0.605), (0.0, 0.615)], sz=0.76)
    _body(M + "dress", [(0.27, -0.3), (0.29, -0.27), (0.24, -0.05), (0.2, 0.12), (0.2, 0.3), (0.19, 0.46),
                        (0.145, 0.56), (0.07, 0.6), (0.0, 0.61)], sz=0.78)
    _body(M + "skirt", [(0.27, -0.3), (0.285, -0.27), (0.23, 0.0), (0.205, 0.1), (0.0, 0.1)], sz=0.8)
    _body(M + "gown", [(0.24, -0.28), (0.255, -0.25), (0.225, 0.0), (0.21, 0.2), (0.2, 0.4), (0.185, 0.5),
                       (0.14, 0.57), (0.07, 0.6), (0.0, 0.61)], sz=0.78)
    _body(M + "jacket", [(0.21, -0.1), (0.225, -0.06), (0.215, 0.15), (0.21, 0.38), (0.2, 0.5), (0.155, 0.57),
                         (0.08, 0.605), (0.0, 0.615)], sz=0.76)
    _limb(M + "arm", 0.062, 0.47)
    _limb(M + "leg", 0.085, 0.6)
    _limb(M + "leg_kid", 0.08, 0.44)
    # hair shells: the top of a slightly larger head, open below
    lathe(M + "hair_cap", ellipsoid_profile(0.225, 0.218, base=-0.02, steps=8, bottom_cut=-0.05), segs=20,
          sz=0.98, cap_bottom=True, coarse=(12, ellipsoid_profile(0.225, 0.218, base=-0.02, steps=5, bottom_cut=-0.05)))
    lathe(M + "hair_long", ellipsoid_profile(0.235, 0.225, base=-0.03, steps=9, bottom_cut=-0.55), segs=20,
          sz=1.0, cap_bottom=True,
          coarse=(12, ellipsoid_profile(0.235, 0.225, base=-0.03, steps=6, bottom_cut=-0.55)))
    # props
    lathe(M + "cone", [(0.5, 0.0), (0.0, 1.0)], segs=16)
    lathe(M + "dome", ellipsoid_profile(0.5, 0.5, base=-0.5, steps=8, bottom_cut=0.0), segs=20)
    lathe(M + "pot", [(0.16, 0.0), (0.2, 0.02), (0.22, 0.26), (0.25, 0.3), (0.25, 0.34), (0.0, 0.34)], segs=18)
    lathe(M + "bush", ellipsoid_profile(0.5, 0.5, steps=7), segs=12)
    lathe(M + "shade", [(0.5, 0.0), (0.32, 0.5), (0.0, 0.5)], segs=18)
    lathe(M + "cup", [(0.4, 0.0), (0.5, 1.0), (0.0, 1.0)], segs=14)
    _torus(M + "ring", 0.5, 0.1, 28, 10)
    _torus(M + "ring_thin", 0.5, 0.04, 28, 8)
    _torus(M + "ring_fat", 0.5, 0.22, 32, 12)
    box_mesh(M + "rbox", [1, 1, 1], bevel=0.12, origin="centre")
    box_mesh(M + "rbox_soft", [1, 1, 1], bevel=0.28, origin="centre")
    _wedge(M + "wedge")


def _limb(rel, r, length):
    """A capsule hanging from the origin: top cap at y=0, bottom at y=-length;
    with an 8-sided version for when it is a few pixels wide."""
    def profile(steps):
        prof = []
        for k in range(steps + 1):  # bottom cap
            t = -math.pi / 2 + (math.pi / 2) * k / steps
            prof.append((r * math.cos(t), -length + r + r * math.sin(t)))
        for k in range(1, steps + 1):  # top cap
            t = (math.pi / 2) * k / steps
            prof.append((r * math.cos(t), -r + r * math.sin(t)))
        return prof
    lathe(rel, profile(5), segs=12, coarse=(8, profile(2)))


def _torus(rel, R, r, segs, sides):
    prof = []
    for k in range(sides + 1):
        t = 2 * math.pi * k / sides - math.pi / 2  # from the bottom, outwards first (body on the left)
        prof.append((R + r * math.cos(t), r * math.sin(t)))
    lathe(rel, prof, segs=segs, cap_bottom=False, cap_top=False)


def _wedge(rel):
    """A ramp: 1 x 1 x 1, high at +Z, low at -Z (roof slopes, screens leaning back)."""
    m = MeshBuilder()
    p = [[-0.5, 0, -0.5], [0.5, 0, -0.5], [0.5, 0, 0.5], [-0.5, 0, 0.5], [-0.5, 1, 0.5], [0.5, 1, 0.5]]
    faces = [([0, 1, 2, 3], [0, -1, 0]), ([3, 2, 5, 4], [0, 0, 1]), ([0, 4, 5, 1], [0, 0.7, -0.7]),
             ([0, 3, 4], [-1, 0, 0]), ([1, 5, 2], [1, 0, 0])]
    for ids, n in faces:
        vs = [m.vert(p[k], n) for k in ids]
        if len(vs) == 3:
            m.tri(vs[0], vs[1], vs[2], n)
        else:
            m.quad(vs[0], vs[1], vs[2], vs[3], n)
    m.save(rel)
