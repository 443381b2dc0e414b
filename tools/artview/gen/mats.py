"""The palette: every shared material under assets/Mat and the small tile
textures of the floors. Warm, soft colours; each department has its hue."""
import math
import random

from lib import write_mat, write_png, mix, shade, hexc

# department looks: name -> (hue colour, light tint)
DEPT = {
    "reception": hexc("#4fb3b5"),
    "pharmacy": hexc("#6cc06a"),
    "clinic": hexc("#5b9be0"),
    "lab": hexc("#9d7ad6"),
    "radiology": hexc("#f0b53c"),
    "surgery": hexc("#ef7a6c"),
    "psych": hexc("#e68cc0"),
    "rare": hexc("#a6c93e"),
    "rest": hexc("#f29a55"),
    "training": hexc("#c9975a"),
    "ward": hexc("#7fa6e8"),
}

SKIN = [hexc("#ffe0c8"), hexc("#f8cba6"), hexc("#dca57a"), hexc("#a8714c"), hexc("#6e4a33")]
HAIR = {"black": hexc("#2a2224"), "brown": hexc("#5a3620"), "chestnut": hexc("#8a4f28"),
        "blonde": hexc("#eac77a"), "grey": hexc("#b9b9bf"), "ginger": hexc("#c9652e"),
        "white": hexc("#efefef"), "blue": hexc("#3b4f8a")}

# plain colours used across the models (also written as materials where shared)
C = {
    "wall": hexc("#f6efe2"), "wallShade": hexc("#e9dfcc"), "wood": hexc("#c89463"), "woodDark": hexc("#8d5f3b"),
    "woodLight": hexc("#e3bf8e"), "metal": hexc("#b8c0c8"), "metalDark": hexc("#6f7780"), "chrome": hexc("#dfe6ee"),
    "white": hexc("#f7f8fa"), "offwhite": hexc("#ecebe6"), "black": hexc("#2b2d33"), "screen": hexc("#2d4a66"),
    "screenOn": hexc("#7fd3f0"), "gold": hexc("#f2c341"), "goldDark": hexc("#c9952a"), "red": hexc("#e65050"),
    "green": hexc("#5fbf6a"), "leaf": hexc("#5aa85a"), "leafDark": hexc("#3f8a4a"), "pot": hexc("#d9774e"),
    "fabricBlue": hexc("#5d86c9"), "fabricTeal": hexc("#3fa3a0"), "fabricOrange": hexc("#ee9a4a"),
    "fabricCream": hexc("#f2e3c6"), "fabricPink": hexc("#f0a5b8"), "mattress": hexc("#f4f6fb"),
    "sheet": hexc("#cfe3f7"), "rubber": hexc("#3a3d44"), "glassTint": hexc("#a8d8f0"), "grass": hexc("#8cc66b"),
    "grassDark": hexc("#76b35a"), "path": hexc("#e8dcc4"), "asphalt": hexc("#8e949c"), "brick": hexc("#c9826a"),
    "sand": hexc("#e7cf9a"), "concrete": hexc("#b9b7b0"), "coat": hexc("#f8fafc"), "scrubPink": hexc("#f59ab4"),
    "scrubBlue": hexc("#6aa9e8"), "scrubTeal": hexc("#4fc0b4"), "scrubLilac": hexc("#b69ae6"), "denim": hexc("#4a6ea8"),
    "trouser": hexc("#4b5160"), "shoe": hexc("#3a3030"), "shoeWhite": hexc("#f0f0f0"),
}


def _tile_png(rel, base, line, tiles=12, px=24, jitter=0.04, seed=1, border=None, pattern=None):
    """A square floor texture of tiles x tiles squares with grout lines; laid once over a room floor."""
    rnd = random.Random(seed)
    size = tiles * px
    shade_of = [[1 + rnd.uniform(-jitter, jitter) for _ in range(tiles)] for _ in range(tiles)]

    def pixel(x, y):
        tx, ty = x // px, y // px
        ix, iy = x % px, y % px
        c = base
        if pattern == "checker" and (tx + ty) % 2:
            c = mix(base, line, 0.18)
        if pattern == "diamond":
            cx, cy = ix - px / 2, iy - px / 2
            if abs(cx) + abs(cy) < px * 0.22:
                c = mix(base, border or line, 0.55)
        if border is not None and (tx in (0, tiles - 1) or ty in (0, tiles - 1)):
            c = border
        c = shade(c, shade_of[ty][tx])
        if ix == 0 or iy == 0:
            c = line
        return [v * 255 for v in c]

    write_png(rel, size, size, pixel)


