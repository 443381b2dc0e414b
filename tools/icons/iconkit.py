# Drawing parts shared by the icon scripts: every shape gets the same gradient fill,
# darker outline and offset shadow, so the icon families keep the look of the disease icons.
import math
import os

# name: (light top, base bottom, outline, shadow[, shadow opacity])
PAL = {
    "white":  ("#FFFFFF", "#DCE4EE", "#7C8CA6", "#5E6E88"),
    "metal":  ("#EEF2F6", "#AEBACA", "#66748A", "#4E5C72"),
    "steel":  ("#C4CEDA", "#8694AA", "#4A566A", "#3A4456"),
    "dark":   ("#5E7090", "#2C3A52", "#1C2638", "#121A28"),
    "glass":  ("#E4F8FF", "#8ED8F5", "#3A9CC8", "#2A7AA0"),
    "blue":   ("#BFE6FF", "#4AA6EA", "#2A78C0", "#1E5C96"),
    "green":  ("#C2F5D6", "#4CC98A", "#2E9E66", "#2A8A58"),
    "teal":   ("#B8F4EC", "#3CC4B4", "#23978A", "#1A7468"),
    "red":    ("#FF9AA4", "#E8485C", "#C93A4E", "#A02A40"),
    "yellow": ("#FFEC8A", "#FFC23A", "#E8951A", "#C9780E"),
    "orange": ("#FFD4A0", "#FF9A3A", "#D8741A", "#B05A10"),
    "purple": ("#E4CCFF", "#A070E8", "#7048B8", "#553390"),
    "pink":   ("#FFD0E0", "#FF80B0", "#D04A7A", "#A83A62"),
    "wood":   ("#F0CC9C", "#C8904E", "#8E5C2C", "#6E4420"),
    "leather": ("#E8A070", "#B0603A", "#74381C", "#5A2A14"),
    "skin":   ("#FFE6CC", "#F5BE90", "#C98A5A", "#A86E44"),
    "sand":   ("#FFF0C0", "#F0CC78", "#C09A48", "#A08038"),
    # menu buttons: a light shape with a dark outline over a coloured circle
    "menu":   ("#FFFFFF", "#E2E8F0", "#22304A", "#22304A", 0.35),
}
INK = "#2B2340"


