# Equipment icons, one per `icon` name in assets/Data/equipment.json (every level of a piece
# shares it). The four beds climb in comfort: bare frame, rails, motor, deluxe.
import math

from iconkit import Icon, INK

SEGMENTS = {  # seven-segment digits: a b c d e f g
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg",
    "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg", "A": "abcefg",
}


def seven_seg(i, x, y, ch, col, w=8, h=14):
    m = h / 2
    seg = {"a": f"M{x} {y} H{x + w}", "b": f"M{x + w} {y} V{y + m}", "c": f"M{x + w} {y + m} V{y + h}",
           "d": f"M{x} {y + h} H{x + w}", "e": f"M{x} {y + m} V{y + h}", "f": f"M{x} {y} V{y + m}",
           "g": f"M{x} {y + m} H{x + w}"}
    i.line(" ".join(seg[s] for s in SEGMENTS[ch]), col, 2.4)


def computer(i):
    i.part("rect", 'x="17" y="51" width="30" height="6" rx="3"', "metal")
    i.part("rect", 'x="28" y="41" width="8" height="11"', "metal")
    i.part("rect", 'x="6" y="8" width="52" height="36" rx="5"', "white")
    i.part("rect", 'x="11" y="13" width="42" height="26" rx="2.5"', "blue", shadow=False, sw=2)
    i.flat("rect", 'x="16" y="18" width="14" height="16" rx="2"', "#FFFFFF", op=0.85)
    i.line("M35 20 H48 M35 26 H46 M35 32 H42", "#FFFFFF", 2.4, op=0.85)
    i.line("M20 26 H26 M23 23 V29", "#E8485C", 2.2)
    i.shine(15, 16, 3, 1.6)


def queue_display(i):
    i.line("M16 4 V16 M48 4 V16", "#66748A", 2.5)
    i.part("rect", 'x="4" y="15" width="56" height="32" rx="6"', "dark")
    i.flat("rect", 'x="9" y="20" width="46" height="22" rx="3"', "#10161F")
    for k, ch in enumerate("A12"):
        seven_seg(i, 14 + k * 14, 24, ch, "#FF6A3A")
    i.flat("circle", 'cx="32" cy="54" r="3"', "#4CC98A")
    i.shine(12, 18, 3, 1.2, rot=0, op=0.4)


def chairs(i):
    i.part("rect", 'x="8" y="48" width="4" height="10" rx="1.5"', "metal")
    i.part("rect", 'x="52" y="48" width="4" height="10" rx="1.5"', "metal")
    i.part("rect", 'x="5" y="44" width="54" height="6" rx="3"', "metal")
    for x in (5, 24, 43):
        i.part("rect", f'x="{x}" y="14" width="16" height="22" rx="5"', "blue")
        i.part("rect", f'x="{x - 1}" y="34" width="18" height="9" rx="4"', "blue")
        i.shine(x + 5, 20, 2, 3.5, rot=0, op=0.5)


def water_cooler(i):
    i.part("rect", 'x="15" y="25" width="34" height="33" rx="4"', "white")
    i.part("rect", 'x="27" y="20" width="10" height="7" rx="2"', "glass")
    i.part("rect", 'x="19" y="3" width="26" height="19" rx="8"', "glass")
    i.flat("path", 'd="M20.5 12 H43.5 V14 Q43.5 20.5 37 20.5 H27 Q20.5 20.5 20.5 14 Z"', "#4AA6EA", op=0.6)
    i.part("rect", 'x="20" y="32" width="7" height="6" rx="1.5"', "red", sw=2)
    i.part("rect", 'x="37" y="32" width="7" height="6" rx="1.5"', "blue", sw=2)
    i.part("rect", 'x="19" y="45" width="26" height="5" rx="2"', "metal", sw=2)
    i.shine(24, 8, 2.5, 1.5)


def consult_desk(i):
    i.part("rect", 'x="8" y="30" width="20" height="27" rx="2"', "wood")
    i.part("rect", 'x="48" y="30" width="6" height="27" rx="2"', "wood")
    i.line("M12 39 H24 M12 48 H24", "#8E5C2C", 2)
    i.flat("rect", 'x="16" y="34" width="4" height="2" rx="1"', "#FFE27A")
    i.flat("rect", 'x="16" y="43" width="4" height="2" rx="1"', "#FFE27A")
    i.part("rect", 'x="4" y="24" width="56" height="8" rx="3"', "orange")
    i.part("rect", 'x="30" y="15" width="18" height="10" rx="1"', "white", tf="rotate(-8 39 20)")
    i.line("M33 18.5 H44 M33 22 H41", "#7C8CA6", 1.6, tf="rotate(-8 39 20)")
    i.part("rect", 'x="12" y="13" width="8" height="12" rx="2"', "blue")
    i.line("M14.5 13 L12 5 M17.5 13 L20 6", "#E8485C", 2.2)


def stethoscope(i):
    i.tube("M17 8 Q14 27 28 32 M39 8 Q42 27 28 32", "blue", 6)
    i.tube("M28 32 Q27 54 40 54 Q50 54 50 44", "blue", 6)
    i.part("circle", 'cx="17" cy="7" r="3.5"', "dark")
    i.part("circle", 'cx="39" cy="7" r="3.5"', "dark")
    i.part("circle", 'cx="50" cy="38" r="9"', "metal")
    i.part("circle", 'cx="50" cy="38" r="5"', "white", shadow=False, sw=2)
    i.shine(47, 34.5, 2, 1.2)


