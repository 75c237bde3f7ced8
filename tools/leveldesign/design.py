#!/usr/bin/env python3
"""The designs of the game's 110 levels, written out as level text (tools/levelc/README.md).

    design.py OUT_DIR [--budget N] [--levelc PATH]
                                       write level_1.txt .. level_110.txt into OUT_DIR; with
                                       --levelc, in the canonical form levelc --decompile prints
                                       (as the content test expects), comments kept on top

Each level is a layout (board, obstacles, goals, colours) chosen here, plus a move budget and
three star scores that come from bot play (tune.py writes them into tuning.json next to this
file). `--budget N` ignores tuning.json and gives every level N moves and placeholder stars:
that is the calibration build tune.py plays to see how many moves the bot needs.

The feature order is deliberate: plain boards, specials, walls, voids and flows, ice, boxes,
blocks, board boxes, rocks, masks, gold floors, colour-changing balls, crowns, treasures and
exits, infection, shells, add-moves pieces, conveyors, links and several boards. Each one first
appears on the level named in INTRODUCED, which has a tutorial step in content/tables/02_teach.tbl.
Later levels mix what the player has met, drawn from a generator seeded by the level number, so
the output is the same on every run.
"""
import json
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Feature -> the level that teaches it (and its tutorial text in the teach table).
INTRODUCED = {
    "plain": 1, "lines": 3, "bomb": 5, "hammer": 6, "five": 7, "walls": 10, "voids": 12, "flows": 14,
    "ice": 16, "boxes": 19, "blocks": 22, "boardboxes": 25, "rocks": 28, "masks": 31,
    "gold": 34, "balls": 37, "crowns": 40, "treasure": 43, "infection": 46, "shells": 49,
    "addmoves": 52, "conveyors": 55, "links": 58, "boards": 61,
}
# Features a mixed level may draw from (the teaching ones of special pieces are goals instead).
MIXABLE = ["walls", "voids", "flows", "ice", "boxes", "blocks", "boardboxes", "rocks", "masks",
           "gold", "balls", "crowns", "treasure", "infection", "shells", "addmoves", "conveyors",
           "links", "boards"]
HARD = {9, 17, 26, 35, 44, 53, 62, 71, 80, 89, 98, 107}  # content/tables/09_hardlevel.tbl


class Cell:
    __slots__ = ("void", "piece", "bottom", "top", "flow")

    def __init__(self):
        self.void, self.piece, self.bottom, self.top, self.flow = False, 0, 0, 0, ""

    def token(self):
        if self.void:
            return "."
        parts = [str(self.piece)]
        if self.bottom or self.top:
            parts.append(str(self.bottom))
        if self.top:
            parts.append(str(self.top))
        return "/".join(parts) + self.flow


class Board:
    def __init__(self, slot=0, ident=0):
        self.slot, self.ident = slot, ident
        self.cells = [[Cell() for _ in range(9)] for _ in range(9)]  # [row][col], row 0 bottom
        self.entrances = [(c, 8) for c in range(9)]
        self.exits = []

    def at(self, r, c):
        return self.cells[r][c]

    def real(self, r, c):
        return 0 <= r < 9 and 0 <= c < 9 and not self.cells[r][c].void

    def plain_cells(self, rows=range(9), cols=range(9)):
        return [(r, c) for r in rows for c in cols
                if self.real(r, c) and not self.cells[r][c].piece and not self.cells[r][c].bottom
                and not self.cells[r][c].top and (c, r) not in self.entrances]

    def text(self):
        lines = [f"board {self.slot} id {self.ident}"]
        for r in range(8, -1, -1):
            lines.append(" ".join(self.cells[r][c].token() for c in range(9)))
        if self.entrances:
            lines.append("entrance " + " ".join(f"{c} {r}" for c, r in self.entrances))
        if self.exits:
            lines.append("exit " + " ".join(f"{c} {r}" for c, r in self.exits))
        return lines


class Level:
    def __init__(self, number):
        self.number = number
        self.boards = [Board()]
        self.goals = []           # (file id, count)
        self.colors = 5
        self.dropball = 0
        self.links = []
        self.notes = []
        self.moves_scale = 1.0    # add-moves levels start with fewer moves

    @property
    def b(self):
        return self.boards[0]

    def goal(self, ident, count):
        if count <= 0:
            return
        for i, (g, n) in enumerate(self.goals):
            if g == ident:
                # Obstacle counts add up; a colour asked twice keeps the larger count.
                self.goals[i] = (g, max(n, count) if 1 <= g <= 6 else n + count)
                return
        self.goals.append((ident, count))


# --- features: each lays something out on the level and may add a goal -------------------------

