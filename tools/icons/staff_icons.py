# Staff card portraits: head and shoulders of each staff figure, dressed and coloured as its
# 3D model (tools/artview/gen/figures.py) so the card matches the figure walking the wards.
from iconkit import Icon, INK, PAL, tone, rgb_hex

# the 3D generator's skin and hair colours (tools/artview/gen/mats.py)
SKIN = ["#FFE0C8", "#F8CBA6", "#DCA57A", "#A8714C", "#6E4A33"]
HAIR = {"black": "#2A2224", "brown": "#5A3620", "chestnut": "#8A4F28", "blonde": "#EAC77A",
        "grey": "#B9B9BF", "ginger": "#C9652E"}
CHEEK = "#F59E99"
RED = "#E65050"

# doctors: white coat over a coloured shirt, stethoscope, blue name badge
DOCTORS = {
    1: dict(skin=1, hair="brown", style="short", shirt=[0.55, 0.72, 0.95], tie=[0.2, 0.3, 0.6]),
    2: dict(skin=2, hair="black", style="long", shirt=[0.96, 0.62, 0.7]),
    3: dict(skin=3, hair="grey", style="bald", shirt=[0.7, 0.85, 0.75], tie=[0.55, 0.2, 0.2], glasses=True,
            beard=True),
    4: dict(skin=0, hair="blonde", style="bun", shirt=[0.5, 0.8, 0.78], glasses=True),
    5: dict(skin=4, hair="black", style="curly", shirt=[0.7, 0.58, 0.9], tie=[0.35, 0.2, 0.55]),
    6: dict(skin=0, hair="ginger", style="ponytail", shirt=[0.6, 0.82, 0.5]),
    7: dict(skin=1, hair="grey", style="side", shirt=[0.95, 0.95, 0.98], tie=[0.8, 0.2, 0.25], mustache=True),
    8: dict(skin=3, hair="black", style="bob", shirt=[0.98, 0.85, 0.4], mirror=True),
}
# nurses: scrubs, a white cap with a cross (red on doctors' nurses, scrub-toned on ward nurses)
NURSES = {
    11: dict(scrub="#F59AB4", skin=0, hair="brown", style="bun"),
    12: dict(scrub=rgb_hex([0.98, 0.55, 0.65]), skin=2, hair="black", style="ponytail"),
    13: dict(scrub=rgb_hex([1.0, 0.68, 0.6]), skin=4, hair="black", style="curly"),
    14: dict(scrub=rgb_hex([0.85, 0.62, 0.9]), skin=1, hair="blonde", style="bob"),
    21: dict(scrub="#6AA9E8", skin=1, hair="chestnut", style="bun", cross=[0.25, 0.5, 0.85]),
    22: dict(scrub="#4FC0B4", skin=3, hair="black", style="short", cross=[0.2, 0.6, 0.55]),
    23: dict(scrub=rgb_hex([0.55, 0.72, 0.98]), skin=0, hair="ginger", style="ponytail", cross=[0.3, 0.45, 0.85]),
}
TITLES = {1: "Intern Lin", 2: "Resident Jay", 3: "Dr. Wang", 4: "Dr. Zhou", 5: "Dr. Mila", 6: "Professor Chen",
          7: "Academician Bai", 8: "Master Hua", 11: "Trainee Nurse Yu", 12: "Nurse Anna",
          13: "Head Nurse Liu", 14: "Angel Nurse Mei", 21: "Ward Nurse Fang", 22: "Night Nurse Qing",
          23: "Care Expert Qin"}

SHOULDERS = 'd="M5 66 Q5 47 32 46 Q59 47 59 66 Z"'
CURLS = [(17, 24), (18, 16), (24, 10), (32, 8), (40, 10), (46, 16), (47, 24), (21, 19), (43, 19)]


