#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ensure_deps
build_tree build -DCMAKE_BUILD_TYPE=Release -DKP_TESTS=OFF
exec "$ROOT/build/kelpavor" "$@"