def _plank_png(rel, base, seed=3, planks=14, px=20, length=96):
    rnd = random.Random(seed)
    h = planks * px
    offs = [rnd.randint(0, length) for _ in range(planks)]
    tones = [[1 + rnd.uniform(-0.07, 0.07) for _ in range(8)] for _ in range(planks)]

    def pixel(x, y):
        row, iy = y // px, y % px
        xx = x + offs[row]
        seg = xx // length
        c = shade(base, tones[row][seg % 8] * (1 + 0.03 * math.sin(xx * 0.35 + row)))
        if iy == 0 or xx % length == 0:
            c = shade(base, 0.72)
        return [v * 255 for v in c]

    write_png(rel, h, h, pixel)


def _concrete_png(rel, base, seed=5, size=192):
    rnd = random.Random(seed)
    blots = [(rnd.uniform(0, size), rnd.uniform(0, size), rnd.uniform(8, 30), rnd.uniform(-0.08, 0.05))
             for _ in range(40)]

    def pixel(x, y):
        f = 1.0 + rnd.uniform(-0.025, 0.025)
        for (bx, by, r, d) in blots:
            dx, dy = x - bx, y - by
            if dx * dx + dy * dy < r * r:
                f += d * (1 - (dx * dx + dy * dy) / (r * r))
        return [v * 255 for v in shade(base, f)]

    write_png(rel, size, size, pixel)


def floor_sets():
    """Completion floors: index 0 bare concrete, 1 simple tiles, 2 tiles in the department hue,
    3 finished (patterned, bordered). Returns {dept: [paths]}."""
    out = {}
    _concrete_png("Mat/Tex/floor_concrete", C["concrete"])
    write_mat("Mat/floor_0", [1, 1, 1], texture="Mat/Tex/floor_concrete")
    _tile_png("Mat/Tex/floor_tile_plain", hexc("#ece4d4"), hexc("#cfc4b0"), seed=2)
    write_mat("Mat/floor_1", [1, 1, 1], texture="Mat/Tex/floor_tile_plain")
    _plank_png("Mat/Tex/floor_wood", hexc("#d8aa78"))
    write_mat("Mat/floor_2", [1, 1, 1], texture="Mat/Tex/floor_wood")
    _tile_png("Mat/Tex/floor_tile_fine", hexc("#f3eee4"), hexc("#d9cdb8"), seed=4, pattern="diamond",
              border=hexc("#c7a57a"))
    write_mat("Mat/floor_3", [1, 1, 1], texture="Mat/Tex/floor_tile_fine")
    for name, hue in DEPT.items():
        light = mix(hue, [1, 1, 1], 0.72)
        mid = mix(hue, [1, 1, 1], 0.5)
        _tile_png(f"Mat/Tex/floor_{name}_1", mix(hue, [0.93, 0.91, 0.87], 0.85), hexc("#cbc3b4"), seed=11)
        _tile_png(f"Mat/Tex/floor_{name}_2", light, shade(light, 0.85), seed=12, pattern="checker")
        _tile_png(f"Mat/Tex/floor_{name}_3", mix(light, [1, 1, 1], 0.3), shade(light, 0.86), seed=13,
                  pattern="diamond", border=mid)
        paths = ["Mat/floor_0"]
        for k in (1, 2, 3):
            write_mat(f"Mat/Floor/{name}_{k}", [1, 1, 1], texture=f"Mat/Tex/floor_{name}_{k}")
            paths.append(f"Mat/Floor/{name}_{k}")
        out[name] = paths
    # corridors and the lobby
    _tile_png("Mat/Tex/floor_corridor", hexc("#efe8da"), hexc("#d6ccb9"), tiles=16, px=16, seed=21)
    write_mat("Mat/floor_corridor", [1, 1, 1], texture="Mat/Tex/floor_corridor")
    _tile_png("Mat/Tex/floor_lobby", hexc("#f4efe6"), hexc("#dccfb9"), tiles=16, px=16, seed=22,
              pattern="diamond", border=hexc("#9fcfd0"))
    write_mat("Mat/floor_lobby", [1, 1, 1], texture="Mat/Tex/floor_lobby")
    _concrete_png("Mat/Tex/ground_gravel", hexc("#c9c2b2"), seed=9)
    write_mat("Mat/ground_plot", [1, 1, 1], texture="Mat/Tex/ground_gravel")
    return out


