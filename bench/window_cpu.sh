#!/bin/sh
# Main-thread CPU of the game standing in a scene in a window at 60 frames per second, under Xvfb.
#   bench/window_cpu.sh build/release/fernhop [Level1] [extra game options...]
# Over 8 seconds after a 4 second warm-up it prints the share of one core the main thread used (user + system,
# from /proc/PID/task/PID/stat) and the whole process used (every thread: drivers' workers too), the frames per
# second kept, and the frame intervals (mean, p50, p95, p99, max in milliseconds) from the game's --frame-times.
# A frame that draws what the window already shows is not presented again: standing in a level, the figure
# follows what animates in view.
set -eu
game=${1:?usage: window_cpu.sh path/to/fernhop [scene] [game options...]}
scene=${2:-Level1}
[ $# -ge 2 ] && shift 2 || shift $#
frames=900
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec xvfb-run -a -s "-screen 0 1280x720x24" sh -c '
game=$1; scene=$2; frames=$3; shift 3
ticks() { sed "s/.*) //" "$1" | awk "{ print \$12 + \$13 }"; }
uptime() { cut -d" " -f1 /proc/uptime; }
dir=$(mktemp -d)
"$game" --scene "$scene" --frames "$frames" --store "$dir/store.db" --frame-times "$dir/times" "$@" >/dev/null 2>&1 &
pid=$!
sleep 4
t0=$(ticks /proc/$pid/task/$pid/stat); p0=$(ticks /proc/$pid/stat); u0=$(uptime)
sleep 8
t1=$(ticks /proc/$pid/task/$pid/stat); p1=$(ticks /proc/$pid/stat); u1=$(uptime)
wait $pid || echo "the game ended with status $?"
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v u0="$u0" -v u1="$u1" \
  "BEGIN { printf \"%s in a window: main thread %.2f%% of a core\", \"$scene\", 100 * (b - a) / hz / (u1 - u0) }"
awk -v a="$p0" -v b="$p1" -v hz="$hz" -v u0="$u0" -v u1="$u1" \
  "BEGIN { printf \" (whole process %.2f%%)\", 100 * (b - a) / hz / (u1 - u0) }"
# Frames that began inside the measured seconds, after the first of them.
awk -v u0="$u0" -v u1="$u1" "\$1 >= u0 && \$1 < u1 { n++; if (n > 1) print \$2 }" "$dir/times" | sort -n | awk -v span="$u0 $u1" "
  { v[NR] = \$1; sum += \$1 }
  function pct(p,  i) { i = int(p * NR + 0.999999); if (i < 1) i = 1; return v[i] }
  END {
    split(span, s, \" \")
    if (NR == 0) { print \"; no frames in the measured seconds\"; exit }
    printf \"; %.1f frames per second\n\", (NR + 1) / (s[2] - s[1])
    printf \"frame interval ms: mean %.2f, p50 %.2f, p95 %.2f, p99 %.2f, max %.2f over %d frames\n\", sum / NR, pct(0.5), pct(0.95), pct(0.99), v[NR], NR + 1
  }"
rm -rf "$dir"
' sh "$game" "$scene" "$frames" "$@"
