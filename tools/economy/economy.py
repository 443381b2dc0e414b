#!/usr/bin/env python3
"""Hospital Rounds economy table: plays a steady player through the design
tables in assets/Data and prints, per hospital level, what it costs and what
the hospital earns.

    python3 tools/economy/economy.py                 # table as Markdown
    python3 tools/economy/economy.py --log 1         # also every purchase of level 1
    python3 tools/economy/economy.py --fit 6.5 1.5   # needExp values for those level lengths
    python3 tools/economy/economy.py --tasks         # when the steady player finishes each task

The model (numbers at the top of this file, change them when the scene changes):
  * a patient arrives every SPAWN_INTERVAL seconds with a uniformly random
    researched disease, and walks its disease path until an area has no built
    department;
  * a department treats one patient at a time: cure time x the doctor's
    timeDown, plus WALK seconds to call the patient in, plus REST_PER_CURE
    seconds of the doctor's rest (one energy point per cure, one point back
    per 1-2 s); a ward serves one patient per bed for the cure time plus
    BED_TURNOVER; an area slower than its share of patients limits the whole
    hospital (queues fill up until spawning stops);
  * coins per step: disease time x timeGold x the default doctor's goldUp
    (wards: no staff factor); coins are picked up at once; tasks, shop,
    adverts, investors and propaganda are left out (they only speed things up);
  * the player researches every disease as soon as it is researchable and
    affordable, otherwise builds the cheapest buildable department, otherwise
    buys the equipment level with the most reputation per coin, waiting for
    the coins when short.
"""

import argparse
import json
import os
import sys

SPAWN_INTERVAL = 8.0   # seconds between patients (GlobalProfile.spawnPatientBaseTime)
WALK = 1.5             # seconds to call the next patient to the cure point
REST_PER_CURE = 1.5    # seconds of doctor rest per cure (1 s strolling, 2 s in the rest room)
BED_TURNOVER = 4.0     # seconds a bed stands empty between patients
START_COINS = 200
WARD_AREA = 900
MAX_SIM_SECONDS = 60 * 60 * 200

TABLES = ["diseases", "localization", "hospital", "build", "equipment", "staff", "client", "collect",
          "task", "specialPath", "area", "propaganda", "cardPool", "shopping", "guideEnter",
          "guideStep", "train", "redTree", "talk"]


def load(data_dir):
    data = {}
    for name in TABLES:
        with open(os.path.join(data_dir, name + ".json"), encoding="utf-8") as f:
            rows = json.load(f)
        key = "level" if name == "hospital" else ("name" if name == "redTree" else "id")
        data[name] = {r[key]: r for r in rows}
        data[name + "_order"] = [r[key] for r in rows]
    return data


def text(data, key, lang="EN"):
    if not key:
        return ""
    row = data["localization"].get(int(key.split("|")[0]))
    return row[lang] if row else key


