"""Look-check stages for artview under tests/assets/Art: a lit floor with the
game camera, and line-ups of the figures and of the equipment levels."""
import os

from lib import node, render, write_json, TEST_ART

CAMERA = {"type": "Camera", "orthographic": True, "orthographicSize": 3, "nearClipPlane": 0.3,
          "farClipPlane": 300, "backgroundColor": [0.62, 0.78, 0.84, 1], "enableAmbientOcclusion": True}
SUN = {"type": "Light", "color": [1, 0.96, 0.88], "intensity": 0.8, "ambientColor": [0.5, 0.5, 0.56]}


def camera_node(focus=(0, 0, 0), height=20, size=3):
    d = height / 1.41421356
    return node("Main Camera", [focus[0] - d, height, focus[2] - d], [45, 45, 0], None,
                [dict(CAMERA, orthographicSize=size)], tag="MainCamera")


def sun_node():
    return node("Sun", None, [50, -30, 0], None, [SUN])


def save(rel, root):
    write_json(os.path.join(TEST_ART, rel + ".prefab"), root)


def write_all():
    save("Stage", node("Stage", children=[
        camera_node(), sun_node(),
        node("Ground", [0, -0.05, 0], None, [60, 0.1, 60], render("Cube", [0.93, 0.9, 0.84]))]))
    import figures  # noqa: F401  (the line-up names the figure templates)
    names = ["Model/Staff/staff_0%d" % k for k in range(1, 9)] + \
            ["Model/Staff/staff_%d" % k for k in (11, 12, 13, 14, 21, 22, 23)]
    kids = [node(n.split("/")[-1], [(k % 8) * 0.9 - 3.2, 0, -(k // 8) * 1.4], [0, 200, 0], prefab=n)
            for k, n in enumerate(names)]
    save("StaffLineup", node("StaffLineup", children=kids))
    names = ["Model/Client/patient_0%d" % k for k in range(1, 9)] + ["Model/Client/investor"]
    kids = [node(n.split("/")[-1], [(k % 5) * 0.9 - 1.8, 0, -(k // 5) * 1.4], [0, 200, 0], prefab=n)
            for k, n in enumerate(names)]
    save("ClientLineup", node("ClientLineup", children=kids))


    import equip
    groups = {"A": [101, 102, 103, 104, 301, 302, 303, 304, 201, 202, 203, 204],
              "B": [401, 402, 403, 404, 511, 512, 513, 514, 601, 602, 603, 604],
              "C": [701, 702, 703, 704, 801, 802, 803, 804, 951, 500, 961, 962],
              "D": [901, 902, 903, 904, 905, 906]}
    for g, types in groups.items():
        kids = []
        for row, t in enumerate(types):
            for L in range(1, 6):
                kids.append(node(f"e{t}_{L}", [L * 2.6 - 7.8, 0, -row * 2.6 + 14], prefab=equip.model_path(t, L)))
        save("Equip" + g, node("Equip" + g, children=kids))