def thermometer_gun(i):
    i.part("path", 'd="M34 28 H46 L49 53 Q49 58 44 58 H40 Q36 58 36 54 Z"', "blue")
    i.line("M33 33 Q32 40 38 41", "#2A78C0", 2.5)
    i.part("rect", 'x="12" y="14" width="46" height="19" rx="9"', "white")
    i.part("rect", 'x="4" y="17" width="11" height="13" rx="3"', "blue")
    i.part("rect", 'x="38" y="18" width="14" height="9" rx="2"', "green", sw=2)
    i.line("M41 22.5 H49", "#1E6A40", 2)
    i.shine(22, 18, 4, 1.5, rot=0)


def bp_cuff(i):
    i.tube("M44 37 Q44 48 52 50", "dark", 4.5)
    i.tube("M28 40 Q32 30 36 30", "dark", 4.5)
    i.part("rect", 'x="4" y="34" width="30" height="21" rx="7"', "blue")
    i.flat("rect", 'x="9" y="40" width="20" height="8" rx="3"', "#FFFFFF", op=0.4)
    i.part("ellipse", 'cx="53" cy="53" rx="7" ry="8"', "red")
    i.part("circle", 'cx="44" cy="23" r="15"', "metal")
    i.part("circle", 'cx="44" cy="23" r="10.5"', "white", shadow=False, sw=2)
    for a in range(-135, 136, 45):
        r = math.radians(a - 90)
        x1, y1 = 44 + 7.5 * math.cos(r), 23 + 7.5 * math.sin(r)
        x2, y2 = 44 + 9.5 * math.cos(r), 23 + 9.5 * math.sin(r)
        i.line(f"M{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f}", "#66748A", 1.4)
    i.line("M44 23 L49 18", "#E8485C", 2.2)
    i.flat("circle", 'cx="44" cy="23" r="2"', INK)


def med_cabinet(i):
    i.part("rect", 'x="11" y="5" width="42" height="53" rx="4"', "wood")
    i.part("rect", 'x="15" y="15" width="16" height="38" rx="2"', "glass", shadow=False, sw=2)
    i.part("rect", 'x="33" y="15" width="16" height="38" rx="2"', "glass", shadow=False, sw=2)
    i.line("M15 28 H49 M15 41 H49", "#8E5C2C", 2)
    bottles = [(17, 28, "#E8485C"), (24, 28, "#FFC23A"), (35, 28, "#4CC98A"), (42, 28, "#A070E8"),
               (18, 41, "#4AA6EA"), (25, 41, "#FF9A3A"), (36, 41, "#E8485C"), (42, 41, "#4CC98A"),
               (19, 53, "#A070E8"), (35, 53, "#FFC23A"), (42, 53, "#4AA6EA")]
    for k, (x, shelf, c) in enumerate(bottles):
        h = 8 if k % 2 else 6
        i.flat("rect", f'x="{x}" y="{shelf - h - 1}" width="5" height="{h}" rx="1.2"', c)
        i.flat("rect", f'x="{x + 1}" y="{shelf - h - 3}" width="3" height="2.5" rx="0.8"', "#FFFFFF")
    i.line("M30 34 V38 M34 34 V38", "#FFE27A", 2)
    i.part("rect", 'x="25" y="1" width="14" height="10" rx="2"', "green", sw=2)
    i.line("M32 3.5 V8.5 M29.5 6 H34.5", "#FFFFFF", 2)


def dispensing(i):
    i.part("rect", 'x="5" y="34" width="54" height="23" rx="4"', "teal")
    i.flat("rect", 'x="10" y="40" width="44" height="4" rx="2"', "#FFFFFF", op=0.4)
    i.part("rect", 'x="3" y="30" width="58" height="7" rx="3"', "white")
    i.part("path", 'd="M12 12 H30 L32 31 H10 Z"', "sand")
    i.line("M12 12 L15 16 L18 12 L21 16 L24 12 L27 16 L30 12", "#C09A48", 1.6)
    i.line("M21 20 V27 M17.5 23.5 H24.5", "#2E9E66", 2.6)
    i.part("rect", 'x="38" y="15" width="14" height="16" rx="3"', "orange")
    i.part("rect", 'x="36.5" y="9" width="17" height="7" rx="2"', "white", sw=2)
    i.flat("rect", 'x="41" y="20" width="8" height="6" rx="1"', "#FFFFFF", op=0.85)


def fridge(i):
    i.part("rect", 'x="13" y="3" width="38" height="55" rx="6"', "white")
    i.line("M13 22 H51", "#7C8CA6", 2.5)
    i.tube("M44 9 V17 M44 28 V40", "metal", 5, shadow=False)
    c, cy, r = 27, 40, 8
    for a in (0, 60, 120):
        rad = math.radians(a)
        dx, dy = r * math.cos(rad), r * math.sin(rad)
        i.line(f"M{c - dx:.1f} {cy - dy:.1f} L{c + dx:.1f} {cy + dy:.1f}", "#4AA6EA", 2.6)
    i.line("M24 31.5 L27 34 L30 31.5 M24 48.5 L27 46 L30 48.5", "#4AA6EA", 2)
    i.shine(20, 9, 3, 1.6)
    i.flat("rect", 'x="18" y="52" width="3" height="8" rx="1"', "#66748A")
    i.flat("rect", 'x="43" y="52" width="3" height="8" rx="1"', "#66748A")