def hair_back(i, style, h):
    """Hair seen behind the head and shoulders."""
    if style == "long":
        i.part("path", 'd="M15 26 Q14 7 32 7 Q50 7 49 26 L51 50 Q45 52 41 48 H23 Q19 52 13 50 Z"', h)
    elif style == "bob":
        i.part("path", 'd="M14 27 Q13 7 32 7 Q51 7 50 27 L50 40 Q47 43 44 40 H20 Q17 43 14 40 Z"', h)
    elif style == "bun":
        i.part("circle", 'cx="32" cy="8" r="7"', h)
    elif style == "ponytail":
        i.part("path", 'd="M40 12 Q57 12 53 42 Q51 32 45 25 Z"', h)
        i.part("circle", 'cx="44" cy="13" r="3"', tone(RED), sw=1.8, shadow=False)
    elif style == "curly":
        i.blob([("circle", f'cx="{x}" cy="{y}" r="6.5"') for x, y in CURLS[:7]], h, 2, 30)


def hair_front(i, style, h):
    """Hair over the forehead."""
    if style in ("short", "bun", "ponytail"):
        i.part("path", 'd="M17 27 Q15 8 32 8 Q49 8 47 27 L44 20 Q39 16 34 19 Q28 15 21 20 Z"', h, shadow=False)
    elif style == "side":
        i.part("path", 'd="M17 27 Q15 8 32 8 Q49 8 47 27 Q46 18 40 16 Q29 22 19 19 Z"', h, shadow=False)
        i.line("M38 11 Q33 15 27 17", PAL[h][2], 1.4, op=0.7)
    elif style in ("long", "bob"):
        i.part("path", 'd="M17 27 Q15 8 32 8 Q49 8 47 27 L46 20 H18 Z"', h, shadow=False)
    elif style == "curly":
        i.blob([("circle", f'cx="{x}" cy="{y}" r="5.5"') for x, y in CURLS[1:6] + CURLS[7:]], h, 4, 26,
               shadow=False)
    elif style == "bald":
        for x in (17.5, 46.5):
            i.part("ellipse", f'cx="{x}" cy="24" rx="3.6" ry="6"', h, sw=1.8, shadow=False)
    if style != "bald":
        i.shine(25, 12, 4, 1.6, op=0.4)


def face(i, skin, d):
    i.part("rect", 'x="26.5" y="37" width="11" height="11" rx="2"', skin, shadow=False)
    for x in (17, 47):
        i.part("circle", f'cx="{x}" cy="29" r="4"', skin, sw=2, shadow=False)
    i.part("ellipse", 'cx="32" cy="27" rx="14.5" ry="15.5"', skin)
    if d["style"] == "bald":
        i.shine(27, 16, 5, 2.4, op=0.5)
    for x in (21.5, 42.5):
        i.flat("ellipse", f'cx="{x}" cy="34.5" rx="3" ry="2"', CHEEK, op=0.55)
    for x in (26.5, 37.5):
        i.flat("ellipse", f'cx="{x}" cy="29" rx="2.1" ry="2.6"', INK)
        i.flat("circle", f'cx="{x + 0.7}" cy="28" r="0.8"', "#FFFFFF")
    i.flat("ellipse", 'cx="32" cy="33" rx="1.6" ry="1.2"', PAL[skin][2], op=0.5)
    if d.get("beard"):
        i.part("path", 'd="M19 31 Q20 45 32 45 Q44 45 45 31 Q42 39 36 37 Q32 35.5 28 37 Q22 39 19 31 Z"',
               tone(HAIR[d["hair"]]), sw=1.8, shadow=False)
        i.line("M29 39.5 Q32 41 35 39.5", INK, 1.6)
    else:
        i.line("M28.5 36.5 Q32 39.5 35.5 36.5", INK, 1.7)
    if d.get("mustache"):
        i.part("path", 'd="M26 35.2 Q29 33 32 34.4 Q35 33 38 35.2 Q35 36.6 32 35.6 Q29 36.6 26 35.2 Z"',
               tone(HAIR[d["hair"]]), sw=1.4, shadow=False)
    if d.get("glasses"):
        for x in (26.5, 37.5):
            i.add(f'<circle cx="{x}" cy="29" r="4.6" fill="#D9EEFF" fill-opacity="0.35" stroke="{INK}" '
                  'stroke-width="1.5"/>')
        i.line("M31.1 28.6 Q32 27.8 32.9 28.6 M21.9 28.4 L18 27 M42.1 28.4 L46 27", INK, 1.4)


