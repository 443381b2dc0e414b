"""Writes every generated art asset: python3 tools/artview/gen/main.py [part...]
Parts: mats meshes figures items fx equip rooms layout preview art (default all)."""
import sys

import lib


def main(parts):
    want = lambda p: not parts or p in parts
    import mats, meshes, figures
    if want("mats"):
        mats.write_all()
    if want("meshes"):
        meshes.write_all()
    if want("figures"):
        figures.write_all()
    for name in ("items", "fx", "equip", "rooms", "layout", "preview", "art", "readme"):
        if want(name):
            try:
                mod = __import__(name)
            except ModuleNotFoundError as e:
                if e.name == name:
                    continue
                raise
            mod.write_all()
    print("wrote %d files" % len(lib.WRITTEN))


if __name__ == "__main__":
    main(sys.argv[1:])
