"""The people: doctors (white coats), nurses (pink and blue scrubs, caps),
patients in everyday clothes, an investor. Every figure has the parts the
animator turns ("body", "head", "armL", "armR", "legL", "legR"), the point
"FXPointTop" above the head, a blob shadow and a capsule collider on the
layer "Pawn". About 1.7 m tall; the face looks along +Z (the walking way)."""
from lib import node, render, sphere, box, cyl, capsule, mesh_part, group, point, blob, write_prefab, mix, shade
from mats import SKIN, HAIR, C

M = "Model/Mesh/"
HIP = 0.62
CHEEK = [0.98, 0.62, 0.6]


def _head(skin, hair, style, extras):
    kids = [
        sphere("eyeL", [-0.072, 0.215, 0.168], 0.027, C["black"], sz=0.016),
        sphere("eyeR", [0.072, 0.215, 0.168], 0.027, C["black"], sz=0.016),
        sphere("shineL", [-0.064, 0.225, 0.182], 0.008, [1, 1, 1]),
        sphere("shineR", [0.08, 0.225, 0.182], 0.008, [1, 1, 1]),
        sphere("cheekL", [-0.118, 0.155, 0.15], 0.034, mix(skin, CHEEK, 0.55), sy=0.022, sz=0.02),
        sphere("cheekR", [0.118, 0.155, 0.15], 0.034, mix(skin, CHEEK, 0.55), sy=0.022, sz=0.02),
        sphere("nose", [0, 0.172, 0.19], 0.022, shade(skin, 0.93)),
        box("mouth", [0, 0.118, 0.178], [0.06, 0.014, 0.02], [0.62, 0.25, 0.25]),
        sphere("earL", [-0.197, 0.19, 0.0], 0.04, shade(skin, 0.95)),
        sphere("earR", [0.197, 0.19, 0.0], 0.04, shade(skin, 0.95)),
    ]
    hc = HAIR.get(hair, hair) if isinstance(hair, str) else hair
    if style in ("short", "bun", "ponytail", "long", "bob", "side", "spiky", "curly", "slick"):
        kids.append(mesh_part("hair", M + "hair_cap", [0, 0.025, -0.012], hc, rot=[-12, 0, 0]))
        # fringe over the forehead
        if style in ("short", "bun", "ponytail", "side", "spiky"):
            kids.append(sphere("fringe", [0.03 if style == "side" else 0, 0.335, 0.125], 0.12, hc, sy=0.05,
                               sz=0.07))
    if style == "bun":
        kids.append(sphere("bun", [0, 0.4, -0.14], 0.09, hc))
    if style == "ponytail":
        kids.append(sphere("tie", [0, 0.3, -0.2], 0.04, C["red"]))
        kids.append(capsule("tail", [0, 0.18, -0.24], 0.06, 0.26, hc, rot=[20, 0, 0]))
    if style in ("long", "bob"):
        kids.append(mesh_part("hairBack", M + "hair_long", [0, 0.0, -0.01], hc,
                              scale=[1.0, 1.0 if style == "long" else 0.85, 1.0]))
        kids.append(sphere("fringe", [0, 0.34, 0.12], 0.13, hc, sy=0.05, sz=0.07))
        if style == "long":
            kids.append(box("lengthBack", [0, 0.02, -0.13], [0.36, 0.3, 0.12], hc))
    if style == "spiky":
        for k, (x, z) in enumerate([(-0.08, 0.02), (0.06, 0.05), (0, -0.07), (0.1, -0.05), (-0.1, -0.08)]):
            kids.append(mesh_part(f"spike{k}", M + "cone", [x, 0.37, z], hc, scale=[0.12, 0.13, 0.12],
                                  rot=[z * 200, 0, -x * 250]))
    if style == "curly":
        for k, (x, y, z) in enumerate([(-0.12, 0.33, 0.05), (0.12, 0.33, 0.05), (0, 0.4, 0.02), (-0.08, 0.38, -0.1),
                                       (0.09, 0.37, -0.11), (0, 0.3, -0.17), (-0.17, 0.24, -0.06),
                                       (0.17, 0.24, -0.06), (0.0, 0.37, 0.11)]):
            kids.append(sphere(f"curl{k}", [x, y, z], 0.085, hc))
    if style == "slick":
        kids.append(sphere("quiff", [0.02, 0.36, 0.1], 0.12, shade(hc, 1.1), sy=0.06, sz=0.08))
    if style == "bald":
        kids.append(sphere("sideL", [-0.18, 0.2, -0.05], 0.07, hc, sy=0.06))
        kids.append(sphere("sideR", [0.18, 0.2, -0.05], 0.07, hc, sy=0.06))
        kids.append(sphere("back", [0, 0.19, -0.16], 0.13, hc, sy=0.07, sz=0.06))
    kids += extras
    return node("head", [0, 0.575, 0], None, None, render(M + "head", skin), kids)


