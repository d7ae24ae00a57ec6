#!/usr/bin/env bash
# Installs what is missing, builds the optimised tree (game, tools, benchmarks) and the sanitized
# test tree, and runs every test in parallel.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ensure_deps
build_tree build -DCMAKE_BUILD_TYPE=Release -DKP_TESTS=OFF
build_tree build/asan -DCMAKE_BUILD_TYPE=Debug -DKP_SANITIZE=ON -DKP_BENCH=OFF
# A headless start of the real binary: it must run and draw a 1024 x 768 PNG.
rm -f "$ROOT/build/smoke.png"
"$ROOT/build/kelpavor" --headless --frames 30 --screenshot "$ROOT/build/smoke.png" > /dev/null 2> "$ROOT/build/smoke.log" ||
    { cat "$ROOT/build/smoke.log" >&2; exit 1; }
# The art the game asks for by name must all be in the pack: a missing symbol fails the run.
if grep "Symbols: no symbol named" "$ROOT/build/smoke.log" >&2; then
    echo "smoke test: the game asked for symbols the asset pack lacks (data/pack/*.names)" >&2
    exit 1
fi
png_size=$(od -An -tx1 -j12 -N12 "$ROOT/build/smoke.png" 2>/dev/null | tr -d ' \n')
if [[ "$png_size" != "494844520000040000000300" ]]; then
    echo "smoke test: build/smoke.png is not a 1024 x 768 PNG" >&2
    exit 1
fi
# The first run walked by taps on the optimised build: it must end well, write every screenshot it
# names and ask for no symbol the pack lacks.
WALK="$ROOT/build/walk"
rm -rf "$WALK" && mkdir -p "$WALK"
walk_start=$SECONDS
(cd "$WALK" && "$ROOT/build/tools/autoplay" --script "$ROOT/tests/walk/first-run.script" > walk.out 2> walk.log) ||
    { tail -n 40 "$WALK/walk.log" >&2; echo "walk: tests/walk/first-run.script failed (build/walk/walk.log)" >&2; exit 1; }
if grep "Symbols: no symbol named" "$WALK/walk.log" >&2; then
    echo "walk: the game asked for symbols the asset pack lacks (data/pack/*.names)" >&2
    exit 1
fi
for shot in $(sed -n 's/^[+0-9]* *screenshot  *\([^ ]*\).*/\1/p' "$ROOT/tests/walk/first-run.script"); do
    [[ -s "$WALK/$shot" ]] || { echo "walk: no screenshot $shot" >&2; exit 1; }
done
echo "walk: $(grep -c '^level:' "$WALK/walk.out") levels won, $(sed -n 's/^frames_total: //p' "$WALK/walk.out") frames, $((SECONDS - walk_start)) s"
cd "$ROOT/build/asan"
ctest --output-on-failure -j "$JOBS" --timeout 600
# The first levels in order on one save, as the whole table (scripts/level-table.sh, too long for every
# run) plays them: each common level must play to a result.
"$ROOT/scripts/level-table.sh" 0 2 > "$ROOT/build/level-table.txt"
cat "$ROOT/build/level-table.txt"
if grep -E '^[01] +not-played' "$ROOT/build/level-table.txt" >&2; then
    echo "level table: a common level did not play" >&2
    exit 1
fi