class Player:
    def __init__(self, data, thresholds=None):
        self.d = data
        self.thr = thresholds  # level -> needExp; None: read the hospital table
        self.t = 0.0
        self.coins = float(START_COINS)
        self.rep = 0
        self.level = 1
        self.state = {b: 0 for b in data["build_order"]}   # 0 lock, 1 unlock, 2 built
        self.equips = {b: {} for b in data["build_order"]}  # type -> level
        self.staff = {b: [] for b in data["build_order"]}   # staff rows
        self.built_order = {}                              # area -> buildings in build order
        self.researched = []
        self.log = []
        self.spent = 0.0
        self.grant(1)

    # -- tables
    def need_exp(self, level):
        if self.thr is not None:
            return self.thr.get(level)
        row = self.d["hospital"].get(level)
        return row["needExp"] if row else None

    def equip_row(self, etype, level):
        return self.d["equipment"].get(etype * 1000 + level)

    def progress(self, b):
        total = self.d["build"][b]["reputationTotal"]
        s = 0
        for etype, lv in self.equips[b].items():
            s += sum(self.equip_row(etype, l)["reputation"] for l in range(1, lv + 1))
        return round(s / total, 2) if total else 0.0

    # -- state changes
    def mark_built(self, b):
        self.state[b] = 2
        area = self.d["build"][b]["area"]
        self.built_order.setdefault(area, []).append(b)

    def grant(self, level):
        row = self.d["hospital"][level]
        for b in row["unlockBuild"]:
            if self.state[b] == 0:
                self.state[b] = 1
        for b in row["defaultBuild"]:
            if self.state[b] == 2:
                continue
            self.mark_built(b)
            brow = self.d["build"][b]
            for etype in brow["defaultEquip"]:
                self.equips[b][etype] = 1
            self.staff[b] = list(brow["defaultStaff"])

    def add_rep(self, n):
        self.rep += n
        need = self.need_exp(self.level + 1)
        if need is not None and self.rep >= need:
            self.level += 1
            self.grant(self.level)
            return True
        return False

    # -- income
    def doctor(self, b):
        s = self.staff[b]
        return self.d["staff"][s[0]] if s else None

    def income(self):
        """Coins per second and patients per second with the current state."""
        if not self.researched:
            return 0.0, 0.0
        diseases = [self.d["diseases"][i] for i in self.researched]
        n = len(diseases)
        load = {}        # area -> list of cure seconds of the visits
        coins = 0.0
        for dz in diseases:
            for step, area in enumerate(dz["buildPath"]):
                blds = self.built_order.get(area)
                if not blds:
                    break
                t = dz["time"][step]
                load.setdefault(area, []).append(t)
                if area == WARD_AREA:
                    coins += t * self.d["build"][blds[0]]["timeGold"]
                else:
                    mult = [self.d["build"][b]["timeGold"] * (self.doctor(b)["goldUp"] if self.doctor(b) else 1)
                            for b in blds]
                    coins += t * sum(mult) / len(mult)
        rate = 1.0 / SPAWN_INTERVAL
        for area, times in load.items():
            share = len(times) / n
            mean_t = sum(times) / len(times)
            cap = 0.0
            for b in self.built_order[area]:
                if area == WARD_AREA:
                    beds = sum(1 for e in self.d["build"][b]["equipment"][:4] if e in self.equips[b])
                    cap += beds / (mean_t + BED_TURNOVER)
                else:
                    doc = self.doctor(b)
                    td = doc["timeDown"] if doc else 1.0
                    cap += 1.0 / (mean_t * td + WALK + REST_PER_CURE)
            rate = min(rate, cap / share)
        return rate * coins / n, rate

    def cured_diseases(self):
        """Researched diseases whose every step has a built department: only they end in a cure."""
        return [i for i in self.researched
                if all(self.built_order.get(a) for a in self.d["diseases"][i]["buildPath"])]

    # -- choices
    def options(self):
        research, build, equip = [], [], []
        for b in self.d["build_order"]:
            row = self.d["build"][b]
            if self.state[b] == 2:
                p = self.progress(b)
                for did, need in zip(row["unlockDisease"], row["unlockDiseaseLevel"]):
                    if did not in self.researched and p >= need:
                        research.append((self.d["diseases"][did]["unlockGold"], did))
                for etype in row["equipment"]:
                    lv = self.equips[b].get(etype, 0)
                    nxt = self.equip_row(etype, lv + 1)
                    first = self.equip_row(etype, 1)
                    if nxt and lv < first["maxLevel"]:
                        equip.append((nxt["reputation"] / max(nxt["needCoin"], 1), nxt["needCoin"], b, etype, lv + 1))
        for area in self.d["area_order"]:
            ids = self.d["area"][area]["buildID"]
            n = len(self.built_order.get(area, []))
            if n < len(ids) and self.state[ids[n]] == 1:
                build.append((self.d["build"][ids[n]]["buildGold"], ids[n]))
        return sorted(research), sorted(build), sorted(equip, key=lambda e: (-e[0], e[1]))

    def step(self):
        """Makes the next purchase; returns (kind, what, rep gained) or None when nothing is left."""
        research, build, equip = self.options()
        if research:
            cost, what = research[0]
            kind = "research"
        elif build:
            cost, what = build[0]
            kind = "build"
        elif equip:
            _, cost, b, etype, lv = equip[0]
            what = (b, etype, lv)
            kind = "equip"
        else:
            return None
        if self.coins < cost:
            inc, _ = self.income()
            if inc <= 0:
                return None
            self.t += (cost - self.coins) / inc
            self.coins = float(cost)
        self.coins -= cost
        self.spent += cost
        gained = 0
        if kind == "research":
            self.researched.append(what)
        elif kind == "build":
            self.mark_built(what)
            brow = self.d["build"][what]
            for etype in brow["defaultEquip"]:
                self.equips[what][etype] = 1
                gained += self.equip_row(etype, 1)["reputation"]
            self.staff[what] = list(brow["defaultStaff"])
        else:
            b, etype, lv = what
            self.equips[b][etype] = lv
            gained = self.equip_row(etype, lv)["reputation"]
        self.log.append((self.t, self.level, kind, what, cost, gained))
        return kind, what, gained