def write_all():
    floors = floor_sets()
    # the four materials the game names
    write_mat("Mat/boli", [0.62, 0.86, 1.0, 0.35], shader="Transparent")
    write_mat("Mat/m_tuise", [0.78, 0.78, 0.8, 0.55], shader="Transparent")
    write_mat("Mat/DuoDing", [1.0, 0.88, 0.35, 1.0], shader="Lit")
    write_mat("Mat/YuLan", [0.45, 0.95, 0.62, 0.45], shader="Transparent", queue=3100)
    # shared surfaces
    write_mat("Mat/wall", C["wall"])
    write_mat("Mat/wall_shade", C["wallShade"])
    write_mat("Mat/wood", C["wood"])
    write_mat("Mat/wood_dark", C["woodDark"])
    write_mat("Mat/wood_light", C["woodLight"])
    write_mat("Mat/metal", C["metal"])
    write_mat("Mat/metal_dark", C["metalDark"])
    write_mat("Mat/chrome", C["chrome"])
    write_mat("Mat/plastic_white", C["white"])
    write_mat("Mat/black", C["black"])
    write_mat("Mat/screen", C["screen"])
    write_mat("Mat/screen_on", C["screenOn"], shader="Unlit")
    write_mat("Mat/gold", C["gold"])
    write_mat("Mat/leaf", C["leaf"])
    write_mat("Mat/leaf_dark", C["leafDark"])
    write_mat("Mat/pot", C["pot"])
    write_mat("Mat/grass", C["grass"])
    write_mat("Mat/path", C["path"])
    write_mat("Mat/asphalt", C["asphalt"])
    write_mat("Mat/glass_window", [0.7, 0.88, 1.0, 0.4], shader="Transparent")
    write_mat("Mat/glow_warm", [1.0, 0.85, 0.5, 0.8], shader="Additive")
    write_mat("Mat/glow_cool", [0.5, 0.85, 1.0, 0.8], shader="Additive")
    write_mat("Mat/locked_grey", [0.62, 0.62, 0.64])
    write_mat("Mat/fabric_" + "blue", C["fabricBlue"])
    write_mat("Mat/fabric_teal", C["fabricTeal"])
    write_mat("Mat/fabric_orange", C["fabricOrange"])
    write_mat("Mat/fabric_cream", C["fabricCream"])
    write_mat("Mat/fabric_pink", C["fabricPink"])
    write_mat("Mat/mattress", C["mattress"])
    write_mat("Mat/sheet", C["sheet"])
    write_mat("Mat/coat_white", C["coat"])
    write_mat("Mat/scrubs_pink", C["scrubPink"])
    write_mat("Mat/scrubs_blue", C["scrubBlue"])
    write_mat("Mat/scrubs_teal", C["scrubTeal"])
    for k, s in enumerate(SKIN):
        write_mat(f"Mat/skin_{k + 1}", s)
    for name, hue in DEPT.items():
        write_mat(f"Mat/Dept/{name}", hue)
        write_mat(f"Mat/Dept/{name}_light", mix(hue, [1, 1, 1], 0.55))
        write_mat(f"Mat/Dept/{name}_wall", mix(hue, C["wall"], 0.78))
    # effects
    write_mat("Mat/FX/spark", [1.0, 0.9, 0.55, 1], shader="Additive")
    write_mat("Mat/FX/soft", [1, 1, 1, 1], shader="Transparent")
    write_mat("Mat/FX/glow_add", [1, 1, 1, 1], shader="Additive")
    return floors
