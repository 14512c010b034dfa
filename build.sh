#!/usr/bin/env bash
# Fernhop's one entry point: installs what the build needs, builds, and plays or tests.
#   ./build.sh play [fernhop options]   build and start the game
#   ./build.sh test                     build and run every test (normal build, ASan+UBSan build, browser build)
#   ./build.sh web [serve [--lan]]      build the browser build in build/web (and serve it on port 8000)
#   ./build.sh fuzz [SECONDS]           build the libFuzzer targets (clang, ASan+UBSan) and fuzz each for
#                                       SECONDS (default 60), FUZZ_JOBS (default 4) targets at a time
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config ccache python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libbox2d-dev
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core tiled iproute2)
# The browser build: Emscripten (its optimiser needs acorn), tclsh for SQLite's sources, headless Chromium.
WEB_PACKAGES=(emscripten node-acorn tcl chromium nlohmann-json3-dev cmake ninja-build python3 ccache)
JOBS=$(nproc 2>/dev/null || echo 2)

install_deps() {  # the packages given, or PACKAGES
  local missing=() wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
      echo "error: missing packages and not root. Run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  else SUDO=""; fi
  $SUDO apt-get update -qq || { echo "error: apt-get update failed; check the network or apt sources" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null ||
    { echo "error: could not install ${missing[*]}; install them by hand with apt-get" >&2; exit 1; }
}

configure_and_build() {  # $1 = build folder, rest = cmake options
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

# Runs ctest in build folder $1 inside a network namespace of its own that holds only loopback, so no test,
# replay or headless run can reach any address outside 127.0.0.0/8 (and [::1]), whatever it tries.
ctest_loopback_only() {
  local dir=$1
  local inner='ip link set lo up && [ "$(ip -o link show | grep -vc " lo:")" = 0 ] && [ -z "$(ip route show)" ] ||
    { echo "error: the test namespace is not loopback-only" >&2; exit 1; }
    echo "tests run in a network namespace with loopback only"
    exec ctest --output-on-failure -j "$0"'
  if unshare --net --map-root-user true 2>/dev/null && command -v ip >/dev/null; then
    (cd "$dir" && unshare --net --map-root-user sh -c "$inner" "$JOBS")
  else
    echo "error: cannot make a loopback-only network namespace (unshare --net --map-root-user, ip)" >&2
    exit 1
  fi
}

case "${1:-}" in
  play)
    shift
    install_deps
    configure_and_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFH_BENCHMARKS=OFF
    exec ./build/release/fernhop "$@"
    ;;
  test)
    install_deps
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    configure_and_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest_loopback_only build/release
    configure_and_build build/asan -DCMAKE_BUILD_TYPE=Debug -DFH_SANITIZE=ON -DFH_BENCHMARKS=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest_loopback_only build/asan
    install_deps "${WEB_PACKAGES[@]}"
    command -v npm >/dev/null || install_deps npm  # for puppeteer-core (a NodeSource node brings its own npm)
    web/build_web.sh test
    ;;
  web)
    shift
    install_deps "${WEB_PACKAGES[@]}"
    case "${1:-}" in
      "") exec web/build_web.sh build ;;
      serve) exec web/build_web.sh serve "${2:-}" ;;
      *) echo "usage: ./build.sh web [serve [--lan]]" >&2; exit 2 ;;
    esac
    ;;
  fuzz)
    seconds=${2:-60}
    case "$seconds" in ''|*[!0-9]*) echo "usage: ./build.sh fuzz [SECONDS]" >&2; exit 2 ;; esac
    install_deps
    if ! command -v clang++ >/dev/null 2>&1; then PACKAGES=(clang); install_deps; fi
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFH_FUZZ=ON \
      -DFH_BENCHMARKS=OFF >/dev/null
    cmake --build build/fuzz -j "$JOBS" --target fuzz_all
    out=build/fuzz/run
    rm -rf "$out"
    mkdir -p "$out"
    targets=()
    for bin in build/fuzz/fuzz/fuzz_*; do [ -x "$bin" ] && targets+=("$(basename "$bin" | sed 's/^fuzz_//')"); done
    echo "Fuzzing ${#targets[@]} targets for ${seconds} s each, ${FUZZ_JOBS:-4} at a time; logs in $out/"
    run_one() {  # $1 = target
      local t=$1
      mkdir -p "$out/corpus/$t" "$out/artifacts/$t"
      FH_FUZZ_SEEDS="$out/corpus/$t" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=262144 \
        -print_final_stats=1 -artifact_prefix="$out/artifacts/$t/" "$out/corpus/$t" >"$out/$t.log" 2>&1
      echo $? >"$out/$t.status"
    }
    running=0
    for t in "${targets[@]}"; do
      run_one "$t" &
      running=$((running + 1))
      if [ "$running" -ge "${FUZZ_JOBS:-4}" ]; then wait -n || true; running=$((running - 1)); fi
    done
    wait || true
    failed=0
    printf '%-16s %14s %10s  %s\n' target executions corpus result
    for t in "${targets[@]}"; do
      execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || true)
      status=$(cat "$out/$t.status" 2>/dev/null || echo 1)
      files=$(find "$out/artifacts/$t" -type f | wc -l)
      result=ok
      if [ "$status" -ne 0 ] || [ "$files" -ne 0 ]; then result="FAILED (exit $status; see $out/$t.log)"; failed=1; fi
      printf '%-16s %14s %10s  %s\n' "$t" "${execs:-?}" "$(ls "$out/corpus/$t" | wc -l)" "$result"
    done
    [ "$failed" -eq 0 ] || { echo "fuzzing found faults: copy each artifact into fuzz/crashes/TARGET/ once fixed" >&2; exit 1; }
    ;;
  *)
    echo "usage: ./build.sh play [options] | ./build.sh test | ./build.sh web [serve [--lan]] | ./build.sh fuzz [SECONDS]" >&2
    exit 2
    ;;
esac
