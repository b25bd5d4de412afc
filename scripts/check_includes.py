#!/usr/bin/env python3
"""The include-order check: every `#include "..."` of src/, apps/, tests/ and bench/ must name a
header of its own unit or of a unit below it.

    check_includes.py layers [--root DIR]   the layers of src/ and the programs
    check_includes.py game [--root DIR]     the modules inside src/game

Prints one line per offending include, `file:line: <unit> must not include <unit> (<header>)`, and
exits with status 1 when there is any. The orders are the tables below and nowhere else.
"""

import argparse
import os
import re
import sys

# ------------------------------------------------------------------------------------------------
# The orders. Each unit names the units directly below it; a unit may include itself and every
# unit below it, transitively.

# The layers: `platform` <- `core` <- `game` <- `ui`, `publisher` <- `apps`. The pages and the
# publisher's layer stand side by side and do not know each other.
LAYERS = {
    "platform": [],
    "core": ["platform"],
    "game": ["core"],
    "ui": ["game"],
    "publisher": ["game"],
    "apps": ["ui", "publisher"],
}

# The modules of src/game: plain records at the bottom, the elements and the squad above them,
# the flow on top. A lower module learns of a higher one only through an event it raises or an
# interface it is given. Every module may also include what the game layer may.
GAME_MODULES = {
    "economy": [],            # currencies, rewards, upgrades: knows nothing else of the game
    "records": ["economy"],   # level, element and content records and their enums, the catalogue
                              # and its reader, element interfaces, physics layers, page ids,
                              # whether play runs (GameplayState)
    "movement": ["records"],  # movement manager and modes, opposite movers, pointer input
    "squad": ["movement"],    # squad, stats, characters, guns, bullets, detection, enemies; the
                              # skins, drops and obstacles it is given (ISkinsProvider, ...)
    "track": ["squad"],       # gates, boosters, obstacles, drops
    "stage": ["track"],       # finishes, bonus stage, chest
    "level": ["stage"],       # catalogue checks, skins manager, spawner, scenery, registration
    "flow": ["level"],        # game and level controllers, game settings, level number
}

# The unit of each file: the longest matching path prefix wins. `game/*` means the module is the
# next folder of the path. Tests and benchmarks stand at the level of what they exercise, and may
# include what that unit may.
UNITS = {
    "src/platform": "platform",
    "src/core": "core",
    "src/game": "game/*",
    "src/ui": "ui",
    "src/publisher": "publisher",
    "apps": "apps",
    "tests/support": "platform",
    "tests/platform": "platform",
    "tests/platform/audio/OpenALAudioBackendTest.cpp": "core",  # plays core's synthesised clips
    "tests/core": "core",
    "tests/game": "game/*",
    "tests/game/flow-spine": "apps",  # the whole Game scene, its pages included
    "tests/game/economy/EconomySceneTest.cpp": "game/flow",  # the economy in the real Game scene
    "tests/game/squad/FloatingTextKindsTest.cpp": "game/flow",  # the texts in the real Game scene
    "tests/game/gates": "game/track",
    # The real Game scene, played through the game and level controllers.
    "tests/game/movement/MovementSceneTest.cpp": "game/flow",
    "tests/game/squad/SquadFixture.h": "game/flow",
    "tests/game/squad/SquadSceneTest.cpp": "game/flow",
    "tests/game/track": "game/flow",  # TrackFixture
    "tests/game/weapons": "game/squad",
    "tests/ui": "ui",
    "tests/publisher": "publisher",
    "tests/apps": "apps",
    "bench/support": "platform",
    "bench/combat": "game",
    "bench/level": "apps",    # plays levels through the programs' session and autopilot
    "bench/physics": "apps",  # the workload of lumora-physics-workload
    "bench/pool": "core",
    "bench/save": "core",
    "bench/tween": "core",
    "fuzz": "apps",  # the libFuzzer targets read what the programs read, through the same code
}

# Headers that files under the given folders may include although they stand above them: the
# doors through which tests reach the whole game. Keep it short.
ALLOWED = {
    # The registration of every layer's components, for tests that load the whole content.
    "apps/common/RegisterGameComponents.h": ["tests"],
    "apps/common/ContentCheck.h": ["tests"],
    # The real Game scene with every layer, for the scene-level tests of the game and the pages.
    "tests/game/flow-spine/GameFlowFixture.h": ["tests/game", "tests/ui"],
    # The same scene with play running and the squad started, for the squad's and its guns' tests.
    "tests/game/squad/SquadFixture.h": ["tests/game"],
}

