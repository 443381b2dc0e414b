# Department icons: one picture per kind of room; second and third rooms of a kind
# reuse it with a corner number. Ids and names come from assets/Data/build.json.
from iconkit import Icon, INK


def reception(i):
    # service bell on the front counter
    i.part("rect", 'x="7" y="34" width="50" height="22" rx="4"', "wood")
    i.flat("rect", 'x="12" y="39" width="18" height="12" rx="2"', "#FFFFFF", op=0.3)
    i.flat("rect", 'x="34" y="39" width="18" height="12" rx="2"', "#FFFFFF", op=0.3)
    i.part("rect", 'x="4" y="29" width="56" height="8" rx="3"', "orange")
    i.part("rect", 'x="17" y="24.5" width="30" height="5" rx="2.5"', "yellow")
    i.part("path", 'd="M20 25 C20 9 44 9 44 25 Z"', "yellow")
    i.part("circle", 'cx="32" cy="10" r="3.2"', "yellow")
    i.shine(26, 17, 4, 2.2)


def pharmacy(i):
    tf = "rotate(-40 30 32)"
    i.part("rect", 'x="8" y="22" width="44" height="20" rx="10"', "white", tf=tf)
    i.part("path", 'd="M30 22 H18 A10 10 0 0 0 18 42 H30 Z"', "red", tf=tf, shadow=False)
    i.flat("ellipse", 'cx="18" cy="27" rx="5" ry="2"', "#FFFFFF", op=0.6, tf=tf)
    i.part("circle", 'cx="48" cy="48" r="9"', "green")
    i.line("M42.5 53.5 L53.5 42.5", "#2E9E66", 2.5)
    i.shine(45, 44, 3, 1.6)


def gp(i):
    # the doctor's bag
    i.tube("M24 24 V18 Q24 13 29 13 H35 Q40 13 40 18 V24", "leather", 6)
    i.part("path", 'd="M10 24 H54 L57 51 Q57 56 52 56 H12 Q7 56 7 51 Z"', "leather")
    i.part("rect", 'x="8" y="22" width="48" height="9" rx="3.5"', "leather")
    i.flat("rect", 'x="30" y="25" width="4" height="4" rx="1"', "#FFD060")
    i.part("path", 'd="M28.5 34 H35.5 V39.5 H41 V46.5 H35.5 V52 H28.5 V46.5 H23 V39.5 H28.5 Z"', "white", sw=2)
    i.shine(16, 35, 3.5, 2)


def lab(i):
    glass = 'd="M26 11 V24 L11 49 Q8 56 15 56 H49 Q56 56 53 49 L38 24 V11 Z"'
    i.part("path", glass, "glass")
    i.part("path", 'd="M18.5 37 H45.5 L53 49 Q56 56 49 56 H15 Q8 56 11 49 Z"', "green", shadow=False, sw=0)
    i.add(f'<path {glass} fill="none" stroke="#3A9CC8" stroke-width="2.5" stroke-linejoin="round"/>')
    i.part("rect", 'x="23" y="6" width="18" height="6" rx="3"', "glass")
    i.flat("circle", 'cx="26" cy="47" r="3"', "#FFFFFF", op=0.8)
    i.flat("circle", 'cx="36" cy="43" r="2"', "#FFFFFF", op=0.8)
    i.flat("circle", 'cx="41" cy="50" r="2.4"', "#FFFFFF", op=0.8)
    i.part("circle", 'cx="46" cy="16" r="3.5"', "green", sw=1.8)
    i.part("circle", 'cx="52" cy="8" r="2.4"', "green", sw=1.6)
    i.shine(30, 22, 1.6, 5, rot=0)


def radiology(i):
    # an x-ray film on its clip with a glowing bone
    i.part("rect", 'x="7" y="9" width="50" height="48" rx="6"', "dark")
    i.flat("rect", 'x="11" y="13" width="42" height="40" rx="4"', "#3A5A8A", op=0.8)
    bone = [("rect", 'x="19" y="29" width="26" height="7"'),
            ("circle", 'cx="18" cy="28.5" r="5"'), ("circle", 'cx="18" cy="36.5" r="5"'),
            ("circle", 'cx="46" cy="28.5" r="5"'), ("circle", 'cx="46" cy="36.5" r="5"')]
    i.blob(bone, "glass", 22, 42, tf="rotate(-35 32 32.5)", dy=0, shadow=False)
    i.part("rect", 'x="24" y="4" width="16" height="8" rx="2.5"', "metal")
    i.shine(16, 19, 4, 2)


def surgery(i):
    i.part("circle", 'cx="32" cy="32" r="26"', "teal")
    tf = "rotate(-45 32 32)"
    i.part("rect", 'x="7" y="28" width="29" height="9" rx="4.5"', "blue", tf=tf)
    i.part("path", 'd="M34 27.5 H47 Q59 29 58 37 H34 Z"', "white", tf=tf)
    i.flat("rect", 'x="12" y="31" width="16" height="2.2" rx="1.1"', "#FFFFFF", op=0.55, tf=tf)
    i.shine(19, 16, 6, 3)


