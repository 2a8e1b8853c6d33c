#!/bin/bash
# The render benchmark beside the Godot 3 peer scene (500 sprites, 10 lights
# and a label at 1280x720, GLES2 on Mesa's llvmpipe), in one run on one
# private Xvfb display, so the two can be compared as ratios.
#   bench/peer/render-vs-peer.sh BUILD_DIR [ROUNDS]
# needs Debian's godot3 and xvfb (apt-get install godot3 xvfb); the peer scene
# lives in ../shared/peers/godot-scene/ beside the repository.
set -u
build=${1:?usage: render-vs-peer.sh BUILD_DIR [ROUNDS]}
rounds=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
peer=${PEER_SCENE:-$here/../../../shared/peers/godot-scene}
[ -d "$peer" ] || peer=/work/shared/peers/godot-scene
disp=:$((120 + RANDOM % 50))
Xvfb "$disp" -screen 0 1280x720x24 >/dev/null 2>&1 &
xpid=$!
trap 'kill "$xpid" 2>/dev/null' EXIT
sleep 1
export DISPLAY=$disp SDL_VIDEODRIVER=x11
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for r in $(seq "$rounds"); do
  "$build/bench_render" --benchmark_filter='BM_RenderFrame/' --benchmark_min_time=1 2>&1 | grep -E "^BM_" |
    awk -v r="$r" '{print "round " r ": quillmere " $1 " " $2 " ms"}'
  for lights in 10 0; do
    ms=$(PEER_SPRITES=500 PEER_LIGHTS=$lights timeout 120 godot3 --path "$peer" --audio-driver Dummy 2>/dev/null |
         sed -n 's/^PEER frame_ms=//p')
    echo "round $r: peer lights=$lights $ms ms"
  done
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
