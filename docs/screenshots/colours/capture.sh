#!/usr/bin/env bash
# Shows each of the example's pictures with vistal in a 96 x 36 tmux window
# (cells of 8 x 16 pixels: a 4:3 screen) in several colour settings,
# captures the pane with its colours and renders it as PNG.
# Usage: capture.sh VISTAL OUTDIR LABEL ENV...   (ENV: VAR=value for vistal)
set -euo pipefail
vistal="$1"; out="$2"; label="$3"; shift 3
here="$(cd "$(dirname "$0")" && pwd)"
pics="$here/../../../examples/bosque/pictures"
work=$(mktemp -d)
cp "$pics"/*.pcx "$work"/
sock="$work/tmux.sock"
for pic in aldea barranco cabana claro cueva rio; do
  tmux -f /dev/null -S "$sock" new-session -d -x 96 -y 36 -s v \
    "cd '$work'; env $* '$vistal' $pic.pcx; sleep 30"
  sleep 1.5
  tmux -S "$sock" capture-pane -e -N -p -t v > "$work/$pic.ans"
  tmux -S "$sock" kill-server || true
  sleep 0.3
  python3 "$here/ansi2ppm.py" "$work/$pic.ans" "$work/$pic.ppm" 96 36
  pnmtopng "$work/$pic.ppm" > "$out/${pic}-${label}.png" 2>/dev/null
done
rm -rf "$work"