def glasses(color=None, dark=False):
    c = color or C["black"]
    lens = [0.15, 0.17, 0.2] if dark else None
    parts = [box("frameL", [-0.075, 0.215, 0.185], [0.085, 0.06, 0.012], lens or c),
             box("frameR", [0.075, 0.215, 0.185], [0.085, 0.06, 0.012], lens or c),
             box("bridge", [0, 0.222, 0.188], [0.05, 0.012, 0.01], c),
             box("templeL", [-0.19, 0.22, 0.09], [0.012, 0.012, 0.18], c),
             box("templeR", [0.19, 0.22, 0.09], [0.012, 0.012, 0.18], c)]
    if not dark:
        # see-through rims: white glints inside dark frames
        parts[0] = box("frameL", [-0.075, 0.215, 0.183], [0.085, 0.06, 0.01], c)
        parts[1] = box("frameR", [0.075, 0.215, 0.183], [0.085, 0.06, 0.01], c)
        parts += [box("lensL", [-0.075, 0.215, 0.19], [0.065, 0.042, 0.006], [0.85, 0.93, 1.0]),
                  box("lensR", [0.075, 0.215, 0.19], [0.065, 0.042, 0.006], [0.85, 0.93, 1.0])]
    return group("glasses", children=parts)


def nurse_cap(cross=None):
    cross = cross or C["red"]
    return group("cap", [0, 0.445, 0.0], [-18, 0, 0], [
        box("capBand", [0, 0, 0], [0.24, 0.07, 0.16], C["white"]),
        box("capTop", [0, 0.04, -0.01], [0.2, 0.03, 0.13], C["white"]),
        box("crossH", [0, 0.005, 0.082], [0.07, 0.022, 0.006], cross),
        box("crossV", [0, 0.005, 0.083], [0.022, 0.06, 0.006], cross)])


def _arm(name, x, sleeve, skin, cuff=None, hold=None):
    kids = [sphere("hand", [0, -0.47, 0], 0.063, skin)]
    if cuff:
        kids.append(cyl("cuff", [0, -0.42, 0], 0.066, 0.05, cuff))
    if hold:
        kids.append(hold)
    rz = -6 if x < 0 else 6
    return node(name, [x, 0.545, 0], [0, 0, rz], None, render(M + "arm", sleeve), kids)


def _leg(name, x, trouser, shoe, kid=False, bare_skin=None):
    mesh = M + ("leg_kid" if kid else "leg")
    length = 0.44 if kid else 0.6
    kids = [box("shoe", [0, -length + 0.04, 0.035], [0.14, 0.085, 0.25], shoe),
            box("sole", [0, -length + 0.006, 0.035], [0.145, 0.014, 0.255], shade(shoe, 0.7))]
    if bare_skin is not None:  # shorts or a skirt: skin below, cloth above
        kids.insert(0, node("shorts", [0, -0.1, 0], None, [1.12, 0.34, 1.12], render(M + "leg", trouser)))
        trouser = bare_skin
    hip = HIP if not kid else 0.46
    return node(name, [x, hip, 0], None, None, render(mesh, trouser), kids)


LOOKS = {}


