"""Building blocks of the art generator: template nodes, primitive parts,
custom meshes, materials and small PNG textures, all written as the JSON the
engine reads (templates ".prefab", meshes ".mesh", materials ".mat").

Units are metres; Y is up, X right, Z forward (left-handed); Euler angles in
degrees (Z, then X, then Y). A part's "front" is -Z: that is the side the
game camera (pitch 45, yaw 45) and the patients see.
"""
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets"))
TEST_ART = os.path.normpath(os.path.join(HERE, "..", "..", "..", "tests", "assets", "Art"))

WRITTEN = []

# Pictures are not kept in the repository: the build writes them into its own
# asset folder (textures.py); a hand run of main.py skips them unless given one.
PNG_ROOT = os.environ.get("HR_ART_PNG_ROOT")
# textures.py sets this: pictures only, the committed JSON stays untouched.
PNG_ONLY = False


def r3(v):
    return [round(float(x), 4) for x in v]


def write_json(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            json.dump(data, f, separators=(",", ":"), ensure_ascii=False)
        else:
            f.write(dumps(data))
        f.write("\n")
    WRITTEN.append(path)


def dumps(data, indent=0):
    """JSON with one node per line group: readable diffs, not too long."""
    pad = "  " * indent
    if isinstance(data, dict):
        simple = all(not isinstance(v, (dict, list)) or _flat(v) for v in data.values())
        line = json.dumps(data, ensure_ascii=False, separators=(", ", ": "))
        if simple and len(line) + len(pad) <= 120:
            return line
        items = []
        for k, v in data.items():
            items.append(pad + "  " + json.dumps(k) + ": " + dumps(v, indent + 1).lstrip())
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(data, list):
        line = json.dumps(data, ensure_ascii=False, separators=(", ", ": "))
        if len(line) + len(pad) <= 120:
            return line
        return "[\n" + ",\n".join(pad + "  " + dumps(v, indent + 1).lstrip() for v in data) + "\n" + pad + "]"
    return json.dumps(data, ensure_ascii=False)


def _flat(v):
    if isinstance(v, list):
        return all(not isinstance(x, (dict, list)) for x in v)
    return False


# ---------------------------------------------------------------- nodes

def node(name, pos=None, rot=None, scale=None, comps=None, children=None, layer=None, prefab=None, active=None,
         tag=None):
    n = {}
    if prefab:
        n["prefab"] = prefab
    n["name"] = name
    if tag:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    if layer:
        n["layer"] = layer
    if pos is not None and any(abs(x) > 1e-6 for x in pos):
        n["position"] = r3(pos)
    if rot is not None and any(abs(x) > 1e-6 for x in rot):
        n["rotation"] = r3(rot)
    if scale is not None and any(abs(x - 1) > 1e-6 for x in scale):
        n["scale"] = r3(scale)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = [c for c in children if c]
    return n


def mat_entry(m):
    """A material path, a colour list or an inline material."""
    if isinstance(m, str):
        return m
    if isinstance(m, dict):
        return m
    return [round(float(x), 3) for x in m]


def render(mesh, mat, shadows=True, extra=None):
    mats = mat if (isinstance(mat, list) and mat and isinstance(mat[0], (str, dict, list))) else [mat]
    comps = [{"type": "MeshFilter", "mesh": mesh},
             {"type": "MeshRenderer", "materials": [mat_entry(m) for m in mats]}]
    if not shadows:
        comps[1]["castShadows"] = False
    if extra:
        comps += extra
    return comps


def part(name, mesh, pos, size, mat, rot=None, extra=None, children=None):
    return node(name, pos, rot, size, render(mesh, mat, extra=extra), children)


def box(name, center, size, mat, rot=None, extra=None):
    return part(name, "Cube", center, size, mat, rot, extra)


def box_at(name, x0, y0, z0, x1, y1, z1, mat, extra=None):
    """A cube between two corners (axis aligned)."""
    return box(name, [(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2], [abs(x1 - x0), abs(y1 - y0), abs(z1 - z0)], mat,
               extra=extra)


def cyl(name, base, radius, height, mat, rot=None, rz=None):
    """A cylinder standing on `base` (rotation turns it about its centre)."""
    rzz = radius if rz is None else rz
    c = [base[0], base[1] + height / 2, base[2]]
    return part(name, "Cylinder", c, [radius * 2, height / 2, rzz * 2], mat, rot)


def cyl_c(name, center, radius, height, mat, rot=None):
    return part(name, "Cylinder", center, [radius * 2, height / 2, radius * 2], mat, rot)


def sphere(name, center, radius, mat, sy=None, sz=None):
    return part(name, "Sphere", center, [radius * 2, (sy or radius) * 2, (sz or radius) * 2], mat)


def capsule(name, center, radius, height, mat, rot=None):
    return part(name, "Capsule", center, [radius * 2, height / 2, radius * 2], mat, rot)


def mesh_part(name, mesh_path, pos, mat, rot=None, scale=None, children=None):
    return node(name, pos, rot, scale, render(mesh_path, mat), children)


def group(name, pos=None, rot=None, children=None, comps=None, layer=None):
    return node(name, pos, rot, None, comps, children, layer)


def point(name, pos, rot=None):
    return node(name, pos, rot)


def obstacle(center, size, carve=True):
    c = {"type": "NavMeshObstacle", "center": r3(center), "size": r3(size)}
    if not carve:
        c["carve"] = False
    return c


def blob(radius, opacity=0.4, offset=None):
    c = {"type": "BlobShadow", "radius": round(radius, 3), "opacity": opacity}
    if offset:
        c["offset"] = r3(offset)
    return c


def write_prefab(rel, root):
    write_json(os.path.join(ASSETS, rel + ".prefab"), root)


# ---------------------------------------------------------------- meshes

class MeshBuilder:
    """Triangles with outward winding: seen from outside, cross(b-a, c-a) points out."""

    def __init__(self):
        self.v, self.n, self.uv, self.i = [], [], [], []

    def vert(self, p, n=None, uv=(0, 0)):
        self.v.append(p)
        self.n.append(n)
        self.uv.append(uv)
        return len(self.v) - 1

    def tri(self, a, b, c, out=None):
        """`out`: a direction the face should point along (fixes the winding)."""
        if out is not None:
            pa, pb, pc = self.v[a], self.v[b], self.v[c]
            cr = _cross(_sub(pb, pa), _sub(pc, pa))
            if _dot(cr, out) < 0:
                b, c = c, b
        self.i += [a, b, c]

    def quad(self, a, b, c, d, out=None):
        self.tri(a, b, c, out)
        self.tri(a, c, d, out)

    def data(self):
        normals = self.n
        if any(x is None for x in normals):
            normals = self._smooth()
        return {"vertices": [r3(p) for p in self.v],
                "normals": [r3(_norm(x)) for x in normals],
                "uvs": [[round(u, 4), round(w, 4)] for u, w in self.uv],
                "indices": self.i}

    def save(self, rel, extra=None):
        data = self.data()
        if extra:
            data.update(extra)
        write_json(os.path.join(ASSETS, rel + ".mesh"), data, compact=True)

    def _smooth(self):
        acc = [[0.0, 0.0, 0.0] for _ in self.v]
        for t in range(0, len(self.i), 3):
            a, b, c = self.i[t:t + 3]
            cr = _cross(_sub(self.v[b], self.v[a]), _sub(self.v[c], self.v[a]))
            for k in (a, b, c):
                for j in range(3):
                    acc[k][j] += cr[j]
        return [self.n[k] if self.n[k] is not None else acc[k] for k in range(len(self.v))]


def _sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def _cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _norm(a):
    length = math.sqrt(_dot(a, a)) or 1.0
    return [a[0] / length, a[1] / length, a[2] / length]


def lathe(rel, profile, segs=20, sx=1.0, sz=1.0, cap_bottom=True, cap_top=True, coarse=None):
    """A surface of revolution: `profile` is a list of (radius, y) from the bottom up.
    sx/sz squash the section into an ellipse (torsos are wider than deep).
    coarse=(segs, profile) adds a version with fewer triangles, drawn while the
    mesh is small on screen (segs a multiple of 4: the same bounds)."""
    m = _lathe(profile, segs, sx, sz, cap_bottom, cap_top)
    extra = None
    if coarse:
        csegs, cprofile = coarse
        c = _lathe(cprofile, csegs, sx, sz, cap_bottom, cap_top)
        # a csegs-sided outline strays from the circle by r(1 - cos(pi/csegs)):
        # within half a pixel below this radius; the engine measures the
        # mesh by its longest half-side, so the limit is scaled to that
        radius = max(r for r, _ in profile) * max(sx, sz)
        ys = [y for _, y in profile]
        half = max(radius, (max(ys) - min(ys)) / 2)
        below = 0.5 / (1 - math.cos(math.pi / csegs)) * half / radius
        extra = {"coarse": dict(c.data(), belowPixels=round(below, 1))}
    m.save(rel, extra)


def _lathe(profile, segs, sx, sz, cap_bottom, cap_top):
    m = MeshBuilder()
    rings = []
    for (r, y) in profile:
        ring = []
        for s in range(segs + 1):
            a = 2 * math.pi * s / segs
            p = [math.sin(a) * r * sx, y, math.cos(a) * r * sz]
            ring.append(m.vert(p, None, (s / segs, y)))
        rings.append(ring)
    for k in range(len(rings) - 1):
        (r0, y0), (r1, y1) = profile[k], profile[k + 1]
        n2 = (y1 - y0, -(r1 - r0))  # the profile's outward normal (body on its left)
        for s in range(segs):
            a, b, c, d = rings[k][s], rings[k][s + 1], rings[k + 1][s + 1], rings[k + 1][s]
            ang = 2 * math.pi * (s + 0.5) / segs
            out = [math.sin(ang) * n2[0] * sz, n2[1], math.cos(ang) * n2[0] * sx]
            m.quad(a, b, c, d, out)
    # seam vertices share positions with the first ones: copy their normals after smoothing
    for cap, (r, y), up in ((cap_bottom, profile[0], -1), (cap_top, profile[-1], 1)):
        if not cap or r <= 1e-6:
            continue
        centre = m.vert([0, y, 0], [0, up, 0], (0.5, 0.5))
        ring = []
        for s in range(segs + 1):
            a = 2 * math.pi * s / segs
            ring.append(m.vert([math.sin(a) * r * sx, y, math.cos(a) * r * sz], [0, up, 0],
                               (0.5 + math.sin(a) / 2, 0.5 + math.cos(a) / 2)))
        for s in range(segs):
            m.tri(centre, ring[s], ring[s + 1], [0, up, 0])
    # smooth the sides: average normals of seam duplicates
    normals = m._smooth()
    for ring in rings:
        a, b = ring[0], ring[-1]
        avg = [normals[a][j] + normals[b][j] for j in range(3)]
        normals[a] = normals[b] = avg
    m.n = normals
    return m


def ellipsoid_profile(ry, r=1.0, base=0.0, steps=10, top_cut=1.0, bottom_cut=-1.0):
    """(radius, y) pairs of an ellipsoid of half height ry resting on y=base."""
    pts = []
    lo = math.asin(max(-1, bottom_cut))
    hi = math.asin(min(1, top_cut))
    for k in range(steps + 1):
        t = lo + (hi - lo) * k / steps
        pts.append((r * math.cos(t), base + ry + ry * math.sin(t)))
    return pts


def box_mesh(rel, size, bevel=0.0, origin="base"):
    """A box with chamfered edges (flat faces), its base or its centre at the origin."""
    S = [s / 2 for s in size]
    y0 = 0 if origin == "base" else -S[1]
    b = min(bevel, S[0] * 0.9, S[1] * 0.9, S[2] * 0.9)
    m = MeshBuilder()

    def P(c, full):
        p = [c[j] * (S[j] if j == full else S[j] - b) for j in range(3)]
        return [p[0], p[1] + S[1] + y0, p[2]]

    def face(ps, n):
        ids = [m.vert(p, n, (0, 0)) for p in ps]
        if len(ids) == 3:
            m.tri(ids[0], ids[1], ids[2], n)
        else:
            m.quad(ids[0], ids[1], ids[2], ids[3], n)

    for axis in range(3):
        o = [j for j in range(3) if j != axis]
        for sgn in (-1, 1):
            n = [0, 0, 0]
            n[axis] = sgn
            ps = []
            for (a1, a2) in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                q = [0, 0, 0]
                q[axis], q[o[0]], q[o[1]] = sgn, a1, a2
                ps.append(P(q, axis))
            face(ps, n)
    if b > 0:
        for axis in range(3):
            o = [j for j in range(3) if j != axis]
            for s1 in (-1, 1):
                for s2 in (-1, 1):
                    q0, q1 = [0, 0, 0], [0, 0, 0]
                    q0[o[0]] = q1[o[0]] = s1
                    q0[o[1]] = q1[o[1]] = s2
                    q0[axis], q1[axis] = -1, 1
                    n = [0, 0, 0]
                    n[o[0]], n[o[1]] = s1, s2
                    face([P(q0, o[0]), P(q1, o[0]), P(q1, o[1]), P(q0, o[1])], _norm(n))
        for cx in (-1, 1):
            for cy in (-1, 1):
                for cz in (-1, 1):
                    c = [cx, cy, cz]
                    face([P(c, 0), P(c, 1), P(c, 2)], _norm(c))
    m.save(rel)


# ---------------------------------------------------------------- materials

def write_mat(rel, color, shader="Lit", texture=None, queue=None, props=None):
    d = {"shader": shader, "color": [round(c, 3) for c in (list(color) + [1.0])[:4]]}
    if texture:
        d["texture"] = texture
    if queue:
        d["renderQueue"] = queue
    if props:
        d["properties"] = props
    if PNG_ONLY:
        return
    write_json(os.path.join(ASSETS, rel + ".mat"), d)


def write_png(rel_or_abs, w, h, pixel, root=None):
    """pixel(x, y) -> (r, g, b[, a]) in 0..255, y from the top."""
    root = root or PNG_ROOT
    if not root and not os.path.isabs(rel_or_abs):
        return  # no build folder to write into
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            p = pixel(x, y)
            if len(p) == 3:
                p = (p[0], p[1], p[2], 255)
            rows += bytes(int(max(0, min(255, c))) for c in p)
    raw = zlib.compress(bytes(rows), 9)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", raw) + chunk(b"IEND", b"")
    path = rel_or_abs if os.path.isabs(rel_or_abs) else os.path.join(root, rel_or_abs + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)
    WRITTEN.append(path)


def mix(a, b, t):
    return [a[k] + (b[k] - a[k]) * t for k in range(len(a))]


def shade(c, f):
    return [min(1.0, max(0.0, x * f)) for x in c[:3]]


def hexc(h):
    h = h.lstrip("#")
    return [int(h[k:k + 2], 16) / 255.0 for k in (0, 2, 4)]
