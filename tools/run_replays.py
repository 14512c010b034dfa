#!/usr/bin/env python3
"""Plays every input script in replays/ headless and checks what it must prove.

A script named after a level scene (Level<n>.input, LevelBoss<k>.input) must win that level: the win panel is
shown at the end and the store holds "Level<n+1>" = 1 (numbered levels) or "Boss<k>" (boss levels). A numbered
level must be won with all three stars ("StarLevel<n>" = 3), so every star shipped is proven reachable.

Each replay of a level prints its figures: the frames to the win, coins taken, stars, kills and hits taken.
They are kept in replays/figures/<name>.json (the level catalogue reads its par times there); a run whose
figures differ from the kept ones fails until they are written again with --write-figures.
Directives in comments at the top of a script:
    # scene: Home            start in this scene instead of the one the file is named after
    # frames: 1800           how many frames to run (default 3600)
    # seed: 1                the random seed (default 1; fernhop --record writes it)
    # expect-scene: Level1   the run must load this scene on its way
    # expect-store: Level2=1 the store must hold at least this value at the end
    # store: Level31=1       the run starts with this value in its store (a player who has come this far);
                             one value a line, as many lines as needed
Usage: run_replays.py FERNHOP [replays folder] [--write-figures] [--group world1|world2|world3|chains].
A group plays only that world's levels and arena (levels 1-15, 16-30, 31-45), or the scripts that are not one
level's (runs through the menus); the test suite runs the groups side by side. Prints "N passed, M failed".
"""
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

FIGURES = ("frames", "coins", "stars", "kills", "hits")


def directives(path):
    found = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\s*#\s*([a-z-]+)\s*:\s*(.+?)\s*$", line)
            if m:
                found.setdefault(m.group(1), []).append(m.group(2))
    return found


def seed_store(path, values):
    """Writes `KEY=VALUE` lines into a fresh settings store at path, in the table the game reads."""
    rows = []
    for text in values:
        key, sep, value = text.partition("=")
        key = key.strip()
        if not sep or not key or not re.fullmatch(r"-?\d+", value.strip()):
            raise ValueError(f'"# store: {text}" is not KEY=NUMBER')
        rows.append((key, int(value)))
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
        db.executemany("INSERT INTO settings(key, value) VALUES(?, ?) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value", rows)
    db.close()


def figures_of(report, scene):
    """The figures of a level's run, from the report's tallies and store."""
    t = report.get("tallies", {})
    store = report.get("store", {})
    level = re.fullmatch(r"(?i)level(\d+)", scene)
    wins = t.get("wins")
    return {
        "frames": wins["firstFrame"] if wins else None,
        "coins": t.get("coins", {}).get("count", 0),
        "stars": store.get(f"StarLevel{int(level.group(1))}", 0) if level else None,
        "kills": t.get("kills", {}).get("count", 0),
        "hits": t.get("hits", {}).get("count", 0),
    }


