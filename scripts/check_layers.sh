#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own (layers: app > editor > game
# > engine, and the backends beside the game, below app): the engine includes no game, editor,
# backend or app header, a backend no game, editor or app header, the game no editor, backend or
# app header, the editor no backend or app header.
# Tests and test fixtures (*_test.cpp, *Fixture.h) may reach further down the stack to boot what
# they test, so they are not checked.
#
#   scripts/check_layers.sh   prints each offending line and exits 1, or exits 0 when clean
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

game='core|tube|crafting|items|ui|auction|monetization'
status=0

# check FOLDERS... -- FORBIDDEN_REGEX MESSAGE
check() {
    local folders=()
    while [ "$1" != "--" ]; do
        folders+=("$1")
        shift
    done
    local forbidden="$2" message="$3"
    local hits
    hits="$(grep -rnE --include='*.cpp' --include='*.h' \
        "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($forbidden)/" "${folders[@]}" |
        grep -vE '(_test\.cpp|Fixture\.h):' || true)"
    if [ -n "$hits" ]; then
        echo "check_layers: $message:" >&2
        echo "$hits" >&2
        status=1
    fi
}

game_dirs=()
for d in core tube crafting items ui auction monetization; do
    [ -d "src/$d" ] && game_dirs+=("src/$d")
done

check src/engine -- "$game|editor|backends|app" "the engine includes a game, editor, backend or app header"
check src/backends -- "$game|editor|app" "a backend includes a game, editor or app header"
check "${game_dirs[@]}" -- "editor|backends|app" "the game includes an editor, backend or app header"
[ -d src/editor ] && check src/editor -- "backends|app" "the editor includes a backend or app header"

[ "$status" -eq 0 ] && echo "check_layers: ok"
exit "$status"
