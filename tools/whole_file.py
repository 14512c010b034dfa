"""Writes a file whole: the text goes to a fresh file beside it that then takes the file's place, so a tool
running at the same time (another level's generator reading the palette, a tileset or a sketch) sees the old
file or the new one, never half of one. Each writer's scratch file has a name of its own. The art generators
write their pictures and tilesets the same way, so the one writer lives with them."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'art'))
sys.dont_write_bytecode = True
from pixelkit import write_file as write_bytes  # noqa: E402,F401


def write_text(path, text):
    write_bytes(path, text.encode('utf-8'))
