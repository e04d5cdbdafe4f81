#!/usr/bin/env bash
# Whole process against whole process: pcx2ppm and netpbm's pcxtoppm on the
# same pictures (800x600x256, 640x480x16, 320x200x4, made by ppmtopcx).
# Usage: bench/compare_pcxtoppm.sh [BUILD_DIR]   (default: build)
# Uses hyperfine when installed, otherwise a loop of 200 runs under `time`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
pcx2ppm="${1:-$root/build}/bin/pcx2ppm"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Pictures with many runs and many literal bytes, like scanned art.
/usr/bin/python3 - "$work" <<'PY'
import sys, random
random.seed(3)
def ppm(name, w, h, n):
    cols = [bytes(random.randrange(256) for _ in range(3)) for _ in range(n)]
    rows = (b''.join(cols[((x // 9) + (y // 7) * 5 + ((x * y) >> 6)) % n] for x in range(w)) for y in range(h))
    open(sys.argv[1] + '/' + name, 'wb').write(b'P6\n%d %d\n255\n' % (w, h) + b''.join(rows))
ppm('p256.ppm', 800, 600, 200); ppm('p16.ppm', 640, 480, 16); ppm('p4.ppm', 320, 200, 4)
PY
ppmtopcx -8bit "$work/p256.ppm" > "$work/800x600x256.pcx" 2>/dev/null
ppmtopcx "$work/p16.ppm" > "$work/640x480x16.pcx" 2>/dev/null
ppmtopcx -packed "$work/p4.ppm" > "$work/320x200x4.pcx" 2>/dev/null
for f in 800x600x256 640x480x16 320x200x4; do
  cmp -s <("$pcx2ppm" "$work/$f.pcx") <(pcxtoppm "$work/$f.pcx" 2>/dev/null) || { echo "$f: outputs differ"; exit 1; }
  if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 20 --runs 300 --output=/dev/null "$pcx2ppm $work/$f.pcx" "pcxtoppm $work/$f.pcx"
  else
    echo "$f: pcx2ppm"; time (for i in $(seq 200); do "$pcx2ppm" "$work/$f.pcx" > /dev/null; done)
    echo "$f: pcxtoppm"; time (for i in $(seq 200); do pcxtoppm "$work/$f.pcx" > /dev/null 2>&1; done)
  fi
done