def psychology(i):
    lobes = [("circle", 'cx="22" cy="27" r="12"'), ("circle", 'cx="35" cy="21" r="12"'),
             ("circle", 'cx="45" cy="31" r="11"'), ("circle", 'cx="25" cy="40" r="11"'),
             ("circle", 'cx="40" cy="42" r="10"'), ("rect", 'x="30" y="44" width="8" height="12" rx="3"')]
    i.blob(lobes, "pink", 9, 54)
    for d in ("M33 11 C30 20 36 30 32 40 C30 45 33 49 33 52", "M17 25 C21 21 25 24 26 27",
              "M40 18 C38 22 42 25 45 24", "M46 36 C43 36 41 39 42 42", "M18 39 C22 37 25 40 24 44"):
        i.line(d, "#D04A7A", 2.2)
    i.shine(24, 19, 5, 2.6)
    i.sparkle(54, 10, 7, "#FFE27A", "#E8951A")


def curiosities(i):
    i.tube("M40 40 L54 54", "purple", 10)
    i.part("circle", 'cx="27" cy="27" r="19"', "purple")
    i.part("circle", 'cx="27" cy="27" r="13.5"', "glass", shadow=False)
    i.line("M21.5 22.5 Q21.5 16 27 16 Q32.5 16 32.5 21.5 Q32.5 25 27 27.5 V30.5", "#7048B8", 4)
    i.flat("circle", 'cx="27" cy="36" r="2.6"', "#7048B8")
    i.shine(20, 18, 3, 1.8)
    i.sparkle(53, 12, 6, "#FFE27A", "#E8951A")
    i.sparkle(10, 52, 4.5, "#FFE27A", "#E8951A")


def lounge(i):
    for d in ("M20 18 C16 13 24 10 20 4", "M29 18 C25 13 33 10 29 4", "M38 18 C34 13 42 10 38 4"):
        i.line(d, "#8C9CB4", 3)
    i.tube("M42 31 H48 Q55 31 55 39 Q55 47 46 47 H42", "orange", 8)
    i.part("path", 'd="M9 24 H47 V47 Q47 57 37 57 H19 Q9 57 9 47 Z"', "orange")
    i.part("ellipse", 'cx="28" cy="24" rx="19" ry="4"', "wood", shadow=False)
    i.flat("path", 'd="M20 38 C20 34 24 33 28 37 C32 33 36 34 36 38 C36 42 28 47 28 47 C28 47 20 42 20 38 Z"',
           "#FFFFFF", op=0.85)
    i.shine(14, 33, 2, 5, rot=0)


def training(i):
    i.part("path", 'd="M16 28 V41 Q32 50 48 41 V28 Z"', "blue")
    i.part("polygon", 'points="32,9 60,21 32,33 4,21"', "blue")
    i.line("M32 21 L52 26 V41", "#E8951A", 2.6)
    i.part("path", 'd="M48.5 40 H55.5 L57 50 H47 Z"', "yellow", sw=2)
    i.part("ellipse", 'cx="32" cy="21" rx="3.5" ry="2"', "yellow", shadow=False, sw=1.5)
    i.shine(22, 18, 5, 2, rot=-20)


def ward(i):
    i.part("rect", 'x="5" y="20" width="8" height="37" rx="3"', "blue")
    i.part("rect", 'x="53" y="34" width="7" height="23" rx="3"', "blue")
    i.part("rect", 'x="9" y="38" width="48" height="10" rx="3"', "white")
    i.part("ellipse", 'cx="21" cy="34" rx="9" ry="5"', "white")
    i.part("circle", 'cx="23" cy="28" r="7.5"', "skin")
    i.line("M19.5 28.5 q1.5 1.5 3 0", INK, 1.6)
    i.line("M25 28.5 q1.5 1.5 3 0", INK, 1.6)
    i.part("path", 'd="M28 32 Q40 27 56 32 V42 Q56 45 53 45 H28 Q24 45 25 41 Z"', "green")
    i.line("M31 37 H52", "#FFFFFF", 2, op=0.5)
    i.line("M30 10 H38 L30 19 H38", "#2A78C0", 2.6)
    i.line("M40 4 H45 L40 10 H45", "#2A78C0", 2.2)


KINDS = {
    1: (reception, "Reception desk: a service bell on the front counter."),
    2: (pharmacy, "Pharmacy: a red and white capsule and a round tablet."),
    3: (gp, "GP surgery: the doctor's leather bag with a white cross."),
    4: (lab, "Laboratory: a glass flask of bubbling green liquid."),
    5: (radiology, "Radiology: an x-ray film on its clip showing a glowing bone."),
    6: (surgery, "Surgery: a scalpel over a round teal surgical drape."),
    7: (psychology, "Psychology: a pink brain with a bright idea sparkling."),
    8: (curiosities, "Curiosities clinic: a magnifying glass over a question mark, with sparkles."),
    9: (lounge, "Staff lounge: a steaming orange mug."),
    10: (training, "Training room: a graduation cap with its tassel."),
    20: (ward, "Ward: a patient asleep in bed under a green blanket."),
}
# later rooms of a kind: id -> (base kind, corner number)
REPEATS = {12: (2, "2"), 13: (3, "2"), 14: (4, "2"), 15: (5, "2"), 16: (6, "2"), 17: (7, "2"),
           18: (8, "2"), 21: (20, "2"), 22: (20, "3"), 23: (3, "3")}


def make(root):
    out = []
    for bid in sorted(list(KINDS) + list(REPEATS)):
        base, digit = REPEATS.get(bid, (bid, None))
        draw, comment = KINDS[base]
        if digit:
            comment = comment.replace(":", f" (room {digit}):", 1)
        icon = Icon(f"b{bid}", comment)
        draw(icon)
        if digit:
            icon.badge(digit)
        path = f"{root}/assets/Icon/Build/icon_build_{bid}.svg"
        icon.write(path)
        out.append(path)
    return out
