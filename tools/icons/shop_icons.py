# Shop pack icons: a pouch and a chest of gems, a bag of coins and the vault pack (a strongbox
# with coins and gems). Names come from the icon paths of assets/Data/shopping.json.
from iconkit import write_family, PAL
from card_icons import coin, gem


def pouch(i, pal):
    """A drawstring pouch, its neck tied with a red cord."""
    i.part("path", 'd="M20 24 Q8 38 12 50 Q16 60 32 60 Q48 60 52 50 Q56 38 44 24 Z"', pal)
    i.part("path", 'd="M22 14 Q32 20 42 14 L44 24 H20 Z"', pal, sw=2, shadow=False)
    i.part("rect", 'x="18" y="22" width="28" height="5" rx="2.5"', "red", sw=1.6, shadow=False)
    i.shine(22, 40, 4, 1.6, rot=0, op=0.45)


def gem_1(i):
    pouch(i, "sand")
    gem(i, 32, 44, 1.2)
    gem(i, 46, 12, 0.7)
    i.sparkle(12, 12, 4, line=PAL["yellow"][2])


def gem_2(i):
    # an open chest brimming with gems
    i.part("rect", 'x="8" y="34" width="48" height="24" rx="3"', "wood")
    i.part("path", 'd="M8 34 Q8 18 32 18 Q56 18 56 34 Z"', "wood", shadow=False)
    gem(i, 22, 30, 0.9)
    gem(i, 42, 30, 0.9)
    gem(i, 32, 24, 1.1)
    i.part("rect", 'x="8" y="32" width="48" height="6" rx="2"', "yellow", sw=1.6, shadow=False)
    i.part("rect", 'x="28" y="38" width="8" height="10" rx="2"', "yellow", sw=1.6, shadow=False)
    for x, y, r in ((10, 10, 4), (56, 12, 3)):
        i.sparkle(x, y, r, line=PAL["yellow"][2])


def coin_1(i):
    pouch(i, "green")
    coin(i, 32, 44, 9)
    coin(i, 50, 54, 6)


def coin_2(i):
    # the vault: a strongbox with its door open, coins and a gem in front
    i.part("rect", 'x="8" y="10" width="48" height="44" rx="4"', "steel")
    i.part("rect", 'x="14" y="16" width="36" height="32" rx="3"', "blue", sw=1.6, shadow=False)
    i.part("circle", 'cx="32" cy="32" r="8"', "white", sw=1.6, shadow=False)
    i.line("M32 24 V40 M24 32 H40", PAL["steel"][2], 1.6)
    coin(i, 16, 54, 7)
    coin(i, 30, 56, 7)
    gem(i, 48, 52, 1.0)


ICONS = [
    ("gem_1", gem_1, "Gem pouch: a sand-coloured drawstring pouch with a blue gem."),
    ("gem_2", gem_2, "Gem chest: an open brown chest brimming with gems."),
    ("coin_1", coin_1, "Coin bag: a green drawstring pouch with gold coins."),
    ("coin_2", coin_2, "Vault pack: a grey strongbox with coins and a gem in front."),
]


def make(root):
    return write_family(root, "Shop", ICONS, "s", size=128)