def symmetric(cells):
    """Mirror a list of (row, col) across the middle column, without repeats."""
    out = []
    for r, c in cells:
        for p in ((r, c), (r, 8 - c)):
            if p not in out:
                out.append(p)
    return out


def f_walls(lv, rng, strength):
    row = rng.choice([3, 4, 5])
    cols = range(1, 8) if strength > 1 else range(2, 7)
    for c in cols:
        lv.b.at(row, c).top = 201           # a wall on the upper side: pieces fall around it
    if strength > 1:
        for r in range(0, row):
            lv.b.at(r, 4).top = 200         # a wall on the left side, down the lower half
    lv.notes.append("walls across the middle")


def f_voids(lv, rng, strength):
    shape = rng.choice(["corners", "hole", "diamond", "pillars"])
    b = lv.b
    if shape == "corners":
        for r, c in symmetric([(0, 0), (0, 1), (1, 0), (8, 0), (7, 0), (8, 1)]):
            b.at(r, c).void = True
    elif shape == "hole":
        for r in (3, 4, 5):
            for c in (3, 4, 5):
                if (r, c) != (3, 3) and (r, c) != (3, 5) and (r, c) != (5, 3) and (r, c) != (5, 5):
                    b.at(r, c).void = True
    elif shape == "diamond":
        for r in range(9):
            d = abs(4 - r)
            for c in range(9):
                if abs(4 - c) + d > 6:
                    b.at(r, c).void = True
    else:
        for r in range(1, 4):
            b.at(r, 2).void = True
            b.at(r, 6).void = True
    b.entrances = [(c, r) for c, r in b.entrances if b.real(r, c)]
    # A void top cell takes its column's entrance one row lower.
    for c in range(9):
        if not any(ec == c for ec, _ in b.entrances):
            for r in range(8, -1, -1):
                if b.real(r, c):
                    if r >= 6:
                        b.entrances.append((c, r))
                    break
    b.entrances.sort()
    lv.notes.append(f"void shape: {shape}")


def f_flows(lv, rng, strength):
    direction = rng.choice(["<", ">", "^"])
    b = lv.b
    for r in range(9):
        for c in range(9):
            b.at(r, c).flow = direction
    if direction == "<":
        b.entrances = [(8, r) for r in range(9)]
    elif direction == ">":
        b.entrances = [(0, r) for r in range(9)]
    else:
        b.entrances = [(c, 0) for c in range(9)]
    b.entrances = [(c, r) for c, r in b.entrances if b.real(r, c)]
    lv.notes.append({"<": "pieces flow left", ">": "pieces flow right", "^": "pieces flow up"}[direction])


def f_ice(lv, rng, strength):
    b = lv.b
    n = 0
    rows = [0, 1] if strength == 1 else [0, 1, 2]
    for r in rows:
        for c in range(9):
            if b.real(r, c) and not b.at(r, c).bottom and (c, r) not in b.entrances:
                if strength > 1 or c in (0, 1, 2, 6, 7, 8):
                    b.at(r, c).bottom = 40
                    n += 1
    lv.goal(40, n)
    lv.notes.append("ice on the lower rows")


def f_boxes(lv, rng, strength):
    b = lv.b
    row = rng.choice([2, 3, 4])
    for c in range(1, 8):
        if b.real(row, c) and not b.at(row, c).top:
            b.at(row, c).top = 110 + min(3, (c + strength) % (strength + 1))
    lv.goal(rng.randint(1, lv.colors), 18 + 4 * strength)
    lv.notes.append("a row of boxes")


def f_blocks(lv, rng, strength):
    b = lv.b
    row = rng.choice([3, 4, 5])
    for c in range(9):
        if b.real(row, c) and not b.at(row, c).piece and c % 2 == 0:
            b.at(row, c).piece = 10 + min(3, strength)
    lv.goal(rng.randint(1, lv.colors), 18 + 4 * strength)
    lv.notes.append("blocks across a row")


def f_boardboxes(lv, rng, strength):
    b = lv.b
    n = 0
    cols = [0, 1, 2, 6, 7, 8] if strength == 1 else list(range(9))
    for r in (0, 1):
        for c in cols:
            if b.real(r, c) and not b.at(r, c).bottom:
                b.at(r, c).bottom = 20 + min(2, strength - 1 + (r == 0))
                n += 1
    lv.goal(20, n)
    lv.notes.append("board boxes on the floor")


def f_rocks(lv, rng, strength):
    b = lv.b
    spots = [(5, 1), (5, 2), (2, 6), (2, 7), (4, 4)][: 2 + strength]
    n = 0
    for r, c in spots:
        if b.real(r, c) and not b.at(r, c).piece and not b.at(r, c).top:
            b.at(r, c).piece = 90
            n += 1
    lv.goal(90, n)
    lv.notes.append("rocks that grow")


