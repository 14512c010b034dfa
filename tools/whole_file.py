"""Writes a file whole: the text goes to a fresh file beside it that then takes the file's place, so a tool
running at the same time (another level's generator reading the palette, a tileset or a sketch) sees the old
file or the new one, never half of one. Each writer's scratch file has a name of its own."""
import os
import tempfile


def write_bytes(path, data):
    folder = os.path.dirname(os.path.abspath(path))
    fd, scratch = tempfile.mkstemp(dir=folder, prefix='.' + os.path.basename(path) + '.', suffix='.tmp')
    try:
        with os.fdopen(fd, 'wb') as f:
            f.write(data)
        try:
            mode = os.stat(path).st_mode & 0o777
        except FileNotFoundError:
            mode = 0o644
        os.chmod(scratch, mode)
        os.replace(scratch, path)
    except BaseException:
        try:
            os.remove(scratch)
        except FileNotFoundError:
            pass
        raise


def write_text(path, text):
    write_bytes(path, text.encode('utf-8'))
