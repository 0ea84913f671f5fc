#!/usr/bin/env bash
# Compiles C++ sources with clang (syntax and warnings only, -Werror as in every build) so that a
# warning only clang gives is caught before landing when the everyday build is GCC. Each file is
# compiled twice: as on the desktop, and with the SSE macros undefined (the browser build's paths).
#
#   scripts/clang_check.sh [FILE...]   the given .cpp files, or the .cpp files changed against
#                                      main and those that include a changed header
#
# It configures build-clang-check/ (no build). NEON_JOBS caps the parallel compiles.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
command -v clang++ >/dev/null 2>&1 || { echo "clang_check: clang++ is not installed (scripts/setup.sh installs it)" >&2; exit 2; }
jobs="${NEON_JOBS:-$(nproc 2>/dev/null || echo 4)}"
dir=build-clang-check

files=()
if [ $# -gt 0 ]; then
    files=("$@")
else
    base="$(git merge-base HEAD main)"
    mapfile -t changed < <({ git diff --name-only "$base" -- '*.cpp' '*.h'; git diff --name-only -- '*.cpp' '*.h'; } | sort -u)
    for f in "${changed[@]}"; do
        [ -f "$f" ] || continue
        case "$f" in
            *.cpp) files+=("$f") ;;
            *.h) mapfile -t -O "${#files[@]}" files < <(git grep -l -F "$(basename "$f")\"" -- '*.cpp' || true) ;;
        esac
    done
    mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
fi
if [ "${#files[@]}" -eq 0 ]; then
    echo "clang_check: no changed C++ sources"
    exit 0
fi

if [ ! -f "$dir/compile_commands.json" ]; then
    mkdir -p "$dir"
    cmake -S . -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DNEON_FUZZ=OFF >"$dir/configure.log" 2>&1 ||
        { cat "$dir/configure.log" >&2; echo "clang_check: configuring $dir failed" >&2; exit 2; }
fi
cmake --build "$dir" --target neon_build_version >/dev/null 2>&1 || true

# One compile command per file, read from the compilation database. A file no desktop target
# compiles (the browser build's own sources, which emscripten's clang checks) is named and skipped.
python3 - "$dir/compile_commands.json" "${files[@]}" >"$dir/commands.txt" <<'PY2'
import json, os, shlex, sys
db = {os.path.realpath(e["file"]): e for e in json.load(open(sys.argv[1]))}
for f in sys.argv[2:]:
    e = db.get(os.path.realpath(f))
    if e is None:
        print("clang_check: skipped " + f + " (no desktop target compiles it; ./test --web does)", file=sys.stderr)
        continue
    args = shlex.split(e["command"])
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a == "-c":
            continue
        out.append(a)
    print(shlex.quote(e["directory"]) + " " + " ".join(shlex.quote(a) for a in out))
PY2
if [ ! -s "$dir/commands.txt" ]; then
    echo "clang_check: nothing to compile"
    exit 0
fi
checked="$(wc -l <"$dir/commands.txt")"

# The second compile undefines the SSE macros, so the plain paths the browser build takes (its
# clang targets wasm, which has no SSE) get clang's warnings too.
check_one() {
    local dir="${1%% *}" cmd="${1#* }"
    cd "$(eval printf '%s' "$dir")" && eval "$cmd -fsyntax-only" && eval "$cmd -fsyntax-only -U__SSE__ -U__SSE2__"
}
export -f check_one
if ! tr '\n' '\0' <"$dir/commands.txt" | xargs -0 -P "$jobs" -I{} bash -c 'check_one "$1"' _ {}; then
    echo "clang_check: FAILED ($checked files)" >&2
    exit 1
fi
echo "clang_check: $checked files clean with clang"