def pill_robot(i):
    i.line("M32 8 V3", "#66748A", 2.5)
    i.part("circle", 'cx="32" cy="3.5" r="2.5"', "red", sw=1.5)
    i.part("rect", 'x="15" y="32" width="34" height="25" rx="7"', "white")
    i.part("rect", 'x="16" y="8" width="32" height="24" rx="8"', "metal")
    i.part("rect", 'x="20" y="12" width="24" height="16" rx="5"', "dark", shadow=False, sw=2)
    i.flat("circle", 'cx="27" cy="20" r="2.8"', "#6CF0FF")
    i.flat("circle", 'cx="37" cy="20" r="2.8"', "#6CF0FF")
    i.line("M28 24.5 Q32 27 36 24.5", "#6CF0FF", 1.6)
    i.line("M29 44.5 H35 M32 41.5 V47.5", "#4CC98A", 2.6)
    i.tube("M49 42 Q56 40 55 31", "metal", 5)
    i.tube("M15 42 Q8 44 9 52", "metal", 5)
    i.part("rect", 'x="48" y="20" width="14" height="8" rx="4"', "white", tf="rotate(-30 55 24)")
    i.part("path", 'd="M55 20 H58 A4 4 0 0 1 58 28 H55 Z"', "red", tf="rotate(-30 55 24)", shadow=False, sw=2)


def microscope(i):
    i.part("rect", 'x="10" y="50" width="44" height="8" rx="4"', "blue")
    i.tube("M40 50 V38 Q40 22 30 18", "blue", 9)
    i.part("rect", 'x="14" y="36" width="26" height="5" rx="2"', "metal")
    i.part("rect", 'x="17" y="10" width="11" height="24" rx="3"', "white", tf="rotate(-25 22 22)")
    i.part("rect", 'x="15" y="3" width="15" height="7" rx="2.5"', "dark", tf="rotate(-25 22 22)")
    i.part("rect", 'x="20" y="31" width="6" height="6" rx="1.5"', "metal", tf="rotate(-25 22 22)")
    i.part("circle", 'cx="45" cy="32" r="4"', "metal")
    i.shine(18, 15, 1.4, 4, rot=-25)


def centrifuge(i):
    i.part("rect", 'x="6" y="32" width="52" height="25" rx="7"', "white")
    i.part("ellipse", 'cx="32" cy="30" rx="24" ry="12"', "metal")
    i.part("ellipse", 'cx="32" cy="30" rx="19" ry="8.5"', "dark", shadow=False, sw=2)
    for k, col in enumerate(("#E8485C", "#4AA6EA", "#FFC23A", "#E8485C", "#4AA6EA", "#FFC23A")):
        a = math.radians(k * 60 + 15)
        i.flat("ellipse", f'cx="{32 + 13 * math.cos(a):.1f}" cy="{30 + 5.5 * math.sin(a):.1f}" rx="3" ry="2"', col)
    i.part("ellipse", 'cx="32" cy="30" rx="4" ry="2.2"', "metal", shadow=False, sw=1.5)
    i.line("M8 16 Q20 8 34 9", "#2A78C0", 2.6)
    i.line("M29 5.5 L34 9 L30 13", "#2A78C0", 2.6)
    i.part("rect", 'x="14" y="44" width="14" height="7" rx="2"', "green", sw=2)
    i.flat("circle", 'cx="45" cy="47.5" r="3.5"', "#E8485C")


def tube_rack(i):
    for k, (col, lvl) in enumerate((("#E8485C", 28), ("#4CC98A", 34), ("#4AA6EA", 24), ("#FFC23A", 31))):
        x = 11 + k * 12
        i.part("path", f'd="M{x} 6 H{x + 8} V40 A4 4 0 0 1 {x} 40 Z"', "glass")
        i.flat("path", f'd="M{x + 1.2} {lvl} H{x + 6.8} V40 A2.8 2.8 0 0 1 {x + 1.2} 40 Z"', col)
        i.flat("rect", f'x="{x + 2}" y="9" width="1.6" height="14" rx="0.8"', "#FFFFFF", op=0.8)
    i.part("rect", 'x="5" y="20" width="54" height="7" rx="2"', "wood")
    i.part("rect", 'x="5" y="50" width="54" height="7" rx="2"', "wood")
    i.part("rect", 'x="5" y="26" width="5" height="25"', "wood", shadow=False)
    i.part("rect", 'x="54" y="26" width="5" height="25"', "wood", shadow=False)


def blood_analyser(i):
    i.part("rect", 'x="5" y="12" width="54" height="45" rx="6"', "white")
    i.part("rect", 'x="10" y="17" width="28" height="26" rx="3"', "dark", shadow=False, sw=2)
    i.part("path", 'd="M24 20 C24 20 16 29 16 34 A8 8 0 0 0 32 34 C32 29 24 20 24 20 Z"', "red", sw=2)
    i.shine(20, 33, 1.5, 3, rot=20, op=0.7)
    i.part("rect", 'x="43" y="17" width="11" height="26" rx="2"', "metal", shadow=False, sw=2)
    i.part("path", 'd="M45.5 6 H51.5 V30 A3 3 0 0 1 45.5 30 Z"', "glass", sw=2)
    i.flat("path", 'd="M46.5 20 H50.5 V30 A2 2 0 0 1 46.5 30 Z"', "#E8485C")
    for x, c in ((14, "#4CC98A"), (22, "#FFC23A"), (30, "#4AA6EA")):
        i.flat("rect", f'x="{x}" y="48" width="6" height="4" rx="1.5"', c)


def bed_legs(i, pal, x1=10, x2=52):
    i.part("rect", f'x="{x1}" y="47" width="4" height="10" rx="1.5"', pal)
    i.part("rect", f'x="{x2}" y="47" width="4" height="10" rx="1.5"', pal)


def bed_basic(i):
    bed_legs(i, "steel")
    i.part("rect", 'x="4" y="16" width="6" height="41" rx="3"', "steel")
    i.part("rect", 'x="54" y="30" width="6" height="27" rx="3"', "steel")
    i.part("rect", 'x="7" y="40" width="50" height="8" rx="2"', "steel")
    i.part("rect", 'x="9" y="32" width="46" height="9" rx="3"', "white")
    i.part("ellipse", 'cx="19" cy="29" rx="8" ry="4"', "white")