def play(data, thresholds=None, watch_level=None, watch_until=None, claim_tasks=False):
    """Runs the steady player to the last level (claim_tasks: taking each task's
    coins as soon as it is finished). Returns (levels, player) where
    levels[L] = dict(start, end, spent, income_start, income_end, rate, ...).
    With watch_level set, stops once that level has run past watch_until
    seconds and records its reputation-gaining purchases in levels["watched"]."""
    p = Player(data, thresholds)
    max_level = max(data["hospital"])
    levels = {"watched": []}
    def begin(level):
        inc, rate = p.income()
        levels[level] = dict(start=p.t, spent=0.0, income_start=inc, rate=rate, rep_start=p.rep)
    begin(1)
    spent_before = 0.0
    tasks = TaskWatch(data)
    levels["tasks"] = tasks.done
    while p.level < max_level and p.t < MAX_SIM_SECONDS:
        if watch_level == p.level and p.t > levels[p.level]["start"] + watch_until:
            break
        level_before = p.level
        t_before, (_, rate) = p.t, p.income()
        cured = p.cured_diseases()
        got = p.step()
        tasks.advance(p, p.t - t_before, rate, cured)
        if got is None:
            levels[p.level]["stuck"] = True
            break
        kind, what, gained = got
        if gained:
            if watch_level == p.level:
                levels["watched"].append((p.t - levels[p.level]["start"], p.rep + gained))
            p.add_rep(gained)
        tasks.check(p, claim_tasks)
        if p.level != level_before:
            lv = levels[level_before]
            lv["end"] = p.t
            lv["spent"] = p.spent - spent_before
            lv["income_end"] = p.income()[0]
            lv["built"] = sum(1 for st in p.state.values() if st == 2)
            lv["researched"] = len(p.researched)
            spent_before = p.spent
            begin(p.level)
    return levels, p


class TaskWatch:
    """When the steady player finishes each task of the task table. Cures are
    counted from the patient flow (patients of a disease whose path is not
    built go home uncured); staff are the departments' default staff, who
    never level up in this model, so staff tasks are left out."""

    def __init__(self, data):
        self.d = data
        self.cures = 0.0
        self.cures_of = {}
        self.done = {}  # task id -> (seconds, level, coins per second then)

    def advance(self, p, dt, rate, cured):
        if dt <= 0 or not p.researched:
            return
        share = rate * dt / len(p.researched)
        for did in cured:
            self.cures += share
            self.cures_of[did] = self.cures_of.get(did, 0.0) + share

    def count(self, p, row):
        kind, target, number = row["type"], row["targetID"], row["number"]
        if kind == 1:
            return 1 if p.state.get(target) == 2 else 0
        if kind == 2:
            if target == 4:
                return int(self.cures)
            if target == 5:
                return p.level
            if target == 6:
                return number if any(p.progress(b) >= 1.0 for b in p.built_order.get(number, [])) else 0
            return int(self.cures_of.get(target, 0.0))
        if kind == 3:
            return 1 if target in p.researched else 0
        if kind == 5:
            etype, level = target // 1000, target % 1000
            return sum(1 for b in p.equips if p.equips[b].get(etype, 0) >= level)
        return None

    def check(self, p, claim):
        for tid in self.d["task_order"]:
            row = self.d["task"][tid]
            if tid in self.done or row["bigType"] not in (2, 4):
                continue
            n = self.count(p, row)
            if n is not None and n >= row["number"]:
                self.done[tid] = (p.t, p.level, p.income()[0])
                if claim and row["rewardType"] == 1:
                    p.coins += row["rewardNum"]


def task_report(data, done):
    out = ["| Task | List | Goal | Reward | Done at (h:mm) | Level | Income then (coins/min) | Reward in minutes of income |",
           "|---|---|---|---|---|---|---|---|"]
    for tid in data["task_order"]:
        row = data["task"][tid]
        if row["bigType"] not in (2, 4):
            continue
        lst = "daily" if row["bigType"] == 4 else "achievement"
        reward = f"{row['rewardNum']} {'gems' if row['rewardType'] == 2 else 'coins'}"
        goal = text(data, row["task"])
        if row["type"] == 4:
            out.append(f"| {tid} | {lst} | {goal} | {reward} | not modelled | | | |")
            continue
        if tid not in done:
            out.append(f"| {tid} | {lst} | {goal} | {reward} | not reached | | | |")
            continue
        t, level, inc = done[tid]
        worth = f"{row['rewardNum'] / (inc * 60):.1f}" if row["rewardType"] == 1 and inc > 0 else ""
        out.append(f"| {tid} | {lst} | {goal} | {reward} | {fmt_h(t)} | {level} | {inc * 60:.0f} | {worth} |")
    return "\n".join(out)


def fit(data, first_minutes, growth):
    """needExp per level so that level L lasts about first_minutes * growth^(L-1):
    level by level, the purchase that ends the level is the one nearest to that length."""
    max_level = max(data["hospital"])
    thresholds = {}
    for level in range(1, max_level):
        want = first_minutes * 60 * growth ** (level - 1)
        levels, _ = play(data, thresholds, watch_level=level, watch_until=3 * want)
        watched = levels["watched"]
        if not watched:
            raise SystemExit(f"level {level}: the player can buy nothing that gives reputation")
        t, rep = min(watched, key=lambda w: abs(w[0] - want))
        thresholds[level + 1] = rep
    levels, _ = play(data, thresholds)
    return thresholds, levels


