#!/usr/bin/env bash
# The browser build (./build.sh web ...):
#   web/build_web.sh build            builds build/web/: index.html, fernhop.js/.wasm/.data, manifest, icons
#   web/build_web.sh serve [--lan]    builds, then serves build/web on 127.0.0.1:8000 (--lan: every address)
#   web/build_web.sh test             builds, then runs the browser tests in headless chromium
# The libraries come from web/deps.sh (built once into a cache outside the clone).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Emscripten's optimiser needs Debian's acorn
JOBS=${FH_WEB_JOBS:-4}
out=build/web
cmake_dir=build/web-cmake

build_web() {
    local prefix
    prefix=$(web/deps.sh) || { echo "error: the browser build's libraries could not be built (see above)" >&2; exit 1; }
    mkdir -p build
    ln -sfn "$prefix" build/web-deps  # where this build's libraries are (the cache itself is outside the clone)
    # A new set of libraries (another cache key) means a new configuration.
    if [ ! -f "$cmake_dir/build.ninja" ] || [ "$(cat "$cmake_dir/fh-web-prefix" 2>/dev/null)" != "$prefix" ]; then
        rm -rf "$cmake_dir"
        emcmake cmake -S . -B "$cmake_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFH_BENCHMARKS=OFF \
            -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >"$cmake_dir.configure.log" 2>&1 ||
            { tail -40 "$cmake_dir.configure.log" >&2; echo "error: configuring the browser build failed" >&2; exit 1; }
        echo "$prefix" >"$cmake_dir/fh-web-prefix"
    fi
    cmake --build "$cmake_dir" -j "$JOBS" --target fernhop
    mkdir -p "$out" && find "$out" -mindepth 1 -delete  # the folder stays, so a running server keeps serving it
    mkdir -p "$out/replays" "$out/icons"
    cp "$cmake_dir"/fernhop.js "$cmake_dir"/fernhop.wasm "$cmake_dir"/fernhop.data "$out/"
    cp web/index.html web/fernhop-page.js web/manifest.webmanifest "$out/"
    cp replays/*.input "$out/replays/"
    python3 web/make_icons.py "$out/icons" >/dev/null
    local raw packed
    raw=$(cat "$out"/index.html "$out"/fernhop-page.js "$out"/fernhop.js "$out"/fernhop.wasm "$out"/fernhop.data | wc -c)
    packed=$(for f in index.html fernhop-page.js fernhop.js fernhop.wasm fernhop.data; do gzip -9c "$out/$f"; done | wc -c)
    echo "web build: $out ($((raw / 1024)) KiB, $((packed / 1024)) KiB gzip-compressed download:" \
         "wasm $(($(wc -c <"$out/fernhop.wasm") / 1024)) KiB, assets $(($(wc -c <"$out/fernhop.data") / 1024)) KiB)"
}

browser_tests() {
    local chromium
    chromium=$(command -v chromium || true)
    [ -x /usr/lib/chromium/chromium ] && chromium=/usr/lib/chromium/chromium
    [ -n "$chromium" ] || { echo "error: chromium not found (apt-get install chromium); the browser tests cannot run" >&2; exit 1; }
    if [ ! -d web/test/node_modules/puppeteer-core ]; then
        (cd web/test && timeout 300 npm ci --no-audit --no-fund --loglevel=error) ||
            { echo "error: npm could not install puppeteer-core for the browser tests" >&2; exit 1; }
    fi
    # The browser runs in a network namespace that holds only loopback: the page and chromium itself can
    # reach nothing but the tests' own server. Every wait inside is bounded; timeout bounds the whole run.
    unshare --net --map-root-user true 2>/dev/null && command -v ip >/dev/null ||
        { echo "error: cannot make a loopback-only network namespace for the browser tests (unshare, ip)" >&2; exit 1; }
    local rc=0
    FH_CHROMIUM="$chromium" unshare --net --map-root-user sh -c \
        'ip link set lo up && exec timeout -k 10 600 node web/test/browser_test.mjs "$0"' "$out" || rc=$?
    if [ $rc -ne 0 ]; then
        [ $rc -eq 124 ] && echo "error: the browser tests did not finish within 10 minutes" >&2
        exit $rc
    fi
}

case "${1:-build}" in
    build) build_web ;;
    serve)
        build_web
        bind=127.0.0.1
        [ "${2:-}" = "--lan" ] && bind=0.0.0.0
        echo "Serving $out on http://$bind:8000/ (Ctrl-C stops)."
        if [ "$bind" = 127.0.0.1 ]; then
            echo "To play on a phone on the same network: ./build.sh web serve --lan, then open"
            echo "http://<this computer's address>:8000/ on the phone (addresses: $(hostname -I 2>/dev/null || echo 'see ip addr'))."
        fi
        exec python3 web/serve.py "$out" "$bind" 8000
        ;;
    test) build_web; browser_tests ;;
    *) echo "usage: ./build.sh web [serve [--lan] | test]" >&2; exit 2 ;;
esac