def bed_care(i):
    for x in (10, 50):
        i.part("circle", f'cx="{x + 2}" cy="55" r="3.5"', "dark")
    i.part("rect", 'x="4" y="14" width="7" height="38" rx="3"', "blue")
    i.part("rect", 'x="53" y="26" width="7" height="26" rx="3"', "blue")
    i.part("rect", 'x="7" y="42" width="50" height="7" rx="2"', "metal")
    i.part("rect", 'x="9" y="34" width="46" height="9" rx="3"', "glass")
    i.part("ellipse", 'cx="19" cy="30" rx="8" ry="4"', "white")
    i.part("rect", 'x="26" y="22" width="24" height="15" rx="3"', "metal", shadow=False, fill="none")
    i.line("M32 23 V36 M38 23 V36 M44 23 V36", "#66748A", 2)


def bed_electric(i):
    for x in (10, 50):
        i.part("circle", f'cx="{x + 2}" cy="55" r="3.5"', "dark")
    i.part("rect", 'x="7" y="42" width="50" height="7" rx="2"', "metal")
    i.part("rect", 'x="53" y="28" width="7" height="24" rx="3"', "teal")
    i.part("rect", 'x="25" y="34" width="30" height="9" rx="3"', "teal")
    i.part("rect", 'x="4" y="30" width="26" height="9" rx="3"', "teal", tf="rotate(-30 28 39)")
    i.part("ellipse", 'cx="14" cy="22" rx="7" ry="3.5"', "white", tf="rotate(-30 14 22)")
    i.part("polygon", 'points="42,4 32,19 39,19 35,31 48,14 41,14 45,4"', "yellow", sw=2)


def bed_deluxe(i):
    bed_legs(i, "wood", 8, 53)
    i.part("path", 'd="M3 56 V26 Q3 10 18 10 Q33 10 33 26 V56 Z"', "yellow")
    i.part("path", 'd="M18 16 L20 21 L25 21.5 L21 24.5 L22.5 29.5 L18 26.5 L13.5 29.5 L15 24.5 L11 21.5 L16 21 Z"',
           "red", shadow=False, sw=1.5)
    i.part("rect", 'x="6" y="40" width="54" height="10" rx="4"', "wood")
    i.part("ellipse", 'cx="17" cy="36" rx="10" ry="5"', "white")
    i.part("path", 'd="M24 34 Q42 29 60 35 V45 Q60 48 57 48 H24 Q20 48 21 43 Z"', "purple")
    i.line("M28 40 H56", "#FFE27A", 2, op=0.8)
    i.sparkle(52, 12, 7, "#FFE27A", "#E8951A")
    i.sparkle(42, 21, 4, "#FFE27A", "#E8951A")


def drip_stand(i):
    i.tube("M32 6 V52 M20 6 H44", "metal", 5)
    i.part("path", 'd="M12 9 H28 V30 Q28 36 20 36 Q12 36 12 30 Z"', "glass")
    i.flat("path", 'd="M13.3 18 H26.7 V30 Q26.7 34.6 20 34.6 Q13.3 34.6 13.3 30 Z"', "#FFC23A", op=0.85)
    i.line("M20 36 V40 Q20 46 26 46 H29", "#3A9CC8", 1.8)
    i.part("rect", 'x="18.5" y="36" width="3" height="4" rx="1"', "white", shadow=False, sw=1)
    i.tube("M32 52 L14 58 M32 52 L50 58 M32 52 V59", "metal", 5)
    for x in (14, 50, 32):
        i.part("circle", f'cx="{x}" cy="{59 if x == 32 else 58}" r="2.8"', "dark", sw=1.5)
    i.shine(16, 14, 1.4, 3, rot=0)


def monitor(i):
    i.part("rect", 'x="22" y="4" width="20" height="6" rx="3"', "metal", fill="none")
    i.part("rect", 'x="4" y="9" width="56" height="42" rx="6"', "metal")
    i.part("rect", 'x="9" y="14" width="38" height="32" rx="3"', "dark", shadow=False, sw=2)
    i.line("M11 32 H19 L22 24 L26 40 L30 20 L33 32 H45", "#4CF08A", 2.4)
    i.add('<path d="M43 18 C43 16 45.5 15.5 46 17.5 C46.5 15.5 49 16 49 18 C49 20 46 22 46 22 '
          'C46 22 43 20 43 18 Z" fill="#FF5A6E" transform="translate(-8 -1)"/>')
    for y, c in ((18, "#4CF08A"), (28, "#FFC23A"), (38, "#6CCBFF")):
        i.flat("circle", f'cx="54" cy="{y}" r="2.6"', c)
    i.part("rect", 'x="26" y="51" width="12" height="7" rx="2"', "metal")


def xray(i):
    i.part("rect", 'x="6" y="50" width="52" height="8" rx="3"', "dark")
    i.part("polygon", 'points="24,24 40,24 54,48 10,48"', "yellow", sw=0, shadow=False)
    i.flat("polygon", 'points="26,24 38,24 50,48 14,48"', "#FFFFFF", op=0.35)
    bone = [("rect", 'x="24" y="38" width="16" height="4"'),
            ("circle", 'cx="23.5" cy="37.5" r="3"'), ("circle", 'cx="23.5" cy="42.5" r="3"'),
            ("circle", 'cx="40.5" cy="37.5" r="3"'), ("circle", 'cx="40.5" cy="42.5" r="3"')]
    i.blob(bone, "white", 34, 46, tf="rotate(-15 32 40)", sw=1.8, shadow=False)
    i.part("rect", 'x="8" y="2" width="48" height="10" rx="4"', "metal")
    i.part("path", 'd="M18 10 H46 L42 26 H22 Z"', "white")
    i.flat("circle", 'cx="32" cy="17" r="4"', "#FFC23A")
    i.add('<circle cx="32" cy="17" r="4" fill="none" stroke="#C9780E" stroke-width="1.5"/>')


