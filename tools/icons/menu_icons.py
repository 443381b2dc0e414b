# Main-menu and tab icons: light shapes with a dark outline, made to sit on the coloured
# round buttons; colour is kept to small accents so any button colour works.
import math

from iconkit import write_family, gear_path, star_points

LINE = "#22304A"
M = "menu"


def setting(i):
    i.part("path", f'd="{gear_path(32, 32, 8, 27, 20, hole=8)}" fill-rule="evenodd"', M)
    i.add(f'<circle cx="32" cy="32" r="13" fill="none" stroke="{LINE}" stroke-width="2" opacity="0.25"/>')


def management(i):
    i.part("rect", 'x="6" y="22" width="52" height="36" rx="3"', M)
    i.part("rect", 'x="20" y="6" width="24" height="22" rx="3"', M)
    i.part("path", 'd="M29 10 H35 V14 H39 V20 H35 V24 H29 V20 H25 V14 H29 Z"', "red", sw=1.8,
           shadow=False)
    for x in (11, 45):
        for y in (28, 40):
            i.flat("rect", f'x="{x}" y="{y}" width="8" height="7" rx="1.5"', LINE)
    i.part("path", 'd="M25 58 V44 Q25 38 32 38 Q39 38 39 44 V58 Z"', M, shadow=False)
    i.line("M32 39 V58", LINE, 2)


def card(i):
    i.part("rect", 'x="14" y="8" width="42" height="30" rx="5"', M, tf="rotate(10 35 23)")
    i.part("rect", 'x="4" y="18" width="44" height="32" rx="5"', M)
    i.flat("rect", 'x="4" y="18" width="44" height="7" rx="3"', LINE, op=0.2)
    i.part("circle", 'cx="18" cy="33" r="5"', M, shadow=False, sw=2.2)
    i.part("path", 'd="M9 46 Q9 39 18 39 Q27 39 27 46 Z"', M, shadow=False, sw=2.2)
    i.line("M31 33 H42 M31 40 H39", LINE, 2.6)
    i.part("circle", 'cx="50" cy="50" r="10"', "green", sw=3, fill="#4CC98A")
    i.line("M50 44.5 V55.5 M44.5 50 H55.5", "#FFFFFF", 3.2)
    i.add(f'<circle cx="50" cy="50" r="10" fill="none" stroke="{LINE}" stroke-width="3"/>')


def task(i):
    i.part("rect", 'x="10" y="8" width="44" height="52" rx="5"', M)
    i.part("rect", 'x="22" y="3" width="20" height="10" rx="3"', M)
    for k, done in enumerate((True, True, False)):
        y = 21 + k * 13
        i.part("rect", f'x="16" y="{y}" width="9" height="9" rx="2"', M, shadow=False, sw=2.4)
        i.line(f"M30 {y + 4.5} H47", LINE, 2.8)
        if done:
            i.line(f"M17.5 {y + 4} L20.5 {y + 7.5} L27 {y - 1.5}", "#2E9E66", 3.2)


def touzhi(i):
    i.part("path", 'd="M4 62 Q4 45 26 45 Q48 45 48 62 Z"', M)
    i.part("polygon", 'points="22,45 30,45 28,54 26,57 24,54"', "red", sw=1.8, shadow=False)
    i.part("circle", 'cx="26" cy="31" r="13"', M)
    i.part("rect", 'x="16" y="4" width="20" height="16" rx="2"', M)
    i.part("rect", 'x="9" y="18" width="34" height="5" rx="2.5"', M)
    i.flat("rect", 'x="16" y="14" width="20" height="4"', LINE, op=0.75)
    i.flat("circle", 'cx="21" cy="30" r="1.9"', LINE)
    i.add(f'<circle cx="31" cy="30" r="3.4" fill="none" stroke="{LINE}" stroke-width="1.8"/>')
    i.flat("circle", 'cx="31" cy="30" r="1.9"', LINE)
    i.line("M34 33 Q36 40 38 44", LINE, 1.2)
    i.line("M19 36 Q22.5 34 26 36 Q29.5 34 33 36", LINE, 2.6)
    i.part("circle", 'cx="49" cy="46" r="12"', "red", sw=3, fill="#E8485C")
    i.add(f'<circle cx="49" cy="46" r="12" fill="none" stroke="{LINE}" stroke-width="3"/>')
    i.add('<path d="M45.5 40 L55.5 46 L45.5 52 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="1.5" '
          'stroke-linejoin="round"/>')


def shop(i):
    i.tube("M22 26 V18 Q22 8 32 8 Q42 8 42 18 V26", M, 7)
    i.part("path", 'd="M12 20 H52 L56 56 Q56 60 52 60 H12 Q8 60 8 56 Z"', M)
    i.flat("circle", 'cx="22" cy="27" r="2.2"', LINE)
    i.flat("circle", 'cx="42" cy="27" r="2.2"', LINE)
    i.part("polygon", f'points="{star_points(32, 43, 10, 4.5)}"', "yellow", sw=2, shadow=False, fill="#FFC83D")


def tab_build(i):
    tf = "rotate(40 32 32)"
    i.part("rect", 'x="28" y="22" width="8" height="40" rx="4"', M, tf=tf)
    i.part("path", 'd="M12 8 H44 L52 12 V20 L44 24 H12 Q9 24 9 21 V11 Q9 8 12 8 Z"', M, tf=tf)
    i.line("M28 12 V20", LINE, 2, op=0.35, tf=tf)


