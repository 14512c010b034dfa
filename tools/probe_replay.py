#!/usr/bin/env python3
"""Plays an input script headless and shows where the hero went, for writing a level's replay by hand.

    tools/probe_replay.py SCENE INPUT [--frames N] [--every K] [--fernhop PATH] [--assets DIR]

Prints the hero's path (frame, x, y, every K frames of the run's 10-frame samples), the debug log, which of
the win and game-over panels show at the end, the stars and coins left in the level, and the store.
A throwaway store is used, so the player's own save is never touched.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('scene')
    parser.add_argument('input')
    parser.add_argument('--frames', type=int, default=3600)
    parser.add_argument('--every', type=int, default=30, help='print a path sample every K frames')
    parser.add_argument('--fernhop', default=os.path.join(ROOT, 'build', 'release', 'fernhop'))
    parser.add_argument('--assets')
    args = parser.parse_args()

    env = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy')
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, 'report.json')
        cmd = [args.fernhop, '--headless', '--scene', args.scene, '--frames', str(args.frames), '--seed', '1',
               '--store', os.path.join(tmp, 'store.db'), '--input', args.input, '--report', report]
        if args.assets:
            cmd += ['--assets', args.assets]
        run = subprocess.run(cmd, capture_output=True, text=True, env=env)
        if run.returncode != 0 or not os.path.exists(report):
            print(f'fernhop failed ({run.returncode}): {run.stderr.strip()}', file=sys.stderr)
            return 1
        with open(report, encoding='utf-8') as f:
            r = json.load(f)

    print('path (frame: x, y):')
    line = []
    for sample in r.get('heroPath', []):
        if sample['frame'] % args.every == 0:
            line.append(f"{sample['frame']}: {sample['x']:.2f},{sample['y']:.2f}")
        if len(line) == 6:
            print('  ' + '   '.join(line))
            line = []
    if line:
        print('  ' + '   '.join(line))
    print('log:')
    for entry in r.get('log', []):
        print(f"  {entry['frame']}: {entry['text']}")
    objects = r.get('objects', [])
    shown = [o['name'] for o in objects if o['name'] in ('Win Panel', 'Game Over Panel', 'Continue Panel')
             and o['active']]
    print('panels shown at the end:', ', '.join(shown) or 'none')

    left = [f"{o['name']} ({o['position'][0]:.1f},{o['position'][1]:.1f})" for o in objects
            if o['active'] and re.fullmatch(r'Coin \d+|Level star \d', o['name'])]
    print('stars and coins still in the level:', ', '.join(left) or 'none')
    print('store:', json.dumps(r.get('store', {}), sort_keys=True))
    print('scene at the end:', r.get('scene'), ' frames:', r.get('frames'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