def ultrasound(i):
    i.part("rect", 'x="4" y="6" width="40" height="34" rx="5"', "white")
    i.part("rect", 'x="8" y="10" width="32" height="26" rx="3"', "dark", shadow=False, sw=2)
    i.add('<path d="M24 12 L12 32 A20 20 0 0 0 36 32 Z" fill="#8A9AB0" opacity="0.85"/>')
    i.add('<ellipse cx="24" cy="27" rx="5" ry="3.5" fill="#2C3A52"/>')
    i.add('<path d="M18 23 A8 8 0 0 1 30 23 M16 29 A10 10 0 0 0 32 29" fill="none" stroke="#D6E2F0" '
          'stroke-width="1.4" stroke-linecap="round"/>')
    i.part("rect", 'x="12" y="42" width="24" height="15" rx="3"', "metal")
    i.line("M17 47 H22 M26 47 H31 M17 52 H31", "#FFFFFF", 1.8, op=0.8)
    i.tube("M50 30 Q48 46 38 50", "dark", 3.5, shadow=False)
    i.part("path", 'd="M46 6 H56 L58 28 Q58 32 54 32 H48 Q44 32 44 28 Z"', "blue")
    i.part("rect", 'x="45" y="2" width="12" height="6" rx="3"', "white", sw=2)


def ct(i):
    i.part("rect", 'x="2" y="40" width="60" height="8" rx="4"', "glass")
    i.part("path", 'd="M32 6 A24 24 0 1 1 31.99 6 Z M32 20 A10 10 0 1 0 32.01 20 Z"', "white",
           fill=None)
    i.add('<path d="M32 10.5 A19.5 19.5 0 0 1 51.5 30" fill="none" stroke="#4AA6EA" stroke-width="3" '
          'stroke-linecap="round"/>')
    i.flat("circle", 'cx="32" cy="30" r="10"', "#2C3A52")
    i.part("rect", 'x="10" y="33" width="44" height="5" rx="2"', "glass", shadow=False, sw=2)
    i.part("rect", 'x="22" y="48" width="20" height="10" rx="2"', "metal")
    i.shine(18, 16, 4, 2)


def mri(i):
    i.part("rect", 'x="6" y="6" width="52" height="46" rx="12"', "purple")
    i.part("circle", 'cx="32" cy="30" r="14"', "white", shadow=False)
    i.flat("circle", 'cx="32" cy="30" r="10"', "#2C3A52")
    i.part("rect", 'x="18" y="33" width="42" height="5" rx="2"', "glass", shadow=False, sw=2)
    i.part("rect", 'x="14" y="50" width="36" height="8" rx="3"', "metal")
    i.tube("M10 18 V12 Q10 8 14 8 H18 Q22 8 22 12 V18", "red", 5, shadow=False)
    i.line("M10 18 V19 M22 18 V19", "#FFFFFF", 4)
    i.shine(14, 22, 1.6, 4, rot=0, op=0.5)


def op_table(i):
    i.part("polygon", 'points="16,58 48,58 42,50 22,50"', "metal")
    i.part("rect", 'x="27" y="32" width="10" height="19"', "metal")
    i.part("rect", 'x="4" y="26" width="56" height="8" rx="3"', "metal")
    i.part("rect", 'x="6" y="19" width="34" height="8" rx="3"', "teal")
    i.part("rect", 'x="42" y="19" width="16" height="8" rx="3"', "teal")
    i.part("ellipse", 'cx="50" cy="15" rx="7" ry="3.5"', "white")
    i.line("M32 40 H36", "#66748A", 2)
    i.shine(14, 21, 4, 1.2, rot=0)


def surgical_lamp(i):
    i.line("M32 2 V12", "#66748A", 4)
    i.add('<polygon points="14,40 50,40 60,62 4,62" fill="#FFF2A0" opacity="0.55"/>')
    i.part("path", 'd="M6 36 Q6 12 32 12 Q58 12 58 36 Z"', "metal")
    i.part("ellipse", 'cx="32" cy="37" rx="26" ry="6"', "white", shadow=False)
    for x in (20, 32, 44):
        i.flat("circle", f'cx="{x}" cy="37" r="3.6"', "#FFE27A")
        i.add(f'<circle cx="{x}" cy="37" r="3.6" fill="none" stroke="#E8951A" stroke-width="1.4"/>')
    i.shine(20, 20, 5, 2.4, rot=-20)


def anaesthesia(i):
    i.tube("M22 22 Q20 40 34 44 Q46 48 44 34", "dark", 4.5)
    i.part("rect", 'x="8" y="12" width="16" height="44" rx="8"', "green")
    i.part("rect", 'x="11" y="5" width="10" height="9" rx="2"', "metal")
    i.part("circle", 'cx="16" cy="24" r="5.5"', "white", sw=2)
    i.line("M16 24 L18.5 21.5", "#E8485C", 1.6)
    i.part("path", 'd="M34 16 Q44 8 54 16 L56 28 Q54 36 44 36 Q34 36 32 28 Z"', "glass")
    i.flat("path", 'd="M38 18 Q44 13 50 18"', "none")
    i.line("M38 19 Q44 14 50 19", "#FFFFFF", 2, op=0.7)
    i.tube("M36 24 Q28 20 24 22", "dark", 3.5, shadow=False)
    i.line("M14 38 H18 M14 44 H18", "#FFFFFF", 2, op=0.6)