def f_masks(lv, rng, strength):
    b = lv.b
    for r in (1, 2):
        for c in range(2, 7 if strength == 1 else 8):
            if b.real(r, c) and not b.at(r, c).top and not b.at(r, c).piece:
                b.at(r, c).top = 120
    lv.goal(rng.randint(1, lv.colors), 18 + 4 * strength)
    lv.notes.append("masked pieces")


def f_gold(lv, rng, strength):
    b = lv.b
    cols = [3, 4, 5] if strength == 1 else [0, 4, 8]
    laid = 0
    for r in (0, 1, 2):
        for c in cols:
            if not laid and b.real(r, c) and not b.at(r, c).bottom and not b.at(r, c).piece:
                b.at(r, c).bottom = 130
        laid = laid or any(b.at(r, c).bottom == 130 for c in cols)
    if laid:
        lv.goal(130, 8 + 4 * strength)
    lv.notes.append("a golden floor to spread")


def f_balls(lv, rng, strength):
    b = lv.b
    row = rng.choice([4, 5])
    for c in range(0, 9, 2):
        if b.real(row, c) and not b.at(row, c).piece and not b.at(row, c).top:
            b.at(row, c).piece = 190 + (c // 2) % lv.colors
    lv.dropball = 5 + 5 * strength
    lv.goal(rng.randint(1, lv.colors), 18 + 4 * strength)
    lv.notes.append("colour-changing balls")


def f_crowns(lv, rng, strength):
    b = lv.b
    n = 0
    for c in (1, 4, 7)[: 1 + strength]:
        r = 1
        if b.real(r, c) and not b.at(r, c).piece and not b.at(r, c).top and not b.at(r, c).bottom:
            b.at(r, c).piece = 100
            b.at(r, c).top = 110 + min(2, strength)
            n += 1
    if n:
        lv.goal(100, n)
    lv.notes.append("crowns under boxes")


def f_treasure(lv, rng, strength):
    b = lv.b
    flow = b.at(0, 0).flow
    if flow not in ("", "!4"):   # treasures fall to the bottom row; skip on a sideways board
        return f_boxes(lv, rng, strength)
    # Only columns the treasure can fall straight down: no void, wall or block below it.
    clear = [c for c in (1, 4, 7, 2, 6) if all(b.real(r, c) and not b.at(r, c).top and not b.at(r, c).piece
                                               for r in range(0, 8))]
    n = 0
    for c in clear[: 1 + strength]:
        b.at(7, c).piece = 30
        n += 1
    b.exits = [(c, 0) for c in range(9) if b.real(0, c)]
    if n:
        lv.goal(30, n)
    lv.notes.append("treasures to bring down to the exits")


def f_infection(lv, rng, strength):
    b = lv.b
    spots = [(r, c) for r in range(3) for c in (0, 8, 1, 7)
             if b.real(r, c) and not b.at(r, c).bottom and not b.at(r, c).top and not b.at(r, c).piece]
    for r, c in spots[:1]:
        b.at(r, c).piece = 280
    lv.goal(rng.randint(1, lv.colors), 18 + 4 * strength)
    lv.notes.append("an infection source")


def f_shells(lv, rng, strength):
    b = lv.b
    n = 0
    for c in (1, 3, 5, 7)[: 2 + strength]:
        if b.real(6, c) and not b.at(6, c).piece and not b.at(6, c).top:
            b.at(6, c).piece = 410
            n += 1
    lv.goal(410, n)
    lv.notes.append("shells that fall")


def f_addmoves(lv, rng, strength):
    b = lv.b
    for c in (1, 4, 7):
        if b.real(3, c) and not b.at(3, c).piece and not b.at(3, c).top:
            b.at(3, c).piece = 92
    lv.moves_scale = 0.7
    if not lv.goals:
        lv.goal(rng.randint(1, lv.colors), 22 + 4 * strength)
    lv.notes.append("add-moves pieces")


def f_conveyors(lv, rng, strength):
    # A closed clockwise belt round the rows 1-7, columns 1-7 (what level designers call a ring).
    b = lv.b
    for r in range(1, 8):
        for c in range(1, 8):
            if not b.real(r, c):
                return f_blocks(lv, rng, strength)
    ring = {}
    for c in range(1, 8):
        ring[(7, c)] = 291          # top edge runs right
        ring[(1, c)] = 295          # bottom edge runs left
    for r in range(1, 8):
        ring[(r, 7)] = 293          # right edge runs down
        ring[(r, 1)] = 297          # left edge runs up
    ring[(7, 1)] = 290              # corner: from the left edge onto the top, turning right
    ring[(7, 7)] = 292              # top-right corner turns down
    ring[(1, 7)] = 294              # bottom-right corner turns left
    ring[(1, 1)] = 296              # bottom-left corner turns up
    ring[(7, 4)] = 2907             # where the wave starts
    for (r, c), kind in ring.items():
        cell = b.at(r, c)
        cell.bottom = kind
        if cell.piece in (280,):
            cell.piece = 0
    lv.goal(rng.randint(1, lv.colors), 20 + 4 * strength)
    lv.notes.append("a belt round the board")


def f_links(lv, rng, strength):
    # The board split by a void row; each column's pieces cross the gap through a link.
    b = lv.b
    if b.at(4, 0).flow or any(b.at(4, c).bottom or b.at(4, c).top or b.at(4, c).piece for c in range(9)):
        return f_blocks(lv, rng, strength)
    gap = 4
    for c in range(9):
        b.at(gap, c).void = True
    for c in range(9):
        if b.real(gap + 1, c) and b.real(gap - 1, c):
            lv.links.append((0, c, gap + 1, 0, c, gap - 1))
    if not lv.goals:
        lv.goal(rng.randint(1, lv.colors), 20 + 4 * strength)
    lv.notes.append("a gap crossed by links")


def f_boards(lv, rng, strength):
    # Two boards: board 0 hands its pieces to board 1 through links under its middle columns.
    second = Board(slot=1, ident=1)
    second.entrances = [(c, 8) for c in (0, 1, 2, 6, 7, 8)]
    for c in (3, 4, 5):
        lv.links.append((0, c, 0, 1, c, 8))
    if strength > 1:
        for c in range(9):
            second.at(0, c).bottom = 40
        lv.goal(40, 9)
    lv.boards.append(second)
    if not lv.goals:
        lv.goal(rng.randint(1, lv.colors), 24 + 4 * strength)
    lv.notes.append("two boards joined by links")


FEATURES = {name[2:]: fn for name, fn in globals().items() if name.startswith("f_")}

# Features that reshape the board go first, so that what is laid on it sees the final shape.
ORDER = ["boards", "voids", "flows", "links", "conveyors", "walls", "ice", "boardboxes", "gold",
         "blocks", "rocks", "boxes", "masks", "balls", "crowns", "treasure", "infection", "shells",
         "addmoves"]
# Pairs that do not make sense together on one board.
CLASH = {("flows", "treasure"), ("flows", "conveyors"), ("flows", "links"), ("voids", "conveyors"),
         ("voids", "links"), ("links", "conveyors"), ("flows", "boards"), ("links", "boards"),
         # Infected pieces are not coloured: floors under them would never break.
         ("infection", "boardboxes"), ("infection", "ice"), ("infection", "gold"),
         ("conveyors", "shells"), ("conveyors", "treasure")}


def teaching(n):
    for name, level in INTRODUCED.items():
        if level == n:
            return name
    return None


def design(n, variant=0):
    # A variant re-rolls the mix of a level whose first draw the bot could not win.
    rng = random.Random(1000 + n + 7919 * variant)
    lv = Level(n)
    lv.colors = 4 if n <= 6 else (5 if n <= 60 or rng.random() < 0.6 else 6)
    taught = teaching(n)
    met = [f for f in MIXABLE if INTRODUCED[f] <= n]
    strength = 1 if n < 50 else (2 if n < 85 else 3)
    chosen = []
    if taught and taught in FEATURES:
        chosen = [taught]
    elif n < INTRODUCED["walls"]:
        chosen = []
    else:
        # A few levels after a feature is taught it comes back alone or with one old friend;
        # later levels mix up to three.
        fresh = [f for f in met if 0 < n - INTRODUCED[f] <= 2]
        pool = [f for f in met if f not in fresh]
        k = 1 if n < 30 else (2 if n < 70 else 3)
        if n in HARD:
            k += 1
        chosen = fresh[:1]
        k = min(k, 3)
        while len(chosen) < k and pool:
            f = rng.choice(pool)
            pool.remove(f)
            if all((a, f) not in CLASH and (f, a) not in CLASH for a in chosen):
                chosen.append(f)
    for f in sorted(chosen, key=ORDER.index):
        FEATURES[f](lv, rng, 1 if taught else strength)
    # Goals of plain and special-piece levels.
    if taught in ("lines",):
        lv.goal(50, 2)
        lv.goal(51, 2)
    elif taught == "bomb":
        lv.goal(52, 3)
    elif taught == "five":
        lv.goal(53, 1)
    elif n < INTRODUCED["walls"]:
        kind = rng.choice(["score", "colour", "colour2", "specials"]) if n > 1 else "score"
        if kind == "score":
            lv.goal(10, 1500 + 250 * n)
        elif kind == "colour":
            lv.goal(rng.randint(1, lv.colors), 20 + 2 * n)
        elif kind == "colour2":
            a, b = rng.sample(range(1, lv.colors + 1), 2)
            lv.goal(a, 12 + n)
            lv.goal(b, 12 + n)
        else:
            lv.goal(rng.choice([50, 51, 52]), 2 + n // 4)
            lv.goal(rng.randint(1, lv.colors), 15)
    if not lv.goals:
        lv.goal(rng.randint(1, lv.colors), 20 + (n // 10) * 2)
    elif n >= 70 and rng.random() < 0.3 and not any(g in (1, 2, 3, 4, 5, 6) for g, _ in lv.goals):
        lv.goal(rng.randint(1, lv.colors), 15 + n // 10)
    lv.chosen = chosen
    lv.taught = taught
    return lv


SCALABLE = {1, 2, 3, 4, 5, 6, 10, 50, 51, 52, 53}


def scaled(lv, scale, extra):
    """The goals with the tuner's length knob: counts of colours, score and specials scale (what
    the board holds does not); `extra` adds a colour goal to a level whose obstacles alone are
    over too soon."""
    goals = [(g, max(1, int(round(c * scale))) if g in SCALABLE else c) for g, c in lv.goals]
    if extra and not any(1 <= g <= 6 for g, _ in goals):
        colour = 1 + lv.number % lv.colors
        goals.append((colour, max(1, int(round(extra * scale)))))
    lv.goals = goals


def render(lv, moves, stars):
    head = [f"# Level {lv.number}."]
    if lv.taught:
        head.append(f"# Teaches: {lv.taught} (a tutorial step in 02_teach).")
    elif lv.chosen:
        head.append("# Mixes: " + ", ".join(lv.chosen) + ".")
    if lv.number in HARD:
        head.append("# A hard level (09_hardlevel).")
    head.append("# Generated by tools/leveldesign/design.py; moves and stars from tune.py.")
    out = head + ["header 0 0 0", f"moves {moves}", "stars " + " ".join(str(s) for s in stars)]
    for g, c in lv.goals:
        out.append(f"goal {g} {c}")
    weight = 20 if lv.colors >= 5 else 25
    out.append("colors " + " ".join(f"{c}:{weight}" for c in range(1, lv.colors + 1)))
    out.append(f"dropball {lv.dropball}")
    for board in lv.boards:
        out.append("")
        out.extend(board.text())
    if lv.links:
        out.append("")
        for link in lv.links:
            out.append("link " + " ".join(str(x) for x in link))
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 1
    out_dir = argv[1]
    budget = None
    levelc = argv[argv.index("--levelc") + 1] if "--levelc" in argv else None
    if "--budget" in argv:
        budget = int(argv[argv.index("--budget") + 1])
    tuning = {}
    path = os.path.join(HERE, "tuning.json")
    if budget is None and os.path.exists(path):
        with open(path) as f:
            tuning = json.load(f)
    os.makedirs(out_dir, exist_ok=True)
    if budget is not None and os.path.exists(path):
        with open(path) as f:
            tuning = json.load(f)   # the layout knobs still count in a calibration build
    for n in range(1, 111):
        t = tuning.get(str(n), {})
        lv = design(n, t.get("variant", 0))
        scaled(lv, t.get("scale", 1.0), t.get("extra", 0))
        if budget is not None or "moves" not in t:
            moves = int(round((budget or 40) * lv.moves_scale))
            stars = [100, 200, 300]
        else:
            moves, stars = t["moves"], t["stars"]
        text = render(lv, moves, stars)
        if levelc:
            text = canonical(levelc, text)
        with open(os.path.join(out_dir, f"level_{n}.txt"), "w") as f:
            f.write(text)
    return 0


def canonical(levelc, text):
    comments = [line for line in text.splitlines() if line.startswith("#")]
    with tempfile.TemporaryDirectory() as tmp:
        src, binary = os.path.join(tmp, "level.txt"), os.path.join(tmp, "level.bin")
        with open(src, "w") as f:
            f.write(text)
        subprocess.run([levelc, src, binary], check=True)
        body = subprocess.run([levelc, "--decompile", binary], check=True, capture_output=True, text=True).stdout
    return "\n".join(comments) + "\n" + body


if __name__ == "__main__":
    sys.exit(main(sys.argv))