def figure(name, look, out, anim=None):
    """look: dict(skin, hair, style, body, shirt, sleeve, trouser, shoe, extras=[...], body_extras=[...]).
    `anim` adds fields to the Animator (the preview's posed copies)."""
    LOOKS[name] = (look, out)
    skin = look["skin"]
    kid = look.get("kid", False)
    body_mesh = {"torso": "torso", "coat": "coat", "dress": "dress", "gown": "gown", "jacket": "jacket",
                 "kid": "torso_kid"}[look.get("body", "torso")]
    sleeve = look.get("sleeve", look["shirt"])
    arms = [_arm("armL", -0.235, sleeve, skin, look.get("cuff"), look.get("holdL")),
            _arm("armR", 0.235, sleeve, skin, look.get("cuff"), look.get("holdR"))]
    if kid:
        for a in arms:
            a["position"][1] = 0.46
            a["position"][0] *= 0.95
    head = _head(skin, look.get("hair", "brown"), look.get("style", "short"), look.get("extras", []))
    if kid:
        head["position"] = [0, 0.5, 0]
    neck = cyl("neck", [0, 0.54, 0], 0.07, 0.08, skin)
    body_kids = [neck] + look.get("body_extras", []) + arms + [head]
    body_y = HIP - 0.02 if not kid else 0.44
    body = node("body", [0, body_y, 0], None, None, render(M + body_mesh, look["shirt"]), body_kids)
    legs = [_leg("legL", -0.092, look["trouser"], look["shoe"], kid, look.get("bare")),
            _leg("legR", 0.092, look["trouser"], look["shoe"], kid, look.get("bare"))]
    top = 1.95 if not kid else 1.6
    height = 1.72 if not kid else 1.3
    comps = [
        dict({"type": "Animator", "sitDrop": 0.2 if not kid else 0.1, "lieOffset": [0, 0.66, 0]}, **(anim or {})),
        blob(0.36 if not kid else 0.3, 0.42),
        {"type": "CapsuleCollider", "center": [0, height / 2, 0], "radius": 0.3, "height": height, "direction": 1},
    ]
    root = node(name, None, None, look.get("scale"), comps, legs + [body, point("FXPointTop", [0, top, 0])],
                layer="Pawn")
    write_prefab(out, root)
    return root


# ------------------------------------------------------------ details

def coat_details(shirt, tie=None, steth=True, badge=None):
    parts = [
        box("shirtV", [0, 0.47, 0.152], [0.13, 0.16, 0.02], shirt),
        box("lapelL", [-0.06, 0.42, 0.163], [0.06, 0.24, 0.018], C["offwhite"]),
        box("lapelR", [0.06, 0.42, 0.163], [0.06, 0.24, 0.018], C["offwhite"]),
        box("pocketL", [-0.12, 0.02, 0.17], [0.1, 0.08, 0.015], C["offwhite"]),
        box("pocketR", [0.12, 0.02, 0.17], [0.1, 0.08, 0.015], C["offwhite"]),
        box("chestPocket", [0.11, 0.36, 0.152], [0.08, 0.06, 0.012], C["offwhite"]),
        box("pen", [0.09, 0.4, 0.158], [0.012, 0.06, 0.012], [0.2, 0.35, 0.8]),
        box("button1", [0, 0.28, 0.16], [0.02, 0.02, 0.01], C["metal"]),
        box("button2", [0, 0.16, 0.165], [0.02, 0.02, 0.01], C["metal"]),
    ]
    if tie:
        parts.append(box("tie", [0, 0.45, 0.165], [0.04, 0.14, 0.012], tie))
    if badge:
        parts.append(box("badge", [-0.12, 0.36, 0.155], [0.07, 0.045, 0.012], badge))
    if steth:
        parts += [
            mesh_part("stethoscope", M + "ring_thin", [0, 0.5, 0.04], [0.25, 0.27, 0.32], rot=[55, 0, 0],
                      scale=[0.36, 1.0, 0.34]),
            cyl("stethBell", [0.07, 0.31, 0.165], 0.03, 0.02, C["chrome"], rot=[90, 0, 0]),
        ]
    return parts


def scrub_details(color, pocket=True):
    d = shade(color, 0.85)
    parts = [box("vneck", [0, 0.52, 0.133], [0.1, 0.06, 0.02], d)]
    if pocket:
        parts += [box("pocket", [0.1, 0.34, 0.152], [0.1, 0.09, 0.014], d),
                  box("pen", [0.08, 0.39, 0.158], [0.012, 0.06, 0.012], C["white"]),
                  box("tag", [-0.1, 0.38, 0.152], [0.07, 0.04, 0.012], C["white"])]
    return parts


