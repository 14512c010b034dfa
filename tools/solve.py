#!/usr/bin/env python3
"""Searches for an input script that wins a level, by playing the headless game from the start with candidate
inputs: a beam search over short moves (run right or left, stand, each with or without a jump and a second jump
in the air), scored by how near the hero got to the end flag (or the boss), the stars and coins taken, and the hits and deaths avoided.

    tools/solve.py build/release/fernhop Level4 [--out replays/Level4.input] [--beam 6] [--step 20]
                   [--max-frames 3600] [--jobs 4] [--stars 3]

It stops at the first script that wins with at least --stars stars (default 3) and writes it (with its
`# frames:` line) to --out, or prints it. Measured on Level1 (4 jobs): with --stars 2, a win at frame 665 in under four
minutes (beam 6); three stars were not found (with beam 8 and 10 it takes two stars on the way and then can only
win short of the third), so three stars may need a hand-made or recorded replay. Each candidate is a whole headless run from frame 1 (the game is
deterministic with --seed 1), so a search costs minutes on a long level. It proves a level can be won; it is
no replacement for a designed replay, and it may fail on a level that needs a pause, a shot or a way back:
then write the replay by hand (replays/README.md) or record one (fernhop --record).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# Moves: (held direction or None, jump frames within the move).
MOVES = {
    'R': ('Right', ()), 'RJ': ('Right', (0,)), 'RJJ': ('Right', (0, 12)), 'RLJ': ('Right', (8,)),
    'N': (None, ()), 'NJ': (None, (0,)), 'L': ('Left', ()), 'LJ': ('Left', (0,)),
}


def script_of(moves, step):
    """The input script for a list of moves, each `step` frames long, from frame 1."""
    lines, held = [], None
    for i, name in enumerate(moves):
        start = 1 + i * step
        direction, jumps = MOVES[name]
        if held != direction:
            if held:
                lines.append(f'{start} release {held}')
            if direction:
                lines.append(f'{start} press {direction}')
            held = direction
        for j in jumps:
            lines.append(f'{start + j} tap Up')
    return '\n'.join(lines) + '\n'


def play(fernhop, scene, moves, step, tmp, tag):
    frames = len(moves) * step
    script = os.path.join(tmp, tag + '.input')
    report = os.path.join(tmp, tag + '.json')
    with open(script, 'w') as f:
        f.write(script_of(moves, step))
    run = subprocess.run([fernhop, '--headless', '--scene', scene, '--frames', str(frames), '--seed', '1',
                          '--input', script, '--report', report], capture_output=True, text=True)
    if run.returncode != 0:
        return None
    with open(report) as f:
        r = json.load(f)
    t = r.get('tallies', {})
    hero = next((o for o in r['objects'] if o['name'] == 'Player'), None)
    goal = next((o for o in r['objects'] if o['name'] in ('Target', 'Boss1', 'Boss2', 'Boss3')), None)
    x, y = (hero['position'][0], hero['position'][1]) if hero else (0.0, 0.0)
    gx, gy = (goal['position'][0], goal['position'][1]) if goal else (x, y)
    return {
        'x': x, 'y': y, 'near': -(abs(gx - x) + 0.5 * abs(gy - y)),
        'stars': t.get('stars', {}).get('count', 0),
        'coins': t.get('coins', {}).get('count', 0),
        'hits': t.get('hits', {}).get('count', 0),
        'deaths': t.get('deaths', {}).get('count', 0),
        'won': 'wins' in t,
        'winFrame': t.get('wins', {}).get('firstFrame'),
    }


def score(s):
    return s['near'] + 25 * s['stars'] + 0.3 * s['coins'] - 15 * s['hits'] - 500 * s['deaths'] + (1000 if s['won'] else 0)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('fernhop')
    ap.add_argument('scene')
    ap.add_argument('--out')
    ap.add_argument('--beam', type=int, default=6)
    ap.add_argument('--step', type=int, default=20)
    ap.add_argument('--max-frames', type=int, default=3600)
    ap.add_argument('--jobs', type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument('--stars', type=int, default=3)
    a = ap.parse_args(argv)
    env_ok = os.environ.setdefault('SDL_VIDEODRIVER', 'dummy') and os.environ.setdefault('SDL_AUDIODRIVER', 'dummy')
    assert env_ok
    beam = [([], None)]
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for depth in range(1, a.max_frames // a.step + 1):
            candidates = [moves + [m] for moves, _ in beam for m in MOVES]
            tags = [f'c{depth}_{i}' for i in range(len(candidates))]
            results = list(pool.map(lambda c_t: play(a.fernhop, a.scene, c_t[0], a.step, tmp, c_t[1]),
                                    zip(candidates, tags)))
            scored = [(c, s) for c, s in zip(candidates, results) if s]
            for c, s in scored:
                if s['won'] and s['stars'] >= a.stars:
                    frames = s['winFrame'] + 120
                    text = (f'# scene: {a.scene}\n# frames: {frames}\n# found by tools/solve.py: wins at frame '
                            f'{s["winFrame"]} with {s["stars"]} stars, {s["coins"]} coins, {s["hits"]} hits\n')
                    text += script_of(c, a.step)
                    if a.out:
                        with open(a.out, 'w') as f:
                            f.write(text)
                        print(f'wrote {a.out}: wins at frame {s["winFrame"]} with {s["stars"]} stars')
                    else:
                        sys.stdout.write(text)
                    return 0
            # Keep the best, one per place the hero reached (so the beam does not fill with one path).
            scored.sort(key=lambda cs: -score(cs[1]))
            seen, beam = set(), []
            for c, s in scored:
                key = (round(s['x'] * 2), round(s['y'] * 2), s['stars'])
                if key in seen or s['deaths'] or s['won']:  # a win short of the stars is a dead end
                    continue
                seen.add(key)
                beam.append((c, s))
                if len(beam) >= a.beam:
                    break
            if not beam:
                short = max((s['stars'] for _, s in scored if s['won']), default=None)
                why = f'; the best win takes {short} stars (try --stars {short} or --beam more)' if short is not None else ''
                print(f'at frame {depth * a.step} every move dies or wins short of {a.stars} stars{why}', file=sys.stderr)
                return 1
            best = beam[0][1]
            print(f'frame {depth * a.step}: best x {best["x"]:.1f} y {best["y"]:.1f} stars {best["stars"]} '
                  f'coins {best["coins"]} hits {best["hits"]}', file=sys.stderr)
    print(f'no winning script with {a.stars} stars within {a.max_frames} frames', file=sys.stderr)
    return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
