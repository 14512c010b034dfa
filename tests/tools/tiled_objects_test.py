#!/usr/bin/env python3
"""tools/tiled_objects.py on a small map: points of palette templates become their pictures around the same
point, zones and other points stay, and a second run changes nothing. Prints "N passed, M failed"."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
TOOL = os.path.join(ROOT, 'tools', 'tiled_objects.py')
LEVELS = os.path.join(ROOT, 'assets', 'levels')
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from checks import check, summary  # noqa: E402

def run(*args):
    return subprocess.run([sys.executable, '-B', TOOL, *args], capture_output=True, text=True)


def main():
    palette = json.load(open(os.path.join(LEVELS, 'objects.tsj')))
    size = {t['type']: (t['id'], t['imagewidth'], t['imageheight']) for t in palette['tiles']}
    # Outside the levels folder, so the checks of the shipped maps never meet it.
    with tempfile.TemporaryDirectory(prefix='tiled_objects_test_') as tmp:
        shutil.copy(os.path.join(LEVELS, 'tiles_world1.tsj'), tmp)
        path = os.path.join(tmp, 'Sketch.tmj')
        m = {'type': 'map', 'version': '1.8', 'tiledversion': '1.8.2', 'orientation': 'orthogonal', 'renderorder': 'right-down',
             'width': 10, 'height': 6, 'tilewidth': 32, 'tileheight': 32, 'infinite': False, 'nextlayerid': 2, 'nextobjectid': 5,
             'tilesets': [{'firstgid': 1, 'source': 'tiles_world1.tsj'}],
             'layers': [{'id': 1, 'name': 'Objects', 'type': 'objectgroup', 'draworder': 'topdown', 'opacity': 1,
                         'visible': True, 'x': 0, 'y': 0, 'objects': [
                             {'id': 1, 'name': 'Coin 1', 'type': 'Coin', 'point': True, 'x': 80, 'y': 100.8, 'width': 0,
                              'height': 0, 'rotation': 0, 'visible': True,
                              'properties': [{'name': 'CoinItemController.speed', 'type': 'float', 'value': 2}]},
                             {'id': 2, 'name': 'Pit', 'type': '', 'x': 0, 'y': 160, 'width': 64, 'height': 32, 'rotation': 0,
                              'visible': True},
                             {'id': 3, 'name': 'Background', 'type': 'BackgroundWorld1', 'point': True, 'x': 5, 'y': 5,
                              'width': 0, 'height': 0, 'rotation': 0, 'visible': True},
                             {'id': 4, 'name': 'Spun', 'type': 'Saw', 'point': True, 'x': 200, 'y': 50, 'width': 0,
                              'height': 0, 'rotation': 30, 'visible': True}]}]}
        with open(path, 'w') as f:
            json.dump(m, f, indent=1)
        r = run(path)
        check(r.returncode == 0, 'the tool converts the map (%s)' % r.stderr[-300:])
        out = json.load(open(path))
        ref = [t for t in out['tilesets'] if t.get('source', '').endswith('objects.tsj')]
        want = os.path.relpath(os.path.join(LEVELS, 'objects.tsj'), tmp).replace(os.sep, '/')
        check(len(ref) == 1 and ref[0]['source'] == want and ref[0]['firstgid'] == 1 + 48,
              'the palette joins the tilesets after the world tiles, written relative to the map: %s' % out['tilesets'])
        objs = {o['name']: o for o in out['layers'][0]['objects']}
        coin = objs['Coin 1']
        cid, w, h = size['Coin']
        check('point' not in coin and coin.get('gid') == 49 + cid, 'the coin point is a palette tile object: %s' % coin)
        check((coin['width'], coin['height']) == (w, h), 'at its picture size')
        check(abs(coin['x'] + w / 2 - 80) < 1e-6 and abs(coin['y'] - h / 2 - 100.8) < 1e-6,
              'its middle is where the point was: %s' % coin)
        check(coin['type'] == 'Coin' and coin['properties'][0]['value'] == 2, 'class and properties stay')
        check(objs['Pit'] == m['layers'][0]['objects'][1], 'a zone stays as it was')
        check(objs['Background'] == m['layers'][0]['objects'][2], 'a point of a template outside the palette stays')
        check(objs['Spun'] == m['layers'][0]['objects'][3], 'a turned object stays')
        before = open(path).read()
        r = run(path)
        check(r.returncode == 0 and open(path).read() == before and 'wrote' not in r.stdout,
              'a second run changes nothing (%s)' % r.stdout)
        r = run('--check', path)
        check(r.returncode == 0, '--check passes on the converted map')
        coin['x'] += 7  # a picture moved by hand stays where it is put; only its size is fitted
        with open(path, 'w') as f:
            json.dump(out, f, indent=1)
        r = run('--check', path)
        check(r.returncode == 0, 'a moved picture is not a fault')
        # The palette's ids start after the world tiles: a world tileset that cannot be read (missing, or caught
        # half written) stops the tool rather than numbering the palette from 1 over the world's tiles.
        for name, content in (('missing', None), ('half written', '{"tilecount": 4')):
            fresh = os.path.join(tmp, 'Fresh.tmj')
            world = os.path.join(tmp, 'tiles_world1.tsj')
            if content is None:
                os.remove(world)
            else:
                with open(world, 'w') as f:
                    f.write(content)
            with open(fresh, 'w') as f:
                json.dump(m, f, indent=1)
            before = open(fresh).read()
            r = run(fresh)
            check(r.returncode != 0 and 'Fresh.tmj' in r.stderr and 'tiles_world1.tsj' in r.stderr
                  and open(fresh).read() == before,
                  'a %s world tileset is an error naming the map and the tileset, the map untouched (%s)'
                  % (name, r.stderr.strip()[-200:]))
    return summary()


if __name__ == '__main__':
    sys.exit(main())
