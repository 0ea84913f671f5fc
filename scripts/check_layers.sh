#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own (layers: app > editor > game
# > engine, and the backends beside the game, below app): the engine includes no game, editor,
# backend or app header, a backend no game, editor or app header, the game no editor, backend or
# app header, the editor no backend or app header.
# The game is every folder of src/ other than engine, backends, editor and app, so a new game folder
# is checked without being listed here. An include is followed as the compiler finds it: a quoted
# one beside the including file first (so "../../core/Orv.h" is the core's header), else from src/.
# Tests and test fixtures (*_test.cpp, *Fixture.h) may reach further down the stack to boot what
# they test, so they are not checked.
#
#   scripts/check_layers.sh   prints each offending line and exits 1, or exits 0 when clean
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Sets `layer` to the layer of a path below src/ ("" for a header from outside the project: the
# system's, a library's).
layer_at() {
    local top="${1%%/*}"
    case "$top" in
        engine | backends | editor | app) layer="$top" ;;
        *) if [ "$top" != "$1" ] && [ -d "src/$top" ]; then layer=game; else layer=""; fi ;;
    esac
}

# The layers each layer may not include.
declare -A forbidden=(
    [engine]="game editor backends app"
    [backends]="game editor app"
    [game]="editor backends app"
    [editor]="backends app"
)

# How the messages name a layer as the includer and as the included.
declare -A who=([engine]="the engine" [backends]="a backend" [game]="the game" [editor]="the editor")
declare -A what=([game]="a game" [editor]="an editor" [backends]="a backend" [app]="an app")

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]*)[">]'
status=0
while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    number="${rest%%:*}"
    text="${rest#*:}"
    case "$file" in *_test.cpp | *Fixture.h) continue ;; esac
    layer_at "${file#src/}"
    own="$layer"
    bad="${forbidden[$own]:-}"
    [ -n "$bad" ] || continue
    [[ "$text" =~ $include_re ]] || continue
    path="${BASH_REMATCH[2]}"
    target="$path"
    dir="${file%/*}"
    if [ "${BASH_REMATCH[1]}" = '"' ] && [ -e "$dir/$path" ]; then
        target="$(realpath -m --relative-to=src "$dir/$path")"
    fi
    layer_at "$target"
    [ -n "$layer" ] || continue
    for b in $bad; do
        if [ "$layer" = "$b" ]; then
            echo "check_layers: ${who[$own]} includes ${what[$layer]} header: $file:$number:$text" >&2
            status=1
        fi
    done
done < <(grep -rnE --include='*.cpp' --include='*.h' "$include_re" src)

[ "$status" -eq 0 ] && echo "check_layers: ok"
exit "$status"