def tab_propaganda(i):
    i.part("path", 'd="M20 44 L26 58 H34 L30 42 Z"', M)
    i.part("rect", 'x="5" y="22" width="12" height="18" rx="3"', M)
    i.part("path", 'd="M15 22 L42 8 V54 L15 40 Z"', M)
    i.part("ellipse", 'cx="42" cy="31" rx="5" ry="23"', M, shadow=False)
    i.line("M51 20 Q56 31 51 42", LINE, 3)
    i.line("M56 14 Q63 31 56 48", LINE, 3)


def tab_staff(i):
    i.part("path", 'd="M8 62 Q8 47 32 47 Q56 47 56 62 Z"', M)
    i.line("M24 48 L32 58 L40 48", LINE, 2.4)
    i.part("circle", 'cx="32" cy="32" r="15"', M)
    i.part("path", 'd="M15 25 Q15 5 32 5 Q49 5 49 25 Z"', M)
    i.part("path", 'd="M29 9 H35 V12.5 H38.5 V18.5 H35 V22 H29 V18.5 H25.5 V12.5 H29 Z"', "red", sw=1.6,
           shadow=False, fill="#E8485C")
    i.flat("circle", 'cx="26" cy="33" r="2.2"', LINE)
    i.flat("circle", 'cx="38" cy="33" r="2.2"', LINE)
    i.line("M27 39 Q32 43 37 39", LINE, 2.4)


def tab_disease(i):
    glass = 'd="M25 10 V24 L10 50 Q7 58 15 58 H49 Q57 58 54 50 L39 24 V10 Z"'
    i.part("path", glass, M)
    i.add('<path d="M17.5 38 H46.5 L54 50 Q57 58 49 58 H15 Q7 58 10 50 Z" fill="#4CC98A"/>')
    i.add(f'<path {glass} fill="none" stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>')
    i.line("M18 38 H46", LINE, 2.4)
    i.part("rect", 'x="21" y="5" width="22" height="7" rx="3"', M)
    for cx, cy, r in ((26, 49, 3), (37, 45, 2.2), (42, 52, 2.4)):
        i.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFFFFF" stroke="{LINE}" stroke-width="1.6"/>')
    i.part("circle", 'cx="50" cy="16" r="4"', M, sw=2.4)
    i.part("circle", 'cx="56" cy="7" r="2.6"', M, sw=2)


def tab_day(i):
    i.part("rect", 'x="6" y="12" width="52" height="46" rx="5"', M)
    i.flat("rect", 'x="6" y="12" width="52" height="12" rx="4"', "#E8485C")
    i.add(f'<rect x="6" y="12" width="52" height="46" rx="5" fill="none" stroke="{LINE}" stroke-width="3"/>')
    i.line("M6 24 H58", LINE, 2.4)
    for x in (20, 44):
        i.part("rect", f'x="{x - 3}" y="5" width="6" height="13" rx="3"', M, shadow=False, sw=2.2)
    i.line("M21 40 L29 48 L44 32", "#2E9E66", 5)


def tab_chengjiu(i):
    i.tube("M18 18 Q6 18 8 28 Q10 36 22 38", M, 5)
    i.tube("M46 18 Q58 18 56 28 Q54 36 42 38", M, 5)
    i.part("path", 'd="M16 8 H48 V22 Q48 42 32 42 Q16 42 16 22 Z"', "yellow", fill="#FFC83D")
    i.part("rect", 'x="28" y="41" width="8" height="10" rx="1.5"', "yellow", shadow=False, fill="#FFC83D")
    i.part("rect", 'x="18" y="50" width="28" height="9" rx="2.5"', M)
    i.part("polygon", f'points="{star_points(32, 23, 8, 3.6)}"', M, sw=2, shadow=False)


def rep(i):
    cx, cy, r = 32, 34, 23
    for side in (-1, 1):
        for k in range(5):
            a = math.radians(90 + side * (35 + k * 27))
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            rot = math.degrees(a) + 90 + side * 30
            i.part("ellipse", f'cx="{x:.1f}" cy="{y:.1f}" rx="4" ry="7.5"', M, sw=2.4,
                   tf=f"rotate({rot:.0f} {x:.1f} {y:.1f})")
    i.line("M26 58 Q32 54 38 58", LINE, 3)
    i.part("polygon", f'points="{star_points(32, 32, 16, 7)}"', "yellow", sw=3, fill="#FFD34A")
    i.add(f'<polygon points="{star_points(32, 32, 16, 7)}" fill="none" stroke="{LINE}" stroke-width="3" '
          'stroke-linejoin="round"/>')


ICONS = [
    ("setting", setting, "Settings: a white gear."),
    ("management", management, "Management: the hospital building with a red cross on its tower."),
    ("card", card, "Staff cards: two staff ID cards and a green plus for hiring."),
    ("task", task, "Tasks: a clipboard checklist with two items ticked."),
    ("touzhi", touzhi, "Investor offer: a top-hatted investor with a red play button, paid by watching a video."),
    ("shop", shop, "Shop: a white shopping bag with a gold star."),
    ("tab_build", tab_build, "Build tab: a hammer."),
    ("tab_propaganda", tab_propaganda, "Advertising tab: a megaphone calling out."),
    ("tab_staff", tab_staff, "Staff tab: a smiling doctor's head in a cap with a red cross."),
    ("tab_disease", tab_disease, "Disease tab: a flask of bubbling green liquid."),
    ("tab_day", tab_day, "Daily tasks tab: a calendar page with a green tick."),
    ("tab_chengjiu", tab_chengjiu, "Achievements tab: a gold trophy with a star."),
    ("rep", rep, "Reputation: a gold star in a laurel wreath."),
]


def make(root):
    return write_family(root, "Menu", ICONS, "m", file="icon_{}")
