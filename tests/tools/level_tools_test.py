#!/usr/bin/env python3
"""The level-making tools on small inputs: tools/sketch_map.py names placed hearts apart from the HUD's and
refuses a character given two meanings; tools/run_replays.py seeds a replay's store from its `# store:` lines
in the table the game reads and refuses a line that is not KEY=NUMBER; tools/hud_cover.py finds the coin the
HUD hides and no other, and clears it once it is lowered. Prints "N passed, M failed"."""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
SKETCH = os.path.join(ROOT, 'tools', 'sketch_map.py')
sys.path.insert(0, os.path.join(ROOT, 'tools'))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import hud_cover  # noqa: E402
import level_table  # noqa: E402
import run_replays  # noqa: E402
from checks import check, summary  # noqa: E402


def sketch(tmp, header, grid):
    path = os.path.join(tmp, 'Sketch.txt')
    with open(path, 'w', encoding='utf-8') as f:
        f.write('map: Sketch\nworld: 3\n' + header + '---\n' + grid)
    out = os.path.join(tmp, 'Sketch.tmj')
    run = subprocess.run([sys.executable, '-B', SKETCH, path, '-o', out], capture_output=True, text=True)
    return run, out


def main():
    with tempfile.TemporaryDirectory(prefix='level_tools_test_') as tmp:
        # Three hearts in a row: none may take the name of a HUD heart ("Heart 1" to "Heart 3").
        run, out = sketch(tmp, '', 'S.HHH\n#####\n')
        check(run.returncode == 0, f'a sketch with hearts is written ({run.stderr.strip()})')
        if run.returncode == 0:
            objects = json.load(open(out))['layers'][2]['objects']
            hearts = [o['name'] for o in objects if o['type'] == 'Heart']
            check(len(hearts) == 3, f'three hearts placed, got {hearts}')
            check(not {'Heart 1', 'Heart 2', 'Heart 3'} & set(hearts), f'placed hearts named apart from the HUD: {hearts}')
            check(len(set(hearts)) == 3, f'placed hearts have names of their own: {hearts}')

        # One character, two meanings: the second line is refused and nothing is written.
        os.remove(out) if os.path.exists(out) else None
        run, out = sketch(tmp, 'deco r = deco_rock\nobj r = Frog dy=0.45\n', 'S..r\n####\n')
        check(run.returncode == 2, f'a character given twice is refused (exit {run.returncode})')
        check('Sketch.txt:4' in run.stderr and 'line 3' in run.stderr,
              f'the refusal names the line and the earlier one: {run.stderr.strip()}')
        check(not os.path.exists(out), 'no map is written for a refused sketch')

        # A replay's store: the values land in the game's table; a bad line is refused.
        db = os.path.join(tmp, 'store.db')
        run_replays.seed_store(db, ['Level31=1', 'World = 3', 'Level31=2'])
        with sqlite3.connect(db) as c:
            rows = dict(c.execute('SELECT key, value FROM settings'))
        c.close()
        check(rows == {'Level31': 2, 'World': 3}, f'the store holds the seeded values, the last one winning: {rows}')
        for bad in ('Level31', 'Level31=yes', '=3'):
            try:
                run_replays.seed_store(os.path.join(tmp, 'bad.db'), [bad])
                check(False, f'"{bad}" is refused')
            except ValueError as e:
                check(bad in str(e), f'the refusal quotes "{bad}": {e}')

        # Pickups behind the HUD. The view stands 5.9 units over the ground the hero runs on (ground top 1 here,
        # the camera never under minY 0.1), so its top is at 6.9 and the hearts and counters reach down to 5.8.
        # A coin at 6.5 sits behind them (x 3.5); at 5.5 it shows under them; at 8.5 it is above the view, met
        # only in a jump; over the one-way plank (top 4) the same 6.5 is seen from the plank; a coin of a column
        # (a lift's marks) is met rising through the view; over a wide pit, with no ground near, none is judged.
        grid = ('..............................\n'
                '.......o......................\n'
                '..............................\n'
                '...o......o....o.........o....\n'
                '.....o........................\n'
                '..........o...................\n'
                '.............=====............\n'
                '..............................\n'
                'S.....................\n'
                '#####################.........#\n')
        run, out = sketch(tmp, 'prop CameraFollow.minY = 0.1\n', grid)
        check(run.returncode == 0, f'the HUD fixture is written ({run.stderr.strip()})')
        if run.returncode == 0:
            kinds = level_table.template_kinds(level_table.class_folders())
            found = {(round(x, 1), round(y, 1)) for _, x, y, _, _, _ in hud_cover.hidden_pickups(out, kinds, 5.0)}
            check(found == {(3.5, 6.5)}, f'only the coin high over the ground is behind the HUD: {sorted(found)}')
            m = json.load(open(out))
            for o in m['layers'][2]['objects']:
                if o['type'] == 'Coin' and abs(o['x'] + o['width'] / 2 - 3.5 * 32) < 1:
                    o['y'] += 32  # the hidden coin one unit lower shows under the HUD
            json.dump(m, open(out, 'w'))
            found = hud_cover.hidden_pickups(out, kinds, 5.0)
            check(not found, f'the lowered coin shows under the HUD: {found}')

        # Waiting under a power-up block. The hero bumps the block (x 12.5, bottom 4) from the ground at 1 and
        # stands by: the view's top comes down from 8.2 to its rest at 6.9 with the camera over the block, so a
        # coin at 7.5, 0.6 over the resting view, peeks out beside the counters 6 units right of the block or
        # beside the hearts 7 units left of it. Beside a plain block the hero runs on, and a coin at 9.5 stays
        # above even the lifted view.
        for block, coin_x, coin_y, want in (('DestroyQuestion_Boot', 18, 7, True), ('DestroyQuestion_Heart', 5, 7, True),
                                            ('Block', 18, 7, False), ('DestroyQuestion_Boot', 18, 9, False),
                                            ('DestroyQuestion_Magnet', 12, 7, False)):
            rows = [['.'] * 30 for _ in range(9)]
            rows[8][:] = '#' * 30
            rows[8 - 1][1] = 'S'
            rows[8 - 4][12] = 'q'
            rows[8 - coin_y][coin_x] = 'o'
            run, out = sketch(tmp, f'prop CameraFollow.minY = 0.1\nobj q = Question dy=0.5 name={block}\n',
                              ''.join(''.join(r) + '\n' for r in rows))
            check(run.returncode == 0, f'the waiting fixture is written ({run.stderr.strip()})')
            if run.returncode:
                continue
            found = [(round(x, 1), round(y, 1), b) for _, x, y, _, _, b in hud_cover.hidden_pickups(out, kinds, 5.0)]
            expected = [(coin_x + 0.5, coin_y + 0.5, block)] if want else []
            check(found == expected, f'{block}, coin at ({coin_x + 0.5}, {coin_y + 0.5}): {found}, wanted {expected}')

    # The replay groups: every world's levels and arena in its own group, the runs through menus apart.
    for script, group in (('Level1.input', 'world1'), ('Level15.input', 'world1'), ('Level16.input', 'world2'),
                          ('Level30.input', 'world2'), ('Level31.input', 'world3'), ('Level45.input', 'world3'),
                          ('LevelBoss2.input', 'world2'), ('HomeToLevel2.input', 'chains')):
        check(run_replays.group_of(script) == group, f'{script} plays in {group}: {run_replays.group_of(script)}')

    return summary()


if __name__ == '__main__':
    sys.exit(main())