def surgical_robot(i):
    i.part("rect", 'x="8" y="50" width="26" height="8" rx="3"', "metal")
    i.tube("M21 50 V34 L40 18 L52 30", "white", 9)
    i.part("circle", 'cx="21" cy="34" r="5.5"', "blue")
    i.part("circle", 'cx="40" cy="18" r="5.5"', "blue")
    i.part("circle", 'cx="52" cy="30" r="4"', "blue")
    i.tube("M52 34 V42 M48 46 L52 42 L56 46", "metal", 4)
    i.flat("circle", 'cx="21" cy="34" r="2"', "#FFFFFF")
    i.flat("circle", 'cx="40" cy="18" r="2"', "#FFFFFF")
    i.part("rect", 'x="11" y="44" width="20" height="7" rx="2"', "blue")


def couch(i):
    i.part("rect", 'x="12" y="48" width="4" height="9" rx="1.5"', "wood")
    i.part("rect", 'x="48" y="48" width="4" height="9" rx="1.5"', "wood")
    i.part("path", 'd="M4 46 V28 Q4 16 14 18 Q20 20 20 32 H56 Q60 32 60 38 V46 Q60 50 56 50 H8 Q4 50 4 46 Z"',
           "leather")
    i.part("rect", 'x="18" y="36" width="40" height="8" rx="3"', "leather", shadow=False)
    i.part("ellipse", 'cx="12" cy="24" rx="6" ry="4"', "white", tf="rotate(-20 12 24)")
    for x in (26, 36, 46):
        i.flat("circle", f'cx="{x}" cy="40" r="1.2"', "#5A2A14")
    i.shine(9, 34, 1.5, 5, rot=0, op=0.4)


def pocket_watch(i):
    i.line("M10 4 Q22 10 29 14", "#E8951A", 2.5)
    for k in range(4):
        i.add(f'<circle cx="{12 + k * 5}" cy="{5 + k * 2.6:.1f}" r="1.8" fill="none" stroke="#C9780E" stroke-width="1.2"/>')
    i.part("rect", 'x="28" y="12" width="8" height="7" rx="2"', "yellow")
    i.part("circle", 'cx="32" cy="37" r="20"', "yellow")
    i.part("circle", 'cx="32" cy="37" r="15"', "white", shadow=False, sw=2)
    spiral = "M32 37"
    for k in range(1, 40):
        a = k * 0.45
        r = 0.32 * k
        spiral += f" L{32 + r * math.cos(a):.1f} {37 + r * math.sin(a):.1f}"
    i.line(spiral, "#7048B8", 1.8)
    i.line("M6 30 Q4 37 6 44", "#8C9CB4", 2.5)
    i.line("M58 30 Q60 37 58 44", "#8C9CB4", 2.5)
    i.shine(22, 24, 3, 1.6)


def sand_tray(i):
    i.part("polygon", 'points="10,30 54,30 60,52 4,52"', "wood")
    i.part("polygon", 'points="14,33 50,33 54,48 10,48"', "sand", shadow=False, sw=1.5)
    i.part("rect", 'x="4" y="51" width="56" height="6" rx="2"', "wood")
    i.part("ellipse", 'cx="40" cy="43" rx="7" ry="3"', "glass", shadow=False, sw=1.5)
    i.part("rect", 'x="17" y="16" width="3" height="24" rx="1"', "wood", shadow=False, sw=1.5)
    i.part("circle", 'cx="18.5" cy="16" r="8"', "green")
    i.part("rect", 'x="28" y="28" width="12" height="10" rx="1"', "white", sw=2)
    i.part("polygon", 'points="26,28 34,19 42,28"', "red", sw=2)
    i.flat("rect", 'x="32" y="32" width="4" height="6"', "#C8904E")


def brainwave(i):
    i.part("path", 'd="M8 40 Q8 10 32 10 Q56 10 56 40 Z"', "purple")
    i.part("rect", 'x="5" y="38" width="54" height="7" rx="3.5"', "metal")
    for x, y in ((18, 20), (32, 15), (46, 20), (24, 30), (40, 30)):
        i.part("circle", f'cx="{x}" cy="{y}" r="3"', "yellow", shadow=False, sw=1.5)
    i.line("M6 54 H16 L20 48 L25 60 L30 50 L34 56 L38 52 H58", "#4CF08A", 2.6)
    i.line("M6 54 H16 L20 48 L25 60 L30 50 L34 56 L38 52 H58", "#2E9E66", 1, op=0.6)
    i.line("M32 15 V4 M28 4 H36", "#66748A", 2)
    i.shine(20, 16, 4, 2)


def encyclopaedia(i):
    i.part("path", 'd="M14 10 H52 V54 H14 Q10 54 10 50 V14 Q10 10 14 10 Z"', "sand", shadow=True)
    i.part("path", 'd="M8 6 H48 V50 H8 Z"', "purple")
    i.part("rect", 'x="8" y="6" width="7" height="44"', "purple", shadow=False)
    i.line("M52 14 V52 M48 54 H16", "#C09A48", 1.2)
    i.part("circle", 'cx="31.5" cy="26" r="10"', "yellow", shadow=False, sw=2)
    i.line("M28 23 Q28 19 31.5 19 Q35 19 35 22.5 Q35 25 31.5 26.5 V28.5", "#7048B8", 2.6)
    i.flat("circle", 'cx="31.5" cy="32" r="1.6"', "#7048B8")
    i.part("path", 'd="M38 48 V60 L41.5 57 L45 60 V48 Z"', "red", sw=2)
    i.line("M20 40 H43", "#FFE27A", 2, op=0.8)