def write_all():
    made = []
    doc = [
        ("staff_01", dict(skin=SKIN[1], hair="brown", style="short", shirt_in=[0.55, 0.72, 0.95], tie=[0.2, 0.3, 0.6])),
        ("staff_02", dict(skin=SKIN[2], hair="black", style="long", shirt_in=[0.96, 0.62, 0.7])),
        ("staff_03", dict(skin=SKIN[3], hair="grey", style="bald", shirt_in=[0.7, 0.85, 0.75], tie=[0.55, 0.2, 0.2],
                          glasses=True, beard="grey")),
        ("staff_04", dict(skin=SKIN[0], hair="blonde", style="bun", shirt_in=[0.5, 0.8, 0.78], glasses=True)),
        ("staff_05", dict(skin=SKIN[4], hair="black", style="curly", shirt_in=[0.7, 0.58, 0.9], tie=[0.35, 0.2, 0.55])),
        ("staff_06", dict(skin=SKIN[0], hair="ginger", style="ponytail", shirt_in=[0.6, 0.82, 0.5])),
        ("staff_07", dict(skin=SKIN[1], hair="grey", style="side", shirt_in=[0.95, 0.95, 0.98], tie=[0.8, 0.2, 0.25],
                          mustache="grey")),
        ("staff_08", dict(skin=SKIN[3], hair="black", style="bob", shirt_in=[0.98, 0.85, 0.4], mirror=True)),
    ]
    for name, d in doc:
        extras = []
        if d.get("glasses"):
            extras.append(glasses())
        if d.get("beard"):
            extras.append(sphere("beard", [0, 0.08, 0.12], 0.13, HAIR[d["beard"]], sy=0.09, sz=0.08))
        if d.get("mustache"):
            extras.append(box("mustache", [0, 0.145, 0.185], [0.11, 0.025, 0.03], HAIR[d["mustache"]]))
        if d.get("mirror"):
            extras += [box("band", [0, 0.33, 0.0], [0.42, 0.035, 0.4], C["metalDark"]),
                       cyl("mirror", [0, 0.36, 0.2], 0.05, 0.012, C["chrome"], rot=[80, 0, 0])]
        figure(name, dict(skin=d["skin"], hair=d["hair"], style=d["style"], body="coat", shirt=C["coat"],
                          sleeve=C["coat"], trouser=[0.32, 0.36, 0.46], shoe=C["shoe"], extras=extras,
                          body_extras=coat_details(d["shirt_in"], d.get("tie"), badge=[0.3, 0.55, 0.85])),
               "Model/Staff/" + name)
        made.append("Model/Staff/" + name)
    nurses = [
        ("staff_11", C["scrubPink"], SKIN[0], "brown", "bun", None),
        ("staff_12", hexmix([0.98, 0.55, 0.65]), SKIN[2], "black", "ponytail", None),
        ("staff_13", hexmix([1.0, 0.68, 0.6]), SKIN[4], "black", "curly", None),
        ("staff_14", hexmix([0.85, 0.62, 0.9]), SKIN[1], "blonde", "bob", None),
        ("staff_21", C["scrubBlue"], SKIN[1], "chestnut", "bun", [0.25, 0.5, 0.85]),
        ("staff_22", C["scrubTeal"], SKIN[3], "black", "short", [0.2, 0.6, 0.55]),
        ("staff_23", hexmix([0.55, 0.72, 0.98]), SKIN[0], "ginger", "ponytail", [0.3, 0.45, 0.85]),
    ]
    for name, col, skin, hair, style, cross in nurses:
        figure(name, dict(skin=skin, hair=hair, style=style, body="torso", shirt=col, sleeve=col, trouser=col,
                          shoe=C["shoeWhite"], extras=[nurse_cap(cross)], body_extras=scrub_details(col)),
               "Model/Staff/" + name)
        made.append("Model/Staff/" + name)
    made += patients()
    return made


def hexmix(c):
    return c


