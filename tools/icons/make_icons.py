#!/usr/bin/env python3
# Writes the department, equipment, menu, staff portrait and card pool and shop pack icon
# sources (assets/Icon/{Build,Equip,Menu,StaffCard,Card,Shop}/*.svg).
# Usage: tools/icons/make_icons.py [repo root]; the build turns the SVGs into PNGs.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_icons  # noqa: E402
import card_icons  # noqa: E402
import equip_icons  # noqa: E402
import menu_icons  # noqa: E402
import shop_icons  # noqa: E402
import staff_icons  # noqa: E402

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
root = os.path.abspath(root)
written = []
for module in (build_icons, equip_icons, menu_icons, staff_icons, card_icons, shop_icons):
    written += module.make(root)
print(f"{len(written)} icons written")