def boot_rack(i):
    i.part("rect", 'x="4" y="48" width="56" height="6" rx="2"', "wood")
    i.part("rect", 'x="8" y="53" width="5" height="7" rx="1"', "wood")
    i.part("rect", 'x="51" y="53" width="5" height="7" rx="1"', "wood")
    for y in (39, 44):
        i.line(f"M18 {y} Q23 {y - 3} 28 {y} Q33 {y + 3} 38 {y} Q43 {y - 3} 48 {y}", "#3A9CC8", 2.2)
    i.part("path", 'd="M20 4 H34 V20 L47 23 Q55 25 55 30 V33 H16 V8 Q16 4 20 4 Z"', "orange")
    i.part("rect", 'x="14" y="30" width="43" height="5" rx="2.5"', "leather", shadow=False, sw=1.8)
    i.line("M16 9 H34", "#FFFFFF", 2, op=0.6)
    i.part("path", 'd="M17 14 C8 10 3 12 2 16 C6 16 8 18 6 21 C10 21 12 23 11 26 C15 25 17 22 17 20 Z"',
           "white", sw=2)
    i.line("M6 18 L14 18 M9 22.5 L15 21.5", "#7C8CA6", 1.4)
    i.shine(24, 14, 1.5, 4, rot=0, op=0.5)


def colour_restorer(i):
    i.part("rect", 'x="26" y="40" width="12" height="12" rx="2"', "metal")
    i.part("rect", 'x="12" y="50" width="40" height="8" rx="3"', "metal")
    i.part("circle", 'cx="32" cy="26" r="22"', "metal")
    cols = ("#E8485C", "#FF9A3A", "#FFD23A", "#4CC98A", "#4AA6EA", "#A070E8")
    for k, c in enumerate(cols):
        a1, a2 = math.radians(k * 60 - 90), math.radians(k * 60 - 30)
        x1, y1 = 32 + 17 * math.cos(a1), 26 + 17 * math.sin(a1)
        x2, y2 = 32 + 17 * math.cos(a2), 26 + 17 * math.sin(a2)
        i.add(f'<path d="M32 26 L{x1:.2f} {y1:.2f} A17 17 0 0 1 {x2:.2f} {y2:.2f} Z" fill="{c}"/>')
    i.add('<circle cx="32" cy="26" r="17" fill="none" stroke="#66748A" stroke-width="2"/>')
    i.part("circle", 'cx="32" cy="26" r="5"', "white", shadow=False, sw=2)
    i.shine(22, 15, 4, 2)


def cure_all(i):
    i.tube("M48 22 V12 H56", "metal", 6)
    i.sparkle(58, 9, 6, "#FFE27A", "#E8951A")
    i.part("polygon", 'points="12,4 32,4 26,16 18,16"', "yellow")
    i.part("rect", 'x="6" y="16" width="44" height="40" rx="6"', "teal")
    i.part("path", f'd="{gear_d()}"', "metal", sw=2)
    i.part("circle", 'cx="20" cy="36" r="4"', "dark", shadow=False, sw=1.5)
    i.part("circle", 'cx="41" cy="26" r="4"', "red", sw=1.5)
    i.part("circle", 'cx="41" cy="38" r="4"', "green", sw=1.5)
    i.part("rect", 'x="34" y="46" width="12" height="5" rx="2"', "yellow", sw=1.5)
    i.shine(12, 22, 3, 1.5)


def gear_d():
    from iconkit import gear_path
    return gear_path(20, 36, 8, 11, 8)


def sofa(i):
    i.part("rect", 'x="9" y="50" width="5" height="8" rx="1.5"', "wood")
    i.part("rect", 'x="50" y="50" width="5" height="8" rx="1.5"', "wood")
    i.part("rect", 'x="10" y="14" width="44" height="26" rx="8"', "green")
    i.part("rect", 'x="10" y="34" width="44" height="12" rx="4"', "green")
    i.line("M32 36 V46", "#2E9E66", 2)
    i.part("rect", 'x="3" y="26" width="12" height="26" rx="6"', "green")
    i.part("rect", 'x="49" y="26" width="12" height="26" rx="6"', "green")
    i.part("rect", 'x="37" y="18" width="13" height="13" rx="4"', "yellow", tf="rotate(10 43 24)")
    i.shine(18, 20, 4, 2, rot=-10)


def lectern(i):
    i.part("rect", 'x="14" y="52" width="36" height="6" rx="3"', "wood")
    i.part("polygon", 'points="20,28 44,28 40,53 24,53"', "wood")
    i.line("M26 36 H38", "#8E5C2C", 2)
    i.part("polygon", 'points="8,22 56,22 52,32 12,32"', "orange")
    i.part("path", 'd="M16 21 Q24 12 32 18 Q40 12 48 21 Z"', "white", sw=2)
    i.line("M32 18 V21", "#7C8CA6", 1.5)
    i.line("M50 22 Q52 10 44 8", "#3A4454", 2.2)
    i.part("rect", 'x="40" y="4" width="6" height="8" rx="3"', "dark", sw=1.5, tf="rotate(-30 43 8)")


def projector(i):
    i.part("circle", 'cx="20" cy="15" r="11"', "dark")
    i.part("circle", 'cx="42" cy="17" r="9"', "dark")
    for cx, cy in ((20, 15), (42, 17)):
        for a in (0, 120, 240):
            r = math.radians(a)
            i.flat("circle", f'cx="{cx + 5 * math.cos(r):.1f}" cy="{cy + 5 * math.sin(r):.1f}" r="2"', "#8A9AB0")
    i.part("rect", 'x="6" y="26" width="44" height="24" rx="5"', "blue")
    i.part("circle", 'cx="52" cy="38" r="8"', "metal")
    i.part("circle", 'cx="52" cy="38" r="4.5"', "glass", shadow=False, sw=1.5)
    i.part("rect", 'x="10" y="48" width="6" height="9" rx="1.5"', "metal")
    i.part("rect", 'x="38" y="48" width="6" height="9" rx="1.5"', "metal")
    i.flat("rect", 'x="12" y="32" width="18" height="4" rx="2"', "#FFFFFF", op=0.5)