def patients():
    out = []
    red = [0.88, 0.3, 0.3]
    # 1: red hoodie and jeans
    figure("patient_01", dict(skin=SKIN[1], hair="brown", style="spiky", shirt=red, trouser=C["denim"],
                              shoe=C["shoeWhite"],
                              body_extras=[sphere("hood", [0, 0.55, -0.12], 0.16, shade(red, 0.85), sy=0.09),
                                           box("pouch", [0, 0.12, 0.15], [0.22, 0.1, 0.03], shade(red, 0.85)),
                                           box("stringL", [-0.04, 0.45, 0.145], [0.012, 0.1, 0.01], C["white"]),
                                           box("stringR", [0.04, 0.45, 0.145], [0.012, 0.1, 0.01], C["white"])]),
           "Model/Client/patient_01")
    # 2: grandmother: lilac cardigan, grey bun, glasses, a cane
    lilac = [0.72, 0.6, 0.85]
    figure("patient_02", dict(skin=SKIN[0], hair="grey", style="bun", body="dress", shirt=lilac,
                              trouser=[0.85, 0.75, 0.7], shoe=[0.45, 0.3, 0.25], extras=[glasses([0.55, 0.35, 0.2])],
                              bare=SKIN[0],
                              holdR=group("cane", [0, -0.47, 0.05], None, [
                                  cyl("stick", [0, -0.5, 0], 0.018, 0.56, C["woodDark"]),
                                  box("handle", [0, 0.05, 0.04], [0.03, 0.03, 0.1], C["woodDark"])]),
                              body_extras=[box("buttons", [0, 0.3, 0.155], [0.02, 0.25, 0.01], C["white"]),
                                           box("collar", [0, 0.52, 0.12], [0.16, 0.04, 0.04], C["white"])]),
           "Model/Client/patient_02")
    # 3: office worker: shirt and tie
    figure("patient_03", dict(skin=SKIN[2], hair="black", style="side", shirt=[0.75, 0.86, 0.97],
                              trouser=[0.38, 0.4, 0.45], shoe=C["shoe"],
                              body_extras=[box("tie", [0, 0.4, 0.15], [0.045, 0.22, 0.012], [0.25, 0.35, 0.6]),
                                           box("collar", [0, 0.535, 0.1], [0.16, 0.035, 0.05], C["white"]),
                                           cyl("belt", [0, 0.01, 0.0], 0.2, 0.05, C["shoe"], rz=0.152)]),
           "Model/Client/patient_03")
    # 4: a child: yellow t-shirt, shorts, cap worn backwards
    figure("patient_04", dict(skin=SKIN[3], hair="black", style="short", body="kid", shirt=[1.0, 0.82, 0.3],
                              trouser=[0.3, 0.5, 0.8], shoe=[0.9, 0.3, 0.3], kid=True, bare=SKIN[3],
                              extras=[group("cap", [0, 0.33, -0.02], [-10, 180, 0], [
                                  mesh_part("crown", M + "dome", [0, 0, 0], [0.9, 0.3, 0.3], scale=[0.44, 0.22, 0.44]),
                                  box("peak", [0, 0.0, 0.24], [0.26, 0.02, 0.14], [0.9, 0.3, 0.3])])],
                              body_extras=[box("star", [0, 0.3, 0.16], [0.1, 0.1, 0.012], [1, 1, 1])]),
           "Model/Client/patient_04")
    # 5: the hospital gown patient with a head bandage (the look for forced diseases)
    gown = [0.7, 0.84, 0.95]
    figure("patient_05", dict(skin=SKIN[1], hair="chestnut", style="short", body="gown", shirt=gown,
                              trouser=gown, shoe=[0.95, 0.9, 0.8], bare=SKIN[1],
                              extras=[box("bandage", [0, 0.31, 0.0], [0.43, 0.07, 0.42], C["white"]),
                                      box("plaster", [0.09, 0.13, 0.186], [0.06, 0.025, 0.01], [0.95, 0.8, 0.65])],
                              body_extras=[sphere(f"dot{k}", [x, y, 0.17], 0.022, [0.45, 0.62, 0.85], sz=0.006)
                                           for k, (x, y) in enumerate([(-0.1, 0.3), (0.08, 0.15), (0.0, 0.4),
                                                                       (0.11, 0.42), (-0.07, 0.02), (0.1, -0.1)])]
                              + [box("tieback", [0, 0.35, -0.155], [0.06, 0.03, 0.02], C["white"])]),
           "Model/Client/patient_05")
    # 6: orange top, denim skirt, ginger ponytail
    figure("patient_06", dict(skin=SKIN[0], hair="ginger", style="ponytail", body="torso", shirt=[0.98, 0.6, 0.3],
                              trouser=C["denim"], shoe=[0.95, 0.5, 0.6], bare=SKIN[0],
                              body_extras=[mesh_part("skirt", M + "skirt", [0, 0.0, 0], C["denim"])]),
           "Model/Client/patient_06")
    # 7: builder: hard hat, hi-vis vest, beard
    figure("patient_07", dict(skin=SKIN[2], hair="brown", style="short", shirt=[0.55, 0.55, 0.6],
                              trouser=C["denim"], shoe=[0.55, 0.35, 0.2],
                              extras=[mesh_part("hardhat", M + "dome", [0, 0.34, -0.01], [1.0, 0.82, 0.2],
                                                scale=[0.46, 0.3, 0.46]),
                                      cyl("brim", [0, 0.335, 0.02], 0.25, 0.02, [1.0, 0.78, 0.15]),
                                      sphere("beard", [0, 0.07, 0.13], 0.1, HAIR["brown"], sy=0.07, sz=0.06)],
                              body_extras=[node("vest", [0, 0.0, 0], None, [1.04, 0.96, 1.06],
                                                render(M + "torso", [1.0, 0.55, 0.15])),
                                           box("stripe", [0, 0.25, 0.0], [0.43, 0.04, 0.33], [0.92, 0.95, 0.95])]),
           "Model/Client/patient_07")
    # 8: student: teal sweater, backpack, glasses, curly hair
    figure("patient_08", dict(skin=SKIN[4], hair="black", style="curly", shirt=[0.3, 0.7, 0.68],
                              trouser=[0.85, 0.78, 0.6], shoe=[0.3, 0.3, 0.35], extras=[glasses()],
                              body_extras=[box("backpack", [0, 0.3, -0.19], [0.3, 0.36, 0.14], [0.9, 0.45, 0.3]),
                                           box("strapL", [-0.1, 0.38, 0.0], [0.03, 0.3, 0.32], [0.75, 0.35, 0.25]),
                                           box("strapR", [0.1, 0.38, 0.0], [0.03, 0.3, 0.32], [0.75, 0.35, 0.25])]),
           "Model/Client/patient_08")
    # the investor: dark suit, red tie, sunglasses, briefcase, gold watch
    suit = [0.2, 0.24, 0.34]
    figure("investor", dict(skin=SKIN[1], hair="black", style="slick", body="jacket", shirt=suit,
                            trouser=suit, shoe=C["shoe"], extras=[glasses(dark=True)],
                            holdR=group("briefcase", [0, -0.56, 0.0], None, [
                                box("case", [0, -0.05, 0], [0.08, 0.26, 0.36], [0.5, 0.3, 0.16]),
                                box("handle", [0, 0.1, 0], [0.03, 0.04, 0.12], C["black"]),
                                box("lock", [0.042, 0.0, 0], [0.01, 0.04, 0.06], C["gold"])]),
                            holdL=cyl("watch", [0, -0.4, 0], 0.068, 0.035, C["gold"]),
                            body_extras=[box("shirtV", [0, 0.47, 0.158], [0.11, 0.16, 0.02], C["white"]),
                                         box("tie", [0, 0.42, 0.17], [0.045, 0.2, 0.012], [0.85, 0.2, 0.22]),
                                         box("lapelL", [-0.06, 0.4, 0.168], [0.06, 0.26, 0.018], shade(suit, 0.8)),
                                         box("lapelR", [0.06, 0.4, 0.168], [0.06, 0.26, 0.018], shade(suit, 0.8)),
                                         box("hanky", [-0.11, 0.36, 0.162], [0.06, 0.03, 0.012], [0.95, 0.8, 0.3])]),
           "Model/Client/investor")
    out += ["Model/Client/patient_0%d" % k for k in range(1, 9)] + ["Model/Client/investor"]
    return out
