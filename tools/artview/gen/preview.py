"""Scenes/HospitalPreview.json: the hospital as a player would see it after a
while: the layout, departments at their slots (some built with equipment of
several levels, some unlocked and empty, some still locked), staff at their
posts, patients queueing, lying, walking, coins and effects. Figures use
posed copies under Model/Preview/Pose (the game poses them through the
animator at run time)."""
import os

from lib import node, render, point, write_json, ASSETS
import figures
import layout
import rooms

CAM_H = 20.0
POSED = set()


def posed(fig, state, style=1):
    look, out = figures.LOOKS[fig]
    path = f"Model/Preview/Pose/{fig}_{state}_{style}"
    if path not in POSED:
        figures.figure(fig, look, path, anim={"state": state, "style": style})
        figures.LOOKS[fig] = (look, out)
        POSED.add(path)
    return path


def anchors(bid):
    look = rooms.ROOMS[bid]
    if look == "reception":
        kids, _ = rooms.reception_kids()
    else:
        kids = rooms.room_kids(look)
    out = {}
    for k in kids:
        if k and "components" not in k and "children" not in k and "prefab" not in k:
            out[k["name"]] = (k.get("position", [0, 0, 0]), k.get("rotation", [0, 0, 0]))
    return out


def at(bid, name):
    base = layout.SLOTS[bid]
    p, r = anchors(bid)[name]
    return [base[0] + p[0], base[1] + p[1], base[2] + p[2]], r


BUILT = {
    1: {101: 3, 102: 2, 103: 3, 104: 2}, 3: {301: 3, 302: 2, 303: 1, 304: 2}, 2: {201: 2, 202: 3, 203: 1, 204: 1},
    9: {951: 3}, 4: {401: 2, 402: 1, 403: 2, 404: 1}, 10: {500: 3, 961: 2, 962: 1},
    20: {901: 1, 902: 2, 903: 3, 904: 4, 905: 2, 906: 3}, 5: {511: 2, 512: 3, 513: 4, 514: 5},
    6: {601: 3, 602: 3, 603: 2, 604: 4}, 13: {301: 5, 302: 5, 303: 4, 304: 4}, 7: {701: 3, 702: 2, 703: 4, 704: 3},
    8: {801: 3, 802: 3, 803: 2, 804: 4}}
UNLOCKED = [12, 14, 23]
EPOS = {1: {101: "EPos1", 102: "EPos2", 103: "EPos3", 104: "EPos4"}}
PROGRESS = {1: 3, 3: 2, 2: 2, 9: 3, 4: 1, 10: 2, 20: 2, 5: 3, 6: 3, 13: 3, 7: 2, 8: 3, 12: 0, 14: 0, 23: 0}
DOCTOR = {1: "staff_04", 3: "staff_01", 2: "staff_06", 4: "staff_05", 5: "staff_03", 6: "staff_07", 13: "staff_02",
          7: "staff_08", 8: "staff_03"}


def epos_name(bid, t):
    import json
    rows = json.load(open(os.path.join(ASSETS, "Data", "equipment.json"), encoding="utf-8"))
    for r in rows:
        if r["levelID"] == t:
            return r["ePos"]
    return ""


def fig(name, prefab, pos, yaw):
    return node(name, pos, [0, yaw, 0], prefab=prefab)


