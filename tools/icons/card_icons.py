# Hiring pool icons: a hiring envelope with staff cards peeking out, richer from the coin pools
# to the gem pools; the two once-only packs are gift boxes. Names come from assets/Data/cardPool.json.
from iconkit import write_family, PAL, star_points

PERSON = {"doctor": "blue", "nurse": "pink"}


def staff_card(i, tf="", gold=False, who="doctor"):
    """A staff card: a little figure on it, a star on the experts' golden ones."""
    i.part("rect", 'x="19" y="5" width="26" height="34" rx="3"', "sand" if gold else "white", tf=tf, sw=2)
    pal = PERSON[who]
    i.part("path", 'd="M24 31 Q24 23.5 32 23.5 Q40 23.5 40 31 Z"', pal, tf=tf, sw=1.6, shadow=False)
    i.part("circle", 'cx="32" cy="17" r="5"', "skin", tf=tf, sw=1.6, shadow=False)
    if who == "nurse":
        i.part("rect", 'x="28" y="9.5" width="8" height="3.5" rx="1"', "white", tf=tf, sw=1.2, shadow=False)
    if gold:
        i.add(f'<polygon points="{star_points(40, 10, 4, 1.8)}" fill="#FFFFFF" stroke="{PAL["yellow"][2]}" '
              f'stroke-width="1" stroke-linejoin="round"{i._tf(tf)}/>')


def envelope(i, pal, cards, seal="red"):
    """cards: (rotation, gold) pairs, drawn back to front, fanned from the envelope's mouth."""
    i.part("rect", 'x="6" y="26" width="52" height="32" rx="4"', pal)
    i.flat("rect", 'x="9" y="29" width="46" height="10" rx="2"', PAL[pal][2], op=0.35)
    for rot, gold in cards:
        staff_card(i, f"rotate({rot} 32 52)", gold)
    i.part("path", 'd="M6 33 L32 47 L58 33 V54 Q58 58 54 58 H10 Q6 58 6 54 Z"', pal, shadow=False)
    i.line("M6 33 L32 47 L58 33", "#FFFFFF", 1.2, op=0.5)
    i.part("circle", 'cx="32" cy="47" r="5"', seal, sw=1.8, shadow=False)
    i.add(f'<polygon points="{star_points(32, 47, 3, 1.3)}" fill="#FFFFFF" opacity="0.85"/>')


def coin(i, cx, cy, r=7):
    i.part("circle", f'cx="{cx}" cy="{cy}" r="{r}"', "yellow", sw=2)
    i.add(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.68:.1f}" fill="none" stroke="#E8951A" stroke-width="1.3"/>')
    a, b = r * 0.16, r * 0.46
    i.flat("path", f'd="M{cx - a:.1f} {cy - b:.1f} H{cx + a:.1f} V{cy - a:.1f} H{cx + b:.1f} V{cy + a:.1f} '
           f'H{cx + a:.1f} V{cy + b:.1f} H{cx - a:.1f} V{cy + a:.1f} H{cx - b:.1f} V{cy - a:.1f} '
           f'H{cx - a:.1f} Z"', "#E8951A")


def gem(i, cx, cy, s=1.0):
    """The diamond of the currency icon, small, with its outline for the panel."""
    p = [(-7, -6), (7, -6), (11, -1), (0, 11), (-11, -1)]
    pts = " ".join(f"{cx + x * s:.1f},{cy + y * s:.1f}" for x, y in p)
    i.add(f'<polygon points="{pts}" fill="#1E5C96" transform="translate(0 2)"/>')
    i.add(f'<polygon points="{pts}" fill="#4DB9EE" stroke="#1E78B0" stroke-width="2" stroke-linejoin="round"/>')
    top = f"{cx - 11 * s:.1f},{cy - s:.1f} {cx - 7 * s:.1f},{cy - 6 * s:.1f} {cx + 7 * s:.1f},{cy - 6 * s:.1f} " \
          f"{cx + 11 * s:.1f},{cy - s:.1f}"
    i.add(f'<polygon points="{top}" fill="#C9F4FF"/>')
    i.add(f'<polygon points="{cx - 4 * s:.1f},{cy - s:.1f} {cx + 4 * s:.1f},{cy - s:.1f} {cx:.1f},{cy + 11 * s:.1f}" '
          'fill="#86DCFA"/>')


def pool_1(i):
    envelope(i, "white", [(0, False)])
    coin(i, 52, 52)


def pool_2(i):
    envelope(i, "blue", [(-16, False), (16, False), (0, False)])
    coin(i, 50, 55, 6.5)
    coin(i, 53, 48, 6.5)


def pool_3(i):
    envelope(i, "purple", [(0, True)], seal="yellow")
    gem(i, 52, 50)
    i.sparkle(10, 14, 4, line=PAL["yellow"][2])


def pool_4(i):
    envelope(i, "yellow", [(-16, True), (16, True), (0, True)], seal="red")
    gem(i, 51, 52)
    gem(i, 56, 42, 0.75)
    for x, y, r in ((8, 12, 4.5), (56, 10, 3.5), (6, 26, 2.8)):
        i.sparkle(x, y, r, line=PAL["yellow"][2])


def pool_ad(i):
    envelope(i, "teal", [(0, False)])
    i.part("circle", 'cx="50" cy="50" r="11"', "red", sw=2.5)
    i.add('<path d="M46.5 44.5 L56 50 L46.5 55.5 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="1.5" '
          'stroke-linejoin="round"/>')


def gift(i, box, ribbon, gold):
    """An open gift box with a doctor's and a nurse's card rising out of it."""
    staff_card(i, "rotate(-20 32 58)", gold, "doctor")
    staff_card(i, "rotate(20 32 58)", gold, "nurse")
    i.part("rect", 'x="10" y="36" width="44" height="23" rx="3"', box)
    i.part("rect", 'x="6" y="30" width="52" height="9" rx="3"', box)
    i.part("rect", 'x="28" y="30" width="8" height="29"', ribbon, sw=1.8, shadow=False)
    i.flat("rect", 'x="10" y="39" width="44" height="3"', PAL[box][2], op=0.35)
    i.shine(16, 33, 4, 1.4, rot=0, op=0.5)


def pack_1(i):
    gift(i, "green", "red", False)


def pack_2(i):
    gift(i, "purple", "yellow", True)
    i.part("polygon", f'points="{star_points(32, 46, 6.5, 3)}"', "yellow", sw=1.6, shadow=False)
    for x, y, r in ((32, 5, 4.5), (60, 6, 2.8), (4, 8, 2.8)):
        i.sparkle(x, y, r, line=PAL["yellow"][2])


ICONS = [
    ("pool_1", pool_1, "Open Recruitment: a plain white hiring envelope with one staff card and a coin."),
    ("pool_2", pool_2, "Job Fair: a blue envelope fanning three staff cards, with a pile of coins."),
    ("pool_3", pool_3, "Headhunter: a purple envelope with a golden expert's card, gold seal and a gem."),
    ("pool_4", pool_4, "Headhunter x10: a golden envelope fanning three golden cards, gems and sparkles."),
    ("pool_ad", pool_ad, "Sponsored Hire: a teal envelope with a staff card and a red play button: an advert pays."),
    ("pack_1", pack_1, "Starter Pack: a green gift box with a red ribbon and a doctor's and a nurse's card."),
    ("pack_2", pack_2, "Master Pack: a purple gift box with a gold ribbon, star and two golden cards."),
]


def make(root):
    return write_family(root, "Card", ICONS, "c", size=128)
