#!/bin/sh
# Main-thread CPU of the game standing in a level in a window at 60 frames per second, under Xvfb.
#   bench/window_cpu.sh build/release/fernhop [Level1]
# Prints the share of one core the main thread used (user + system, from /proc/PID/task/PID/stat) over
# 8 seconds after a 4 second warm-up, and the frames per second the run kept over its whole length.
set -eu
game=${1:?usage: window_cpu.sh path/to/fernhop [scene]}
scene=${2:-Level1}
frames=900
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec xvfb-run -a -s "-screen 0 1280x720x24" sh -c '
game=$1; scene=$2; frames=$3
ticks() { sed "s/.*) //" "/proc/$1/task/$1/stat" | awk "{ print \$12 + \$13 }"; }
start=$(date +%s.%N)
"$game" --scene "$scene" --frames "$frames" --store "$(mktemp -d)/store.db" >/dev/null 2>&1 &
pid=$!
sleep 4
t0=$(ticks $pid); w0=$(date +%s.%N)
sleep 8
t1=$(ticks $pid); w1=$(date +%s.%N)
wait $pid || true
end=$(date +%s.%N)
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v w0="$w0" -v w1="$w1" -v hz="$hz" -v s="$start" -v e="$end" -v n="$frames" -v sc="$scene" \
  "BEGIN { printf \"%s in a window: main thread %.2f%% of a core; %.1f frames per second over the run\n\", sc, 100 * (b - a) / hz / (w1 - w0), n / (e - s) }"
' sh "$game" "$scene" "$frames"
