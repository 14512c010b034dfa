#!/usr/bin/env bash
# Checks that every shipped level map opens and saves in the Tiled editor without losing anything:
#   - tmxrasterizer renders it (every layer, hidden ones too);
#   - `tiled --export-map json` reads it and writes back the same JSON (a key Tiled drops, such as an
#     object's "class" in Tiled 1.8, shows up as a difference);
#   - each tileset it uses round-trips the same way, and its image exists at the size the tileset states.
# Usage: tools/check_maps.sh [map.tmj | tileset.tsj | folder ...]     (default: assets/levels)
# Paths are taken from the repository's top folder.
# Needs Debian's `tiled` package and python3. Prints "N passed, M failed"; exits 1 when any map fails.
set -uo pipefail
cd "$(dirname "$0")/.."

export QT_QPA_PLATFORM=offscreen
scratch=$(mktemp -d)
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cleanup() { rm -rf "$scratch"; rm -f "${roundtrips[@]:-}"; }
roundtrips=()
trap cleanup EXIT

for tool in tiled tmxrasterizer python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "error: $tool not found (apt-get install tiled python3)" >&2; exit 2; }
done

maps=()
for arg in "${@:-assets/levels}"; do
  if [ -d "$arg" ]; then
    # Maps, then the tilesets of the folder (a tileset no map uses yet is checked all the same).
    while IFS= read -r f; do maps+=("$f"); done < <(find "$arg" \( -name '*.tmj' -o -name '*.tsj' \) ! -name '.*' | sort -t. -k2,2r -k1,1)
  else
    maps+=("$arg")
  fi
done
[ ${#maps[@]} -gt 0 ] || { echo "error: no maps found in ${*:-assets/levels}" >&2; exit 2; }

# Compares two JSON files; prints the first difference.
same_json() {
  python3 - "$1" "$2" <<'EOF'
import json, sys
def diff(a, b, path):
    if type(a) != type(b) and not (isinstance(a, (int, float)) and isinstance(b, (int, float))):
        return f"{path}: {json.dumps(a)[:80]} became {json.dumps(b)[:80]}"
    if isinstance(a, dict):
        for k in sorted(set(a) | set(b)):
            if k not in b: return f"{path}/{k}: dropped"
            if k not in a: return f"{path}/{k}: added ({json.dumps(b[k])[:80]})"
            d = diff(a[k], b[k], f"{path}/{k}")
            if d: return d
        return None
    if isinstance(a, list):
        if len(a) != len(b): return f"{path}: {len(a)} items became {len(b)}"
        for i, (x, y) in enumerate(zip(a, b)):
            d = diff(x, y, f"{path}[{i}]")
            if d: return d
        return None
    return None if a == b else f"{path}: {json.dumps(a)[:80]} became {json.dumps(b)[:80]}"
try:
    a, b = (json.load(open(p)) for p in sys.argv[1:3])
except Exception as e:
    print(f"cannot read JSON: {e}"); sys.exit(1)
d = diff(a, b, "")
if d: print(d); sys.exit(1)
EOF
}

# Tilesets a map uses (external ones), one path per line, and a check of each image's size.
tilesets_of() {
  python3 - "$1" <<'EOF'
import json, os, sys
m = json.load(open(sys.argv[1]))
for t in m.get("tilesets", []):
    if "source" in t:
        print(os.path.normpath(os.path.join(os.path.dirname(sys.argv[1]), t["source"])))
EOF
}
check_image() {
  python3 - "$1" <<'EOF'
import json, os, struct, sys
t = json.load(open(sys.argv[1]))
img = t.get("image")
if not img: sys.exit(0)
path = os.path.normpath(os.path.join(os.path.dirname(sys.argv[1]), img))
if not os.path.isfile(path): print(f"image {path} is missing"); sys.exit(1)
with open(path, "rb") as f: head = f.read(24)
if head[:8] != b"\x89PNG\r\n\x1a\n": print(f"image {path} is not a PNG"); sys.exit(1)
w, h = struct.unpack(">II", head[16:24])
if (w, h) != (t.get("imagewidth"), t.get("imageheight")):
    print(f"image {path} is {w}x{h}, the tileset says {t.get('imagewidth')}x{t.get('imageheight')}"); sys.exit(1)
EOF
}

# Appends to problems: the tileset round-trips through Tiled unchanged and its image is as it says.
# A tileset many maps share is checked once; a fault in it is reported where it was first met.
declare -A tileset_checked=()
check_tileset() {
  local ts=$1 tsabs rtt out d
  if [ ! -f "$ts" ]; then problems+=("tileset $ts is missing"); return; fi
  [ -n "${tileset_checked[$ts]:-}" ] && return
  tileset_checked[$ts]=1
  tsabs="$(cd "$(dirname "$ts")" && pwd)/$(basename "$ts")"
  rtt="$(cd "$(dirname "$ts")" && pwd)/.roundtrip-$(basename "$ts")"
  roundtrips+=("$rtt")
  if ! out=$(tiled --export-tileset json "$tsabs" "$rtt" 2>&1); then
    problems+=("Tiled could not open tileset $ts: $(echo "$out" | grep -v QStandardPaths | tail -1)")
  elif ! d=$(same_json "$ts" "$rtt"); then
    problems+=("saving tileset $ts in Tiled changes it: $d")
  fi
  rm -f "$rtt"
  if ! d=$(check_image "$ts"); then problems+=("tileset $ts: $d"); fi
}

passed=0
failed=0
for map in "${maps[@]}"; do
  problems=()
  dir=$(dirname "$map")
  base=$(basename "$map" .tmj)
  if [ ! -f "$map" ]; then
    problems+=("no such file")
  elif [ "${map##*.}" = tsj ]; then
    check_tileset "$map"
  else
    if ! out=$(tmxrasterizer --ignore-visibility "$map" "$scratch/$base.png" 2>&1) || [ ! -s "$scratch/$base.png" ]; then
      problems+=("tmxrasterizer could not render it: $(echo "$out" | grep -v QStandardPaths | tail -1)")
    fi
    # Exported beside the original so relative tileset paths stay as written.
    # Absolute paths: Tiled 1.8 rewrites relative image paths against the working folder otherwise.
    abs="$(cd "$dir" && pwd)/$base.tmj"
    rt="$(cd "$dir" && pwd)/.roundtrip-$base.tmj"
    roundtrips+=("$rt")
    if ! out=$(tiled --export-map json "$abs" "$rt" 2>&1); then
      problems+=("Tiled could not open it: $(echo "$out" | grep -v QStandardPaths | tail -1)")
    elif ! d=$(same_json "$map" "$rt"); then
      problems+=("saving in Tiled changes it: $d")
    fi
    rm -f "$rt"
    while IFS= read -r ts; do
      [ -n "$ts" ] && check_tileset "$ts"
    done < <(tilesets_of "$map" 2>/dev/null)
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok    $map"
    passed=$((passed + 1))
  else
    for p in "${problems[@]}"; do echo "FAIL  $map: $p"; done
    failed=$((failed + 1))
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
