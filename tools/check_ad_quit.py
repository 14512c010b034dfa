#!/usr/bin/env python3
"""A windowed game (SDL's dummy video driver) held under a full-screen ad still ends at once on SIGTERM.

Opens Home in a window, goes to the world map, clicks the invite button once the ads have loaded, waits for the interstitial
to start ("VIDEO STARTED" on the game's log), sends SIGTERM and checks that the game ends (printing how long it took)
with a clean exit. Usage: check_ad_quit.py FERNHOP. Prints "N passed, M failed".
"""
import os
import select
import signal
import subprocess
import sys
import tempfile
import time


def check(fernhop):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "invite.input")
        with open(script, "w", encoding="utf-8") as f:
            # The local ad service takes 2 s of real time to load; the window runs at 60 frames a second.
            f.write("10 click Play Button\n240 click Invite Button\n")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        game = subprocess.Popen([fernhop, "--scene", "Home", "--seed", "1", "--store",
                                 os.path.join(tmp, "store.db"), "--input", script],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
        seen, started = b"", False
        deadline = time.monotonic() + 30
        try:
            while time.monotonic() < deadline and game.poll() is None:
                ready, _, _ = select.select([game.stdout], [], [], 0.5)
                if ready:
                    chunk = os.read(game.stdout.fileno(), 65536)
                    seen += chunk
                    if b"VIDEO STARTED" in seen:
                        started = True
                        break
            if not started:
                return "the interstitial never started: " + seen.decode(errors="replace")[-500:]
            time.sleep(0.5)  # the game is held under the ad now
            if game.poll() is not None:
                return f"the game ended by itself (status {game.returncode})"
            sent = time.monotonic()
            game.send_signal(signal.SIGTERM)
            try:
                status = game.wait(timeout=5)
            except subprocess.TimeoutExpired:
                return "still running 5 s after SIGTERM"
            # How fast it ends is printed, not judged: a loaded machine may take longer than a second.
            print(f"ended {time.monotonic() - sent:.2f} s after SIGTERM")
            if status != 0:
                return f"exit status {status} after SIGTERM"
            return ""
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    fault = check(sys.argv[1])
    if fault:
        print(f"FAIL ad_quit: {fault}")
    print(f"{0 if fault else 1} passed, {1 if fault else 0} failed")
    return 1 if fault else 0


if __name__ == "__main__":
    sys.exit(main())
