#!/usr/bin/env python3
"""Plays every input script in replays/ headless and checks what it must prove.

A script named after a level scene (Level<n>.input, LevelBoss<k>.input) must win that level: the win panel is
shown at the end and the store holds "Level<n+1>" = 1 (numbered levels) or "Boss<k>" (boss levels).
Directives in comments at the top of a script:
    # scene: Home            start in this scene instead of the one the file is named after
    # frames: 1800           how many frames to run (default 3600)
    # expect-scene: Level1   the run must load this scene on its way
    # expect-store: Level2=1 the store must hold at least this value at the end
    # store: Level16=1       the run starts with this value in the store (a player who has won world 1)
Usage: run_replays.py FERNHOP [replays folder]. Prints "N passed, M failed".
"""
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile


def directives(path):
    found = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\s*#\s*([a-z-]+)\s*:\s*(.+?)\s*$", line)
            if m:
                found.setdefault(m.group(1), []).append(m.group(2))
    return found


def seed_store(path, values):
    """Writes the settings a script starts with into a fresh store, in the game's own table."""
    db = sqlite3.connect(path)
    with db:
        db.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
        for want in values:
            key, sep, value = want.partition("=")
            if not sep or not key.strip():
                raise ValueError(f'"# store: {want}" is not KEY=NUMBER')
            db.execute("INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)", (key.strip(), int(value)))
    db.close()


def check(fernhop, path):
    name = os.path.splitext(os.path.basename(path))[0]
    d = directives(path)
    scene = d.get("scene", [name])[0]
    frames = d.get("frames", ["3600"])[0]
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "report.json")
        store_path = os.path.join(tmp, "store.db")
        if d.get("store"):
            try:
                seed_store(store_path, d["store"])
            except ValueError as e:
                return str(e)
        cmd = [fernhop, "--headless", "--scene", scene, "--frames", frames, "--seed", "1",
               "--store", store_path, "--input", path, "--report", report]
        run = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            return f"exit status {run.returncode}: {run.stderr.strip()[:500]}"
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
    if level or boss:
        panel = [o for o in r["objects"] if o["name"] == "Win Panel"]
        if not any(o["active"] for o in panel):
            problems.append("the win panel is not shown at the end")
        key = f"Level{int(level.group(1)) + 1}" if level else f"Boss{boss.group(1)}"
        if store.get(key, 0) < 1:
            problems.append(f'"{key}" was not written (store: {store})')
    return "; ".join(problems)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    fernhop = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "replays")
    scripts = sorted(f for f in os.listdir(folder) if f.endswith(".input")) if os.path.isdir(folder) else []
    passed = failed = 0
    for s in scripts:
        fault = check(fernhop, os.path.join(folder, s))
        if fault:
            failed += 1
            print(f"FAIL {s}: {fault}")
        else:
            passed += 1
            print(f"ok   {s}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