def write_all():
    if not figures.LOOKS:
        figures.write_all()
    roots = []
    focus = (-15.0, -92.0)
    d = CAM_H / 1.41421356
    roots.append(node("Main Camera", [focus[0] - d, CAM_H, focus[1] - d], [45, 45, 0], tag="MainCamera", comps=[
        {"type": "Camera", "orthographic": True, "orthographicSize": 9, "nearClipPlane": 0.3, "farClipPlane": 200,
         "backgroundColor": [0.62, 0.8, 0.86, 1], "enableAmbientOcclusion": True}]))
    roots.append(node("Sun", None, [50, -30, 0], comps=[
        {"type": "Light", "color": [1, 0.96, 0.88], "intensity": 0.82, "ambientColor": [0.5, 0.5, 0.56]}]))
    roots.append(node("HospitalLayout", prefab="Model/Hospital/Layout"))
    builds = []
    extras = []
    for bid, pos in layout.SLOTS.items():
        look = rooms.ROOMS[bid]
        if bid in BUILT or bid in UNLOCKED:
            builds.append(node(f"Build{bid}", list(pos), prefab=f"Model/Build/build_{bid}"))
            band = PROGRESS.get(bid, 0)
            if band > 0:  # what BuildManager's second floor material shows
                half = (5.0, 3.5) if look == "reception" else (4.45, 4.45)
                extras.append(node(f"FloorBand{bid}", [pos[0], 0.012, pos[2]], None, [2 * half[0], 0.004, 2 * half[1]],
                                   render("Cube", [f"Mat/Floor/{look}_{band}"], shadows=False)))
        else:
            builds.append(node(f"Build{bid}", list(pos), prefab="Model/Build/build_lock"))
    for bid, eq in BUILT.items():
        for t, L in eq.items():
            ep = epos_name(bid, t)
            p, r = at(bid, ep)
            extras.append(node(f"Equip{bid}_{t}", p, r, prefab=f"Model/Equip/equip_{t}_{L}"))
    # staff at their posts: the doctor works (sits at the desk), nurses stand by
    for bid, doc in DOCTOR.items():
        p, r = at(bid, "StaffPos1")
        extras.append(fig(f"Doctor{bid}", posed(doc, 3), p, r[1]))
    for bid, nurse in {3: "staff_11", 5: "staff_12", 13: "staff_14", 6: "staff_13"}.items():
        p, r = at(bid, "NursePos1")
        extras.append(fig(f"Nurse{bid}", posed(nurse, 2, 0), p, r[1]))
    # patients being treated, queueing, lying down
    pats = ["patient_0%d" % k for k in range(1, 9)]
    k = 0
    for bid in (1, 3, 2, 4, 13, 8):
        p, r = at(bid, "PatientPos1")
        extras.append(fig(f"Patient{bid}", posed(pats[k % 8], 3), p, r[1]))
        k += 1
        for q in ("QueuePos1", "QueuePos2", "QueuePos3"):
            if bid in (1, 3, 13) or q == "QueuePos1":
                qp, qr = at(bid, q)
                extras.append(fig(f"Queue{bid}{q}", posed(pats[k % 8], 2), qp, qr[1]))
                k += 1
    for bid in (5, 6, 7):
        p, r = at(bid, "LiePos1")
        extras.append(fig(f"Lying{bid}", posed(pats[k % 8], 5), p, r[1]))
        k += 1
    for b in (1, 2, 3):
        p, r = at(20, f"BedLiePos{b}")
        extras.append(fig(f"BedPatient{b}", posed(pats[(k + b) % 8], 5), p, r[1]))
    p, r = at(20, "BedNursePos2")
    extras.append(fig("WardNurse", posed("staff_21", 2, 0), p, r[1]))
    # resting doctor and trainees
    p, r = at(9, "RestPos1")
    extras.append(fig("Resting", posed("staff_05", 2), p, 180))
    for t in (1, 2, 4):
        p, r = at(10, f"TrainPos{t}")
        extras.append(fig(f"Trainee{t}", posed(["staff_13", "staff_06", "staff_22"][t % 3], 2), p, 0))
    # walkers in the lobby and corridors
    walkers = [((-13, 0, -80.5), 180, "patient_05"), ((-15.5, 0, -82.0), 150, "patient_07"), ((-11.5, 0, -79.0), 200, "patient_02"),
               ((-13.2, 0, -95.0), 0, "patient_06"), ((-20.0, 0, -88.2), 90, "patient_08"), ((-6.0, 0, -101.5), 270, "staff_22"),
               ((-25.0, 0, -101.2), 90, "patient_04"), ((-7.5, 0, -80.5), 220, "investor")]
    for n, (p, yaw, f) in enumerate(walkers):
        extras.append(fig(f"Walker{n}", posed(f, 1, 1), list(p), yaw))
    # waiting on lobby benches (the waiting points lie on the benches)
    for n, w in enumerate([0, 2, 5, 9]):
        x, z = layout.WAIT[w]
        extras.append(fig(f"Waiting{n}", posed(pats[(n + 3) % 8], 2), [x, 0, z], 0))
    # coins and effects
    for bid, n in ((3, 3), (1, 2), (4, 1), (5, 4)):
        p, _ = at(bid, "MoneyPos1")
        for j in range(n):
            extras.append(node(f"Coins{bid}_{j}", [p[0] + 0.45 * j, 0.01, p[2] - 0.25 * (j % 2)], [0, 30 * j, 0],
                               prefab="Item/Coin3D"))
    p, _ = at(13, "MoneyPos1")
    extras.append(node("BigCoins13", [p[0], 0.01, p[2]], prefab="Item/CoinCrit"))
    extras.append(node("FXCure", [-13.2, 0, -95.0], prefab="FX/D3/fx_disease_zhiyu"))
    fxs = ["fx_disease_fare", "fx_disease_mengyouzheng", "fx_disease_pijiu", "fx_disease_huanxiangzheng"]
    for n, name in enumerate(["Queue3QueuePos1", "Queue1QueuePos2", "Walker1", "Walker7"]):
        tgt = next(e for e in extras if e.get("name") == name)
        pp = tgt["position"]
        extras.append(node(f"FX{n}", [pp[0], 1.95, pp[2]], prefab="FX/D3/" + fxs[n]))
    pos = layout.SLOTS[12]
    extras.append(node("FXBuild", [pos[0], 0, pos[2]], prefab="FX/D3/fx_jianzao_chuizi"))
    roots.append(node("Departments", children=builds))
    roots.append(node("Life", children=extras))
    write_json(os.path.join(ASSETS, "Scenes", "HospitalPreview.json"), {"name": "HospitalPreview", "roots": roots})