def dummy(i):
    i.part("path", 'd="M8 60 V48 Q8 34 22 33 H42 Q56 34 56 48 V60 Z"', "skin")
    i.part("rect", 'x="27" y="26" width="10" height="9" rx="2"', "skin", shadow=False)
    i.part("circle", 'cx="32" cy="17" r="13"', "skin")
    i.flat("circle", 'cx="27" cy="16" r="2"', "#C98A5A")
    i.flat("circle", 'cx="37" cy="16" r="2"', "#C98A5A")
    i.part("ellipse", 'cx="32" cy="23" rx="3" ry="1.8"', "skin", shadow=False, sw=1.5)
    i.add('<path d="M26 42 C26 38 30.5 37.5 32 41 C33.5 37.5 38 38 38 42 C38 46 32 51 32 51 '
          'C32 51 26 46 26 42 Z" fill="#E8485C" stroke="#C93A4E" stroke-width="2" stroke-linejoin="round"/>')
    i.line("M14 50 V60 M50 50 V60", "#C98A5A", 2)
    i.shine(25, 10, 4, 2)


ICONS = [
    (101, computer, "Front-desk computer: a white monitor showing a patient's record card."),
    (102, queue_display, "Queue display: a hanging dark panel lit with the queue number A12."),
    (103, chairs, "Waiting chairs: three blue seats joined on one metal bar."),
    (104, water_cooler, "Water cooler: a blue bottle upside down on a white cooler with hot and cold taps."),
    (301, consult_desk, "Consulting desk: a wooden desk with drawers, notes and a pen pot."),
    (302, stethoscope, "Stethoscope: blue tubes, black ear tips and a silver chest piece."),
    (303, thermometer_gun, "Thermometer gun: a white and blue forehead thermometer with a green read-out."),
    (304, bp_cuff, "Blood-pressure cuff: a blue arm cuff, a dial gauge and a red squeeze bulb."),
    (201, med_cabinet, "Medicine cabinet: a wooden glass-doored cabinet of coloured bottles, green cross on top."),
    (202, dispensing, "Dispensing counter: a counter with a paper medicine bag and a pill bottle."),
    (203, fridge, "Cold storage: a white two-door fridge with a blue snowflake."),
    (204, pill_robot, "Pill robot: a friendly robot with a screen face holding up a capsule."),
    (401, microscope, "Microscope: a white and blue microscope with its stage and knob."),
    (402, centrifuge, "Centrifuge: an open rotor of coloured sample tubes spinning in a white machine."),
    (403, tube_rack, "Test-tube rack: four tubes of coloured samples in a wooden rack."),
    (404, blood_analyser, "Blood analyser: a white machine with a blood drop on its screen and a sample tube."),
    (901, bed_basic, "Standard bed: a plain metal bed with a white mattress and pillow."),
    (902, bed_care, "Care bed: a blue bed on wheels with a side rail."),
    (903, bed_electric, "Electric bed: a teal bed with its head raised by a motor, a lightning bolt above."),
    (904, bed_deluxe, "Deluxe bed: a golden headboard, plump pillows, a purple quilt and sparkles."),
    (905, drip_stand, "Drip stand: a drip bag on a wheeled pole with its tube."),
    (906, monitor, "Patient monitor: a heartbeat trace and readings on a grey monitor."),
    (511, xray, "X-ray machine: a ceiling tube head shining its beam down onto the table."),
    (512, ultrasound, "Ultrasound: a screen with the fan-shaped scan and the blue hand probe."),
    (513, ct, "CT scanner: a white ring with a patient table sliding through."),
    (514, mri, "MRI scanner: a big purple block with a tunnel and a red magnet."),
    (601, op_table, "Operating table: a teal padded table on a steel pedestal."),
    (602, surgical_lamp, "Surgical lamp: a dome lamp with three bright bulbs shining down."),
    (603, anaesthesia, "Anaesthesia machine: a green gas cylinder with gauge, hose and clear mask."),
    (604, surgical_robot, "Surgical robot: a jointed white arm with a steel gripper."),
    (701, couch, "Therapy couch: a brown leather chaise with a white head cushion."),
    (702, pocket_watch, "Hypnosis watch: a swinging gold pocket watch with a purple spiral."),
    (703, sand_tray, "Sand tray: a wooden tray of sand with a little tree, house and pond."),
    (704, brainwave, "Brainwave reader: a purple electrode helmet over a green brainwave trace."),
    (801, encyclopaedia, "Oddity encyclopaedia: a thick purple book with a golden question mark."),
    (802, boot_rack, "Anti-gravity boot rack: a winged orange boot floating above its rack."),
    (803, colour_restorer, "Colour restorer: a six-colour wheel on a steel stand."),
    (804, cure_all, "Cure-all contraption: a teal machine with a funnel, gear, lights and a sparkle out."),
    (951, sofa, "Lounge sofa: a soft green two-seat sofa with a yellow cushion."),
    (500, lectern, "Training lectern: a wooden lectern with an open book and a microphone."),
    (961, projector, "Projector: a blue film projector with two reels and a lens."),
    (962, dummy, "Practice dummy: a bald training mannequin with a red heart on its chest."),
]


def make(root):
    out = []
    for num, draw, comment in ICONS:
        icon = Icon(f"e{num}", comment)
        draw(icon)
        path = f"{root}/assets/Icon/Equip/icon_{num}.svg"
        icon.write(path)
        out.append(path)
    return out