def head_mirror(i):
    """The ENT doctor's mirror on its band, worn over the hair."""
    i.add('<path d="M17.5 21 Q32 15 46.5 21" fill="none" stroke="#6F7780" stroke-width="3.2"/>')
    i.part("circle", 'cx="32" cy="15" r="5.5"', "metal", sw=1.8, shadow=False)
    i.flat("circle", 'cx="32" cy="15" r="1.5"', INK, op=0.7)
    i.shine(30, 13, 2, 1, op=0.9)


def doctor(i, d):
    coat = "white"
    i.part("path", SHOULDERS, coat, shadow=False)
    shirt = tone(rgb_hex(d["shirt"]))
    i.part("path", 'd="M25 46.5 L32 60 L39 46.5 Q32 49 25 46.5 Z"', shirt, sw=1.6, shadow=False)
    if d.get("tie"):
        i.part("path", 'd="M30.5 49 H33.5 L34.5 57 L32 60 L29.5 57 Z"', tone(rgb_hex(d["tie"])), sw=1.3,
               shadow=False)
    i.line("M25 46.5 L32 62 L39 46.5", PAL[coat][2], 1.8)
    # stethoscope: tubes round the neck, the chest piece on the right
    i.line("M24 46.5 Q22 54 27 58 M40 46.5 Q43 53 43 57", "#3A4456", 2.2)
    i.part("circle", 'cx="43.5" cy="58.5" r="2.6"', "metal", sw=1.5, shadow=False)
    i.part("rect", 'x="13" y="54" width="8" height="5" rx="1"', "blue", sw=1.3, shadow=False)
    i.line("M48 55 V60", "#2A78C0", 1.6)


def nurse(i, d):
    scrub = tone(d["scrub"])
    i.part("path", SHOULDERS, scrub, shadow=False)
    # the V-neck shows skin, trimmed a shade darker than the scrubs
    i.part("path", 'd="M25 46.5 L32 56 L39 46.5 Q32 49 25 46.5 Z"', tone(d["skin_hex"]), sw=1.4, shadow=False)
    i.line("M24.5 46.5 L32 57 L39.5 46.5", PAL[scrub][2], 2.4)
    i.part("rect", 'x="40" y="54" width="9" height="8" rx="1.2"', scrub, sw=1.4, shadow=False)
    i.line("M42.5 55 V51.5", "#FFFFFF", 1.6)
    i.part("rect", 'x="15" y="54" width="8" height="4.5" rx="1"', "white", sw=1.2, shadow=False)


def nurse_cap(i, cross):
    i.part("path", 'd="M20.5 15 L23 5 Q32 2.5 41 5 L43.5 15 Q32 11.5 20.5 15 Z"', "white", sw=2)
    c = rgb_hex(cross) if cross else RED
    i.flat("path", 'd="M30.3 5.5 H33.7 V7.8 H36 V11.2 H33.7 V13.5 H30.3 V11.2 H28 V7.8 H30.3 Z"', c)


def portrait(i, n, d):
    skin = tone(SKIN[d["skin"]])
    h = tone(HAIR[d["hair"]])
    hair_back(i, d["style"], h)
    if n in DOCTORS:
        doctor(i, d)
    else:
        nurse(i, dict(d, skin_hex=SKIN[d["skin"]]))
    face(i, skin, d)
    hair_front(i, d["style"], h)
    if d.get("mirror"):
        head_mirror(i)
    if n in NURSES:
        nurse_cap(i, d.get("cross"))


def describe(n, d):
    who = "doctor in a white coat with a stethoscope" if n in DOCTORS else f"nurse in {d['scrub']} scrubs and a cap"
    extra = [k for k in ("glasses", "beard", "mustache", "mirror") if d.get(k)]
    return (f"{TITLES[n]}: {who}, {d['hair']} {d['style']} hair" +
            (", " + ", ".join(extra) if extra else "") + ".")


def make(root):
    out = []
    for n, d in sorted({**DOCTORS, **NURSES}.items()):
        icon = Icon(f"h{n:02d}", describe(n, d), size=128)
        portrait(icon, n, d)
        path = f"{root}/assets/Icon/StaffCard/head_{n:02d}.svg"
        icon.write(path)
        out.append(path)
    return out