def _mixhex(c, to, t):
    a = [int(c[k:k + 2], 16) for k in (1, 3, 5)]
    b = [int(to[k:k + 2], 16) for k in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def tone(hexcol):
    """A palette entry for any base colour (skins, hair, scrubs): lighter top,
    darker outline and shadow, named by the colour so repeats share it."""
    name = "t" + hexcol.lstrip("#").upper()
    if name not in PAL:
        PAL[name] = (_mixhex(hexcol, "#FFFFFF", 0.45), hexcol.upper(), _mixhex(hexcol, INK, 0.45),
                     _mixhex(hexcol, INK, 0.6))
    return name


def rgb_hex(c):
    """#RRGGBB from the 0..1 colour triples of the 3D art generator."""
    return "#" + "".join(f"{round(max(0.0, min(1.0, x)) * 255):02X}" for x in c)


class Icon:
    def __init__(self, key, comment, size=96):
        self.key, self.comment, self.size = key, comment, size
        self.defs, self.body, self.n = [], [], 0

    def grad(self, pal, y1=None, y2=None):
        light, base = PAL[pal][0], PAL[pal][1]
        self.n += 1
        gid = f"{self.key}g{self.n}"
        if y1 is None:
            head = f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
        else:
            head = (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                    f'x1="0" y1="{y1}" x2="0" y2="{y2}">')
        self.defs.append(f'{head}\n      <stop offset="0" stop-color="{light}"/>\n'
                         f'      <stop offset="1" stop-color="{base}"/>\n    </linearGradient>')
        return f"url(#{gid})"

    def add(self, s):
        self.body.append(s)

    @staticmethod
    def _tf(tf):
        return f' transform="{tf}"' if tf else ""

    def _shadow_attrs(self, pal, dy, tf):
        p = PAL[pal]
        op = f' opacity="{p[4]}"' if len(p) > 4 else ""
        t = f"translate(0 {dy})" + (f" {tf}" if tf else "")
        return f'fill="{p[3]}"{op} transform="{t}"'

    def part(self, tag, attrs, pal, tf="", sw=None, dy=2, shadow=True, flat=False, fill=None):
        """One outlined shape with its shadow copy under it."""
        p = PAL[pal]
        sw = sw if sw is not None else (3 if pal == "menu" else 2.5)
        if shadow:
            self.add(f'<{tag} {attrs} {self._shadow_attrs(pal, dy, tf)}/>')
        f = fill or (p[1] if flat else self.grad(pal))
        self.add(f'<{tag} {attrs} fill="{f}" stroke="{p[2]}" stroke-width="{sw}" '
                 f'stroke-linejoin="round"{self._tf(tf)}/>')

    def blob(self, elems, pal, y1, y2, tf="", sw=None, dy=2, shadow=True):
        """Several shapes merged into one outlined silhouette."""
        p = PAL[pal]
        sw = sw if sw is not None else (3 if pal == "menu" else 2.5)
        inner = "".join(f"<{t} {a}/>" for t, a in elems)
        if shadow:
            self.add(f'<g {self._shadow_attrs(pal, dy, tf)}>{inner}</g>')
        self.add(f'<g fill="{p[2]}" stroke="{p[2]}" stroke-width="{2 * sw}" '
                 f'stroke-linejoin="round"{self._tf(tf)}>{inner}</g>')
        self.add(f'<g fill="{self.grad(pal, y1, y2)}"{self._tf(tf)}>{inner}</g>')

    def tube(self, d, pal, w=6, dy=2, tf="", shadow=True):
        """A bent hose or rod: a thick stroked path with an outline."""
        p = PAL[pal]
        cap = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
        if shadow:
            self.add(f'<path d="{d}" {cap} stroke="{p[3]}" stroke-width="{w}" '
                     f'transform="translate(0 {dy}){(" " + tf) if tf else ""}"/>')
        self.add(f'<path d="{d}" {cap} stroke="{p[2]}" stroke-width="{w}"{self._tf(tf)}/>')
        self.add(f'<path d="{d}" {cap} stroke="{p[1]}" stroke-width="{w - 3}"{self._tf(tf)}/>')

    def line(self, d, col, w=2.5, op=None, tf=""):
        o = f' opacity="{op}"' if op is not None else ""
        self.add(f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{w}" stroke-linecap="round" '
                 f'stroke-linejoin="round"{o}{self._tf(tf)}/>')

    def flat(self, tag, attrs, fill, op=None, tf=""):
        o = f' opacity="{op}"' if op is not None else ""
        self.add(f'<{tag} {attrs} fill="{fill}"{o}{self._tf(tf)}/>')

    def shine(self, cx, cy, rx, ry, rot=-35, op=0.6):
        self.add(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#FFFFFF" opacity="{op}" '
                 f'transform="rotate({rot} {cx} {cy})"/>')

    def sparkle(self, x, y, r, col="#FFFFFF", line=None):
        d = (f"M{x} {y - r} L{x + r * 0.3:.2f} {y - r * 0.3:.2f} L{x + r} {y} L{x + r * 0.3:.2f} {y + r * 0.3:.2f} "
             f"L{x} {y + r} L{x - r * 0.3:.2f} {y + r * 0.3:.2f} L{x - r} {y} L{x - r * 0.3:.2f} {y - r * 0.3:.2f} Z")
        if line:
            self.add(f'<path d="{d}" fill="{col}" stroke="{line}" stroke-width="1.5" stroke-linejoin="round"/>')
        else:
            self.add(f'<path d="{d}" fill="{col}"/>')

    def badge(self, digit):
        """The small corner number of a second or third room of a kind."""
        self.part("circle", 'cx="53" cy="11" r="9"', "red", sw=2.5)
        self.add('<circle cx="53" cy="11" r="6.8" fill="none" stroke="#FFFFFF" stroke-width="1" opacity="0.5"/>')
        shapes = {
            "2": "M49.6 8.4 C49.6 5 56.4 5 56.4 8.6 C56.4 11 49.8 13.2 49.6 15.6 H56.6",
            "3": "M49.8 6.2 H56 L52.4 10.2 C57.4 10 57.4 16 52.8 16 C51.2 16 50 15.4 49.4 14.6",
        }
        self.line(shapes[digit], "#FFFFFF", 2.6)

    def svg(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               f"<!-- {self.comment} -->",
               f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.size}" height="{self.size}" '
               f'viewBox="0 0 64 64">']
        if self.defs:
            out.append("  <defs>")
            out += ["    " + d for d in self.defs]
            out.append("  </defs>")
        out += ["  " + b for b in self.body]
        out.append("</svg>")
        return "\n".join(out) + "\n"

    def write(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.svg())


def write_family(root, folder, icons, prefix, size=96, file="{}"):
    """Draws a list of (name, draw, comment) icons into assets/Icon/<folder>/; returns the paths."""
    out = []
    for name, draw, comment in icons:
        icon = Icon(prefix + name.replace("_", ""), comment, size)
        draw(icon)
        path = f"{root}/assets/Icon/{folder}/{file.format(name)}.svg"
        icon.write(path)
        out.append(path)
    return out


def gear_path(cx, cy, teeth, r_out, r_in, hole=None):
    """A gear outline: flat-topped teeth between r_in and r_out."""
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step - math.pi / 2
        for da, r in ((-0.30, r_in), (-0.20, r_out), (0.20, r_out), (0.30, r_in)):
            pts.append((cx + r * math.cos(a + da * step * 1.6), cy + r * math.sin(a + da * step * 1.6)))
    d = "M" + " L".join(f"{x:.2f} {y:.2f}" for x, y in pts) + " Z"
    if hole:
        d += (f" M{cx + hole} {cy} A{hole} {hole} 0 1 0 {cx - hole} {cy} "
              f"A{hole} {hole} 0 1 0 {cx + hole} {cy} Z")
    return d


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)
