#!/usr/bin/env python3
"""The tuning rules, checked on a lab report (lanternfall-sim lab --json).

    labcheck.py LAB.json... [--tables DIR] [--sample]

The reference bot is the `greedy` persona. For every level of the report:

  winnable    the reference bot won at least one game
  pass-rate   its pass rate is between 5 % and 98 %
  attempts    its attempts per win are at most twice the median of the level's chapter (the chapter
              table 19_mapchapter), unless the level is hard (09_hardlevel, the report's "hard")
  stars       at least one game reached three stars

and, when the report holds every level of the chapters before it, every chapter's star gate is
reached by a player who wins each earlier level with the bot's mean stars on its winning games,
and every debris level (25_debrislevel) is a level of the report that the bot wins.

Several reports (of different levels) are checked as one. A report of a few games cannot tell
97 % from 100 %: with --sample a rate rule is broken only when the whole 95 % confidence interval
of the rate (Wilson score) lies outside the band, the chapter medians are those of the levels in
the report, and a three-star game of any persona shows the mark is reachable. Without --sample (the full lab) the figures are
taken as they are. Prints one line per breach, naming the level and the rule, and exits 1 when
there is any; else prints a summary and exits 0.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_TABLES = os.path.join(HERE, "..", "..", "content", "tables")


def table_rows(path):
    rows = []
    with open(path) as f:
        for line in f:
            if line.startswith("row "):
                rows.append([c.strip() for c in line[4:].rstrip("\n").split("|")])
    return rows


def chapters(tables):
    """[(first level, last level, stars needed)] from the chapter table."""
    out, first = [], 1
    for row in table_rows(os.path.join(tables, "19_mapchapter.tbl")):
        count, need = int(row[3]), int(row[6])
        out.append((first, first + count - 1, need))
        first += count
    return out


def debris_levels(tables):
    return [int(r[0]) for r in table_rows(os.path.join(tables, "25_debrislevel.tbl"))]


def wilson(wins, games, z=1.96):
    if games == 0:
        return 0.0, 1.0
    p = wins / games
    d = 1 + z * z / games
    centre = (p + z * z / (2 * games)) / d
    half = z * math.sqrt(p * (1 - p) / games + z * z / (4 * games * games)) / d
    return max(0.0, centre - half), min(1.0, centre + half)


def median(values):
    v = sorted(values)
    if not v:
        return None
    m = len(v) // 2
    return v[m] if len(v) % 2 else (v[m - 1] + v[m]) / 2


def mean_stars_on_wins(p):
    s = p["stars"]
    won = s[1] + s[2] + s[3]
    return (s[1] + 2 * s[2] + 3 * s[3]) / won if won else 0.0


def check(report, tables, sample):
    breaches = []
    greedy = {}
    hard = {}
    three = {}
    for level in report["levels"]:
        n = level["level"]
        hard[n] = level.get("hard", False)
        three[n] = sum(p["stars"][3] for p in level["personas"])
        for p in level["personas"]:
            if p["name"] == "greedy":
                greedy[n] = p
    chapter_list = chapters(tables)

    def chapter_of(n):
        return next((i for i, (a, b, _) in enumerate(chapter_list) if a <= n <= b), None)

    for n, p in sorted(greedy.items()):
        games, wins = p["games"], p["wins"]
        rate = wins / games if games else 0.0
        lo, hi = wilson(wins, games) if sample else (rate, rate)
        if wins == 0:
            breaches.append(f"level {n}: [winnable] the reference bot won none of {games} games")
            continue
        if hi < 0.05:
            breaches.append(f"level {n}: [pass-rate] {rate:.1%} is below 5 %")
        if lo > 0.98:
            breaches.append(f"level {n}: [pass-rate] {rate:.1%} is above 98 %")
        if (three[n] if sample else p["stars"][3]) == 0:
            breaches.append(f"level {n}: [stars] no game reached the three-star mark")

    by_chapter = {}
    for n, p in greedy.items():
        if p["wins"]:
            by_chapter.setdefault(chapter_of(n), []).append(p["games"] / p["wins"])
    for n, p in sorted(greedy.items()):
        if not p["wins"] or hard[n]:
            continue
        m = median(by_chapter.get(chapter_of(n), []))
        apw = p["games"] / p["wins"]
        # In a sample, one more win is within the noise: the level is refused only without it.
        seen = p["games"] / (p["wins"] + 1) if sample else apw
        if m and seen > 2 * m:
            breaches.append(f"level {n}: [attempts] {apw:.2f} attempts per win, over twice its chapter's "
                            f"median {m:.2f}, and the level is not marked hard")

    # Star gates and debris levels, for the chapters the report covers from level 1 on.
    stars = 0.0
    covered = 0
    for i, (a, b, need) in enumerate(chapter_list):
        if any(n not in greedy for n in range(1, a)):
            break
        if stars + 1e-9 < need:
            breaches.append(f"chapter {i}: [star-gate] needs {need} stars; a player who wins every earlier "
                            f"level as the bot does holds {stars:.1f}")
        for n in range(a, b + 1):
            if n in greedy:
                stars += mean_stars_on_wins(greedy[n])
        covered = b if all(n in greedy for n in range(a, b + 1)) else covered
    for n in debris_levels(tables):
        if n <= covered and not (n in greedy and greedy[n]["wins"]):
            breaches.append(f"level {n}: [debris] a debris level the reference bot cannot win")
    return breaches, len(greedy), stars


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 1
    tables = argv[argv.index("--tables") + 1] if "--tables" in argv else DEFAULT_TABLES
    sample = "--sample" in argv
    files = [a for i, a in enumerate(argv[1:], 1) if not a.startswith("--") and argv[i - 1] != "--tables"]
    report = {"levels": []}
    for path in files:
        try:
            with open(path) as f:
                report["levels"] += json.load(f)["levels"]
        except (OSError, ValueError, KeyError, TypeError) as e:
            print(f"labcheck: cannot read {path}: {e}", file=sys.stderr)
            return 1
    breaches, levels, stars = check(report, tables, sample)
    for b in breaches:
        print(b)
    if breaches:
        print(f"labcheck: {len(breaches)} breach(es) of the tuning rules in {levels} level(s)")
        return 1
    print(f"labcheck: {levels} level(s) meet the tuning rules; a player winning them as the bot does "
          f"collects {stars:.1f} stars")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
