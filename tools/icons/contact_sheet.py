#!/usr/bin/env python3
# Contact sheet of the icon families at 48 and 96 px, on the light panel and the dark bar,
# to judge them side by side. Every SVG must convert without a word on stderr.
# Usage: tools/icons/contact_sheet.py OUT_DIR [--small] [Family ...]   (families: Build Equip Menu StaffCard Card);
# --small leaves out the 96 px rows and writes contact_sheet_48.png; --px 64,128 picks other sizes
# (the staff portraits and pool icons are drawn for 128 px and shown at 64 too).
import base64
import glob
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
LIGHT, DARK = "#F4F1EA", "#34404E"
BUTTONS = ("#2A74C0", "#D8740F", "#3AA660", "#C93A4E")


def render(svg, px, out_dir):
    png = os.path.join(out_dir, f"{os.path.basename(svg)[:-4]}_{px}.png")
    r = subprocess.run(["rsvg-convert", "-w", str(px), "-h", str(px), svg, "-o", png],
                       capture_output=True, text=True)
    if r.returncode != 0 or r.stderr.strip():
        raise SystemExit(f"{svg}: rsvg-convert said: {r.stderr.strip() or r.returncode}")
    with open(png, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def main():
    out_dir = os.path.abspath(sys.argv[1])
    args = sys.argv[2:]
    small = "--small" in args
    sizes = [48] if small else [48, 96]
    if "--px" in args:
        k = args.index("--px")
        sizes = [int(v) for v in args[k + 1].split(",")]
        del args[k:k + 2]
    families = [a for a in args if a != "--small"] or ["Build", "Equip", "Menu"]
    os.makedirs(out_dir, exist_ok=True)
    width, y, parts = 1180, 10, []
    for fam in families:
        files = sorted(glob.glob(f"{ROOT}/assets/Icon/{fam}/*.svg"),
                       key=lambda p: (len(p), p))
        parts.append(f'<text x="10" y="{y + 16}" font-family="sans-serif" font-size="16">{fam} ({len(files)})</text>')
        y += 24
        for px in sizes:
            per_row = (width - 28) // (px + 14)
            backs = [LIGHT, DARK] + (["buttons"] if fam == "Menu" else [])
            for back in backs:
                rows = (len(files) + per_row - 1) // per_row
                cell = px + 10
                h = rows * (cell + 12) + 6
                parts.append(f'<rect x="6" y="{y}" width="{width - 12}" height="{h}" rx="8" '
                             f'fill="{LIGHT if back == "buttons" else back}"/>')
                for k, svg in enumerate(files):
                    cx, cy = 14 + (k % per_row) * (cell + 4), y + 6 + (k // per_row) * (cell + 12)
                    if back == "buttons":
                        parts.append(f'<circle cx="{cx + px / 2}" cy="{cy + px / 2}" r="{px * 0.56}" '
                                     f'fill="{BUTTONS[k % len(BUTTONS)]}"/>')
                    parts.append(f'<image x="{cx}" y="{cy}" width="{px}" height="{px}" '
                                 f'href="{render(svg, px, out_dir)}"/>')
                    name = os.path.basename(svg)[:-4].removeprefix("icon_")
                    col = "#DDE4EE" if back == DARK else "#445"
                    parts.append(f'<text x="{cx + px / 2}" y="{cy + px + 9}" font-family="sans-serif" '
                                 f'font-size="8" text-anchor="middle" fill="{col}">{name}</text>')
                y += h + 6
        y += 8
    tag = "_".join(str(px) for px in sizes) if sizes != [48, 96] else ""
    sheet = os.path.join(out_dir, f"contact_sheet_{tag}.svg" if tag else "contact_sheet.svg")
    with open(sheet, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{y}">'
                f'<rect width="100%" height="100%" fill="#FFFFFF"/>{"".join(parts)}</svg>')
    png = sheet[:-4] + ".png"
    subprocess.run(["rsvg-convert", sheet, "-o", png], check=True)
    print(png)


main()
