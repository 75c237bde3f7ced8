#!/usr/bin/env python3
"""labcheck.py on made-up lab reports: each rule is broken by the report built to break it, and a
sample of few games is not refused for what its noise cannot tell apart."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "leveldesign"))
import labcheck  # noqa: E402

TABLES = os.path.join(HERE, "..", "..", "..", "content", "tables")


def persona(name, games, wins, three=None):
    three = wins // 4 if three is None else three
    return {"name": name, "games": games, "wins": wins, "stars": [games - wins, wins // 4, wins - wins // 4 - three, three]}


def report(levels):
    """levels: {n: (games, wins, hard, three)} -> a lab report with those greedy figures."""
    out = []
    for n, (games, wins, hard, three) in levels.items():
        out.append({"level": n, "hard": hard,
                    "personas": [persona("greedy", games, wins, three), persona("random", games, 0, 0)]})
    return {"levels": out}


def rules(breaches):
    return sorted({b.split("[")[1].split("]")[0] for b in breaches})


class LabCheck(unittest.TestCase):
    def test_each_rule_is_named_by_its_breach(self):
        base = {1: (200, 160, False, 40), 2: (200, 150, False, 30), 3: (200, 170, False, 50)}
        cases = [
            ("nothing broken", {}, []),
            ("never won", {2: (200, 0, False, 0)}, ["winnable"]),
            ("too easy", {2: (200, 199, False, 40)}, ["pass-rate"]),
            ("too hard", {2: (200, 8, True, 1)}, ["pass-rate"]),
            ("no three stars", {2: (200, 150, False, 0)}, ["stars"]),
            ("attempts over twice the median", {2: (200, 50, False, 10)}, ["attempts"]),
            ("the same level marked hard", {2: (200, 50, True, 10)}, []),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                levels = dict(base)
                levels.update(change)
                breaches, _, _ = labcheck.check(report(levels), TABLES, sample=False)
                self.assertEqual(rules(breaches), expected, breaches)

    def test_a_sample_is_refused_only_beyond_its_noise(self):
        # Ten of ten wins cannot tell 97 % from 100 %; a hundred of a hundred can.
        small = report({1: (10, 10, False, 3), 2: (10, 8, False, 2), 3: (10, 9, False, 2)})
        self.assertEqual(labcheck.check(small, TABLES, sample=True)[0], [])
        self.assertEqual(rules(labcheck.check(small, TABLES, sample=False)[0]), ["pass-rate"])
        large = report({1: (400, 400, False, 90), 2: (400, 300, False, 70), 3: (400, 350, False, 80)})
        self.assertEqual(rules(labcheck.check(large, TABLES, sample=True)[0]), ["pass-rate"])

    def test_star_gates_count_the_stars_of_the_chapters_before(self):
        chapters = labcheck.chapters(TABLES)
        first_end, gate = chapters[0][1], chapters[1][2]
        one_star = {n: (100, 80, False, 0) for n in range(1, first_end + 2)}
        for n in one_star:  # wins of exactly one star, and one three-star game for the stars rule
            one_star[n] = (100, 80, False, 1)
        r = report(one_star)
        for level in r["levels"]:
            level["personas"][0]["stars"] = [20, 79, 0, 1]
        breaches, _, stars = labcheck.check(r, TABLES, sample=False)
        self.assertLess(stars, gate + first_end)  # about one star a level
        self.assertIn("star-gate", rules(breaches))


if __name__ == "__main__":
    unittest.main()