def table(data, levels):
    out = ["| Level | Name | Reaches next at (rep) | Level takes (min) | Total (h:mm) | Coins spent | "
           "Income at start (coins/min) | Income at end (coins/min) | Patients/min | Built / researched at end | "
           "New departments |",
           "|---|---|---|---|---|---|---|---|---|---|---|"]
    max_level = max(data["hospital"])
    for level in sorted(data["hospital"]):
        row = data["hospital"][level]
        nxt = data["hospital"].get(level + 1)
        lv = levels.get(level)
        new = ", ".join(text(data, data["build"][b]["name"]) for b in row["defaultBuild"] + row["unlockBuild"])
        if not lv:
            out.append(f"| {level} | {text(data, row['name'])} | - | not reached | | | | | | | {new} |")
            continue
        if level == max_level or "end" not in lv:
            end = "stuck" if lv.get("stuck") else "-"
            out.append(f"| {level} | {text(data, row['name'])} | - | {end} | {fmt_h(lv['start'])} | | "
                       f"{lv['income_start'] * 60:.0f} | | {lv['rate'] * 60:.1f} | | {new} |")
            continue
        minutes = (lv["end"] - lv["start"]) / 60
        out.append(f"| {level} | {text(data, row['name'])} | {nxt['needExp'] if nxt else '-'} | {minutes:.1f} | "
                   f"{fmt_h(lv['end'])} | {lv['spent']:.0f} | {lv['income_start'] * 60:.0f} | "
                   f"{lv['income_end'] * 60:.0f} | {lv['rate'] * 60:.1f} | {lv['built']} / {lv['researched']} | {new} |")
    return "\n".join(out)


def fmt_h(seconds):
    m = int(round(seconds / 60))
    return f"{m // 60}:{m % 60:02d}"


def purchase_log(data, p, level):
    out = [f"Purchases at level {level} (minute, what, coins, reputation):", ""]
    for t, lv, kind, what, cost, gained in p.log:
        if lv != level:
            continue
        if kind == "research":
            name = "research " + text(data, data["diseases"][what]["name"])
        elif kind == "build":
            name = "build " + text(data, data["build"][what]["name"])
        else:
            b, etype, l = what
            name = f"{text(data, data['equipment'][etype * 1000 + l]['name'])} level {l} ({text(data, data['build'][b]['name'])})"
        out.append(f"- {t / 60:5.1f}  {name}: {cost} coins, +{gained} rep")
    return "\n".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--data", default=os.path.join(here, "..", "..", "assets", "Data"))
    ap.add_argument("--log", type=int, action="append", default=[], help="print the purchases of this level")
    ap.add_argument("--tasks", action="store_true", help="print when each task is finished and what it pays")
    ap.add_argument("--fit", nargs=2, type=float, metavar=("FIRST_MINUTES", "GROWTH"),
                    help="print the needExp values that give these level lengths")
    args = ap.parse_args()
    data = load(args.data)
    if args.fit:
        thresholds, levels = fit(data, args.fit[0], args.fit[1])
        print("needExp per level (paste into hospital.json):")
        for level in sorted(data["hospital"]):
            print(f"  level {level}: {thresholds.get(level, 0)}")
        return 0
    levels, p = play(data)
    if args.tasks:
        print(task_report(data, levels["tasks"]))
        claimed, _ = play(data, claim_tasks=True)
        print()
        print("| Level | Reached without task coins (h:mm) | Reached claiming every task at once (h:mm) |")
        print("|---|---|---|")
        for level in sorted(data["hospital"])[1:]:
            a, b = levels.get(level), claimed.get(level)
            print(f"| {level} | {fmt_h(a['start']) if a else '-'} | {fmt_h(b['start']) if b else '-'} |")
        first_hour = sum(data["task"][t]["rewardNum"] for t, (sec, _, _) in levels["tasks"].items()
                         if sec <= 3600 and data["task"][t]["rewardType"] == 1)
        gems = sum(data["task"][t]["rewardNum"] for t, (sec, _, _) in levels["tasks"].items()
                   if sec <= 3600 and data["task"][t]["rewardType"] == 2)
        print()
        print(f"First hour: tasks pay {first_hour} coins and {gems} gems (staff tasks not counted).")
        return 0
    print(table(data, levels))
    for level in args.log:
        print()
        print(purchase_log(data, p, level))
    return 0


if __name__ == "__main__":
    sys.exit(main())
