#!/usr/bin/env python3
"""The include-order check run on a small tree with one offence of each kind."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, os.pardir, "check_includes.py")
TREE = os.path.join(HERE, "include-tree")


def Run(check):
    done = subprocess.run([sys.executable, CHECKER, check, "--root", TREE], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


class CheckIncludesTest(unittest.TestCase):
    def test_layers_report_each_upward_include_and_each_missing_header(self):
        status, lines = Run("layers")
        self.assertEqual(status, 1)
        self.assertEqual(lines, [
            "src/game/squad/Squad.cpp:3: cannot find Missing.h (add its folder to INCLUDE_DIRS)",
            "src/platform/scene/Object.cpp:3: platform must not include core (core/pool/Pool.h)",
            "src/ui/Page.h:3: ui must not include publisher (publisher/Ad.h)",
            "tests/core/pool/PoolTest.cpp:2: core must not include game (game/flow/Flow.h)",
        ])

    def test_game_modules_report_includes_against_the_order_inside_the_game(self):
        status, lines = Run("game")
        self.assertEqual(status, 1)
        self.assertEqual(lines, [
            "src/game/squad/Squad.cpp:2: game/squad must not include game/flow (game/flow/Flow.h)",
            "src/game/squad/Squad.cpp:3: cannot find Missing.h (add its folder to INCLUDE_DIRS)",
            "tests/game/squad/SquadTest.cpp:3: game/squad must not include game/flow (game/flow/Flow.h)",
        ])


if __name__ == "__main__":
    unittest.main()