def check(fernhop, path):
    """Returns (fault text, figures or None)."""
    name = os.path.splitext(os.path.basename(path))[0]
    d = directives(path)
    scene = d.get("scene", [name])[0]
    frames = d.get("frames", ["3600"])[0]
    seed = d.get("seed", ["1"])[0]
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "report.json")
        store_path = os.path.join(tmp, "store.db")
        if d.get("store"):
            try:
                seed_store(store_path, d["store"])
            except ValueError as e:
                return str(e), None
        cmd = [fernhop, "--headless", "--scene", scene, "--frames", frames, "--seed", seed,
               "--store", store_path, "--input", path, "--report", report]
        run = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            return f"exit status {run.returncode}: {run.stderr.strip()[:500]}", None
        with open(report, encoding="utf-8") as f:
            r = json.load(f)
    problems = []
    loads = [s["scene"].lower() for s in r.get("sceneLoads", [])]
    for want in d.get("expect-scene", []):
        if want.lower() not in loads:
            problems.append(f"scene {want} never loaded (loads: {loads})")
    store = r.get("store", {})
    for want in d.get("expect-store", []):
        key, _, value = want.partition("=")
        if store.get(key.strip(), 0) < int(value or 1):
            problems.append(f'"{key.strip()}" is below {value} (store: {store})')
    level = re.fullmatch(r"(?i)level(\d+)", scene)
    boss = re.fullmatch(r"(?i)levelboss(\d+)", scene)
    figures = None
    if level or boss:
        figures = figures_of(r, scene)
        panel = [o for o in r["objects"] if o["name"] == "Win Panel"]
        if not any(o["active"] for o in panel):
            problems.append("the win panel is not shown at the end")
        key = f"Level{int(level.group(1)) + 1}" if level else f"Boss{boss.group(1)}"
        if store.get(key, 0) < 1:
            problems.append(f'"{key}" was not written (store: {store})')
        if level and figures["stars"] != 3:
            problems.append(f'won with {figures["stars"]} of 3 stars ("StarLevel{int(level.group(1))}")')
    return "; ".join(problems), figures


def figures_path(folder, name):
    return os.path.join(folder, "figures", name + ".json")


def kept_figures(folder, name):
    try:
        with open(figures_path(folder, name), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def write_figures(folder, name, figures):
    os.makedirs(os.path.join(folder, "figures"), exist_ok=True)
    with open(figures_path(folder, name), "w", encoding="utf-8", newline="\n") as f:
        json.dump({k: figures[k] for k in FIGURES}, f, indent=1)
        f.write("\n")


GROUPS = ("world1", "world2", "world3", "chains")


def group_of(script):
    """world1-3 for a level's or an arena's script, chains for the rest."""
    name = os.path.splitext(script)[0]
    level = re.fullmatch(r"(?i)level(\d+)", name)
    boss = re.fullmatch(r"(?i)levelboss(\d+)", name)
    if level:
        return f"world{min(3, (int(level.group(1)) - 1) // 15 + 1)}"
    if boss:
        return f"world{boss.group(1)}"
    return "chains"


def describe(figures):
    return "  ".join(f"{k} {'-' if figures[k] is None else figures[k]}" for k in FIGURES)


def main():
    argv = sys.argv[1:]
    group = None
    if "--group" in argv:
        i = argv.index("--group")
        group = argv[i + 1] if i + 1 < len(argv) else None
        if group not in GROUPS:
            print(f"--group needs one of {', '.join(GROUPS)}")
            return 2
        del argv[i:i + 2]
    args = [a for a in argv if not a.startswith("--")]
    write = "--write-figures" in argv
    if not args:
        print(__doc__)
        return 2
    fernhop = args[0]
    folder = args[1] if len(args) > 1 else os.path.join(os.path.dirname(__file__), "..", "replays")
    scripts = sorted(f for f in os.listdir(folder) if f.endswith(".input")) if os.path.isdir(folder) else []
    if group:
        scripts = [s for s in scripts if group_of(s) == group]
    with ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        results = list(pool.map(lambda s: check(fernhop, os.path.join(folder, s)), scripts))
    passed = failed = 0
    for s, (fault, figures) in zip(scripts, results):
        name = os.path.splitext(s)[0]
        if figures is not None:
            if write and not fault:
                write_figures(folder, name, figures)
            kept = kept_figures(folder, name)
            if not write and not fault and kept != {k: figures[k] for k in FIGURES}:
                fault = (f"figures differ from {os.path.relpath(figures_path(folder, name))} ({kept}): "
                         f"run tools/run_replays.py {fernhop} {folder} --write-figures, then tools/level_table.py --write")
        line = f"{s}  {describe(figures)}" if figures else s
        if fault:
            failed += 1
            print(f"FAIL {line}: {fault}")
        else:
            passed += 1
            print(f"ok   {line}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