# Where `#include "..."` looks after the including file's own folder (the include directories the
# build gives).
INCLUDE_DIRS = [
    "src", "apps/common", "apps/lumora", "apps/physics-workload", "apps/sim", "apps/tools", "tests/support", "bench/support",
]

SCANNED = ["src", "apps", "tests", "bench", "fuzz"]
NOT_SCANNED = ["tests/fixtures"]  # data, not code of the project
SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".cpp", ".cc")

# ------------------------------------------------------------------------------------------------

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def Closure(table):
    """Each unit with every unit it may include (itself and all below it)."""
    below = {}

    def Walk(unit, path):
        if unit in below:
            return below[unit]
        if unit in path:
            sys.exit("check_includes: the order has a cycle through " + " -> ".join(path + [unit]))
        reach = {unit}
        for lower in table[unit]:
            if lower not in table:
                sys.exit(f"check_includes: {unit} names an unknown unit {lower}")
            reach |= Walk(lower, path + [unit])
        below[unit] = reach
        return reach

    for unit in table:
        Walk(unit, [])
    return below


def UnitOf(path):
    """The unit of a repository-relative path, or None for files outside every unit."""
    best = None
    for prefix, unit in UNITS.items():
        if path == prefix or path.startswith(prefix + "/"):
            if best is None or len(prefix) > len(best[0]):
                best = (prefix, unit)
    if best is None:
        return None
    prefix, unit = best
    if unit.endswith("/*"):
        rest = path[len(prefix) + 1:].split("/")
        # A file directly in the folder belongs to the layer as a whole.
        return unit[:-2] + ("/" + rest[0] if len(rest) > 1 else "")
    return unit


def Layer(unit):
    return unit.split("/")[0]


def Resolve(root, including, header):
    """The repository-relative path the include names, or None when no such file exists."""
    candidates = [os.path.join(os.path.dirname(including), header)]
    candidates += [os.path.join(d, header) for d in INCLUDE_DIRS]
    for candidate in candidates:
        if os.path.isfile(os.path.join(root, candidate)):
            return os.path.normpath(candidate).replace(os.sep, "/")
    return None


def SourceFiles(root):
    for top in SCANNED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            relative = os.path.relpath(folder, root).replace(os.sep, "/")
            dirs[:] = sorted(d for d in dirs if f"{relative}/{d}" not in NOT_SCANNED)
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def Allowed(including, included):
    return any(including.startswith(folder + "/") for folder in ALLOWED.get(included, []))


def CheckLayers(including_unit, included_unit, layers):
    """The offending pair of layers, or None."""
    a, b = Layer(including_unit), Layer(included_unit)
    return None if b in layers[a] else (a, b)


def CheckGameModules(including_unit, included_unit, modules):
    """The offending pair of game modules, or None. Only includes between game modules count."""
    if not included_unit.startswith("game/") or Layer(including_unit) != "game":
        return None
    if including_unit == "game":  # the game as a whole (a file directly in src/game, a benchmark)
        return None
    a, b = including_unit.split("/")[1], included_unit.split("/")[1]
    for module in (a, b):
        if module not in modules:
            return (including_unit, included_unit, f"{module} is not a module of the game's order")
    return None if b in modules[a] else (including_unit, included_unit)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("check", choices=["layers", "game"])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    layers = Closure(LAYERS)
    modules = Closure(GAME_MODULES)
    problems = 0
    for path in SourceFiles(root):
        unit = UnitOf(path)
        if unit is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8") as source:
            lines = source.readlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            target = Resolve(root, path, header)
            if target is None:
                print(f"{path}:{number}: cannot find {header} (add its folder to INCLUDE_DIRS)")
                problems += 1
                continue
            target_unit = UnitOf(target)
            if target_unit is None or Allowed(path, target):
                continue
            if args.check == "layers":
                offence = CheckLayers(unit, target_unit, layers)
            else:
                offence = CheckGameModules(unit, target_unit, modules)
            if offence is None:
                continue
            detail = f": {offence[2]}" if len(offence) > 2 else ""
            print(f"{path}:{number}: {offence[0]} must not include {offence[1]} ({header}){detail}")
            problems += 1

    what = "layer" if args.check == "layers" else "game module"
    if problems:
        print(f"{problems} include(s) against the {what} order", file=sys.stderr)
        return 1
    print(f"every include follows the {what} order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
