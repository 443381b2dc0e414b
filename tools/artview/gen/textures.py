"""Writes the generated material pictures (floor tiles, planks, gravel) into a
build's asset folder: python3 textures.py OUT_ASSET_DIR. Run by the build."""
import os
import sys

import lib


def main(out):
    lib.PNG_ROOT = os.path.abspath(out)
    lib.PNG_ONLY = True
    import mats
    mats.write_all()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: textures.py OUT_ASSET_DIR")
    main(sys.argv[1])
