#!/usr/bin/env bash
# Plays the levels FROM to TO (default 0 to 59) in order with the release build's autoplay, one process
# per level on one scratch save, as a player going through the game would, and prints a row per level:
#   level result frames hearts stars time_ms gold shells pet
# stars are life/speed as stored (- when nothing was stored); gold and shells as the file holds them after
# the level; pet is the number of pets the level added. A level autoplay cannot play is a row with its
# reason. Extra arguments go to every autoplay run (for example --seed 3).
#   scripts/level-table.sh [FROM [TO [autoplay options...]]]
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FROM=${1:-0}
TO=${2:-59}
shift $(( $# < 2 ? $# : 2 ))
AUTOPLAY=${AUTOPLAY:-"$ROOT/build/tools/autoplay"}  # another build's autoplay, with its app folder beside it
[[ -x "$AUTOPLAY" ]] || { echo "level-table: build the release tree first (no $AUTOPLAY)" >&2; exit 2; }
DATA=$(mktemp -d "${TMPDIR:-/tmp}/level-table-XXXXXX")
trap 'rm -rf "$DATA"' EXIT
START=$(date +%s)

value() { sed -n "s/^$1: //p" <<< "$2" | head -1; }

printf '%-5s %-11s %6s %6s %5s %8s %6s %6s %3s\n' level result frames hearts stars time_ms gold shells pet
for (( level = FROM; level <= TO; level++ )); do
    err="$DATA/err.txt"
    out=$("$AUTOPLAY" --level "$level" --data-dir "$DATA" "$@" 2> "$err")
    status=$?
    if (( status != 0 )) || [[ -z "$out" ]]; then
        why=$(grep -m1 -o -- '--level: .*\|autoplay: .*' "$err" || echo "exit $status")
        printf '%-5s %-11s %s\n' "$level" "not-played" "$why"
        continue
    fi
    life=$(value life_level "$out")
    speed=$(value speed_level "$out")
    stars="-"
    [[ -n "$life" && "$life" != "-1" ]] && stars="$life/$speed"
    gold=$(value money_after "$out"); [[ -z "$gold" ]] && gold=$(value gold "$out")
    shells=$(value coin_after "$out"); [[ -z "$shells" ]] && shells="-"
    pet=$(value pet "$out"); [[ -z "$pet" ]] && pet="-"
    printf '%-5s %-11s %6s %6s %5s %8s %6s %6s %3s\n' "$level" "$(value result "$out")" "$(value frames "$out")" \
        "$(value hearts "$out")" "$stars" "$(value time_ms "$out")" "$gold" "$shells" "$pet"
done
echo "run_time_s: $(( $(date +%s) - START ))"
