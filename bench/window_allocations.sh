#!/bin/sh
# Heap allocations the game's main thread makes standing in a level in a window, under Xvfb, counted by a
# preloaded malloc counter over 8 seconds after a 4 second warm-up.
#   bench/window_allocations.sh build/release/fernhop [Level1]
#   FH_MALLOC_TRACE=1 bench/window_allocations.sh ...    also a backtrace of each allocation over 50 ms
# (resolve the game's frames with addr2line -f -C -e build/release/fernhop 0x...).
set -eu
game=${1:?usage: window_allocations.sh path/to/fernhop [scene]}
scene=${2:-Level1}
dir=$(mktemp -d)
cc -O2 -shared -fPIC -o "$dir/count.so" "$(dirname "$0")/main_thread_mallocs.c" -lpthread
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x720x24" \
  env LD_PRELOAD="$dir/count.so" "$game" --scene "$scene" --frames 780 --frame-times "$dir/times.txt" \
  --store "$dir/store.db" >/dev/null 2>"$dir/err.txt" || true
grep -v "^main-thread" "$dir/err.txt" | grep -- "--\|(" >&2 || true
n=$(sed -n 's/^main-thread allocations from 4 s to 12 s: //p' "$dir/err.txt")
frames=$(awk -v from=4 -v to=12 'NR == 1 { t0 = $1 } { t = $1 - t0 } t >= from && t < to { n++ } END { print n + 0 }' "$dir/times.txt")
echo "$scene in a window: $n main-thread allocations over $frames frames ($(awk -v n="$n" -v f="$frames" 'BEGIN { printf "%.2f", f ? n / f : 0 }') a frame)"
