#!/usr/bin/env python3
"""Move budgets and star marks from bot play, written into tuning.json for design.py.

    tune.py calibrate SIM RES OUT.json [--games G] [--jobs J] [--levels A..B]
        Plays the greedy bot G games (seeds 1..G, as the lab does) on every level of the resource
        root RES, which holds a calibration build (design.py --budget 60: more moves than any
        level needs), one game per process, and records each game: won, moves used, score.
    tune.py fit CAL.json
        From a calibration: the budget is the fewest moves with which the target share of those
        games is won (the bot plays the same game whatever its budget, so a game is won with M
        moves exactly when it was won using M or fewer); the stars are taken from the scores of
        the games won within it: one star for every win, two from the 30th percentile, three
        from the 75th, so that a player who wins gets about two stars.
    tune.py shape CAL.json
        Sets the layout knobs in tuning.json so that a level takes the bot about as many moves as
        its place in the game asks (length()): `scale` multiplies the colour, score and special
        goals, `extra` adds a colour goal to a level whose obstacles alone are over too soon,
        `variant` draws another mix for a level the bot could not win at all.
    tune.py adjust LAB.json
        Nudges the budgets in tuning.json after a lab run: a level whose greedy pass rate is
        outside its band gets a move more or less; a level without a three-star game gets its
        three-star mark lowered to what wins reach.

The target pass rate falls gently from chapter to chapter; hard levels (09_hardlevel) aim at
about 40 %. The rules the lab then checks are in labcheck.py.
"""
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import design  # noqa: E402

TUNING = os.path.join(HERE, "tuning.json")
CHAPTER_ENDS = [15, 30, 50, 70, 90, 110]
CHAPTER_TARGET = [0.90, 0.84, 0.80, 0.76, 0.72, 0.68]


def target(n):
    if n in design.HARD:
        return 0.42
    chapter = next(i for i, end in enumerate(CHAPTER_ENDS) if n <= end)
    t = CHAPTER_TARGET[chapter]
    if design.teaching(n):
        t = min(0.93, t + 0.05)
    return t


def length(n):
    """Moves the bot should need on a median win: short at the start, longer later."""
    base = 9 + 0.16 * n
    if design.teaching(n):
        base -= 2
    return base + (5 if n in design.HARD else 0)


def load_tuning():
    if os.path.exists(TUNING):
        with open(TUNING) as f:
            return json.load(f)
    return {}


def save_tuning(tuning):
    with open(TUNING, "w") as f:
        json.dump(tuning, f, indent=1, sort_keys=True)
        f.write("\n")


def shape(argv):
    with open(argv[2]) as f:
        cal = json.load(f)
    tuning = load_tuning()
    for key, games in cal.items():
        n = int(key)
        t = tuning.setdefault(key, {})
        games = [g for g in games if g]
        wins = sorted(g["moves"] for g in games if g["won"])
        lv = design.design(n, t.get("variant", 0))
        has_scalable = any(g in design.SCALABLE for g, _ in lv.goals) or t.get("extra")
        enough = 0.5 if n in design.HARD else 0.8
        if len(wins) < enough * len(games):
            if t.get("scale", 1.0) > 0.4 and has_scalable:
                t["scale"] = round(t.get("scale", 1.0) * 0.7, 3)
            else:
                t["variant"] = t.get("variant", 0) + 1
                t.pop("scale", None)
                t.pop("extra", None)
            continue
        m = wins[len(wins) // 2]
        want = length(n)
        if has_scalable:
            factor = want / max(m, 1)
            if len(wins) < 0.9 * len(games):
                factor = min(factor, 0.85)
            t["scale"] = round(min(6.0, max(0.2, t.get("scale", 1.0) * factor)), 3)
        elif m < 0.7 * want:
            t["extra"] = 12
            t["scale"] = 1.0
    save_tuning(tuning)
    return 0


def arg(argv, name, default):
    return argv[argv.index(name) + 1] if name in argv else default


def levels_arg(argv):
    a, b = arg(argv, "--levels", "1..110").split("..")
    return range(int(a), int(b) + 1)


def play(sim, res, level, seed):
    out = subprocess.run([sim, "bot", "--level", str(level), "--data", res, "--seed", str(seed),
                          "--games", "1", "--policy", "greedy", "--json"],
                         capture_output=True, text=True)
    if out.returncode != 0:
        return level, seed, None
    j = json.loads(out.stdout)
    return level, seed, {"won": j["wins"] > 0, "moves": j["meanMovesUsed"], "score": j["meanScore"]}


def calibrate(argv):
    sim, res, out = argv[2], argv[3], argv[4]
    games, jobs = int(arg(argv, "--games", "60")), int(arg(argv, "--jobs", "4"))
    work = [(n, s) for n in levels_arg(argv) for s in range(1, games + 1)]
    result = {}
    with ThreadPoolExecutor(jobs) as pool:
        for level, seed, game in pool.map(lambda p: play(sim, res, *p), work):
            result.setdefault(str(level), []).append(game)
    with open(out, "w") as f:
        json.dump(result, f)
    return 0


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, max(0, int(round(p * (len(values) - 1)))))]


def round_score(x):
    return max(10, int(x) // 10 * 10)


def fit(argv):
    with open(argv[2]) as f:
        cal = json.load(f)
    tuning = load_tuning()
    for key, games in sorted(cal.items(), key=lambda kv: int(kv[0])):
        n = int(key)
        games = [g for g in games if g]
        wins = sorted(g["moves"] for g in games if g["won"])
        if not wins:
            print(f"level {n}: no win in calibration: make it easier", file=sys.stderr)
            continue
        need = max(1, int(round(target(n) * len(games))))
        if len(wins) < need:
            print(f"level {n}: calibration wins {len(wins)}/{len(games)} below the target", file=sys.stderr)
            need = len(wins)
        budget = int(wins[need - 1])
        scores = [g["score"] for g in games if g["won"] and g["moves"] <= budget]
        s1 = round_score(min(scores) * 0.9)
        s2 = max(s1, round_score(percentile(scores, 0.30)))
        s3 = max(s2, round_score(percentile(scores, 0.75)))
        tuning.setdefault(key, {}).update({"moves": budget, "stars": [s1, s2, s3]})
    save_tuning(tuning)
    return 0


def adjust(argv):
    with open(argv[2]) as f:
        lab = json.load(f)
    tuning = load_tuning()
    for level in lab["levels"]:
        n = level["level"]
        greedy = next(p for p in level["personas"] if p["name"] == "greedy")
        t = tuning.get(str(n))
        if not t:
            continue
        rate, goal = greedy["passRate"], target(n)
        if rate < goal - 0.12 or greedy["wins"] == 0:
            t["moves"] += 2 if rate < goal - 0.25 else 1
        elif rate > min(0.97, goal + 0.10):
            # Broken add-moves pieces give moves back, so those budgets need bigger steps.
            step = 1 + int((rate - goal) / 0.08) + (2 if "addmoves" in design.design(n, t.get("variant", 0)).chosen else 0)
            t["moves"] = max(3, t["moves"] - step)
        if greedy["stars"][3] == 0 and greedy["wins"] > 0:
            t["stars"][2] = max(t["stars"][1], int(t["stars"][2] * 0.85) // 10 * 10)
    save_tuning(tuning)
    return 0


if __name__ == "__main__":
    commands = {"calibrate": calibrate, "shape": shape, "fit": fit, "adjust": adjust}
    if len(sys.argv) < 3 or sys.argv[1] not in commands:
        print(__doc__, file=sys.stderr)
        sys.exit(1)
    sys.exit(commands[sys.argv[1]](sys.argv))
