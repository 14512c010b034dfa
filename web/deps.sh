#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, FreeType, Box2D, SQLite) with
# Debian's Emscripten from Debian's own source packages, into a cached prefix. Prints the prefix on stdout.
#
# The prefix lives under ${XDG_CACHE_HOME:-~/.cache}/fernhop-web/<key>, the key made of the Emscripten version,
# the source package versions and this script, so a fresh clone on the same machine finds it ready; a change of
# any of them builds a new prefix beside the old one. Sources come from a deb-src list of our own (the system's
# apt configuration is left alone). Set FH_WEB_JOBS to change the parallel jobs (default 4).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${FH_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fernhop-web}
jobs=${FH_WEB_JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
say() { echo "web deps: $*" >&2; }
die() { echo "web deps: error: $*" >&2; exit 1; }

# Debian source package -> what we build from it.
SOURCES=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d sqlite3)

mkdir -p "$cache/apt/lists/partial" "$cache/apt/archives/partial" "$cache/src"
# The release suites only: the security archive's sources may be missing from a mirror, and one fixed set
# of versions keeps the cache key steady.
cat > "$cache/apt/deb-src.sources" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
APT=(-o "Dir::Etc::sourcelist=$cache/apt/deb-src.sources" -o Dir::Etc::sourceparts=- -o "Dir::State::Lists=$cache/apt/lists"
     -o "Dir::Cache=$cache/apt" -o APT::Sandbox::User=root -o Acquire::Retries=2 -o Acquire::http::Timeout=60)

# Version of a source package from our lists (empty when unknown).
src_version() { apt-cache "${APT[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/{print $2; exit}'; }

all_versions() { for p in "${SOURCES[@]}"; do v=$(src_version "$p"); [ -n "$v" ] || { echo "missing $p" >&2; return 1; }; echo "$p=$v"; done; }
refresh_lists() {
    say "fetching the Debian source lists"
    timeout 600 apt-get "${APT[@]}" update -qq >&2 || die "apt-get update of the source lists failed (network or mirror?)"
}
emver=$(emcc --version 2>/dev/null | head -1) || die "emcc not found (apt-get install emscripten)"
# The key: Emscripten, the source versions and how they are built (the recipe below the marker line).
key_of() { { echo "$emver"; echo "$1"; sed -n '/^# ---- recipe/,$p' "$0"; } | sha256sum | cut -c1-16; }

versions=$(all_versions 2>/dev/null) || { refresh_lists; versions=$(all_versions) || die "a source package is missing from the Debian lists"; }
key=$(key_of "$versions")
if [ ! -f "$cache/$key/prefix/.complete" ]; then
    # Building anyway: from fresh lists, so that every version asked for can still be downloaded.
    refresh_lists
    versions=$(all_versions) || die "a source package is missing from the Debian lists"
    key=$(key_of "$versions")
fi
prefix="$cache/$key/prefix"
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

# One build of a prefix at a time (two clones testing at once): the second waits, then finds it ready.
mkdir -p "$cache/$key"
exec 9>"$cache/$key/lock"
flock -w 3600 9 || die "another build of $prefix has held its lock for an hour"
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

say "building the libraries into $prefix (once per set of versions)"
work="$cache/$key/build"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"

# Unpacks the upstream tarball of a source package into $work/<package> (Debian's packaging is not needed).
unpack() {
    local pkg=$1 ver
    ver=$(echo "$versions" | awk -F= -v p="$pkg" '$1==p{print $2}')
    local upstream=${ver#*:}; upstream=${upstream%-*}
    local dl="$cache/src/$pkg-$ver"
    if ! ls "$dl"/*.orig.tar.* >/dev/null 2>&1; then
        mkdir -p "$dl"
        (cd "$dl" && timeout 600 apt-get "${APT[@]}" source --download-only "$pkg=$ver" >&2) ||
            die "could not download the source of $pkg $ver"
    fi
    local tarball
    tarball=$(ls "$dl"/*_"$upstream".orig.tar.* | grep -v '\.asc$' | head -1)
    mkdir -p "$work/$pkg"
    tar xf "$tarball" -C "$work/$pkg" --strip-components=1
}

# ---- recipe: everything from here on is part of the cache key
CFLAGS_COMMON="-O2"
cm() {  # $1 = source dir, rest = cmake options
    local src=$1; shift
    emcmake cmake -S "$src" -B "$src/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="$CFLAGS_COMMON" -DCMAKE_CXX_FLAGS="$CFLAGS_COMMON" "$@" >"$src/_configure.log" 2>&1 ||
        { tail -30 "$src/_configure.log" >&2; die "configuring $(basename "$src") failed (log: $src/_configure.log)"; }
    cmake --build "$src/_build" -j "$jobs" >"$src/_build.log" 2>&1 ||
        { tail -30 "$src/_build.log" >&2; die "building $(basename "$src") failed (log: $src/_build.log)"; }
    cmake --install "$src/_build" >/dev/null 2>&1 || die "installing $(basename "$src") failed"
}

for p in "${SOURCES[@]}"; do unpack "$p"; done

say "SDL2"
cm "$work/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON
say "FreeType"
cm "$work/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
   -DFT_DISABLE_BROTLI=ON
say "SDL2_image (PNG through the bundled stb_image; saving through its bundled miniz)"
cm "$work/libsdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
   -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
   -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_GIF=OFF \
   -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
   -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
say "SDL2_mixer (WAV only)"
cm "$work/libsdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
   -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
   -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
say "SDL2_ttf"
cm "$work/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
   -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
say "Box2D"
cm "$work/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

say "SQLite (the amalgamation is generated with the host compiler and tclsh, then compiled with emcc)"
command -v tclsh >/dev/null || die "tclsh not found (apt-get install tcl)"
(cd "$work/sqlite3" && mkdir -p _host && cd _host && ../configure >../_configure.log 2>&1 && make -j "$jobs" sqlite3.c sqlite3.h >../_build.log 2>&1) ||
    { tail -20 "$work/sqlite3/_build.log" >&2 || true; die "generating the SQLite amalgamation failed"; }
mkdir -p "$prefix/include" "$prefix/lib"
# One thread, no extensions to load; no WAL (it needs shared memory the browser's file system lacks).
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$work/sqlite3/_host/sqlite3.c" -o "$work/sqlite3/_host/sqlite3.o" || die "compiling SQLite failed"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3/_host/sqlite3.o"
cp "$work/sqlite3/_host/sqlite3.h" "$work/sqlite3/_host/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$work/sqlite3/_host/sqlite3.h" "$prefix/include/"

echo "$versions" > "$prefix/versions.txt"
rm -rf "$work"
touch "$prefix/.complete"
say "done"
echo "$prefix"
